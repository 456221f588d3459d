// The sticker market's reply read pack by pack: which packs come out and in which order,
// what a broken pack or a result of another kind gives, and that text the reply's tree
// refuses fails here with the tree's own error text.
#include "records/stickers/market_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/rpc/rpc_response.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using namespace records::stickers;

// One console line holding this text stands for one skipped pack, so counting these lines counts
// the skips.
constexpr const char* kSkipped = "Skipping unreadable market sticker pack";

// Pastes `result` into the envelope as raw JSON, with no quoting or checks. A string result must
// therefore bring its own quotes, and broken text makes the whole reply broken, which the refusal
// test relies on.
std::string replyWith(const std::string& result) { return R"({"jsonrpc":"2.0","id":1,"result":)" + result + "}"; }

MarketReply readReply(const std::string& text) { return records::rpc::readRpcReply<MarketReply>(text); }

// Gives each pack as "id:name" in reply order, so one comparison checks which packs came out,
// their order and which of two packs with the same id won.
std::vector<std::string> namesOf(const MarketReply& reply) {
  std::vector<std::string> names;
  for (const auto& pack : reply.result.packs) names.push_back(pack.id + ":" + pack.name);
  return names;
}

class MarketReplyTest : public LogCapture {};

// The ids arrive as 1, 2, 1, 3. The third pack takes over place 0 from the first, so the order
// stays 1, 2, 3 while the name of id 1 becomes "Cats again".
TEST_F(MarketReplyTest, PacksComeInFirstOrderAndARepeatedIdTakesTheEarlierPlace) {
  const auto reply = readReply(replyWith(
      R"([{"id":"1","name":"Cats","price":"1000000000000000000","preview":"file:///p.webp?v=1","status":2,)"
      R"("stickers":[{"hash":"0xe1","packID":"1","url":"file:///1.webp?v=1"},{"hash":"0xe2","packID":"1"}]},)"
      R"({"id":"2","name":"Dogs","price":"0","stickers":[]},)"
      R"({"id":"1","name":"Cats again","price":"7","stickers":[]},)"
      R"({"id":"3","name":"Owls","price":"0","stickers":[]}])"));
  EXPECT_EQ(namesOf(reply), (std::vector<std::string>{"1:Cats again", "2:Dogs", "3:Owls"}));
  EXPECT_EQ(reply.result.packs[0].price, UInt256(7));
  // The later pack replaces the earlier one whole: the two stickers of "Cats" are gone, not merged
  // into the empty list.
  EXPECT_TRUE(reply.result.packs[0].stickers.empty());
  // A repeated id is not a broken pack, so it must leave no warning.
  EXPECT_TRUE(consoleLinesWith(kSkipped).empty());

  // The same first pack is read alone here, because in the reply above its values were replaced
  // before they could be checked.
  const auto first = readReply(replyWith(
      R"([{"id":"1","name":"Cats","price":"1000000000000000000","preview":"file:///p.webp?v=1","status":2,)"
      R"("stickers":[{"hash":"0xe1","packID":"1","url":"file:///1.webp?v=1"},{"hash":"0xe2","packID":"1"}]}])"));
  ASSERT_EQ(first.result.packs.size(), 1u);
  const StickerPackDto& pack = first.result.packs[0];
  EXPECT_EQ(pack.price, UInt256(1000000000000000000ULL));
  // The flag is joined with "&" to an address that already has a "?v=1" query.
  EXPECT_EQ(pack.preview, "file:///p.webp?v=1&download=true");
  EXPECT_EQ(pack.status, StickerPackStatus::Pending);
  ASSERT_EQ(pack.stickers.size(), 2u);
  EXPECT_EQ(pack.stickers[1].hash, "0xe2");
  EXPECT_EQ(pack.stickers[0].url, "file:///1.webp?v=1&download=true");
}

TEST_F(MarketReplyTest, ABrokenPackIsSkippedWithAWarningAndTheRestLoads) {
  // 2^256 is one more than the largest price that fits in 256 bits, so the pack must be skipped
  // and not loaded with a wrapped price of 0.
  const std::string twoTo256 = "115792089237316195423570985008687907853269984665640564039457584007913129639936";
  const auto reply = readReply(replyWith(R"([{"id":"1","name":"No price","stickers":[]},)"
                                         R"({"id":"2","name":"Too dear","price":")" +
                                         twoTo256 + R"(","stickers":[]},)"
                                         R"({"id":"3","name":"No list","price":"1","stickers":{}},)"
                                         R"(5,"pack",null,)"
                                         R"({"id":"4","name":"Fine","price":"1","stickers":[]}])"));
  EXPECT_EQ(namesOf(reply), (std::vector<std::string>{"4:Fine"}));
  // The six are the pack without a price, the one with too large a price, the one whose stickers
  // are an object, and the bare 5, "pack" and null. Each gives its own line.
  EXPECT_EQ(consoleLinesWith(kSkipped).size(), 6u);
}

