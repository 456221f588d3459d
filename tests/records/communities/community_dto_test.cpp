// The community record and the records inside it, read from the backend's JSON,
// and the small operations on them.
#include "records/communities/community_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/communities/community_operations.h"
#include "records/communities/membership_request_dto.h"
#include "records/communities/permission_check_dto.h"
#include "records/communities/token_permission_dto.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps object members in the order of the text. The checks by index below
// rely on that: with a sorting type, "k1" would come before "k2".
CommunityDto read(const std::string& text) { return toCommunityDto(Json::parse(text)); }

// Object keys and the ids inside them differ, as in "k2" against "cat2" or "p1" against "other",
// so a check can tell which of the two a reader took. Values of the wrong kind stand beside good
// ones, so one read also covers the fallbacks.
const char* kCommunity = R"({
  "id":"0xc0","memberRole":4,"isControlNode":false,"joined":true,"requestedAccessAt":12,"name":"Club",
  "categories":{"k2":{"category_id":"cat2","name":"Two","position":1},"k1":{"id":"cat1","name":"One","position":0,"collapsed":true}},
  "images":{"large":{"uri":"L"},"thumbnail":{"uri":"T"},"banner":"no object"},
  "permissions":{"access":3,"ens_only":true},
  "members":{"0xb":{"roles":[1]},"0xa":{"roles":[4],"alias":"A"},"0xodd":7},
  "chats":{"ch2":{"id":"0xc0ch2","name":"general","position":1},"ch1":{"id":"ch1","name":"news","tokenGated":true,
            "members":{"0xa":{"role":4}}}},
  "tags":["a", "b"],
  "tokenPermissions":{"p1":{"id":"other","type":2,"state":1,"chat_ids":["0xc0ch2",7],
                            "token_criteria":[{"type":1,"key":"1-0xAbC","symbol":"SNT","contract_addresses":{"1":"0xAbC","10":"0xDEF"}}]}},
  "adminSettings":{"pinMessageAllMembersEnabled":true},
  "pendingAndBannedMembers":{"0xb1":0,"0xb2":"x","0xb3":9,"0xb4":4},
  "canJoin":true,"color":"#fff","muted":true,"activeMembersCount":5,
  "communityTokensMetadata":[{"symbol":"T","tokenType":9},{"tokenType":"3"}]
})";

