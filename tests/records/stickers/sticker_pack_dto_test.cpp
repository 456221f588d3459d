/*
 * Pins the JSON text of sticker packs and of the two results that carry them, in both directions.
 * The sample record and its expected text describe the same pack and must be changed together; the
 * writing test compares them byte for byte, and the reading test sends the text back through the
 * strict reader. The remaining tests feed hand-written texts to the reader and check either the
 * values or the error's message, kind or type name. The result records match members by position,
 * while the packs and stickers inside them match by name.
 */
#include "records/stickers/sticker_pack_dto.h"

#include <gtest/gtest.h>

#include "tests/records/reader_error_of.h"

namespace {

using namespace records::stickers;
using records::Mode;
using records::ReaderError;

StickerPackDto pack() {
  StickerPackDto p;
  p.id = "7";
  p.name = "Cats";
  p.author = "Tom";
  p.price = UInt256(1000);
  p.preview = "https://s/p.png";
  p.stickers = {{"0xe301", "7", "https://s/1.png"}, {"0xe302", "7", "https://s/2.png"}};
  p.thumbnail = "https://s/t.png";
  p.status = StickerPackStatus::Purchased;
  p.txHash = "0xh";
  return p;
}

// The price 1000 is written as the hex text "0x3e8" and the status as its name. The member order
// is part of the expectation.
const std::string kPackJson =
    R"({"id":"7","name":"Cats","author":"Tom","price":"0x3e8","preview":"https://s/p.png",)"
    R"("stickers":[{"hash":"0xe301","packId":"7","url":"https://s/1.png"},{"hash":"0xe302","packId":"7","url":"https://s/2.png"}],)"
    R"("thumbnail":"https://s/t.png","status":"Purchased","txHash":"0xh"})";

TEST(StickerResultsTest, WritesTheResultsWithoutTypeTags) {
  EXPECT_EQ(records::toJson(MarketStickerPacksResult{{pack()}, ""}), R"({"packs":[)" + kPackJson + R"(],"error":""})");
  // A default pack still writes each of its members: zero becomes "0x0", the empty list "[]" and
  // the status "Available".
  EXPECT_EQ(records::toJson(MarketStickerPacksResult{{StickerPackDto{}}, "timeout"}),
            R"({"packs":[{"id":"","name":"","author":"","price":"0x0","preview":"","stickers":[],"thumbnail":"",)"
            R"("status":"Available","txHash":""}],"error":"timeout"})");
  EXPECT_EQ(records::toJson(StickerPackInstallResult{"7", true}), R"({"packId":"7","installed":true})");
  // Type tags appear only on request here; the calls above leave the argument out and get none.
  // The tag comes before the record's own members.
  EXPECT_EQ(records::toJson(StickerDto{"h", "p", "u"}, records::TypeTags::On), R"({"$type":"StickerDto","hash":"h","packId":"p","url":"u"})");
}

TEST(StickerResultsTest, ReadsTheWrittenTextsBackStrictly) {
  const auto market = records::fromJson<MarketStickerPacksResult>(records::toJson(MarketStickerPacksResult{{pack()}, "e"}),
                                                                   Mode::Strict);
  ASSERT_EQ(market.packs.size(), 1u);
  // Comparing the rewritten text covers the pack's members in one step, including those of its two
  // stickers.
  EXPECT_EQ(records::toJson(market.packs[0]), kPackJson);
  EXPECT_EQ(market.error, "e");
  const auto installed = records::fromJson<StickerPackInstallResult>(R"({"packId":"9","installed":true})", Mode::Strict);
  EXPECT_EQ(installed.packId, "9");
  EXPECT_TRUE(installed.installed);
}

// For the result records the names in the text do not matter: the first value goes to the first
// member and the second to the second. Reordering the members of such a record therefore changes
// what it reads.
TEST(StickerResultsTest, MembersAreTakenByPosition) {
  const auto empty = records::fromJson<MarketStickerPacksResult>("{}", Mode::Strict);
  EXPECT_TRUE(empty.packs.empty());
  EXPECT_EQ(empty.error, "");
  // "x" fills the packs and "y" fills the error, even in strict mode.
  EXPECT_EQ(records::fromJson<MarketStickerPacksResult>(R"({"x":[],"y":"e"})", Mode::Strict).error, "e");
  // The right names in the wrong order fail: the text "x" arrives where the pack list is due.
  EXPECT_EQ(readerErrorOf<MarketStickerPacksResult>(R"({"error":"x","packs":[]})", Mode::Strict).message(),
            "'[' expected");
  // The value under "installed" comes first, so it lands in packId.
  EXPECT_EQ(records::fromJson<StickerPackInstallResult>(R"({"installed":"3","packId":true})", Mode::Strict).packId,
            "3");
  // Two members have places, so a third is refused as unexpected, whatever its name.
  EXPECT_EQ(readerErrorOf<StickerPackInstallResult>(R"({"a":"1","b":true,"c":0})", Mode::Strict).kind(),
            ReaderError::Kind::UnexpectedField);
}

TEST(StickerResultsTest, ReadsStatusAndDefaults) {
  const struct {
    const char* status;
    StickerPackStatus value;
  } cases[] = {{"Unknown", StickerPackStatus::Unknown},   {"Available", StickerPackStatus::Available},
               {"Installed", StickerPackStatus::Installed}, {"Pending", StickerPackStatus::Pending},
               {"Purchased", StickerPackStatus::Purchased}};
  for (const auto& c : cases) {
    const auto result = records::fromJson<MarketStickerPacksResult>(
        std::string(R"({"packs":[{"status":")") + c.status + R"("}]})", Mode::Strict);
    EXPECT_EQ(result.packs.at(0).status, c.value) << c.status;
  }
  // A pack that names no status is Available, not Unknown. Its members are found by name, so a
  // single one is enough.
  const auto bare = records::fromJson<MarketStickerPacksResult>(R"({"packs":[{"id":"1"}]})", Mode::Strict);
  EXPECT_EQ(bare.packs.at(0).status, StickerPackStatus::Available);
  EXPECT_TRUE(bare.packs.at(0).stickers.empty());
}

TEST(StickerResultsTest, PricesAreHexTextsOfAtMost256Bits) {
  // Pastes the price between quotes, so it always reaches the reader as a JSON string.
  const auto priceOf = [](const std::string& price) {
    return records::fromJson<MarketStickerPacksResult>(R"({"packs":[{"price":")" + price + R"("}]})", Mode::Strict)
        .packs.at(0)
        .price;
  };
  EXPECT_EQ(priceOf("0x0"), UInt256(0));
  // Leading zeros and upper-case digits are accepted: 3 * 256 + 14 * 16 + 8 = 1000.
  EXPECT_EQ(priceOf("0x00003E8"), UInt256(1000));
  // 64 digits of f set all 256 bits, which is four full 64-bit limbs, the largest price.
  EXPECT_EQ(priceOf("0x" + std::string(64, 'f')), UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull}));
  // Refused are a prefix without digits, digits without a prefix, an upper-case "0X", an empty
  // text, a digit that is not hex, and 2^256, which needs a 65th digit.
  for (const std::string& bad : std::vector<std::string>{"0x", "10", "0X3e8", "", "0xg1", "0x1" + std::string(64, '0')}) {
    EXPECT_THROW(priceOf(bad), ReaderError) << bad;
  }
}

