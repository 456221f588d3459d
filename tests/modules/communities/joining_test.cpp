// Asking to join with shared addresses: the chosen addresses' keypairs, one signing
// request per address signed keypair by keypair (a fixed signature here), the request
// sent with every signature, the parsing of the addresses the interface gives, and the
// failures that leave nothing prepared.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>

#include "modules/communities/join_requests_view.h"
#include "modules/communities/wallet_accounts_view.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "qml_bridge/token_criteria_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "tests/support/qt_printers.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "tests/modules/communities/communities_fixture.h"
#include "records/communities/community_events.h"

namespace {

using communities_test::CommunitiesModuleTest;
using Json = nlohmann::ordered_json;

const std::string kA = "0xaaaa000000000000000000000000000000000001";
const std::string kB = "0xBBBB000000000000000000000000000000000002";
const std::string kC = "0xcccc000000000000000000000000000000000003";
const std::string kD = "0xdddd000000000000000000000000000000000004";
const std::string kSignature = "0x" + std::string(130, '5');

// The profile keypair (listed second by the backend) holds A, B and its chat account;
// another keypair holds C and D.
std::string keypairs() {
  const auto account = [](const std::string& address, const std::string& path, bool chat = false) {
    return Json{{"address", address}, {"path", path}, {"name", "acc " + path}, {"chat", chat}};
  };
  return Json::array({Json{{"key-uid", "0xseed"}, {"name", "Seed"}, {"type", "seed"},
                           {"accounts", Json::array({account(kC, "m/0"), account(kD, "m/1")})}},
                      Json{{"key-uid", "0xprofile"}, {"name", "Profile"}, {"type", "profile"},
                           {"accounts", Json::array({account("0xchat", "m/chat", true), account(kA, "m/2"),
                                                     account(kB, "m/3")})}}})
      .dump();
}

std::string request(const std::string& account) {
  return Json{{"data", "msg " + account}, {"account", account}, {"password", ""}}.dump();
}

class JoiningCommunity : public CommunitiesModuleTest {
 protected:
  void SetUp() override {
    CommunitiesModuleTest::SetUp();
    storeCommunity(R"({"id":"0xc","name":"Club","joined":false})");
    module->load();
    fake_backend::script("accounts_getKeypairs", keypairs());
    fake_backend::scriptExport("HashMessage", R"({"result":"0xhash"})");
    QObject::connect(&view(), &communities::View::signingRequested,
                     [this](const QString& keyUid, const QString& hash, const QString& path, const QString& address) {
                       lines << QStringList{"sign", keyUid, hash, path, address}.join(' ');
                     });
    QObject::connect(&view(), &communities::View::allSharedAddressesSigned, [this] { lines << "all signed"; });
    QObject::connect(&view(), &communities::View::communityAccessFailed,
                     [this](const QString& id, const QString& error) { lines << "failed " + id + ": " + error; });
  }
  std::vector<QString> entryAddresses() const {
    std::vector<QString> out;
    for (const auto& e : module->joinEditCommunityData().signingEntries) out.push_back(e.address);
    return out;
  }
  QStringList lines;
};

// The join dialog offers the accounts of the user's keypairs from a view of their own,
// beside the portal's view: the profile's keypair first, the chat account not among them.
TEST_F(JoiningCommunity, TheDialogsAccountsViewListsTheKeypairsAccounts) {
  const Json accounts = Json::parse(module->walletAccountsView().getWalletAccounts().toStdString());
  std::vector<std::string> seen;
  for (const auto& account : accounts)
    seen.push_back(account.at("address").get<std::string>() + " " + account.at("name").get<std::string>() + " " +
                   account.at("keyUid").get<std::string>());
  EXPECT_EQ(seen, (std::vector<std::string>{kA + " acc m/2 0xprofile", kB + " acc m/3 0xprofile", kC + " acc m/0 0xseed",
                                            kD + " acc m/1 0xseed"}));
}

TEST_F(JoiningCommunity, EachKeypairSignsItsAddressesInTurnAndTheRequestCarriesEverySignature) {
  // The backend asks for A and B (B in another case than chosen), for C, and for D,
  // which the user did not choose and no listed keypair holds.
  fake_backend::script("zephelext_generateJoiningCommunityRequestsForSigning",
                       "[" + request(kA) + "," + request(kB) + "," + request(kC) + "," + request(kD) + "]");
  QSignalSpy keypairsChanged(&view(), &communities::View::keypairsSigningModelChanged);
  EXPECT_FALSE(view().getKeypairsSigningModel().isValid()) << "no model before the first preparation";
  const QString chosen = QString::fromStdString(Json::array({"0xAAAA000000000000000000000000000000000001",
                                                             "0xbbbb000000000000000000000000000000000002", kC})
                                                    .dump());
  view().prepareKeypairsForSigning("0xc", "me.eth", chosen, QString::fromStdString(kC), false);
  EXPECT_EQ(keypairsChanged.count(), 1);
  EXPECT_EQ(paramsOf("zephelext_generateJoiningCommunityRequestsForSigning"),
            std::vector<std::string>({"[\"" + kSelfKey + "\",\"0xc\"," + chosen.toStdString() + "]"}));
  shared_models::KeyPairModel* model = view().keypairsSigningModel();
  ASSERT_NE(model, nullptr);
  QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_EQ(model->getCount(), 2);
  EXPECT_EQ(model->items()[0]->getKeyUid(), "0xprofile") << "the profile keypair first";
  EXPECT_EQ(model->items()[0]->getAccountsModel()->getCount(), 2);
  EXPECT_EQ(model->items()[1]->getAccountsModel()->getCount(), 1) << "D was not chosen";
  EXPECT_EQ(entryAddresses(), std::vector<QString>({QString::fromStdString(kA), QString::fromStdString(kB),
                                                    QString::fromStdString(kC), QString::fromStdString(kD)}))
      << "every request of the backend becomes an entry";
  const communities::AddressSigningEntry& unchosen = module->joinEditCommunityData().signingEntries.back();
  EXPECT_EQ(unchosen.keyUid, "") << "no kept keypair holds D";
  EXPECT_EQ(unchosen.path, "");

  // Sending before every address is signed forgets the preparation.
  view().joinCommunityOrEditSharedAddresses();
  EXPECT_EQ(module->joinEditCommunityData().action, 0);
  EXPECT_EQ(sections.take(), QStringList({"requestState 0xc 0"}));
  view().prepareKeypairsForSigning("0xc", "me.eth", chosen, QString::fromStdString(kC), false);
  model = view().keypairsSigningModel();
  view().signSharedAddressesForKeypair("0xprofile");
  view().onSigningResult(QString::fromStdString(kSignature), QString::fromStdString(kA));
  QSignalSpy profileVerified(model->items()[0].get(), &shared_models::KeyPairItem::ownershipVerifiedChanged);
  view().onSigningResult(QString::fromStdString(kSignature), QString::fromStdString(kB));
  EXPECT_EQ(profileVerified.count(), 1);
  view().signSharedAddressesForKeypair("0xseed");
  view().onSigningResult("", QString::fromStdString(kC));
  EXPECT_TRUE(logged("community shared addresses signing returned an empty signature"));
  view().onSigningResult(QString::fromStdString(kSignature), "0xunknown");
  view().onSigningResult(QString::fromStdString(kSignature), QString::fromStdString(kC));
  // D, in no keypair of the list, is asked for only under the empty key UID.
  EXPECT_FALSE(lines.contains("all signed"));
  view().signSharedAddressesForKeypair("");
  view().onSigningResult(QString::fromStdString(kSignature), QString::fromStdString(kD));
  EXPECT_EQ(lines, QStringList({
                       "failed 0xc: unexpected call to join community function before all addresses are signed",
                       "sign 0xprofile 0xhash m/2 " + QString::fromStdString(kA),
                       "sign 0xprofile 0xhash m/3 " + QString::fromStdString(kB),
                       "sign 0xseed 0xhash m/0 " + QString::fromStdString(kC),
                       "sign  0xhash  " + QString::fromStdString(kD),
                       "all signed",
                   }));
  fake_backend::script("zephelext_requestToJoinCommunity", R"({"requestsToJoinCommunity":[],"communities":[]})");
  view().joinCommunityOrEditSharedAddresses();
  EXPECT_EQ(sections.take(), QStringList({"requestState 0xc 1"}));
  ASSERT_TRUE(runEventsUntil([] { return !fake_backend::requests("zephelext_requestToJoinCommunity").empty(); }));
  EXPECT_EQ(paramsOf("zephelext_requestToJoinCommunity")[0],
            Json::array({Json{{"communityId", "0xc"},
                              {"ensName", "me.eth"},
                              {"addressesToReveal", Json::array({kA, kB, kC, kD})},
                              {"signatures", Json::array({kSignature, kSignature, kSignature, kSignature})},
                              {"airdropAddress", kC}}})
                .dump());
}

// The communities whose answer to the user's own request waits are a property that the
// join bar and the directory bind to: it is announced when a request goes out and when it
// is taken back, and lists the community only in between.
TEST_F(JoiningCommunity, TheUsersPendingRequestsFollowARequestSentAndTakenBack) {
  QSignalSpy pendingChanged(&module->joinRequestsView(), &communities::JoinRequestsView::myPendingRequestsChanged);
  EXPECT_EQ(module->joinRequestsView().getMyPendingRequests().toStringList(), QStringList());
  const Json mine{{"id", "0xr1"}, {"publicKey", kSelfKey}, {"communityId", "0xc"}, {"state", 1}};
  fake_backend::script("zephelext_generateJoiningCommunityRequestsForSigning", "[" + request(kA) + "]");
  fake_backend::script("zephelext_requestToJoinCommunity",
                       Json{{"requestsToJoinCommunity", Json::array({mine})}, {"communities", Json::array()}}.dump());
  const QString chosen = QString::fromStdString(Json::array({kA}).dump());
  view().prepareKeypairsForSigning("0xc", "", chosen, QString::fromStdString(kA), false);
  view().signSharedAddressesForKeypair("0xprofile");
  view().onSigningResult(QString::fromStdString(kSignature), QString::fromStdString(kA));
  view().joinCommunityOrEditSharedAddresses();
  ASSERT_TRUE(runEventsUntil([&] { return module->joinRequestsView().getMyPendingRequests().toStringList() == QStringList{"0xc"}; }));
  EXPECT_GE(pendingChanged.count(), 1) << "the request sent is announced";

  pendingChanged.clear();
  fake_backend::script("zephelext_cancelRequestToJoinCommunity", "{}");
  view().cancelRequestToJoinCommunity("0xc");
  EXPECT_EQ(module->joinRequestsView().getMyPendingRequests().toStringList(), QStringList());
  EXPECT_GE(pendingChanged.count(), 1) << "the request taken back is announced";
}

TEST_F(JoiningCommunity, AddressTextsAndFailuresOfThePreparation) {
  struct Case {
    const char* what;
    QString addresses;
    const char* generation;  // the backend's answer, or nullptr for an error
    QStringList lines;
    std::uint8_t action;
  };
  const Case cases[] = {
      {"not JSON", "[\"0xa\"", "[]", {"failed 0xc: error parsing addresses: "}, 0},
      {"an object: no addresses, nothing to sign", "{\"a\":1}", "[]", {"all signed"}, 1},
      {"the generation fails: its failure clears what was prepared", "[]", nullptr, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    if (c.generation)
      fake_backend::script("zephelext_generateJoiningCommunityRequestsForSigning", c.generation);
    else
      fake_backend::scriptError("zephelext_generateJoiningCommunityRequestsForSigning", -32000, "no keys");
    QSignalSpy requestFailed(&view(), &communities::View::communityAccessFailed);
    view().prepareKeypairsForSigning("0xc", "", c.addresses, "", false);
    if (c.lines.size() == 1 && c.lines[0] == "all signed") view().signSharedAddressesForKeypair("");
    if (!c.generation) {
      EXPECT_EQ(lines.size(), 1) << "the failed request is reported";
      EXPECT_TRUE(lines[0].startsWith("failed 0xc: ")) << lines[0].toStdString();
      // Nothing is left prepared: a join asked for anyway has no action and no community.
      EXPECT_EQ(module->joinEditCommunityData().communityId, "");
      requestFailed.clear();
      view().joinCommunityOrEditSharedAddresses();
      ASSERT_EQ(requestFailed.count(), 1);
      EXPECT_EQ(requestFailed.at(0).at(0).toString(), "");
      EXPECT_EQ(requestFailed.at(0).at(1).toString(), "unexpected action");
    } else {
      ASSERT_EQ(lines.size(), c.lines.size());
      // The reader's own message follows the prefix.
      for (int i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].startsWith(c.lines[i])) << lines[i].toStdString();
    }
    EXPECT_EQ(module->joinEditCommunityData().action, c.action);
  }
}

TEST_F(JoiningCommunity, CheckPermissionsTakesTheTextsOfAnArrayAndPrintsWhatIsNoJson) {
  fake_backend::script("zephelext_checkPermissionsToJoinCommunity", R"({"satisfied":true,"permissions":{},"validCombinations":[]})");
  fake_backend::script("zephelext_checkAllCommunityChannelsPermissions", R"({"channels":{}})");
  QSignalSpy running(&view(), &communities::View::checkingPermissionToJoinInProgressChanged);
  view().checkPermissions("0xc", "[\"0xA\", 5]");
  view().checkPermissions("0xc", "{\"a\":1}");
  EXPECT_EQ(running.count(), 1) << "the second start finds the flag set";
  EXPECT_TRUE(view().getCheckingPermissionsInProgress());
  testing::internal::CaptureStdout();
  view().checkPermissions("0xc", "nope");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.rfind("Error updating token model with addresses: ", 0), 0u) << printed;
  // The two checks run as tasks side by side: the first pair of answers may clear the
  // flag while the second pair is still on its way, and their calls reach the backend in
  // either order.
  const auto bothChecksAsked = [&] {
    return !view().getCheckingPermissionsInProgress() &&
           paramsOf("zephelext_checkPermissionsToJoinCommunity").size() == 2 &&
           paramsOf("zephelext_checkAllCommunityChannelsPermissions").size() == 2;
  };
  ASSERT_TRUE(runEventsUntil(bothChecksAsked));
  EXPECT_TRUE(view().getJoinPermissionsCheckSuccessful());
  EXPECT_TRUE(view().getChannelsPermissionsCheckSuccessful());
  std::vector<std::string> checks = paramsOf("zephelext_checkPermissionsToJoinCommunity");
  std::sort(checks.begin(), checks.end());
  EXPECT_EQ(checks, std::vector<std::string>({R"([{"communityId":"0xc","addresses":["0xA",""]}])",
                                              R"([{"communityId":"0xc","addresses":[]}])"}));
}

