// QR codes as SVG documents: the document's fixed frame, one square per dark module
// placed inside the border, and the failure for a text beyond the largest symbol.
#include <gtest/gtest.h>

#include <qrcodegen/qrcodegen.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "services/global/qr_code.h"

#include <QByteArray>
#include <QImage>

namespace {

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 ";

// The squares of the path data, as (x, y), checking the command syntax on the way.
std::vector<std::pair<int, int>> squaresOf(const std::string& svg) {
  const auto start = svg.find("<path d=\"") + 9;
  const auto end = svg.find('"', start);
  const std::string data = svg.substr(start, end - start);
  static const std::regex kCommand(R"(M(\d+),(\d+)h1v1h-1z)");
  std::vector<std::pair<int, int>> squares;
  std::size_t at = 0;
  while (at < data.size()) {
    std::smatch match;
    const std::string rest = data.substr(at);
    EXPECT_TRUE(std::regex_search(rest, match, kCommand, std::regex_constants::match_continuous)) << rest.substr(0, 40);
    if (match.empty()) break;
    squares.emplace_back(std::stoi(match[1]), std::stoi(match[2]));
    at += match.length(0);
    if (at < data.size()) {
      EXPECT_EQ(data[at], ' ');
      ++at;
    }
  }
  return squares;
}

TEST(QrCode, ShortTextGivesVersionOneDocumentInItsFrame) {
  const std::string svg = global::generateQRCodeSVG("", 2);
  EXPECT_EQ(svg.substr(0, kHead.size()), kHead);
  EXPECT_NE(svg.find("viewBox=\"0 0 25 25\" stroke=\"none\"><rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"
                     "<path d=\"M2,2h1v1h-1z "),
            std::string::npos);
  EXPECT_TRUE(svg.ends_with("\" fill=\"#000000\"/></svg>"));
  EXPECT_EQ(svg.find('\n'), std::string::npos);
}

TEST(QrCode, SquaresAreTheDarkModulesRowByRowInsideTheBorder) {
  const std::string text = "veltrix:0x04ab";
  // The reference symbol, encoded as the renderer is asked to.
  std::vector<std::uint8_t> work(qrcodegen_BUFFER_LEN_MAX), symbol(qrcodegen_BUFFER_LEN_MAX);
  ASSERT_TRUE(qrcodegen_encodeText(text.c_str(), work.data(), symbol.data(), qrcodegen_Ecc_MEDIUM, 1, 40,
                                   qrcodegen_Mask_AUTO, true));
  const int size = qrcodegen_getSize(symbol.data());
  std::vector<std::pair<int, int>> dark;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (qrcodegen_getModule(symbol.data(), x, y)) dark.emplace_back(x + 3, y + 3);

  const std::string svg = global::generateQRCodeSVG(text, 3);
  const std::string box = std::to_string(size + 6);
  EXPECT_NE(svg.find("viewBox=\"0 0 " + box + " " + box + "\""), std::string::npos);
  EXPECT_EQ(squaresOf(svg), dark);
}

TEST(QrCode, DataUrlCarriesTheDocumentUnencoded) {
  const std::string url = global::qrCodeDataUrl("hello");
  EXPECT_EQ(url, "data:image/svg+xml;utf8," + global::generateQRCodeSVG("hello", 2));
}

TEST(QrCode, TextBeyondTheLargestSymbolFails) {
  // 2331 bytes still fit version 40 in byte mode at medium correction; one more does not.
  EXPECT_NO_THROW(global::generateQRCodeSVG(std::string(2331, '~'), 2));
  try {
    global::generateQRCodeSVG(std::string(2332, '~'), 2);
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "Error generating QR Code");
  }
}

// The PNG form has exactly the SVG form's dark modules, one pixel each, inside the
// same border; a text beyond the largest symbol fails the same way.
TEST(QrCodePng, ThePixelsAreTheModulesOfTheSymbol) {
  const std::string url = global::qrCodePngDataUrl("vxp1:eyJob3N0IjoiMTI3LjAuMC4xIn0", 2);
  const std::string prefix = "data:image/png;base64,";
  ASSERT_EQ(url.rfind(prefix, 0), 0u);
  const QImage image = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(url.substr(prefix.size()))), "PNG");
  ASSERT_FALSE(image.isNull());
  std::set<std::pair<int, int>> dark;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) dark.emplace(x, y);
  const std::string svg = global::generateQRCodeSVG("vxp1:eyJob3N0IjoiMTI3LjAuMC4xIn0", 2);
  const auto squares = squaresOf(svg);
  const std::set<std::pair<int, int>> modules(squares.begin(), squares.end());
  EXPECT_EQ(dark, modules);
  EXPECT_EQ(image.width(), image.height());
  EXPECT_TRUE(dark.count({2, 2})) << "the finder pattern's corner sits inside the border";
  EXPECT_FALSE(dark.count({1, 1}));
  EXPECT_THROW(global::qrCodePngDataUrl(std::string(8000, 'a'), 2), ValueError);
}

}  // namespace
