// A text as a QR code: the SVG document of its symbol (drawn by qrcodegen at
// medium error correction, boosted), one 1x1 square per dark module.
#pragma once

#include <string>
#include <string_view>

namespace global {

// Raises ValueError "Error generating QR Code" for a text too long for version 40.
std::string generateQRCodeSVG(std::string_view text, int border);
// "data:image/svg+xml;utf8," followed by the document with a border of 2.
std::string qrCodeDataUrl(std::string_view text);

}  // namespace global
