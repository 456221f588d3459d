// Token records: reading token lists, preferences and slot payloads, and writing
// token items and criteria.
#include <gtest/gtest.h>

#include "records/wallet/token_item_obj.h"
#include "records/wallet/token_market_values_dto.h"
#include "records/wallet/token_slot_responses.h"
#include "tests/records/reader_error_of.h"

namespace {

using records::fromJson;
using records::Mode;
using records::toJson;
using namespace records::wallet;

TEST(TokenRecordsTest, TokenDefaultsAndPrivileges) {
  // "communityData" is left out and must read as an empty record; the unknown "other" is skipped.
  const auto token = fromJson<TokenDto>(
      R"({"crossChainId":"eth","address":"0xabc","name":"Ether","symbol":"ETH","decimals":18,)"
      R"("chainId":1,"logoUri":"l","custom":true,"soulbound":false,"privilegesLevel":null,"other":[1]})");
  EXPECT_EQ(token.decimals, 18);
  EXPECT_TRUE(token.custom);
  EXPECT_EQ(token.communityData.id, "");
  EXPECT_EQ(token.communityData.image, "");
  // A null privilegesLevel means no value, which differs from a level of 0.
  EXPECT_FALSE(token.privilegesLevel.has_value());
  EXPECT_EQ(fromJson<TokenDto>(R"({"privilegesLevel":2})").privilegesLevel, 2);
  const auto community = fromJson<TokenDto>(R"({"communityData":{"id":"c","name":"n","color":"#f","image":"i"}})");
  EXPECT_EQ(community.communityData.color, "#f");

  EXPECT_EQ(readerErrorOf<TokenDto>(R"({"decimals":"18"})").message(), "number expected");
  // Unlike privilegesLevel, communityData may be missing but not null.
  EXPECT_EQ(readerErrorOf<TokenDto>(R"({"communityData":null})").message(), "'{' expected");
  // The second token's 1.5 is refused, not rounded, and it fails the whole list.
  EXPECT_EQ(readerErrorOf<std::vector<TokenDto>>(R"([{"decimals":1},{"chainId":1.5}])").message(),
            "invalid integer value");
}

TEST(TokenRecordsTest, TokenLists) {
  // The lists are read as shared pointers, so a null entry is allowed.
  const auto lists = fromJson<std::vector<std::shared_ptr<TokenListDto>>>(
      R"([{"id":"uniswap","name":"Uniswap","version":{"major":1,"minor":2,"patch":3},)"
      R"("tokens":[{"symbol":"UNI"},{"symbol":"DAI"}]}, null, {"name":"bare"}])");
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0]->version.minor, 2);
  ASSERT_EQ(lists[0]->tokens.size(), 2u);
  EXPECT_EQ(lists[0]->tokens[1].symbol, "DAI");
  // The null keeps its place as an empty pointer, so users of the list must check each entry
  // before they follow it.
  EXPECT_EQ(lists[1], nullptr);
  // A list without a version reads as 0.0.0.
  EXPECT_EQ(lists[2]->version.major, 0);
  EXPECT_EQ(lists[2]->version.patch, 0);
  EXPECT_TRUE(lists[2]->tokens.empty());
}

TEST(TokenRecordsTest, PreferencesStrictAndLenient) {
  // "x" is the one member the record does not know; the rest of the text is valid, so the two
  // modes differ only because of it.
  const std::string text = R"([{"key":"ETH","position":2,"groupPosition":-1,"visible":true,"communityId":"","x":1}])";
  const auto lenient = fromJson<std::vector<std::shared_ptr<TokenPreferencesDto>>>(text);
  ASSERT_EQ(lenient.size(), 1u);
  EXPECT_EQ(lenient[0]->groupPosition, -1);
  EXPECT_TRUE(lenient[0]->visible);
  const auto strict = readerErrorOf<std::vector<std::shared_ptr<TokenPreferencesDto>>>(text, Mode::Strict);
  EXPECT_EQ(strict.kind(), records::ReaderError::Kind::UnexpectedField);
  EXPECT_EQ(strict.fieldName(), "x");
  // For this type the reported name carries the ":ObjectType" suffix.
  EXPECT_EQ(strict.typeName(), "TokenPreferencesDto:ObjectType");
}