TEST(StickerResultsTest, RejectsMalformedPacks) {
  // Status names are case-sensitive, so "installed" is no status. A null is not taken for an empty
  // pack, sticker or list.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"packs":[{"status":"installed"}]})", "Invalid value for 'StickerPackStatus'"},
      {R"({"packs":[null]})", "'{' expected"},
      {R"({"packs":[{"stickers":[null]}]})", "'{' expected"},
      {R"({"packs":null})", "'[' expected"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readerErrorOf<MarketStickerPacksResult>(c.text, Mode::Strict).message(), c.message) << c.text;

  // The status is a name in this form; a number already fails as the wrong kind of token, before
  // any name is compared.
  EXPECT_EQ(readerErrorOf<MarketStickerPacksResult>(R"({"packs":[{"status":1}]})", Mode::Strict).kind(),
            ReaderError::Kind::UnexpectedToken);
  // The key here is "packId". The type name in the error tells at which level the stray "packID"
  // was met: in the pack, or below in one of its stickers.
  EXPECT_EQ(readerErrorOf<MarketStickerPacksResult>(R"({"packs":[{"packID":"1"}]})", Mode::Strict).typeName(),
            "StickerPackDto");
  EXPECT_EQ(readerErrorOf<MarketStickerPacksResult>(R"({"packs":[{"stickers":[{"packID":"1"}]}]})", Mode::Strict)
                .typeName(),
            "StickerDto");
}

}  // namespace
