// The community token record read from the backend's JSON: every field by its key,
// defaults for missing keys and values of another kind, the fallbacks of out-of-range
// kinds, states and ranks, and the one failure, a supply that is not a decimal number.
#include "records/community_tokens/community_token_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace {

using community_tokens::CommunityTokenDto;
using community_tokens::TokenType;
using Json = nlohmann::ordered_json;

// The values are chosen away from zero, false and empty text, so a key that is not read shows up
// as a mismatch. The unknown key must be passed over without an error.
TEST(CommunityTokenDto, EveryFieldIsReadByItsKey) {
  const CommunityTokenDto t = community_tokens::toCommunityTokenDto(Json::parse(R"({
      "tokenType": 1, "communityId": "0xc", "address": "0xA", "name": "Rope", "symbol": "RP",
      "description": "climbing rope", "supply": "1000", "infiniteSupply": true, "transferable": true,
      "remoteSelfDestruct": true, "chainId": 10, "deployState": 2, "image": "data:img", "decimals": 18,
      "deployer": "0xd", "privilegesLevel": 1, "unknown": [1]})"));
  EXPECT_EQ(t.tokenType, TokenType::ERC20);
  EXPECT_EQ(t.communityId, "0xc");
  EXPECT_EQ(t.address, "0xA");
  EXPECT_EQ(t.name, "Rope");
  EXPECT_EQ(t.symbol, "RP");
  EXPECT_EQ(t.description, "climbing rope");
  EXPECT_EQ(t.supply, UInt256(1000));
  EXPECT_TRUE(t.infiniteSupply);
  EXPECT_TRUE(t.transferable);
  EXPECT_TRUE(t.remoteSelfDestruct);
  EXPECT_EQ(t.chainId, 10);
  EXPECT_EQ(t.deployState, 2);
  EXPECT_EQ(t.image, "data:img");
  EXPECT_EQ(t.decimals, 18);
  EXPECT_EQ(t.deployer, "0xd");
  EXPECT_EQ(t.privilegesLevel, 1);
}

// Two rules meet here. A member that is missing or of another JSON kind takes its default: Native,
// state 0, level 0. An integer outside the known range takes a fallback instead, and for two of
// the three that is not the default: ERC721 for the type and 2 for the level, while the state goes
// to 0.
TEST(CommunityTokenDto, OddValuesTakeTheirDefaultOrFallback) {
  struct Case {
    const char* json;
    TokenType tokenType;
    int deployState;
    int privilegesLevel;
    // Held as a plain 64-bit integer to keep the rows short; it is widened to UInt256 at the
    // comparison.
    std::uint64_t supply;
    std::int64_t chainId;
    bool infiniteSupply;
  };
  // A root that is an empty object, null or an array gives a whole default record. A real number
  // counts as another kind even when it is whole, so tokenType 1.0 gives Native where the integer
  // 1 gives ERC20. Inside a supply text underscores and spaces are skipped, so "1_000" and "1 000"
  // both give 1000; empty text gives 0, and the JSON number 1000 is not taken as a supply.
  const Case cases[] = {
      {"{}", TokenType::Native, 0, 0, 0, 0, false},
      {"null", TokenType::Native, 0, 0, 0, 0, false},
      {"[1]", TokenType::Native, 0, 0, 0, 0, false},
      {R"({"tokenType":7,"deployState":3,"privilegesLevel":3})", TokenType::ERC721, 0, 2, 0, 0, false},
      {R"({"tokenType":-1,"deployState":-1,"privilegesLevel":-1})", TokenType::ERC721, 0, 2, 0, 0, false},
      {R"({"tokenType":18446744073709551615,"deployState":99999999999,"privilegesLevel":100})", TokenType::ERC721,
       0, 2, 0, 0, false},
      {R"({"tokenType":1.0,"deployState":2.0,"privilegesLevel":1e0})", TokenType::Native, 0, 0, 0, 0, false},
      {R"({"tokenType":"1","deployState":"2","privilegesLevel":"1"})", TokenType::Native, 0, 0, 0, 0, false},
      {R"({"supply":1000})", TokenType::Native, 0, 0, 0, 0, false},
      {R"({"supply":"1_000"})", TokenType::Native, 0, 0, 1000, 0, false},
      {R"({"supply":"1 000"})", TokenType::Native, 0, 0, 1000, 0, false},
      {R"({"supply":""})", TokenType::Native, 0, 0, 0, 0, false},
      {R"({"chainId":1.5,"infiniteSupply":1})", TokenType::Native, 0, 0, 0, 0, false},
      {R"({"chainId":"1","infiniteSupply":"true","name":7})", TokenType::Native, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    const CommunityTokenDto t = community_tokens::toCommunityTokenDto(Json::parse(c.json));
    EXPECT_EQ(t.tokenType, c.tokenType) << c.json;
    EXPECT_EQ(t.deployState, c.deployState) << c.json;
    EXPECT_EQ(t.privilegesLevel, c.privilegesLevel) << c.json;
    EXPECT_EQ(t.supply, UInt256(c.supply)) << c.json;
    EXPECT_EQ(t.chainId, c.chainId) << c.json;
    EXPECT_EQ(t.infiniteSupply, c.infiniteSupply) << c.json;
    // No row carries a usable name; the last one sends the number 7, which must leave the name
    // empty.
    EXPECT_TRUE(t.name.empty()) << c.json;
  }
}

TEST(CommunityTokenDto, OnlyASupplyThatIsNoDecimalNumberFails) {
  // The largest 256-bit number has 78 decimal digits, so 80 nines cannot fit.
  const std::string wide(80, '9');  // more than 256 bits: not kept as a smaller supply
  for (const std::string& supply : {std::string("12a"), std::string("-1"), std::string("0x10"), wide})
    EXPECT_THROW(community_tokens::toCommunityTokenDto(Json{{"supply", supply}}), ValueError) << supply;
}

// A record whose supply cannot be read fails the list it is in.
TEST(CommunityTokenDto, ARecordWhoseSupplyIsNoNumberFailsTheList) {
  // The bad record sits between two good ones, so neither a shortened list nor one with b left out
  // would pass.
  EXPECT_THROW(community_tokens::toCommunityTokenDtoList(Json::parse(
                   R"([{"name":"a","supply":"1"},{"name":"b","address":"0xb","supply":"12a"},{"name":"c","supply":"3"}])")),
               ValueError);
}

TEST(CommunityTokenDto, AListReadsEachElementInOrder) {
  // The 7 is no object, yet it still yields a default record, so the elements behind it keep their
  // index and c stays at 2.
  const auto tokens = community_tokens::toCommunityTokenDtoList(Json::parse(R"([{"name":"a"},7,{"name":"c"}])"));
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].name, "a");
  EXPECT_TRUE(tokens[1].name.empty());
  EXPECT_EQ(tokens[2].name, "c");
  // A root that is not an array gives an empty list and no error; a single object is not taken as
  // a list of one.
  EXPECT_TRUE(community_tokens::toCommunityTokenDtoList(Json::parse(R"({"name":"a"})")).empty());
  EXPECT_TRUE(community_tokens::toCommunityTokenDtoList(Json()).empty());
}

}  // namespace