TEST(CommunityDtoTest, ReadsTheBackendsCommunity) {
  const CommunityDto community = read(kCommunity);
  EXPECT_EQ(community.id, "0xc0");
  EXPECT_EQ(community.memberRole, MemberRole::Admin);
  EXPECT_TRUE(community.joined);
  EXPECT_EQ(community.requestedAccessAt, 12);
  ASSERT_EQ(community.categories.size(), 2u);
  // This id is found under "category_id" and the next one under "id". Position 1 does not move the
  // entry behind the one with position 0; sorting is left to the caller.
  EXPECT_EQ(community.categories[0].id, "cat2");  // object order, names unused
  EXPECT_EQ(community.categories[1].id, "cat1");
  EXPECT_EQ(community.images.large, "L");
  // The banner is plain text where an object with a "uri" belongs, so its address stays empty.
  EXPECT_EQ(community.images.banner, "");
  EXPECT_EQ(community.permissions.access, 3);
  EXPECT_TRUE(community.permissions.ensOnly);
  // The backend's member order; a member that is no object is one with default fields.
  ASSERT_EQ(community.members.size(), 3u);
  // The member values carry no id; it is taken from the object key.
  EXPECT_EQ(community.members[0].id, "0xb");
  EXPECT_EQ(community.members[1].alias, "A");
  EXPECT_EQ(community.members[2].id, "0xodd");
  // The value of "0xodd" is 7, so only its id comes from the reply. The defaults are not all
  // blank: joined is true, and the emoji hash is the text of an empty array, not an empty string.
  EXPECT_TRUE(community.members[2].joined);
  EXPECT_EQ(community.members[2].role, MemberRole::None);
  EXPECT_EQ(community.members[2].emojiHash, "[]");
  // Channels in object order, each id prefixed once; an ungated channel shares the list.
  ASSERT_EQ(community.chats.size(), 2u);
  // With community id "0xc0", the channel id "0xc0ch2" already has the prefix and stays as it is,
  // while "ch1" becomes "0xc0ch1". Later lookups need the prefixed form.
  EXPECT_EQ(community.chats[0].id, "0xc0ch2");
  EXPECT_EQ(community.chats[1].id, "0xc0ch1");
  EXPECT_EQ(community.chats[0].communityId, "0xc0");
  // The two hold one and the same list, not equal copies, so a large community does not store its
  // members again for this channel.
  EXPECT_TRUE(community.chats[0].members.sharesWith(community.members));
  ASSERT_EQ(community.chats[1].members.size(), 1u);  // token-gated: its own members
  // Tags are kept as JSON text, not as a list. The text is written anew, which is why the space
  // after the comma in the reply is gone.
  EXPECT_EQ(community.tags, R"(["a","b"])");
  ASSERT_EQ(community.tokenPermissions.size(), 1u);
  // The first half of the pair is the object key and the record keeps its own "id", so the two may
  // differ and are not interchangeable in a lookup.
  EXPECT_EQ(community.tokenPermissions[0].first, "p1");
  const CommunityTokenPermissionDto& permission = community.tokenPermissions[0].second;
  EXPECT_EQ(permission.id, "other");
  EXPECT_EQ(permission.type, 2);
  // The 7 becomes an empty string and is not dropped, so the list keeps its length and positions.
  EXPECT_EQ(permission.chatIds, (std::vector<std::string>{"0xc0ch2", ""}));
  ASSERT_EQ(permission.tokenCriteria.size(), 1u);
  EXPECT_EQ(permission.tokenCriteria[0].symbol, "SNT");  // a contract id key keeps "symbol"
  // Chain ids are object keys, hence text, and are parsed into integers. Addresses are turned to
  // lower case, "0xAbC" to "0xabc", so a comparison with a mixed-case address needs the same
  // folding first.
  EXPECT_EQ(permission.tokenCriteria[0].contractAddresses,
            (records::wallet::ChainAddressTable{{1, "0xabc"}, {10, "0xdef"}}));
  EXPECT_TRUE(community.adminSettings.pinMessageAllMembersEnabled);
  // 0 and 4 are states, another kind reads as 0, 9 is none and goes.
  EXPECT_EQ(community.pendingAndBannedMembers,
            (std::map<std::string, PendingOrBannedState>{{"0xb1", PendingOrBannedState::Banned},
                                                         {"0xb2", PendingOrBannedState::Banned},
                                                         {"0xb4", PendingOrBannedState::BannedWithAllMessagesDelete}}));
  EXPECT_TRUE(community.canJoin);
  EXPECT_TRUE(community.muted);
  EXPECT_EQ(community.activeMembersCount, 5);
  ASSERT_EQ(community.communityTokensMetadata.size(), 2u);
  // The number 9 gives ERC721 here and the text "3" gives Native, whereas toTokenCriteriaDto reads
  // a type of 9 as Native. The two readers do not share a fallback, so they cannot simply be
  // merged.
  EXPECT_EQ(community.communityTokensMetadata[0].tokenType, TokenType::ERC721);
  EXPECT_EQ(community.communityTokensMetadata[1].tokenType, TokenType::Native);
}

TEST(CommunityDtoTest, OddValuesKeepTheirDefaults) {
  // Each row pairs a text with its own check. A role must be a number in range: 5 is read, while
  // "5", 6 and -1 give None. In the last row the community id is "C" and the channel id "CxC"
  // comes out as "Cx": the community id is left once, in front, and its second occurrence at the
  // end is gone.
  const struct {
    const char* text;
    std::function<void(const CommunityDto&)> check;
  } cases[] = {
      {"{}", [](const CommunityDto& c) { EXPECT_EQ(c.tags, "[]"); EXPECT_TRUE(c.id.empty()); }},
      {"[1]", [](const CommunityDto& c) { EXPECT_EQ(c.tags, "[]"); }},
      {R"({"memberRole":5})", [](const CommunityDto& c) { EXPECT_EQ(c.memberRole, MemberRole::TokenMaster); }},
      {R"({"memberRole":"5"})", [](const CommunityDto& c) { EXPECT_EQ(c.memberRole, MemberRole::None); }},
      {R"({"memberRole":6})", [](const CommunityDto& c) { EXPECT_EQ(c.memberRole, MemberRole::None); }},
      {R"({"memberRole":-1})", [](const CommunityDto& c) { EXPECT_EQ(c.memberRole, MemberRole::None); }},
      {R"({"tags":[]})", [](const CommunityDto& c) { EXPECT_EQ(c.tags, "[]"); }},
      {R"({"tags":["x"]})", [](const CommunityDto& c) { EXPECT_EQ(c.tags, R"(["x"])"); }},
      {R"({"tokenPermissions":[{"id":"p"}],"members":[{"id":"m"}]})",
       [](const CommunityDto& c) { EXPECT_TRUE(c.tokenPermissions.empty()); EXPECT_TRUE(c.members.empty()); }},
      {R"({"adminSettings":3})", [](const CommunityDto& c) { EXPECT_FALSE(c.adminSettings.pinMessageAllMembersEnabled); }},
      {R"({"requestedAccessAt":1.5})", [](const CommunityDto& c) { EXPECT_EQ(c.requestedAccessAt, 0); }},
      {R"({"categories":[1],"chats":"x"})", [](const CommunityDto& c) { EXPECT_TRUE(c.categories.empty()); EXPECT_TRUE(c.chats.empty()); }},
      {R"({"id":"C","chats":{"a":{"id":"CxC"}}})", [](const CommunityDto& c) { EXPECT_EQ(c.chats.at(0).id, "Cx"); }},
  };
  for (const auto& c : cases) {
    // The checks run inside lambdas, where a failure reports the line but not the input; the trace
    // adds the JSON text of the row.
    SCOPED_TRACE(c.text);
    c.check(read(c.text));
  }
}

