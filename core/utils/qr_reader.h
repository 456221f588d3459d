// Reads the text of a QR code from a picture: an image file the person picked or the
// clipboard's image. Pictures come from outside, so a file that is no picture, or one
// too large to decode in reasonable time and memory, is refused before it is decoded.
#pragma once

#include <QtGlobal>

#include <string>

class QByteArray;
class QImage;
class QString;

namespace qr_reader {

enum class Outcome {
  Read,        // `text` holds the code's text
  NoCode,      // a picture, but no QR code in it
  NotAnImage,  // no picture format the program reads
  TooLarge,    // beyond the limits below; not decoded
};

struct Reading {
  Outcome outcome = Outcome::NoCode;
  std::string text;  // UTF-8
};

// A screenshot of a large screen fits; a camera's full-resolution photo of 50 MP does not.
inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
inline constexpr int kMaxSide = 8192;
inline constexpr qint64 kMaxPixels = 40'000'000;

// A decoded picture; refused as TooLarge beyond the side or pixel limit.
Reading readImage(const QImage& image);
// An encoded picture (PNG, JPEG, …): its size is read from the header, and a picture
// beyond the limits is refused before its pixels are decoded.
Reading readImageData(const QByteArray& bytes);
// The file at `path`; a file larger than kMaxFileBytes is not read at all. A file that
// cannot be opened counts as NotAnImage.
Reading readImageFile(const QString& path);

}  // namespace qr_reader