TEST_F(MarketReplyTest, AResultThatIsNoListGivesNoPacks) {
  // The last reply has no result member at all and must read like the others: no packs and no
  // exception.
  for (const std::string reply :
       {replyWith("null"), replyWith("{}"), replyWith(R"("packs")"), replyWith("7"),
        std::string(R"({"jsonrpc":"2.0","id":1})")}) {
    SCOPED_TRACE(reply);
    EXPECT_TRUE(readReply(reply).result.packs.empty());
  }
}

TEST_F(MarketReplyTest, TheEnvelopeErrorAndARepeatedResultReadAsInTheTree) {
  const auto failed = readReply(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"no market"}})");
  // The assert ends the test here if no error was read, since the next line dereferences it.
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->message, "no market");
  // A repeated member replaces the earlier value whole.
  const auto twice = readReply(R"({"jsonrpc":"2.0","id":1,"result":[{"id":"1","price":"1","stickers":[]}],)"
                               R"("result":[{"id":"2","price":"1","stickers":[]}]})");
  // Pack 1 is gone although its id differs from 2, so the two lists are not merged pack by pack.
  // The pack has no name, which reads as empty and leaves "2:".
  EXPECT_EQ(namesOf(twice), (std::vector<std::string>{"2:"}));
}

// Text the reply's tree refuses is refused here, at the same place and with the same text.
TEST_F(MarketReplyTest, TextTheTreeRefusesFailsWithTheTreesError) {
  // In order: a repeated key in a pack, a repeated key in a sticker, a list that is never closed,
  // a number too large to hold, a repeated key in a result that is no list, 601 nested arrays, an
  // extra envelope member, and a root that is no object. None of these may be softened into a
  // skipped pack or an empty result.
  const std::vector<std::string> refused = {
      replyWith(R"([{"id":"1","id":"2","price":"1","stickers":[]}])"),
      replyWith(R"([{"id":"1","price":"1","stickers":[{"hash":"a","hash":"b"}]}])"),
      replyWith(R"([{"id":"1","price":"1","stickers":[]})"),
      replyWith(R"([{"id":"1","price":1e99999999999999999999999999999999999,"stickers":[]}])"),
      replyWith(R"({"a":1,"a":2})"),
      replyWith("[" + std::string(600, '[') + std::string(600, ']') + "]"),
      R"({"jsonrpc":"2.0","id":1,"result":[],"extra":1})",
      "[]",
  };
  for (const auto& text : refused) {
    SCOPED_TRACE(text);
    // The marker stays if nothing is thrown. Two readers that both accept the text would compare
    // equal, so the tree's error is also checked against the marker below.
    std::string treeError = "no error";
    try {
      records::rpc::readRpcResponse(text);
    } catch (const VeltrixError& error) {
      treeError = error.what();
    }
    std::string packError = "no error";
    try {
      readReply(text);
    } catch (const VeltrixError& error) {
      packError = error.what();
    }
    EXPECT_NE(treeError, "no error");
    EXPECT_EQ(packError, treeError);
  }
}

}  // namespace
