// What the tokens module passes on to QML of received tokens and ownership: a received
// token with its balance text (not for a watch-only account), a lost ownership with the
// community's name, and the owner token's holder, taken only for the contract asked.
#include <gtest/gtest.h>

#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_events.h"
#include "tests/modules/communities/tokens/tokens_fixture.h"

namespace {

using tokens_test::communityJson;
using tokens_test::Json;

// Events are emitted by hand and the resulting view signals compared argument by argument, which
// fixes both the filtering and the argument order QML relies on. The owner token tests also go the
// other way: the view asks for a community's details, the module remembers which contract it asked
// about, and a later address event is matched against that before the details text changes. Where
// a real backend call is awaited, the event loop is run until a condition holds.
const std::string kOwner = "0x" + std::string(40, '1');
// Both addresses have full length, 0x and 40 digits, and differ in every digit after the prefix,
// so a mix-up of owner and master shows in the results.
const std::string kMaster = "0x" + std::string(40, '2');

class TokensModuleReceived : public tokens_test::TokensModuleTest {};

TEST_F(TokensModuleReceived, AReceivedTokenReachesThePageWithItsBalanceUnlessWatchOnly) {
  QSignalSpy received(&view(), &communities::tokens::View::communityTokenReceived);
  community_tokens::CommunityTokenReceivedArgs args;
  args.name = "Pass";
  args.symbol = "PASS";
  args.image = "img";
  args.communityId = "0xc1";
  args.communityName = "Club";
  args.chainId = 11155111;
  args.amount = 5.0;
  args.txHash = "0xtx";
  args.isFirst = true;
  args.tokenType = 2;
  args.walletAddress = "0xme";
  args.accountName = "Main";
  // The same arguments are sent first as watch-only and then not, so this flag alone accounts for
  // the missing signal.
  args.isWatchOnlyAccount = true;
  events->emitEvent(community_tokens::kTokenReceivedEvent, args);
  EXPECT_EQ(received.count(), 0);
  args.isWatchOnlyAccount = false;
  events->emitEvent(community_tokens::kTokenReceivedEvent, args);
  args.amount = 0.5;
  events->emitEvent(community_tokens::kTokenReceivedEvent, args);
  ASSERT_EQ(received.count(), 2);
  // The amount travels as text with at least one decimal, so 5.0 becomes "5.0" and not "5". The
  // account name comes before the wallet address here, the reverse of the order in which the test
  // fills them.
  EXPECT_EQ(received[0], QVariantList({"Pass", "PASS", "img", "0xc1", "Club", "5.0", qlonglong(11155111), "0xtx", true,
                                       qlonglong(2), "Main", "0xme"}));
  EXPECT_EQ(received[1][5].toString(), "0.5");
}

TEST_F(TokensModuleReceived, OwnerTokenAndLostOwnershipNameTheCommunity) {
  storeCommunity(communityJson("0xc1", "Club").dump());
  QSignalSpy owner(&view(), &communities::tokens::View::ownerTokenReceived);
  QSignalSpy lost(&view(), &communities::tokens::View::ownershipNodeLost);
  community_tokens::OwnerTokenReceivedArgs ownerArgs;
  ownerArgs.communityId = "0xc1";
  ownerArgs.communityName = "Club";
  ownerArgs.chainId = 1;
  ownerArgs.contractAddress = kOwner;
  events->emitEvent(community_tokens::kOwnerTokenReceivedEvent, ownerArgs);
  ASSERT_EQ(owner.count(), 1);
  EXPECT_EQ(owner[0], QVariantList({"0xc1", "Club", qlonglong(1), QString::fromStdString(kOwner)}));
  records::communities::CommunityIdArgs gone;
  gone.communityId = "0xc1";
  events->emitEvent(records::communities::kCommunityLostOwnership, gone);
  // A community that is not stored is still reported, with an empty name, so a loss of ownership
  // is not dropped for want of a name.
  gone.communityId = "0xunknown";
  events->emitEvent(records::communities::kCommunityLostOwnership, gone);
  ASSERT_EQ(lost.count(), 2);
  EXPECT_EQ(lost[0], QVariantList({"0xc1", "Club"}));
  EXPECT_EQ(lost[1], QVariantList({"0xunknown", ""}));
}

TEST_F(TokensModuleReceived, TheOwnerTokensHolderIsTakenOnlyForTheContractAskedAbout) {
  // The owner contract is found through the community's permissions, and its symbol through the
  // metadata entry with the same address on chain 1.
  Json community = communityJson("0xc1", "Club", kOwner, kMaster);
  // The master's entry stands first on purpose: code that took the first entry instead of matching
  // the address would report TMCLU instead of OWNCLU.
  community["communityTokensMetadata"] = Json::array(
      {{{"contract_addresses", {{"1", kMaster}}}, {"symbol", "TMCLU"}},
       {{"contract_addresses", {{"1", kOwner}}}, {"symbol", "OWNCLU"}}});
  storeCommunity(community.dump());
  fake_backend::script("communitytokens_ownerTokenOwnerAddress", R"("0xholder")");
  QSignalSpy details(&view(), &communities::tokens::View::ownerTokenDetailsChanged);
  EXPECT_EQ(view().getOwnerTokenDetails(), "");
  // This call sets the contract that later answers are held against, so it has to come before the
  // events below.
  view().asyncGetOwnerTokenDetails("0xc1");

  community_tokens::OwnerTokenOwnerAddressArgs late;
  late.chainId = 1;
  // The chain is the same as the one asked about and only the address differs, so the address
  // alone must be enough to reject the answer.
  late.contractAddress = "0x" + std::string(40, '9');
  late.address = "0xsomeone";
  events->emitEvent(community_tokens::kOwnerTokenOwnerAddressEvent, late);
  EXPECT_EQ(details.count(), 0) << "another contract's answer says nothing of this one";

  // This answer matches in both chain and contract. The holder's address and name come from the
  // event, while the symbol comes from the stored community.
  community_tokens::OwnerTokenOwnerAddressArgs answer;
  answer.chainId = 1;
  answer.contractAddress = kOwner;
  answer.address = "0xholder";
  answer.addressName = "Main";
  events->emitEvent(community_tokens::kOwnerTokenOwnerAddressEvent, answer);
  ASSERT_EQ(details.count(), 1);
  // Json keeps keys in insertion order, so comparing the dumped text also fixes the order of the
  // fields in the details.
  EXPECT_EQ(view().getOwnerTokenDetails().toStdString(),
            Json({{"symbol", "OWNCLU"}, {"chainName", ""}, {"accountName", "Main"}, {"accountAddress", "0xholder"},
                  {"chainId", 1}, {"contractAddress", kOwner}})
                .dump());
  // Each answer is news to the page that asked, also when its text did not change.
  view().setOwnerTokenDetails(view().getOwnerTokenDetails());
  EXPECT_EQ(details.count(), 2);
}

// Without an owner token the holder is asked for all the same, on chain 0 with no
// contract, and the page learns the answer.
TEST_F(TokensModuleReceived, ACommunityWithoutOwnerTokenAsksWithNoContract) {
  // With no contract addresses given, communityJson leaves the permissions empty, so there is no
  // owner contract to find.
  storeCommunity(communityJson("0xc1", "Club").dump());
  fake_backend::reset();
  fake_backend::script("communitytokens_ownerTokenOwnerAddress", R"("")");
  QSignalSpy details(&view(), &communities::tokens::View::ownerTokenDetailsChanged);
  view().asyncGetOwnerTokenDetails("0xc1");
  // Here the answer comes from the scripted call and not from an event sent by hand, so the test
  // has to let events run until the details change.
  ASSERT_TRUE(runEventsUntil([&] { return details.count() == 1; }));
  EXPECT_EQ(paramsOf("communitytokens_ownerTokenOwnerAddress"), std::vector<std::string>{R"([0,""])"});
  // Every field is still present when nothing is known: the texts are empty and the chain id is 0,
  // so the page can parse one shape in both cases.
  EXPECT_EQ(view().getOwnerTokenDetails().toStdString(),
            Json({{"symbol", ""}, {"chainName", ""}, {"accountName", ""}, {"accountAddress", ""}, {"chainId", 0},
                  {"contractAddress", ""}})
                .dump());
}

TEST_F(TokensModuleReceived, ChangedCommunityTokensAreReadAgain) {
  fake_backend::script("zephelext_getAllCommunityTokens", "[]");
  events->emitEvent(records::communities::kCommunityTokensChanged, Args{});
  // The test ends as soon as the backend has seen the request; the empty list it gets back is not
  // examined.
  ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_getAllCommunityTokens").empty(); }));
}

}  // namespace