TEST(TokenRecordsTest, SlotResponsesKeepRawMembers) {
  // The slot response does not read the market values themselves. It keeps them as a tree by token
  // key, and a record is made from one entry later with fromTree.
  const auto values = fromJson<TokensMarketValuesSlotResponse>(
      R"({"tokenMarketValues":{"ETH":{"MKTCAP":1.5e3,"CHANGEPCTDAY":-2,"CHANGE24HOUR":3}},"error":""})");
  ASSERT_TRUE(values.tokenMarketValues.contains("ETH"));
  const auto eth = records::fromTree<TokenMarketValuesDto>(values.tokenMarketValues["ETH"]);
  // The keys are upper-case in the text. 1.5e3 reads as 1500, the integers -2 and 3 are taken as
  // doubles, and an absent value such as highDay is 0.
  EXPECT_EQ(eth.marketCap, 1500.0);
  EXPECT_EQ(eth.changePctDay, -2.0);
  EXPECT_EQ(eth.change24hour, 3.0);
  EXPECT_EQ(eth.highDay, 0.0);
  EXPECT_EQ(readerErrorOf<TokenMarketValuesDto>(R"({"LOWDAY":"1"})").message(), "number expected");

  const auto details = fromJson<TokensDetailsSlotResponse>(
      R"({"tokensDetails":{"ETH":{"Description":"d","AssetWebsiteUrl":"https://e"}},"error":"late"})");
  EXPECT_EQ(details.error, "late");
  EXPECT_EQ(records::fromTree<TokenDetailsDto>(details.tokensDetails["ETH"]).assetWebsiteUrl, "https://e");

  const auto prices = fromJson<TokensPricesSlotResponse>(R"({"tokensPrices":{"ETH":{"USD":2000.5}}})");
  EXPECT_EQ(prices.tokensPrices["ETH"]["USD"].get<double>(), 2000.5);

  // "tokens" is left out and gives an empty list, so a reply can name the requested keys without
  // bringing tokens.
  const auto missing = fromJson<FetchMissingTokensResponse>(R"({"requestedKeys":["a","b"],"error":""})");
  EXPECT_EQ(missing.requestedKeys, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(missing.tokens.empty());
}

TEST(TokenRecordsTest, TokenItemWritesTheKindAsItsNumber) {
  TokenItemFields itemFields;
  itemFields.key = "1-0xa";
  itemFields.groupKey = "dai";
  itemFields.symbol = "DAI";
  itemFields.decimals = 18;
  itemFields.chainId = 1;
  itemFields.communityData = {"c", "n", "#fff", "img"};
  itemFields.type = TokenType::ERC20;
  auto item = std::make_shared<const TokenItemObj>(itemFields);
  // The type goes out as the number 1 and not as "ERC20". privilegesLevel was not set above, so
  // the 2 is the default of the fields.
  EXPECT_EQ(toJson(item),
            R"({"key":"1-0xa","groupKey":"dai","crossChainId":"","address":"","name":"","symbol":"DAI",)"
            R"("decimals":18,"chainId":1,"logoUri":"","customToken":false,)"
            R"("communityData":{"id":"c","name":"n","color":"#fff","image":"img"},"soulbound":false,)"
            R"("privilegesLevel":2,"type":1})");
  // An empty pointer is written as null and is not dereferenced.
  EXPECT_EQ(toJson(std::shared_ptr<TokenItemObj>()), "null");
  // This path gives the type's name, unlike the number inside an item, so the two forms are not
  // interchangeable.
  EXPECT_EQ(tokenTypeTree(TokenType::ERC20).dump(), R"("ERC20")");
  EXPECT_EQ(tokenTypeTree(TokenType::ENS).dump(), R"("ENS")");
}

// An item keeps its texts in one buffer: each text must come back whole and in its own
// place, also empty ones between others, after a copy and a move, and without community data.
TEST(TokenRecordsTest, TokenItemTextsSurviveCopiesAndMoves) {
  TokenItemFields fields;
  fields.key = "1-0x00000000000000000000000000000000000000aa";
  fields.groupKey = "bench-token-12345";
  // An empty text between two filled ones would expose a wrong offset: its neighbours would shift
  // or run into it.
  fields.crossChainId = "";
  fields.address = "0x00000000000000000000000000000000000000aa";
  // In UTF-8 these 12 characters take 15 bytes, so lengths counted in characters would cut the
  // text short and shift the ones after it.
  fields.name = "Bête noire €";
  fields.symbol = "B";
  fields.logoUri = "https://tokens.invalid/b.png";
  fields.decimals = 6;
  fields.chainId = 10;
  // Differs from the default of 2, so a level lost on the way would show.
  fields.privilegesLevel = 0;
  // Copies the seven texts into strings of their own, in the same order as the expected list. A
  // new text field must be added to both, and to the counts of 7 below.
  const auto textsOf = [](const TokenItemObj& item) {
    return std::vector<std::string>{std::string(item.key()),     std::string(item.groupKey()),
                                    std::string(item.crossChainId()), std::string(item.address()),
                                    std::string(item.name()),    std::string(item.symbol()),
                                    std::string(item.logoUri())};
  };
  const std::vector<std::string> expected{fields.key,  fields.groupKey, "",         fields.address,
                                          fields.name, fields.symbol,   fields.logoUri};

  TokenItemObj made(fields);
  EXPECT_EQ(textsOf(made), expected);
  // The fields rebuilt from the item are compared as JSON, which also covers the numbers and flags
  // beside the texts.
  EXPECT_EQ(toJson(made.fields()), toJson(fields));
  // Without community data the accessor still returns a record to read, with empty texts.
  EXPECT_EQ(made.communityData().id, "");

  TokenItemObj copied(made);
  EXPECT_EQ(textsOf(copied), expected);
  EXPECT_NE(copied.key().data(), made.key().data());  // a copy has texts of its own
  EXPECT_TRUE(copied == made);

  TokenItemObj moved(std::move(copied));
  EXPECT_EQ(textsOf(moved), expected);
  EXPECT_EQ(textsOf(copied), std::vector<std::string>(7));  // NOLINT: the moved-from item reads empty
  // The numbers must travel with the move as well as the buffer.
  EXPECT_EQ(moved.decimals, 6);
  EXPECT_EQ(moved.privilegesLevel, 0);

  fields.communityData = {"c", "", "", ""};
  TokenItemObj assigned;
  // A default item has no texts yet, and its accessors must give seven empty ones.
  EXPECT_EQ(textsOf(assigned), std::vector<std::string>(7));
  // Assigns from a temporary, and the item then has community data of its own for the next steps
  // to remove.
  assigned = TokenItemObj(fields);
  EXPECT_EQ(assigned.communityData().id, "c");
  // The two items differ only in their community data, so equality must take it into account.
  EXPECT_FALSE(assigned == moved);
  // The target held community data and the source has none; the copy must clear it and not keep
  // the old "c".
  assigned = moved;
  EXPECT_EQ(textsOf(assigned), expected);
  EXPECT_EQ(assigned.communityData().id, "");
  EXPECT_TRUE(assigned == moved);
}

TEST(TokenRecordsTest, CriteriaList) {
  TokenCriteriaDto first;
  // The chain ids become text keys in the written object, with 10 still before 1 as given here.
  first.contractAddresses = {{10, "0xb"}, {1, "0xa"}};
  first.type = TokenType::ERC721;
  first.symbol = "NFT";
  first.tokenIds = {"1", "2"};
  first.amountInWei = "1000";
  TokenCriteriaDto empty;
  empty.type = TokenType::ENS;
  empty.ensPattern = "*.eth";
  // The type is written as its number, 2 for ERC721 and 5 for ENS. Members left unset are still
  // written with empty values, and the key spelling is mixed: contract_addresses and ens_pattern
  // beside tokenIds and amountInWei.
  EXPECT_EQ(toJson(std::vector<TokenCriteriaDto>{first, empty}),
            R"([{"contract_addresses":{"10":"0xb","1":"0xa"},"type":2,"symbol":"NFT","name":"","amount":"",)"
            R"("decimals":0,"tokenIds":["1","2"],"ens_pattern":"","amountInWei":"1000"},)"
            R"({"contract_addresses":{},"type":5,"symbol":"","name":"","amount":"","decimals":0,)"
            R"("tokenIds":[],"ens_pattern":"*.eth","amountInWei":""}])");
}

}  // namespace
