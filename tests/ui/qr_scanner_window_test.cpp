// The QR Scanner section in the whole program on the local backend: a picture of a code
// picked as the file dialog hands it over, or pasted from the clipboard by keyboard. A
// chat key opens the chat with its owner, an account address opens Send with it as the
// recipient, a web link waits for the person's click, and a plain text is shown as it is
// written, with nothing opened.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQmlContext>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/keykit/key_texts.h"
#include "services/global/key_conversions.h"
#include "services/global/qr_code.h"
#include "tests/ui/program_window.h"
#include "tests/ui/recording_url_handler.h"

namespace {

using ui_test::until;

// In its EIP-55 letter case, as a wallet's QR code carries it: the send form refuses a
// mixed case that is not the address's checksum.
const QString kAddress =
    QString::fromStdString(keykit::checksumAddress("0x5a7e00000000000000000000000000000000bc01"));

class QrScannerWalk : public ui_test::ProgramWindow {
 protected:
  // A picture of the text's code, drawn as large as a screenshot of one.
  static QImage codePicture(const QString& text) {
    const std::string url = global::qrCodePngDataUrl(text.toStdString(), 4);
    QImage image;
    image.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(url.substr(url.find(',') + 1))));
    return image.scaled(image.width() * 6, image.height() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  QString pictureFile(const QString& name, const QString& text) {
    const QString path = m_pictures.filePath(name + ".png");
    EXPECT_TRUE(codePicture(text).save(path));
    return path;
  }
  void openScanner() {
    click(waitFor("sectionButton_qrScannerDialog"));
    ASSERT_NE(waitFor("qrScannerView"), nullptr);
  }
  // What the file dialog does with the file a person picked.
  void pick(const QString& path) {
    QQuickItem* view = waitFor("qrScannerView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "readFile", Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(path)))));
  }
  QString activeSectionId() {
    QObject* main = global::getEngine().rootContext()->contextProperty("mainModule").value<QObject*>();
    QObject* section = main ? main->property("activeSection").value<QObject*>() : nullptr;
    return section ? section->property("id").toString() : QString();
  }
  // The personal chats show with this chat open.
  bool chatShown(const QString& chatId) {
    QQuickItem* chats = item("chatSectionView");
    return chats && chats->isVisible() && chats->property("activeId").toString() == chatId;
  }
  bool hasFocus(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found && found->hasActiveFocus();
  }

  QTemporaryDir m_pictures;
  InstalledUrlHandler m_browser;
};

TEST_F(QrScannerWalk, ChatKeyAddressLinkAndTextEachGoWhereTheyBelong) {
  start();
  createProfile();
  openScanner();
  EXPECT_FALSE(shown("profileHome"));
  EXPECT_FALSE(shown("qrScannerResult"));

  // By keyboard: the scanner takes it, Tab reaches Paste, Enter reads the clipboard.
  // Someone else's text is shown as written: no markup, nothing opened.
  const QString note = QStringLiteral("Meet at <b>noon</b> & bring javascript:alert(1)");
  QGuiApplication::clipboard()->setImage(codePicture(note));
  ASSERT_TRUE(until([&] { return hasFocus("qrScannerChooseFile"); }));
  QTest::keyClick(window(), Qt::Key_Tab);
  ASSERT_TRUE(until([&] { return hasFocus("qrScannerPaste"); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(showsText("qrScannerText", note));
  EXPECT_EQ(text("qrScannerKind"), "Text");
  EXPECT_TRUE(shown("qrScannerCopy"));
  EXPECT_FALSE(shown("qrScannerOpenLink"));
  EXPECT_EQ(activeSectionId(), "qrScannerDialog");
  EXPECT_TRUE(m_browser.opened.isEmpty());
  shot("qr_scanner_text");

  // A picture without a code says so and leaves nothing of the reading before.
  QImage blank(200, 200, QImage::Format_RGB32);
  blank.fill(Qt::white);
  const QString blankPath = m_pictures.filePath("blank.png");
  ASSERT_TRUE(blank.save(blankPath));
  pick(blankPath);
  ASSERT_TRUE(showsText("qrScannerProblem", "No QR code found in the picture."));
  EXPECT_FALSE(shown("qrScannerResult"));

  // A web link opens only at the click on Open.
  pick(pictureFile("web", "https://example.com/menu"));
  ASSERT_TRUE(showsText("qrScannerText", "https://example.com/menu"));
  EXPECT_TRUE(m_browser.opened.isEmpty());
  click(waitFor("qrScannerOpenLink"));
  ASSERT_TRUE(until([&] { return m_browser.opened.size() == 1; }));
  EXPECT_EQ(m_browser.opened.front(), QUrl("https://example.com/menu"));
  EXPECT_EQ(activeSectionId(), "qrScannerDialog");
  shot("qr_scanner_web_link");

  // A chat key: the chat with its owner opens in the personal chats.
  pick(pictureFile("key", echo()));
  ASSERT_NE(waitFor("chatRow_" + echo()), nullptr);
  ASSERT_TRUE(until([&] { return chatShown(echo()); }));
  EXPECT_NE(waitFor("composerInput"), nullptr);

  // The short form people pass on works the same: the chat with Nova opens.
  const QString nova = peer("Nova");
  openScanner();
  pick(pictureFile("short-key", QString::fromStdString(global::toCompressedPk(nova.toStdString()))));
  ASSERT_NE(waitFor("chatRow_" + nova), nullptr);
  ASSERT_TRUE(until([&] { return chatShown(nova); }));

  // An address: Send opens on the wallet page with it as the recipient.
  openScanner();
  pick(pictureFile("address", kAddress));
  ASSERT_NE(waitFor("sendView"), nullptr);
  EXPECT_EQ(activeSectionId(), "wallet");
  ASSERT_TRUE(showsText("sendRecipientField", kAddress));
  EXPECT_FALSE(shown("sendRecipientError"));
  shot("qr_scanner_send");
  EXPECT_EQ(m_browser.opened.size(), 1);
}

}  // namespace
