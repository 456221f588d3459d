#include "services/global/qr_code.h"

#include <qrcodegen/qrcodegen.h>

#include <array>
#include <cstdint>

#include "core/errors.h"

namespace global {

std::string generateQRCodeSVG(std::string_view text, int border) {
  std::array<std::uint8_t, qrcodegen_BUFFER_LEN_MAX> work{};
  std::array<std::uint8_t, qrcodegen_BUFFER_LEN_MAX> symbol{};
  const std::string input(text);
  if (!qrcodegen_encodeText(input.c_str(), work.data(), symbol.data(), qrcodegen_Ecc_MEDIUM, qrcodegen_VERSION_MIN,
                            qrcodegen_VERSION_MAX, qrcodegen_Mask_AUTO, true)) {
    throw ValueError("Error generating QR Code");
  }
  const int size = qrcodegen_getSize(symbol.data());
  std::string path;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!qrcodegen_getModule(symbol.data(), x, y)) continue;
      if (!path.empty()) path += ' ';
      path += 'M' + std::to_string(x + border) + ',' + std::to_string(y + border) + "h1v1h-1z";
    }
  }
  const std::string extent = std::to_string(size + 2 * border);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " +
         extent + " " + extent +
         "\" stroke=\"none\">"
         "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"
         "<path d=\"" +
         path + "\" fill=\"#000000\"/></svg>";
}

std::string qrCodeDataUrl(std::string_view text) { return "data:image/svg+xml;utf8," + generateQRCodeSVG(text, 2); }

}  // namespace global