// Looking at a community: its permissions with the channels they name, the addresses
// the user revealed to it, and each check's outcome shown on the permissions' criteria.
TEST_F(JoiningCommunity, ThePermissionsShowWhatEachCheckMetAndTheUsersRevealedAddressesArrive) {
  const Json criterion = {{"contract_addresses", {{"1", "0x" + std::string(40, 'a')}}}, {"type", 1},
                          {"symbol", "TK"}, {"name", "Token"}, {"amount", "1"}, {"decimals", 18}};
  Json second = criterion;
  second["symbol"] = "NFT";
  storeCommunity(Json{{"id", "0xt"},
                      {"name", "Gated"},
                      {"chats", {{"ch", {{"id", "ch"}, {"name", "general"}}}, {"news", {{"id", "news"}, {"name", "news"}}}}},
                      {"tokenPermissions",
                       {{"p1", {{"id", "p1"}, {"type", 2}, {"chat_ids", Json::array({"0xtnews", "0xtgone"})},
                                {"token_criteria", Json::array({criterion, second})}}}}}}
                     .dump());
  bridge::TokenPermissionsModel& model = view().spectatedPermissionModel();
  QAbstractItemModelTester tester(&model);
  // The user revealed three addresses, two of them marked for airdrops.
  fake_backend::script("zephelext_getRevealedAccounts",
                       R"([{"address":"0xA1","chain_ids":[1],"isAirdropAddress":true},)"
                       R"({"address":"0xB2","chain_ids":[1],"isAirdropAddress":true},)"
                       R"({"address":"0xC3","chain_ids":[],"isAirdropAddress":false}])");
  fake_backend::script("zephelext_checkAllCommunityChannelsPermissions", R"({"channels":{}})");
  fake_backend::script("zephelext_checkPermissionsToJoinCommunity",
                       R"({"satisfied":false,"permissions":{"p1":{"criteria":[true,false]}},"validCombinations":[]})");
  QSignalSpy revealed(&view(), &communities::View::myRevealedAirdropAddressesForCurrentCommunityChanged);
  view().prepareTokenModelForCommunity("0xt");
  ASSERT_EQ(model.rowCount(), 1);
  const auto criteria = [&] {
    QStringList out;
    for (const auto& c : model.items()[0].holdingsListModel->getItems()) out << c.symbol + (c.available ? "+" : "-");
    return out;
  };
  const auto& chats = model.items()[0].channelsListModel->getItems();
  ASSERT_EQ(chats.size(), 1u) << "the channel the community does not hold is passed over";
  ASSERT_TRUE(runEventsUntil([&] { return revealed.count() == 1; }));
  EXPECT_EQ(paramsOf("zephelext_getRevealedAccounts"), std::vector<std::string>({R"(["0xt",")" + kSelfKey + R"("])"}));
  EXPECT_EQ(view().getMyRevealedAddressesStringForCurrentCommunity(), R"(["0xA1","0xB2","0xC3"])");
  EXPECT_EQ(view().getMyRevealedAirdropAddressStringForCurrentCommunity(), "0xB2") << "the last one marked wins";

  ASSERT_TRUE(runEventsUntil([&] { return view().getJoinPermissionsCheckSuccessful(); }));
  EXPECT_EQ(criteria(), QStringList({"TK+", "NFT-"}));
  EXPECT_FALSE(model.items()[0].tokenCriteriaMet);

  // Addresses that meet both criteria.
  fake_backend::script("zephelext_checkPermissionsToJoinCommunity",
                       R"({"satisfied":true,"permissions":{"p1":{"criteria":[true,true]}},"validCombinations":[]})");
  view().checkPermissions("0xt", R"(["0xA1"])");
  ASSERT_TRUE(runEventsUntil([&] { return view().getJoinPermissionsCheckSuccessful(); }));
  EXPECT_EQ(criteria(), QStringList({"TK+", "NFT+"}));
  EXPECT_TRUE(model.items()[0].tokenCriteriaMet);

  // The channels' answer shows its criteria too, a channel's view-only table before its
  // view-and-post one; a permission the community does not have is passed over.
  ASSERT_TRUE(runEventsUntil([&] { return !view().getCheckingPermissionsInProgress(); }));
  records::chat::CheckAllChannelsPermissionsResponseArgs channels;
  channels.communityId = "0xt";
  auto& news = channels.checkAllChannelsPermissionsResponse.channels["0xtnews"];
  news.viewOnlyPermissions.permissions["p1"].criteria = {true, true};
  news.viewOnlyPermissions.permissions["p9"].criteria = {true};
  news.viewAndPostPermissions.permissions["p1"].criteria = {false, true};
  events->emitEvent(records::chat::kCheckAllChannelsPermissionsResponse, channels);
  EXPECT_EQ(criteria(), QStringList({"TK-", "NFT+"}));
  EXPECT_TRUE(logged("unknown permission"));

  // With no check running, an answer for another community is passed over.
  events->emitEvent(records::communities::kCheckPermissionsToJoinFailed,
                    records::communities::CheckPermissionsToJoinFailedArgs{});
  records::communities::CheckPermissionsToJoinResponseArgs elsewhere;
  elsewhere.communityId = "0xother";
  elsewhere.checkPermissionsToJoinResponse.permissions["p1"].criteria = {true, true};
  events->emitEvent(records::communities::kCheckPermissionsToJoinResponse, elsewhere);
  EXPECT_FALSE(view().getJoinPermissionsCheckSuccessful());
  EXPECT_EQ(criteria(), QStringList({"TK-", "NFT+"}));

  // Revealed accounts of another member, or once the join data are cleared, change nothing.
  records::communities::CommunityMemberRevealedAccountsArgs other;
  other.communityId = "0xt";
  other.memberPubkey = "0x04other";
  other.memberRevealedAccounts.push_back({"0xD4", {1}, false});
  events->emitEvent(records::communities::kCommunityMemberRevealedAccountsLoaded, other);
  view().cleanJoinEditCommunityData();
  other.memberPubkey = kSelfKey;
  events->emitEvent(records::communities::kCommunityMemberRevealedAccountsLoaded, other);
  EXPECT_EQ(revealed.count(), 1);
  EXPECT_EQ(view().getMyRevealedAddressesStringForCurrentCommunity(), R"(["0xA1","0xB2","0xC3"])");
}

}  // namespace
