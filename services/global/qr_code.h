// QR codes drawn as SVG documents, for the interface to show a text as a code.
#pragma once

#include <string>
#include <string_view>

namespace global {

// The SVG document of the text's QR symbol (medium error correction, raised where
// that costs no larger version), with `border` light modules around it, on one line.
// A text too long for the largest symbol is a ValueError "Error generating QR Code".
std::string generateQRCodeSVG(std::string_view text, int border);

// "data:image/svg+xml;utf8," followed by the document with a border of 2.
std::string qrCodeDataUrl(std::string_view text);

// The same symbol as a PNG of one pixel per module with `border` light modules
// around it, as "data:image/png;base64,…": it needs no image plugin to show (draw it
// scaled without smoothing). The same ValueError for a text too long.
std::string qrCodePngDataUrl(std::string_view text, int border);

}  // namespace global
