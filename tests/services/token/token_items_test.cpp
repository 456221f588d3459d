// Token items and groups: the rules that turn backend records into items, the
// built-in items, and how items join and sort into groups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "platform/common/wallet_token_settings.h"
#include "services/token/token_group.h"
#include "services/token/token_item.h"

namespace {

using namespace token;

// Fills just what the tests vary; name and symbol are fixed, so a test needing another name
// changes the returned record before making an item of it. What is not set here keeps the record's
// defaults, and the tests lean on that: a privileges level left alone comes out as 2 in the item.
TokenDto record(std::string address, std::int64_t chainId, std::string crossChainId = "") {
  TokenDto dto;
  dto.address = std::move(address);
  dto.chainId = chainId;
  dto.crossChainId = std::move(crossChainId);
  dto.name = "Name";
  dto.symbol = "SYM";
  return dto;
}

struct ItemCase {
  const char* name;
  TokenDto dto;
  TokenType wantType;
  const char* wantKey;
  const char* wantGroupKey;
};

TEST(TokenItems, RecordsBecomeItemsByTheirRules) {
  // The type is decided on the address as written, so "0X" does not match the zero address and the
  // item stays ERC20. The key is lower-cased as a whole, which gives it the same text a real zero
  // address on chain 1 would have.
  const std::string zeroUpperX = "0X0000000000000000000000000000000000000000";
  const std::vector<ItemCase> cases = {
      {"zero address is native", record(std::string(kZeroAddress), 10), TokenType::Native,
       "10-0x0000000000000000000000000000000000000000", "10-0x0000000000000000000000000000000000000000"},
      {"upper-case X is no zero address", record(zeroUpperX, 1), TokenType::ERC20,
       "1-0x0000000000000000000000000000000000000000", "1-0x0000000000000000000000000000000000000000"},
      {"blank cross-chain id", record("0xAbC", 1, " \t"), TokenType::ERC20, "1-0xabc", "1-0xabc"},
      {"cross-chain id is the group key", record("0xAbC", 56, "usdx"), TokenType::ERC20, "56-0xabc", "usdx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row asks for ERC20, so the Native type of the first row can only come from its address.
    const TokenItem item = createTokenItem(c.dto, TokenType::ERC20);
    EXPECT_EQ(item->type, c.wantType);
    // The key is the chain id, a dash and the lower-cased address: "0xAbC" on chain 56 gives
    // "56-0xabc". A cross-chain id that is empty or only white space is no group key, and the
    // item's own key stands in for it.
    EXPECT_EQ(item->key(), c.wantKey);
    EXPECT_EQ(item->groupKey(), c.wantGroupKey);
    // Only the key is lower-cased; the address keeps the letter case of the record.
    EXPECT_EQ(item->address(), c.dto.address);
    EXPECT_EQ(item->privilegesLevel, 2);
  }
  // Each record breaks one rule: a chain id of 0, an address of blanks, an empty address. One of
  // these is enough to refuse the record.
  for (const TokenDto& bad : {record("0xabc", 0), record(" ", 1), record("", 5)})
    EXPECT_THROW(
        {
          try {
            createTokenItem(bad, TokenType::ERC20);
          } catch (const ValueError& error) {
            EXPECT_STREQ(error.what(), "invalid token dto");
            // Thrown again so that EXPECT_THROW still sees the exception after its text was
            // compared; swallowed here, the outer check would fail.
            throw;
          }
        },
        ValueError);
  // Level 0 is a real value and must not be taken for "not set", which would turn it into the 2
  // expected above.
  TokenDto owner = record("0xabc", 1);
  owner.privilegesLevel = 0;
  EXPECT_EQ(createTokenItem(owner, TokenType::ERC721)->privilegesLevel, 0);
}

TEST(TokenItems, OnlyALeadingIpfsSchemeIsRewrittenEverywhere) {
  const std::string gateway(wallet_token_settings::kIpfsGatewayPrefix);
  // Pins the length of the prefix, so a lost slash or an added character shows here rather than in
  // the image links built from it.
  EXPECT_EQ(gateway.size(), 34u);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ipfs://Qm1", gateway + "Qm1"},
      {"ipfs://Qm1/ipfs://Qm2", gateway + "Qm1/" + gateway + "Qm2"},
      {"IPFS://Qm1", "IPFS://Qm1"},
      {"https://x.example/ipfs://Qm1", "https://x.example/ipfs://Qm1"},
      {"", ""},
  };
  for (const auto& [in, want] : cases) {
    EXPECT_EQ(rewriteIpfsUri(in), want) << in;
    // The logo goes through the same rewrite when an item is made, so readers of logoUri() get the
    // gateway link and need not convert it.
    TokenDto dto = record("0xabc", 1);
    dto.logoUri = in;
    EXPECT_EQ(createTokenItem(dto, TokenType::ERC20)->logoUri(), want);
  }
}

TEST(TokenItems, BuiltInItemsOfNativeCurrenciesAndTheVeltrixToken) {
  struct Case {
    std::int64_t chainId;
    const char* symbol;
    const char* groupKey;
  };
  // The group key is shared by chains with the same currency: 56 and 97 both give "bsc-native". A
  // plain zero-address record without a cross-chain id would be grouped under its own key instead.
  for (const Case& c : {Case{10, "ETH", "eth-native"}, Case{97, "BNB", "bsc-native"}, Case{56, "BNB", "bsc-native"},
                        Case{1, "ETH", "eth-native"}}) {
    const TokenItem native = createNativeTokenItem(c.chainId);
    EXPECT_EQ(native->symbol(), c.symbol);
    EXPECT_EQ(native->groupKey(), c.groupKey);
    EXPECT_EQ(native->name(), "");
    EXPECT_EQ(native->decimals, 18);
    EXPECT_EQ(native->type, TokenType::Native);
    EXPECT_EQ(native->key(), std::to_string(c.chainId) + "-" + std::string(kZeroAddress));
  }
  // The two symbols live in separate groups, so balances of VLY chains are never listed in the
  // group of the VLX chains.
  for (const Case& c : {Case{1, "VLX", "veltrix"}, Case{10, "VLX", "veltrix"}, Case{42161, "VLX", "veltrix"},
                        Case{11155111, "VLY", "veltrix-test-token"}, Case{84532, "VLY", "veltrix-test-token"}}) {
    const TokenItem veltrix = createVeltrixTokenItem(c.chainId);
    ASSERT_TRUE(veltrix) << c.chainId;
    EXPECT_EQ(veltrix->symbol(), c.symbol);
    EXPECT_EQ(veltrix->groupKey(), c.groupKey);
    EXPECT_EQ(veltrix->type, TokenType::ERC20);
    EXPECT_EQ(veltrix->address(), wallet_token_settings::veltrixTokenAddress(c.chainId));
  }
  // A chain without this token gives an empty item and no exception, so a caller has to test the
  // result before using it.
  EXPECT_FALSE(createVeltrixTokenItem(137));
  EXPECT_FALSE(createVeltrixTokenItem(11155420));
}

TEST(TokenItems, TokenDtosOfAnythingButANonEmptyArrayAreNone) {
  for (const char* text : {"{}", "null", "[]", "7"})
    EXPECT_TRUE(toTokenDtos(nlohmann::ordered_json::parse(text)).empty()) << text;
  EXPECT_EQ(toTokenDtos(nlohmann::ordered_json::parse(R"([{"address":"0x1","chainId":1}])")).size(), 1u);
  // Inside an array the rule is strict: a field of the wrong type throws, where a value that is no
  // array just gives an empty list.
  EXPECT_THROW(toTokenDtos(nlohmann::ordered_json::parse(R"([{"chainId":"one"}])")), VeltrixError);
  EXPECT_EQ(versionText(VersionDto{1, 22, 3}), "1.22.3");
}

// The tables keyed by views of their items' texts: an item put in place of another of the
// same key leaves no view of the one it replaced, which may be gone by then; a group's
// list keeps the view of its first item, which stays.
TEST(TokenTables, AnEntryViewsTheTextOfAnItemItHolds) {
  TokensByKey byKey;
  TokenItem first = createTokenItem(record("0xa", 1, "usdx"), TokenType::ERC20);
  TokenDto renamed = record("0xa", 1, "usdx");
  renamed.name = "Renamed";
  const TokenItem second = createTokenItem(renamed, TokenType::ERC20);
  const TokenItem other = createTokenItem(record("0xb", 10, "usdx"), TokenType::ERC20);
  TokenListsByGroupKey byGroup;
  // The order matters: second has the key of first, "1-0xa", and comes last, so it replaces first
  // in byKey. byGroup replaces nothing and lists all three under "usdx".
  for (const TokenItem& item : {first, other, second}) {
    putByKey(byKey, item);
    appendByGroupKey(byGroup, item);
  }
  // Kept for the comparison of the group's list below, as first itself is emptied next.
  const TokenItem firstOfGroup = first;
  first.reset();
  ASSERT_EQ(byKey.size(), 2u);
  const auto held = byKey.find("1-0xa");
  ASSERT_NE(held, byKey.end());
  EXPECT_EQ(held->second, second);
  // Compares addresses, not texts. Both items spell the key "1-0xa", so equal text would not tell
  // whether the entry still views the item that was replaced.
  EXPECT_EQ(held->first.data(), second->key().data());
  EXPECT_EQ(byKey.at("10-0xb"), other);
  ASSERT_EQ(byGroup.size(), 1u);
  const auto list = byGroup.find("usdx");
  ASSERT_NE(list, byGroup.end());
  EXPECT_EQ(list->second, (std::vector<TokenItem>{firstOfGroup, other, second}));
  // The entry's key views the text of the list's front item, so that item has to stay for as long
  // as the entry does.
  EXPECT_EQ(list->first.data(), list->second.front()->groupKey().data());
}

TEST(TokenGroups, MembersJoinTheFirstTokensGroupOnce) {
  TokenDto first = record("0xa", 1, "usdx");
  first.decimals = 6;
  TokenDto second = record("0xb", 56, "usdx");
  second.decimals = 18;
  second.name = "Other";
  const TokenItem one = createTokenItem(first, TokenType::ERC20);
  // Same chain and address as one, hence the same key; the differing type does not make it another
  // member, and the group keeps the item that came first.
  const TokenItem again = createTokenItem(first, TokenType::ERC721);
  TokenGroupTable table;
  buildTokenGroups({one, createTokenItem(second, TokenType::ERC20), again,
                    createTokenItem(record("0xc", 1), TokenType::ERC20)},
                   table);
  ASSERT_EQ(table.size(), 2u);
  const TokenGroupObj& usdx = *table.at("usdx");
  // Decimals and name come from the token that opened the group: 6 and "Name", though the second
  // member says 18 and "Other".
  EXPECT_EQ(usdx.decimals, 6);
  EXPECT_EQ(usdx.name(), "Name");
  ASSERT_EQ(usdx.tokens.size(), 2u);
  EXPECT_EQ(usdx.tokens[0], one);
  EXPECT_EQ(usdx.tokens[1]->chainId, 56);
  EXPECT_EQ(table.at("1-0xc")->tokens.size(), 1u);

  TokenGroupObj empty;
  // The type is that of the group's tokens, so a group with none has no type to give.
  EXPECT_EQ(getTokenGroupType(empty), TokenType::Unknown);
  EXPECT_EQ(getTokenGroupType(*table.at("usdx")), TokenType::ERC20);
  TokenGroupObj native{"eth-native", "", "ETH", 18, "", {createNativeTokenItem(1)}};
  EXPECT_EQ(getTokenGroupType(native), TokenType::Native);
  // A token whose group key is "usdx" is refused by the "eth-native" group, and a null item is
  // refused the same way, not skipped.
  EXPECT_THROW(addToken(native, one), ValueError);
  EXPECT_THROW(addToken(native, nullptr), ValueError);

  TokenDto community = record("0xd", 1);
  // A community id of blanks counts as none, like a blank cross-chain id. The item is made anew
  // after the id changes, so that the group holds one with the new id.
  community.communityData.id = " ";
  TokenGroupObj blankCommunity{"1-0xd", "", "", 0, "", {createTokenItem(community, TokenType::ERC20)}};
  EXPECT_FALSE(isCommunityTokenGroup(blankCommunity));
  community.communityData.id = "0x02ab";
  blankCommunity.tokens = {createTokenItem(community, TokenType::ERC20)};
  EXPECT_TRUE(isCommunityTokenGroup(blankCommunity));
}

TEST(TokenGroups, KeysAndNamesSortByUnsignedBytes) {
  std::vector<TokenGroup> groups;
  // The last but one key is a two-byte UTF-8 letter starting with 0xC3. Read as a signed char that
  // byte is negative and would sort before "B"; unsigned it is 195 and sorts last. Upper case
  // comes before lower case, and "a" before the longer "ab".
  for (const char* key : {"ab", "a", "B", "\xc3\xa9", "Z"})
    groups.push_back(std::make_shared<TokenGroupObj>(TokenGroupObj{key, key, "", 0, "", {}}));
  sortTokenGroupsByKey(groups);
  std::vector<std::string> keys;
  for (const auto& group : groups) keys.push_back(std::string(group->key()));
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "Z", "a", "ab", "\xc3\xa9"}));
}

