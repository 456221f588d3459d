// The QR scanner's reader on any bytes: as an encoded picture (the file a person picks),
// or, after a leading 'L', as a grey bitmap (two bytes of width, then the pixels row by
// row) that goes to the decoder directly, as the clipboard's image does. Then what the
// code's text is taken for.
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/utils/qr_reader.h"
#include "fuzz_inputs.h"
#include "qml_bridge/qr_text.h"
#include "records/shared_urls/url_activated_args.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"wide-bitmap", "L\xff\x00" + std::string(fuzz::kHugeCount, '\x80')},
      {"png-signature-then-noise", "\x89PNG\r\n\x1a\n" + fuzz::repeated("IHDR\xff\xff\xff\xff", fuzz::kWideCount)},
  };
}

namespace {

void checkText(const std::string& read) {
  using bridge::QrTextKind;
  const QString text = QString::fromStdString(read);
  const bridge::QrText classified = bridge::classifyQrText(text);
  const QString trimmed = text.trimmed();
  // Only a text with nothing to act on has no target, and a target is always read.
  if ((classified.kind == QrTextKind::Text) != classified.target.isEmpty()) std::abort();
  if (!trimmed.contains(classified.target)) std::abort();
  // Nothing but the program's own links and web links is ever a link to open.
  if (classified.kind == QrTextKind::WebLink &&
      !classified.target.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
    std::abort();
  if (classified.kind == QrTextKind::AppLink && !classified.target.startsWith(QLatin1String(kAppUrlScheme)) &&
      !classified.target.startsWith(QLatin1String(kWebLinkPrefix)) &&
      !classified.target.startsWith(QLatin1String(kWebLinkPrefixHttp)))
    std::abort();
  if (classified.target.contains(QLatin1Char(' ')) || classified.target.contains(QLatin1Char('\n'))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qr_reader::Reading reading;
  if (size >= 3 && data[0] == 'L') {
    const int width = data[1] | (data[2] << 8);
    if (width == 0) return 0;
    const std::size_t pixels = size - 3;
    const int height = int(pixels / std::size_t(width));
    if (height == 0) return 0;
    const QImage image(data + 3, width, height, width, QImage::Format_Grayscale8);
    reading = qr_reader::readImage(image);
  } else {
    reading = qr_reader::readImageData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  }
  if (reading.outcome != qr_reader::Outcome::Read && !reading.text.empty()) std::abort();
  checkText(reading.text);
  return 0;
}