// Other odd values fall back to defaults, but a chain id key that cannot be parsed throws and no
// community is returned. parseCommunities counts on this to leave out a single community.
TEST(CommunityDtoTest, AChainIdThatIsNoIntegerFailsTheCommunity) {
  try {
    read(R"({"id":"c","tokenPermissions":{"p":{"token_criteria":[{"contract_addresses":{"one":"0x1"}}]}}})");
    // FAIL records the failure and returns from the test without throwing a ValueError, so the
    // handler below cannot swallow it.
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "invalid integer: one");
  }
  // Leading digits are not enough: "1x" must be refused as a whole and not read as 1. The rule
  // holds for token metadata as well as for token criteria.
  EXPECT_THROW(read(R"({"communityTokensMetadata":[{"contract_addresses":{"1x":"0x1"}}]})"), ValueError);
}

TEST(TokenCriteriaTest, TheKeyMember) {
  // What "key" means depends on the type. For type 1, a chain id and a dash, even with nothing
  // after it as in "10-", leaves the symbol alone; other text such as "SNT" replaces it, and a key
  // that is no text, here 7, empties it. For type 5 the key goes to the ENS pattern, overriding
  // "ens_pattern", and the symbol stays.
  const struct {
    const char* text;
    const char* symbol;
    const char* ensPattern;
    TokenType type;
  } cases[] = {
      {R"({"type":1,"key":"10-0xabc","symbol":"S"})", "S", "", TokenType::ERC20},
      {R"({"type":1,"key":"10-","symbol":"S"})", "S", "", TokenType::ERC20},
      {R"({"type":1,"key":"SNT","symbol":"S"})", "SNT", "", TokenType::ERC20},
      {R"({"type":1,"key":7,"symbol":"S"})", "", "", TokenType::ERC20},
      {R"({"type":5,"key":"*.eth","ens_pattern":"x","symbol":"S"})", "S", "*.eth", TokenType::ENS},
      {R"({"type":9})", "", "", TokenType::Native},
  };
  for (const auto& c : cases) {
    const auto criteria = toTokenCriteriaDto(Json::parse(c.text));
    EXPECT_EQ(criteria.symbol, c.symbol) << c.text;
    EXPECT_EQ(criteria.ensPattern, c.ensPattern) << c.text;
    EXPECT_EQ(criteria.type, c.type) << c.text;
  }
  EXPECT_EQ(toTokenCriteriaDto(Json::parse(R"({"tokenIds":["1",2]})")).tokenIds, (std::vector<std::string>{"1", ""}));
  // A "key" that is text wins over "id", so "b" replaces "a". State 4 and type -1 are out of range
  // and both fall back to 0.
  const auto permission = toCommunityTokenPermissionDto(Json::parse(R"({"id":"a","key":"b","state":4,"type":-1})"));
  EXPECT_EQ(permission.id, "b");
  EXPECT_EQ(permission.state, 0);
  EXPECT_EQ(permission.type, 0);
  // A key of the wrong kind is ignored here and the id kept, unlike in token criteria, where it
  // empties the symbol.
  EXPECT_EQ(toCommunityTokenPermissionDto(Json::parse(R"({"id":"a","key":1})")).id, "a");
}

