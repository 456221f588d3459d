/*
 * Turns a text into a QR symbol and draws it either as an SVG path or as a one-bit PNG. Both
 * drawings start from encodeSymbol, which throws before any output is made, and both shift each
 * module by the border and leave the rest of the square white. The data URL functions wrap the
 * finished drawing.
 */
#include "services/global/qr_code.h"

#include <qrcodegen/qrcodegen.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <charconv>
#include <cstdint>
#include <vector>

#include "core/errors.h"

namespace global {

namespace {

// Twelve characters hold any 32-bit int: "-2147483648" takes eleven. to_chars writes no
// terminator, so the end pointer sets the length.
void appendNumber(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// The encoded symbol, in the library's own form.
std::vector<std::uint8_t> encodeSymbol(std::string_view text) {
  // Room for the largest symbol; the library fills both buffers itself.
  std::vector<std::uint8_t> work(qrcodegen_BUFFER_LEN_MAX, 0);
  std::vector<std::uint8_t> symbol(qrcodegen_BUFFER_LEN_MAX, 0);
  // The library reads a C string, and a string_view need not end in NUL. A NUL inside the text
  // ends what is encoded.
  const std::string terminated(text);
  if (!qrcodegen_encodeText(terminated.c_str(), work.data(), symbol.data(), qrcodegen_Ecc_MEDIUM,
                            qrcodegen_VERSION_MIN, qrcodegen_VERSION_MAX, qrcodegen_Mask_AUTO, true))
    throw ValueError("Error generating QR Code");
  return symbol;
}

}  // namespace

std::string generateQRCodeSVG(std::string_view text, int border) {
  const std::vector<std::uint8_t> symbol = encodeSymbol(text);
  const int size = qrcodegen_getSize(symbol.data());
  std::string svg;
  // Each dark module costs about 16 bytes; about half the modules are dark.
  svg.reserve(400 + static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 9);
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 ";
  // The border counts on both sides: a symbol of 21 modules with a border of 2 gives 25.
  const int extent = size + 2 * border;
  appendNumber(svg, extent);
  svg += ' ';
  appendNumber(svg, extent);
  svg += "\" stroke=\"none\"><rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/><path d=\"";
  // One 1x1 square per dark module, row by row from the top left.
  bool first = true;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!qrcodegen_getModule(symbol.data(), x, y)) continue;
      if (!first) svg += ' ';
      first = false;
      svg += 'M';
      appendNumber(svg, x + border);
      svg += ',';
      appendNumber(svg, y + border);
      // From the module's top left corner: right, down, left, and closed back up.
      svg += "h1v1h-1z";
    }
  }
  svg += "\" fill=\"#000000\"/></svg>";
  return svg;
}

std::string qrCodeDataUrl(std::string_view text) { return "data:image/svg+xml;utf8," + generateQRCodeSVG(text, 2); }

std::string qrCodePngDataUrl(std::string_view text, int border) {
  const std::vector<std::uint8_t> symbol = encodeSymbol(text);
  const int size = qrcodegen_getSize(symbol.data());
  const int extent = size + 2 * border;
  QImage image(extent, extent, QImage::Format_Mono);
  image.setColor(0, qRgb(255, 255, 255));
  image.setColor(1, qRgb(0, 0, 0));
  // A new QImage has undefined pixels, so all are set to colour 0 (white) before the dark modules
  // are drawn.
  image.fill(0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (qrcodegen_getModule(symbol.data(), x, y)) image.setPixel(x + border, y + border, 1);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return "data:image/png;base64," + png.toBase64().toStdString();
}

}  // namespace global
