// The QR scanner's reader: the wallet's receive code read back from its own image, pictures
// refused before decoding (none, no picture, too large), what a code's text is taken for,
// and the QML object's readings from a file and from the clipboard.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

#include "core/utils/qr_reader.h"
#include "qml_bridge/qml_types/qr_scanner.h"
#include "qml_bridge/qr_text.h"
#include "services/global/qr_code.h"

namespace {

using qml_types::QrScanner;
using qr_reader::Outcome;

const QString kAddress = QStringLiteral("0x5A7e00000000000000000000000000000000Bc01");
const QString kChatKey = QStringLiteral("0x04") + QString(64, QLatin1Char('a')) + QString(64, QLatin1Char('7'));

// The PNG bytes of a "data:image/png;base64," URL.
QByteArray pngOf(const std::string& dataUrl) {
  const std::string prefix = "data:image/png;base64,";
  EXPECT_TRUE(dataUrl.starts_with(prefix));
  return QByteArray::fromBase64(QByteArray::fromStdString(dataUrl.substr(prefix.size())));
}

QByteArray encoded(const QImage& image, const char* format = "PNG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes;
}

// The receive view shows the account's code drawn from this very image, one pixel per
// module, scaled up without smoothing. Both the image itself and the drawn size read back
// as the address, letter case kept.
TEST(QrReader, ReceiveCodeReadsBackAsTheAccountAddress) {
  const QByteArray png = pngOf(global::qrCodePngDataUrl(kAddress.toStdString(), 2));
  const qr_reader::Reading raw = qr_reader::readImageData(png);
  EXPECT_EQ(raw.outcome, Outcome::Read);
  EXPECT_EQ(raw.text, kAddress.toStdString());

  QImage shown;
  ASSERT_TRUE(shown.loadFromData(png));
  shown = shown.scaled(shown.width() * 8, shown.height() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const qr_reader::Reading drawn = qr_reader::readImageData(encoded(shown, "JPG"));
  EXPECT_EQ(drawn.outcome, Outcome::Read);
  EXPECT_EQ(drawn.text, kAddress.toStdString());
  EXPECT_EQ(bridge::classifyQrText(QString::fromStdString(drawn.text)).kind, bridge::QrTextKind::Address);
}

TEST(QrReader, PicturesWithoutACodeOrBeyondTheLimitsAreRefused) {
  QImage blank(300, 200, QImage::Format_RGB32);
  blank.fill(Qt::white);
  // Solid pictures compress to a few bytes however many pixels they hold.
  QImage wide(qr_reader::kMaxSide + 1, 16, QImage::Format_Mono);
  wide.fill(0);
  QImage many(7000, 7000, QImage::Format_Mono);
  many.fill(0);
  struct Case {
    const char* name;
    QByteArray bytes;
    Outcome outcome;
  };
  const Case cases[] = {
      {"blank picture", encoded(blank), Outcome::NoCode},
      {"text", QByteArrayLiteral("veltrix-app://p/0x04 is no picture"), Outcome::NotAnImage},
      {"empty", QByteArray(), Outcome::NotAnImage},
      {"truncated picture", encoded(blank).left(60), Outcome::NotAnImage},
      {"too wide", encoded(wide), Outcome::TooLarge},
      {"too many pixels", encoded(many), Outcome::TooLarge},
      {"too many bytes", QByteArray(qr_reader::kMaxFileBytes + 1, '\0'), Outcome::TooLarge},
  };
  for (const Case& c : cases) EXPECT_EQ(qr_reader::readImageData(c.bytes).outcome, c.outcome) << c.name;

  // A decoded picture beyond the limits is not decoded either.
  EXPECT_EQ(qr_reader::readImage(wide).outcome, Outcome::TooLarge);
  EXPECT_EQ(qr_reader::readImage(QImage()).outcome, Outcome::NotAnImage);

  // A file larger than the limit is refused on its size alone; a missing one is no picture.
  QTemporaryDir dir;
  QFile huge(dir.filePath("huge.png"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(huge.resize(qr_reader::kMaxFileBytes + 1));
  huge.close();
  EXPECT_EQ(qr_reader::readImageFile(huge.fileName()).outcome, Outcome::TooLarge);
  EXPECT_EQ(qr_reader::readImageFile(dir.filePath("missing.png")).outcome, Outcome::NotAnImage);
}

TEST(QrText, TextsAreTakenForWhatTheyAre) {
  using Kind = bridge::QrTextKind;
  struct Case {
    QString text;
    Kind kind;
    QString target;
  };
  const QString compressed = QStringLiteral("zQ3shPyZJnxZK4Bwyx9QsaksNKDYTPmpwPvGSjMYVHoXHeEgB");
  const Case cases[] = {
      {kChatKey, Kind::ChatKey, kChatKey},
      {" " + kChatKey + "\n", Kind::ChatKey, kChatKey},
      {compressed, Kind::ChatKey, compressed},
      {kChatKey.left(131) + "g", Kind::Text, {}},
      {kAddress, Kind::Address, kAddress},
      {"ethereum:" + kAddress + "@1?value=1e18", Kind::Address, kAddress},
      {"ethereum:pay-" + kAddress, Kind::Address, kAddress},
      {"ethereum:" + kAddress + "5", Kind::Text, {}},
      {kAddress.left(41), Kind::Text, {}},
      {"veltrix-app://p/" + kChatKey, Kind::AppLink, "veltrix-app://p/" + kChatKey},
      {"https://veltrix.invalid/cc/abc", Kind::AppLink, "https://veltrix.invalid/cc/abc"},
      {"veltrix-app://", Kind::Text, {}},
      {"VELTRIX-APP://chats", Kind::Text, {}},
      {"https://example.com/page?x=1", Kind::WebLink, "https://example.com/page?x=1"},
      {"HTTP://example.com", Kind::WebLink, "HTTP://example.com"},
      {"https://", Kind::Text, {}},
      {"javascript:alert(1)", Kind::Text, {}},
      {"file:///etc/passwd", Kind::Text, {}},
      {"wc:abc@2?relay-protocol=irn", Kind::Text, {}},
      {"see https://example.com", Kind::Text, {}},
      {"https://example.com\nveltrix-app://chats", Kind::Text, {}},
      {"", Kind::Text, {}},
  };
  for (const Case& c : cases) {
    const bridge::QrText classified = bridge::classifyQrText(c.text);
    EXPECT_EQ(classified.kind, c.kind) << c.text.toStdString();
    EXPECT_EQ(classified.target, c.target) << c.text.toStdString();
  }
}

// A code image as a person saves it: drawn large.
QImage codeImage(const QString& text) {
  QImage image;
  image.loadFromData(pngOf(global::qrCodePngDataUrl(text.toStdString(), 4)));
  return image.scaled(image.width() * 6, image.height() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

TEST(QrScannerObject, ReadsFilesAndTheClipboardAndForgetsTheLastReading) {
  QTemporaryDir dir;
  const QString keyFile = dir.filePath("key.png");
  ASSERT_TRUE(codeImage(kChatKey).save(keyFile));
  const QString textFile = dir.filePath("note.txt");
  QFile note(textFile);
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.write("hello");
  note.close();

  QrScanner scanner;
  QSignalSpy changes(&scanner, &QrScanner::readingChanged);
  scanner.readFile(QUrl::fromLocalFile(keyFile));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(scanner.kind(), QrScanner::Kind::ChatKey);
  EXPECT_EQ(scanner.text(), kChatKey);
  EXPECT_EQ(scanner.target(), kChatKey);
  EXPECT_EQ(scanner.problem(), QrScanner::Problem::None);

  // A failed read leaves nothing of the one before to act on.
  scanner.readFile(QUrl::fromLocalFile(textFile));
  EXPECT_EQ(scanner.kind(), QrScanner::Kind::Nothing);
  EXPECT_EQ(scanner.problem(), QrScanner::Problem::NotAnImage);
  EXPECT_TRUE(scanner.text().isEmpty());
  EXPECT_TRUE(scanner.target().isEmpty());

  QGuiApplication::clipboard()->setText("no picture");
  scanner.readClipboard();
  EXPECT_EQ(scanner.problem(), QrScanner::Problem::NoClipboardImage);
  QGuiApplication::clipboard()->setImage(codeImage("plain words"));
  scanner.readClipboard();
  EXPECT_EQ(scanner.kind(), QrScanner::Kind::Text);
  EXPECT_EQ(scanner.text(), "plain words");
  EXPECT_TRUE(scanner.target().isEmpty());

  scanner.clear();
  EXPECT_EQ(scanner.kind(), QrScanner::Kind::Nothing);
  EXPECT_TRUE(scanner.text().isEmpty());
}

}  // namespace
