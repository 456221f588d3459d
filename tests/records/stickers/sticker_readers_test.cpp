// The backend form of stickers and packs: which keys are read, the download flag on
// every image address, the status range and the exact 256-bit price.
#include "records/stickers/sticker_readers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "core/errors.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using namespace records::stickers;
using json = nlohmann::ordered_json;

class StickerReadersTest : public LogCapture {};

// Gives the message of the ValueError that the read throws, or "no error". Other exceptions, such
// as a parse error in the text itself, pass through and fail the test.
std::string readError(const std::string& text) {
  try {
    toStickerPackDto(json::parse(text));
  } catch (const ValueError& error) {
    return error.what();
  }
  return "no error";
}

TEST_F(StickerReadersTest, AMinimalPackReadsWithEmptyFlaggedImages) {
  const auto pack = toStickerPackDto(json::parse(R"({"id":"1","price":"1000","stickers":[]})"));
  EXPECT_EQ(pack.id, "1");
  EXPECT_EQ(pack.price, UInt256(1000));
  EXPECT_EQ(pack.status, StickerPackStatus::Available);
  // The flag is appended even when the address is missing, so an image address without a source is
  // this text and not an empty one. Code that looks for a missing image can't test for empty.
  EXPECT_EQ(pack.preview, "&download=true");
  EXPECT_EQ(pack.thumbnail, "&download=true");
  EXPECT_TRUE(pack.stickers.empty());
  EXPECT_EQ(pack.txHash, "");
}

TEST_F(StickerReadersTest, AFullPackKeepsItsStickersInOrderAndIgnoresTxHash) {
  const auto pack = toStickerPackDto(json::parse(
      R"({"id":"7","name":"Cats","author":"Tom","price":"1_000 000","preview":"file:///p.png?v=1",)"
      R"("thumbnail":"file:///t.png?v=1","status":3,"txHash":"0xh",)"
      R"("stickers":[{"hash":"0xe1","packID":"7","url":"file:///1.png?v=1"},{"hash":"0xe2","packId":"7"},5]})"));
  EXPECT_EQ(pack.name, "Cats");
  EXPECT_EQ(pack.author, "Tom");
  // Underscores and spaces between the digits are skipped: "1_000 000" reads as 1000000.
  EXPECT_EQ(pack.price, UInt256(1000000));
  EXPECT_EQ(pack.preview, "file:///p.png?v=1&download=true");
  EXPECT_EQ(pack.status, StickerPackStatus::Purchased);
  // The text carries "0xh", but this form does not take a transaction hash from the backend.
  EXPECT_EQ(pack.txHash, "");
  // The bare 5 in the list is kept as a sticker with empty texts and a flagged address; it is
  // neither dropped nor an error.
  ASSERT_EQ(pack.stickers.size(), 3u);
  EXPECT_EQ(pack.stickers[0].hash, "0xe1");
  EXPECT_EQ(pack.stickers[0].packId, "7");
  EXPECT_EQ(pack.stickers[0].url, "file:///1.png?v=1&download=true");
  // The backend's pack key is "packID"; another spelling is not it.
  EXPECT_EQ(pack.stickers[1].packId, "");
  EXPECT_EQ(pack.stickers[1].url, "&download=true");
  EXPECT_EQ(pack.stickers[2].hash, "");
  EXPECT_EQ(pack.stickers[2].url, "&download=true");
  EXPECT_TRUE(consoleLinesWith("Unknown stickerpack status").empty());
}

// The known numbers run from -1 to 3. Other integers read as Unknown and are logged, while -1
// itself means Unknown and stays silent. A status that is no integer, such as "3" in quotes or
// 1.0, reads as Available like a missing one, also without a warning.
TEST_F(StickerReadersTest, StatusesOutsideTheRangeAreUnknownWithOneWarning) {
  struct Case {
    const char* status;
    StickerPackStatus expected;
    const char* logged;  // the warning's value, or nullptr for none
  };
  // 18446744073709551615 is 2^64 - 1. Narrowed to a signed 64-bit number it would become -1 and
  // pass silently as a known status, so the warning must show the full value.
  const Case cases[] = {
      {"-1", StickerPackStatus::Unknown, nullptr},   {"0", StickerPackStatus::Available, nullptr},
      {"2", StickerPackStatus::Pending, nullptr},    {"4", StickerPackStatus::Unknown, "value=4"},
      {"-2", StickerPackStatus::Unknown, "value=-2"}, {"\"3\"", StickerPackStatus::Available, nullptr},
      {"18446744073709551615", StickerPackStatus::Unknown, "value=18446744073709551615"},
      {"1.0", StickerPackStatus::Available, nullptr},
  };
  for (const auto& c : cases) {
    // Without this the warning of an earlier case would be counted again: the one for 4 would
    // still be there when -2 is read.
    clearConsole();
    const auto pack = toStickerPackDto(
        json::parse(std::string(R"({"price":"0","stickers":[],"status":)") + c.status + "}"));
    EXPECT_EQ(pack.status, c.expected) << c.status;
    const auto warnings = consoleLinesWith("Unknown stickerpack status");
    if (c.logged) {
      ASSERT_EQ(warnings.size(), 1u) << c.status;
      EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
    } else {
      EXPECT_TRUE(warnings.empty()) << c.status;
    }
  }
}

TEST_F(StickerReadersTest, PricesAreExactDecimalNumbers) {
  // This is 2^256 - 1, the largest price, so its hex form is 64 times f.
  const std::string max = "115792089237316195423570985008687907853269984665640564039457584007913129639935";
  EXPECT_EQ(toStickerPackDto(json::parse(R"({"price":")" + max + R"(","stickers":[]})")).price.toHex(),
            std::string(64, 'f'));
  // The price must be a string. A JSON number is not refused but reads as 0, here 12.
  EXPECT_EQ(toStickerPackDto(json::parse(R"({"price":12,"stickers":[]})")).price, UInt256(0));
  // 2^256 would read as 0 if it wrapped: a free pack that is not free.
  EXPECT_EQ(readError(R"({"price":"115792089237316195423570985008687907853269984665640564039457584007913129639936","stickers":[]})"),
            "value wider than 256 bits");
  // Hex is not accepted in the backend form. The leading 0 is a valid digit, so the message names
  // the x after it.
  EXPECT_EQ(readError(R"({"price":"0x10","stickers":[]})"), "[x] is not a decimal character");
  EXPECT_EQ(readError(R"({"price":"-1","stickers":[]})"), "[-] is not a decimal character");
}

// Price and stickers are the two keys whose absence fails a pack; the full and minimal packs above
// show that others may be left out.
TEST_F(StickerReadersTest, MissingKeysAndOtherShapesFailTheRead) {
  EXPECT_EQ(readError(R"({"stickers":[]})"), "key not found: price");
  EXPECT_EQ(readError(R"({"price":"1"})"), "key not found: stickers");
  EXPECT_EQ(readError(R"({"price":"1","stickers":{}})"), "stickers is not an array");
  EXPECT_EQ(readError(R"([1])"), "sticker pack is not an object");
  // A sticker is read more leniently than a pack: a value that is no object gives empty fields
  // instead of an error.
  EXPECT_EQ(toStickerDto(json("x")).url, "&download=true");
}

}  // namespace