TEST(MembershipRequestTest, ReadsRequestsAndAccounts) {
  const auto request = toCommunityMembershipRequestDto(Json::parse(
      R"({"id":"r","publicKey":"0xk","state":"2","communityId":"c","our":true,
          "revealedAccounts":[{"address":"0xa","chain_ids":[1,"x"]},{"address":5,"isAirdropAddress":true}]})"));
  EXPECT_EQ(request.id, "r");
  // The state arrives as the text "2" and is not converted, so it reads as 0; likewise "our" is a
  // text field and the value true leaves it empty.
  EXPECT_EQ(request.state, 0);
  EXPECT_EQ(request.our, "");
  ASSERT_EQ(request.revealedAccounts.size(), 2u);
  // The "x" turns into 0 and keeps its place, so 0 in this list can stand for an unreadable chain
  // id.
  EXPECT_EQ(request.revealedAccounts[0].chainIds, (std::vector<std::int64_t>{1, 0}));
  EXPECT_FALSE(request.revealedAccounts[0].isAirdropAddress);
  EXPECT_EQ(request.revealedAccounts[1].address, "");
  EXPECT_TRUE(request.revealedAccounts[1].isAirdropAddress);
  EXPECT_TRUE(toCommunityMembershipRequestDto(Json::parse(R"({"id":"r"})")).revealedAccounts.empty());
  // The address of a revealed account must be present: without it the read throws. The address 5
  // above is present but of the wrong kind, and that is accepted as an empty string.
  try {
    toCommunityMembershipRequestDto(Json::parse(R"({"revealedAccounts":[{"chain_ids":[]}]})"));
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "key not found: address");
  }
  const auto byMember = toRevealedAccountsByMember(Json::parse(R"({"0xk":[{"address":"0xa"}],"0xl":[]})"));
  EXPECT_EQ(byMember.at("0xk").at(0).address, "0xa");
  // A member with no accounts keeps an entry holding an empty list, so a lookup by that key still
  // succeeds.
  EXPECT_TRUE(byMember.at("0xl").empty());
}

TEST(PermissionCheckTest, JoinChecksAndMetrics) {
  const auto join = toCheckPermissionsToJoinResponseDto(
      Json::parse(R"({"satisfied":true,"validCombinations":{"a":1},"permissions":{"p":{"criteria":[true,1]}}})"));
  EXPECT_TRUE(join.satisfied);
  // The combinations are expected as an array; an object in their place gives an empty list and
  // the rest of the answer is still read.
  EXPECT_TRUE(join.validCombinations.empty());
  EXPECT_EQ(join.permissions.at("p").criteria, (std::vector<bool>{true, false}));
  const auto combos = toCheckPermissionsToJoinResponseDto(
      Json::parse(R"({"validCombinations":[{"address":"0xa","chainIds":[1,"2"]}]})"));
  EXPECT_EQ(combos.validCombinations.at(0).chainIds, (std::vector<std::int64_t>{1, 0}));
  EXPECT_TRUE(combos.permissions.empty());

  const auto metrics = toCommunityMetricsDto(Json::parse(R"({"communityId":"c","type":7})"));
  // The unknown type 7 falls back to the timestamps kind, so this value alone does not prove that
  // the backend sent it.
  EXPECT_EQ(metrics.type, CommunityMetricsType::MessagesTimestamps);
  EXPECT_TRUE(metrics.intervals.empty());
  const auto counted = toCommunityMetricsDto(
      Json::parse(R"({"type":1,"intervals":[{"startTimestamp":1,"endTimestamp":2,"timestamps":[5,"x"],"count":3}]})"));
  EXPECT_EQ(counted.type, CommunityMetricsType::MessagesCount);
  EXPECT_EQ(counted.intervals.at(0).timestamps, (std::vector<std::int64_t>{5, 0}));
  EXPECT_EQ(counted.intervals.at(0).count, 3);

  const auto progress = toDiscordImportTaskProgress(Json::parse(R"({"progress":50,"errorsCount":2})"));
  // The whole number 50 is read into a floating-point field, so fractional progress fits too.
  EXPECT_EQ(progress.progress, 50.0);
  EXPECT_TRUE(progress.errors.empty());
  // The count is read from its own member and not taken from the list, so it can be 2 while the
  // list of errors is empty.
  EXPECT_EQ(progress.errorsCount, 2);
  EXPECT_TRUE(toCheckAllChannelsPermissionsResponseDto(Json::parse(R"({"channels":[]})")).channels.empty());
}