TEST(TokenGroups, AGroupsResultCarriesAnErrorOrEveryGroupByName) {
  const auto failed = buildTokenGroupsResult(nlohmann::ordered_json::array(), "given failure");
  EXPECT_EQ(failed->error, "given failure");
  EXPECT_TRUE(failed->groups.empty());
  const auto none = buildTokenGroupsResult(nullptr, "");
  EXPECT_EQ(none->error, "");
  EXPECT_TRUE(none->groups.empty());
  // Without cross-chain ids each record is a group of its own. Names sort by bytes, so "Alpha"
  // (65) precedes "alpha" (97), and "beta" moves from first to last.
  const auto named = buildTokenGroupsResult(nlohmann::ordered_json::parse(R"([
      {"address":"0x1","chainId":1,"name":"beta"},{"address":"0x2","chainId":1,"name":"Alpha"},
      {"address":"0x3","chainId":1,"name":"alpha"}])"),
                                            "");
  ASSERT_EQ(named->groups.size(), 3u);
  EXPECT_EQ(named->groups[0]->name(), "Alpha");
  EXPECT_EQ(named->groups[1]->name(), "alpha");
  EXPECT_EQ(named->groups[2]->name(), "beta");
  // The second record has no chain id, which reads as 0 and is refused. The exception becomes the
  // result's error text, and the valid first record is dropped with it: a result never holds part
  // of the groups.
  const auto chainZero =
      buildTokenGroupsResult(nlohmann::ordered_json::parse(R"([{"address":"0x1","chainId":1},{"address":"0x2"}])"), "");
  EXPECT_EQ(chainZero->error, "Error building token groups result: invalid token dto");
  EXPECT_TRUE(chainZero->groups.empty());
}

}  // namespace
