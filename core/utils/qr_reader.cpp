/*
 * Turns a file, encoded bytes or a decoded picture into the text of its QR code. The file and byte
 * entries check the encoded size and hand a device to readDevice, which checks the header's
 * dimensions before decoding. All three paths end in readImage, which checks the actual dimensions
 * and runs ZXing on a grey copy. Failures come back as an Outcome with an empty text.
 */
#include "core/utils/qr_reader.h"

// The decoder's text in UTF-8 rather than as a wide string.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

namespace qr_reader {

namespace {

bool withinLimits(const QSize& size) {
  // Both limits matter: 8192 by 8192 passes the side test but has 67,108,864 pixels, over the
  // 40,000,000 allowed.
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide && size.height() <= kMaxSide &&
         qint64(size.width()) * size.height() <= kMaxPixels;
}

Reading readDevice(QIODevice& device) {
  QImageReader reader(&device);
  // The header's size is checked first; the reader's own allocation limit (in MB) then
  // stops a format whose header names no size.
  reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
  if (!reader.canRead()) return {Outcome::NotAnImage, {}};
  const QSize size = reader.size();
  if (size.isValid() && !withinLimits(size)) return {Outcome::TooLarge, {}};
  QImage image;
  if (!reader.read(&image)) return {Outcome::NotAnImage, {}};
  return readImage(image);
}

}  // namespace

Reading readImage(const QImage& image) {
  if (image.isNull()) return {Outcome::NotAnImage, {}};
  if (!withinLimits(image.size())) return {Outcome::TooLarge, {}};
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // The view only points at the pixels of grey, which must therefore outlive the decoding. Rows
  // may be padded, so the stride is passed too.
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  if (!result.isValid()) return {Outcome::NoCode, {}};
  return {Outcome::Read, result.text()};
}

Reading readImageData(const QByteArray& bytes) {
  if (bytes.size() > kMaxFileBytes) return {Outcome::TooLarge, {}};
  QByteArray copy(bytes);
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return readDevice(buffer);
}

Reading readImageFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {Outcome::NotAnImage, {}};
  if (file.size() > kMaxFileBytes) return {Outcome::TooLarge, {}};
  return readDevice(file);
}

}  // namespace qr_reader