TEST(CommunityOperationsTest, ParsesTheLoadingReplies) {
  // Collapsed states come in a list apart from the communities and are matched by category id.
  const std::vector<Category> collapsed{toCollapsedCategory(Json::parse(R"({"categoryId":"cat2"})"))};
  EXPECT_TRUE(collapsed[0].collapsed);
  const auto communities = parseCommunities(Json::parse(R"({"result":[
      {"id":"a","categories":{"x":{"id":"cat2"},"y":{"id":"cat3","collapsed":true},"z":{"id":"cat4"}}},
      {"id":"bad","tokenPermissions":{"p":{"token_criteria":[{"contract_addresses":{"x":""}}]}}},
      {"id":"b"}]})"),
                                            collapsed);
  // The community that does not read is skipped; the others load.
  ASSERT_EQ(communities.size(), 2u);
  // "cat2" was not collapsed in the reply and becomes so because the list names it. The list can
  // only collapse a category: "cat3" is not in it and still keeps its own flag.
  EXPECT_TRUE(communities[0].categories[0].collapsed);
  EXPECT_TRUE(communities[0].categories[1].collapsed);  // as the backend had it
  EXPECT_FALSE(communities[0].categories[2].collapsed);
  EXPECT_EQ(communities[1].id, "b");
  EXPECT_TRUE(parseCommunities(Json::parse(R"({"result":null})"), {}).empty());
  EXPECT_TRUE(parseCommunitiesSettings(Json::parse(R"({"result":null})")).empty());
  // A null result means there is nothing to load, but a reply without the "result" member is an
  // error, so callers must be ready for the throw.
  EXPECT_THROW(parseCommunities(Json::parse("{}"), {}), ValueError);
  EXPECT_THROW(parseCommunitiesSettings(Json::parse("{}")), ValueError);
  const auto settings = parseCommunitiesSettings(
      Json::parse(R"({"result":[{"communityId":"a","historyArchiveSupportEnabled":true},{"communityId":1}]})"));
  ASSERT_EQ(settings.size(), 2u);
  EXPECT_TRUE(settings[0].historyArchiveSupportEnabled);
  // A wrong kind of id does not drop the settings entry; it stays with an empty community id,
  // which a caller matching by id has to expect.
  EXPECT_EQ(settings[1].communityId, "");
}

TEST(CommunityOperationsTest, OwnersChannelsAndRoles) {
  const CommunityDto community = read(
      R"({"id":"c","members":{"m":{"roles":[2]},"o1":{"roles":[1]},"o2":{"roles":[1]}},"chats":{"a":{"id":"a"},"b":{"id":"b"}}})");
  // Role 1 marks the owner. Both "o1" and "o2" have it, and the first in member order is returned.
  EXPECT_EQ(findOwner(community).id, "o1");
  // Without an owner the lookup throws and does not hand back a blank member.
  EXPECT_THROW(findOwner(read(R"({"members":{"m":{}}})")), VeltrixError);
  // Reading put the community id "c" before the channel id "b", so the channel is found as "cb".
  // The comparison is case-sensitive, and -1 stands for no match.
  EXPECT_EQ(findChatIndex(community, "cb"), 1);
  EXPECT_EQ(findChatIndex(community, "CB"), -1);
  // An unknown id gives a chat with default fields and no error, so callers tell a miss by its
  // empty id.
  EXPECT_TRUE(findChatById(community.chats, "zz").id.empty());
  const auto byIds = getCommunityChatsByIds(community, {"cb", "x", "ca", "cb"});
  // The result follows the ids asked for, not the channel order: the unknown "x" is dropped and
  // the repeated "cb" appears twice, which leaves "cb", "ca", "cb".
  ASSERT_EQ(byIds.size(), 3u);
  EXPECT_EQ(byIds[0].id, "cb");
  EXPECT_EQ(byIds[1].id, "ca");

  // Roles 1, 4 and 5 are privileged, 2 and 3 are not. The control node flag is enough by itself,
  // even though that text gives no role.
  const struct {
    const char* text;
    bool privileged;
  } roles[] = {{R"({"memberRole":2})", false}, {R"({"memberRole":3})", false}, {R"({"isControlNode":true})", true},
               {R"({"memberRole":1})", true},  {R"({"memberRole":4})", true},  {R"({"memberRole":5})", true}};
  for (const auto& c : roles) EXPECT_EQ(hasPrivilegedRole(read(c.text)), c.privileged) << c.text;
}

TEST(ChatMemberListTest, CopiesShareUntilOneChanges) {
  const CommunityDto community = read(R"({"id":"c","members":{"m":{}},"chats":{"a":{"id":"a"}}})");
  CommunityDto copy = community;
  // Copying the community copies no members: the channel in the copy still uses the list of the
  // original community.
  EXPECT_TRUE(copy.chats[0].members.sharesWith(community.members));
  copy.chats[0].members.push_back({});
  // Adding to the shared list first gives the copy's channel a list of its own, so the original
  // keeps 1 member and the copy has 2. If the change went into the shared list, it would show in
  // both communities and their channels.
  EXPECT_EQ(community.chats[0].members.size(), 1u);
  EXPECT_EQ(copy.chats[0].members.size(), 2u);
  EXPECT_FALSE(copy.chats[0].members.sharesWith(community.members));
}

}  // namespace
