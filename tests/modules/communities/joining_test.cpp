// Asking to join with shared addresses: the chosen addresses' keypairs, one signing
// request per address signed keypair by keypair (a fixed signature here), the request
// sent with every signature, the parsing of the addresses the interface gives, and the
// failures that leave nothing prepared.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

#include <QAbstractItemModelTester>

#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/communities/join_requests_view.h"
#include "modules/communities/wallet_accounts_view.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "qml_bridge/token_criteria_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "tests/support/gate.h"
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

// Community 0xt: one permission, p1, with two token criteria (TK, then NFT), for the
// channels news and one the community does not hold.
std::string gatedCommunity() {
  const Json criterion = {{"contract_addresses", {{"1", "0x" + std::string(40, 'a')}}}, {"type", 1},
                          {"symbol", "TK"}, {"name", "Token"}, {"amount", "1"}, {"decimals", 18}};
  Json second = criterion;
  second["symbol"] = "NFT";
  return Json{{"id", "0xt"},
              {"name", "Gated"},
              {"chats", {{"ch", {{"id", "ch"}, {"name", "general"}}}, {"news", {{"id", "news"}, {"name", "news"}}}}},
              {"tokenPermissions",
               {{"p1", {{"id", "p1"}, {"type", 2}, {"chat_ids", Json::array({"0xtnews", "0xtgone"})},
                        {"token_criteria", Json::array({criterion, second})}}}}}}
      .dump();
}

// The permission's criteria as the model shows them: "TK+" met, "TK-" not.
QStringList criteriaOf(const bridge::TokenPermissionsModel& model) {
  QStringList out;
  for (const auto& c : model.items().at(0).holdingsListModel->getItems()) out << c.symbol + (c.available ? "+" : "-");
  return out;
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
  // The gated community stored, and the answers and failures of both permission checks
  // recorded. A test may hold one check's answer: it keeps one of the pool's workers, and
  // another runs every other check.
  void storeGatedCommunityAndRecordChecks() {
    ASSERT_GE(pool->workerThreads(), 2);
    fake_backend::script("zephelext_getRevealedAccounts", "[]");
    storeCommunity(gatedCommunity());
    record({"checkPermissionsToJoinResponse", "checkPermissionsToJoinFailed", "checkAllChannelsPermissionsResponse",
            "checkAllChannelsPermissionsFailed"});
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
  // The two checks run as tasks side by side: only the second pair of answers clears the
  // flag, the first pair's calls may still be on their way then, and the calls reach the
  // backend in either order.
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
  storeCommunity(gatedCommunity());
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
  const auto criteria = [&] { return criteriaOf(model); };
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
  // view-and-post one; a permission the community does not have is passed over. (The
  // join answer leaves the criteria alone here.)
  ASSERT_TRUE(runEventsUntil([&] { return !view().getCheckingPermissionsInProgress(); }));
  fake_backend::script("zephelext_checkPermissionsToJoinCommunity",
                       R"({"satisfied":true,"permissions":{},"validCombinations":[]})");
  fake_backend::script("zephelext_checkAllCommunityChannelsPermissions",
                       R"({"channels":{"0xtnews":{"viewOnlyPermissions":{"satisfied":true,"permissions":)"
                       R"({"p1":{"criteria":[true,true]},"p9":{"criteria":[true]}}},)"
                       R"("viewAndPostPermissions":{"satisfied":false,"permissions":{"p1":{"criteria":[false,true]}}}}}})");
  view().checkPermissions("0xt", R"(["0xA1"])");
  ASSERT_TRUE(runEventsUntil([&] { return !view().getCheckingPermissionsInProgress(); }));
  EXPECT_TRUE(view().getChannelsPermissionsCheckSuccessful());
  EXPECT_EQ(criteria(), QStringList({"TK-", "NFT+"}));
  EXPECT_TRUE(logged("unknown permission"));

  // Once the check has ended, a failure and answers that no check of this module asked
  // for (other parts of the program check without addresses), for another community or
  // for this one, change nothing.
  events->emitEvent(records::communities::kCheckPermissionsToJoinFailed,
                    records::communities::CheckPermissionsToJoinFailedArgs{});
  for (const char* community : {"0xother", "0xt"}) {
    records::communities::CheckPermissionsToJoinResponseArgs elsewhere;
    elsewhere.communityId = community;
    elsewhere.checkPermissionsToJoinResponse.permissions["p1"].criteria = {true, true};
    events->emitEvent(records::communities::kCheckPermissionsToJoinResponse, elsewhere);
  }
  EXPECT_TRUE(view().getJoinPermissionsCheckSuccessful());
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

// The backend of the two permission checks, the join check and the channels' one: its
// answer for a set of addresses meets TK when A is among them and NFT when B is. The
// answers of the kind under test carry the permission p1 (for the channel news); those of
// the other kind carry no permissions. A request chosen by its method and params can be
// held at a gate until the test releases it, and chosen requests fail.
class PermissionChecksBackend {
 public:
  enum class Kind { Join, Channels };
  static std::string methodOf(Kind kind) {
    return kind == Kind::Join ? "zephelext_checkPermissionsToJoinCommunity" : "zephelext_checkAllCommunityChannelsPermissions";
  }

  PermissionChecksBackend() {
    for (const Kind kind : {Kind::Join, Kind::Channels})
      fake_backend::onRpc(methodOf(kind), [state = m, kind](const std::string& request) -> fake_backend::Reply {
        return answer(*state, kind, request);
      });
  }
  // A test that stops early leaves no worker held at the gate.
  ~PermissionChecksBackend() { release(); }

  // The kind whose answers carry the permission; no request held, none failing.
  void reset(Kind tested) {
    std::lock_guard guard(m->lock);
    m->tested = tested;
    m->held.clear();
    m->failing.clear();
  }
  void hold(Kind kind, const std::string& community, const std::vector<std::string>& addresses) {
    std::lock_guard guard(m->lock);
    m->held = methodOf(kind) + paramsText(community, addresses);
    m->gate = std::make_shared<Gate>();
  }
  void fail(Kind kind, const std::string& community, const std::vector<std::string>& addresses) {
    std::lock_guard guard(m->lock);
    m->failing.insert(methodOf(kind) + paramsText(community, addresses));
  }
  void release() {
    std::lock_guard guard(m->lock);
    m->gate->release();
  }

 private:
  struct State {
    std::mutex lock;
    Kind tested = Kind::Join;
    std::string held;  // method and params
    std::set<std::string> failing;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  };

  static std::string paramsText(const std::string& community, const std::vector<std::string>& addresses) {
    return Json::array({Json{{"communityId", community}, {"addresses", addresses}}}).dump();
  }

  static std::string answer(State& state, Kind kind, const std::string& request) {
    const Json parsed = Json::parse(request);
    const std::string call = methodOf(kind) + parsed.at("params").dump();
    std::shared_ptr<Gate> gate;
    bool failing = false;
    bool tested = false;
    {
      std::lock_guard guard(state.lock);
      if (call == state.held) gate = state.gate;
      failing = state.failing.count(call) > 0;
      tested = state.tested == kind;
    }
    if (gate) gate->wait();
    const Json id = parsed.at("id");
    if (failing) return Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", -32000}, {"message", "down"}}}}.dump();
    const Json shared = parsed.at("params").at(0).at("addresses");
    const auto has = [&](const std::string& address) {
      return std::find(shared.begin(), shared.end(), Json(address)) != shared.end();
    };
    const Json met{{"satisfied", false}, {"permissions", {{"p1", {{"criteria", {has(kA), has(kB)}}}}}}};
    Json result;
    if (kind == Kind::Join)
      result = tested ? Json{{"satisfied", false}, {"permissions", met.at("permissions")}, {"validCombinations", Json::array()}}
                      : Json{{"satisfied", true}, {"permissions", Json::object()}, {"validCombinations", Json::array()}};
    else
      result = tested ? Json{{"channels", {{"0xtnews", {{"viewOnlyPermissions", met}, {"viewAndPostPermissions", met}}}}}}
                      : Json{{"channels", Json::object()}};
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}.dump();
  }

  std::shared_ptr<State> m = std::make_shared<State>();
};

using Kind = PermissionChecksBackend::Kind;

// The answers and failures of a kind of check among the events seen.
std::ptrdiff_t answersOf(const std::vector<std::string>& seen, Kind kind) {
  const char* answered = kind == Kind::Join ? "checkPermissionsToJoinResponse" : "checkAllChannelsPermissionsResponse";
  const char* failed = kind == Kind::Join ? "checkPermissionsToJoinFailed" : "checkAllChannelsPermissionsFailed";
  return std::count(seen.begin(), seen.end(), answered) + std::count(seen.begin(), seen.end(), failed);
}

QString addressesForQml(const std::vector<std::string>& addresses) { return QString::fromStdString(Json(addresses).dump()); }

// Each tick in the join dialog checks the shared addresses anew, while the earlier checks
// may still run: their answers come back in any order. Only the latest check's answer
// (or failure) shows and ends the checking; an earlier one's, or one for a check another
// part of the program asked for, changes neither. The answer of the case's held check
// waits at a gate until the test opens it. Each case tests one of the two checks, whose
// permissions the same model shows; the other one answers at once, with no permissions.
TEST_F(JoiningCommunity, OnlyTheLatestChecksAnswerShowsAndEndsTheChecking) {
  struct Check {
    const char* community;
    std::vector<std::string> addresses;
    bool elsewhere;  // started straight through the services, as other parts of the program do
  };
  struct Case {
    const char* what;
    Kind kind;
    std::vector<Check> checks;  // started in this order; the last the module starts is the latest
    std::size_t held;           // the check whose answer of this kind waits at the gate
    int failing;                // the check whose answer of this kind is a failure, or -1
    bool checkingWhileHeld;     // once every other answer came
    QStringList criteriaWhileHeld;
    QStringList criteria;       // once all came
    bool successful;            // the check of this kind, once all came
  };
  const Check both{"0xt", {kA, kB}, false};
  const Check onlyA{"0xt", {kA}, false};
  const Check otherCommunity{"0xother", {kA, kB}, true};
  const QStringList none{"TK-", "NFT-"};
  const QStringList metByA{"TK+", "NFT-"};
  std::vector<Case> cases;
  for (const Kind kind : {Kind::Join, Kind::Channels}) {
    cases.push_back({"the earlier check answers last", kind, {both, onlyA}, 0, -1, false, metByA, metByA, true});
    cases.push_back({"the earlier check answers first", kind, {both, onlyA}, 1, -1, true, none, metByA, true});
    cases.push_back({"another community's check answers while the latest runs", kind, {onlyA, otherCommunity}, 0, -1,
                     true, none, metByA, true});
    cases.push_back({"the earlier check fails while the latest runs", kind, {both, onlyA}, 1, 0, true, none, metByA, true});
    cases.push_back({"the latest check fails, the earlier answers after", kind, {both, onlyA}, 0, 1, false, none, none,
                     false});
  }

  PermissionChecksBackend backend;
  ASSERT_NO_FATAL_FAILURE(storeGatedCommunityAndRecordChecks());
  // Every check the test starts asks both kinds, and each answers (or fails) once of each
  // kind; answers are counted against all the checks asked so far. Counted from some
  // point on instead, an earlier check's answer arriving after it (on a busy machine the
  // worker that ran the preparation's check may be held up until the first case began)
  // would be taken for one of the case's, and the count waited for would never come.
  bridge::TokenPermissionsModel& model = view().spectatedPermissionModel();
  view().prepareTokenModelForCommunity("0xt");
  std::ptrdiff_t asked = 1;  // the preparation checks the addresses of none
  ASSERT_EQ(model.rowCount(), 1);
  const auto arrived = [&](Kind kind) { return answersOf(seen, kind); };
  const auto successful = [&](Kind kind) {
    return kind == Kind::Join ? view().getJoinPermissionsCheckSuccessful() : view().getChannelsPermissionsCheckSuccessful();
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.kind == Kind::Join ? " (join)" : " (channels)"));
    const Kind other = c.kind == Kind::Join ? Kind::Channels : Kind::Join;
    backend.reset(c.kind);
    // A check of no addresses first, so that every case starts from no criteria met, with
    // no answer of an earlier check still to come.
    view().checkPermissions("0xt", "[]");
    ++asked;
    ASSERT_TRUE(runEventsUntil([&] { return arrived(Kind::Join) == asked && arrived(Kind::Channels) == asked; }));
    ASSERT_FALSE(view().getCheckingPermissionsInProgress());
    ASSERT_EQ(criteriaOf(model), none);
    const Check& held = c.checks.at(c.held);
    backend.hold(c.kind, held.community, held.addresses);
    if (c.failing >= 0) {
      const Check& failing = c.checks.at(static_cast<std::size_t>(c.failing));
      backend.fail(c.kind, failing.community, failing.addresses);
    }
    for (const Check& check : c.checks) {
      ++asked;
      if (check.elsewhere) {
        service->asyncCheckPermissionsToJoin(check.community, check.addresses);
        chatService->asyncCheckAllChannelsPermissions(check.community, check.addresses);
      } else {
        view().checkPermissions(QString::fromStdString(check.community), addressesForQml(check.addresses));
      }
    }
    ASSERT_TRUE(runEventsUntil([&] { return arrived(c.kind) == asked - 1 && arrived(other) == asked; }));
    EXPECT_EQ(view().getCheckingPermissionsInProgress(), c.checkingWhileHeld);
    if (c.kind == Kind::Join) EXPECT_EQ(view().getCheckingPermissionToJoinInProgress(), c.checkingWhileHeld);
    EXPECT_EQ(criteriaOf(model), c.criteriaWhileHeld);

    backend.release();
    ASSERT_TRUE(runEventsUntil([&] { return arrived(c.kind) == asked; }));
    EXPECT_FALSE(view().getCheckingPermissionsInProgress());
    EXPECT_EQ(criteriaOf(model), c.criteria);
    EXPECT_EQ(successful(c.kind), c.successful);
    EXPECT_TRUE(successful(other));
  }
}

// The section of a community the user has not joined checks, with no addresses, whether
// the user meets its permissions to join, while the join dialog checks the same community
// with the addresses the user ticks. Each takes only its own check's answer or failure:
// the other's neither shows in its permissions nor ends its check. In each case one of
// the two waits at a gate while the other's answers (or failures) come; then it answers.
TEST_F(JoiningCommunity, TheSectionAndTheJoinDialogEachTakeOnlyTheirOwnChecksAnswers) {
  enum class Asker { Section, Dialog };
  struct Case {
    const char* what;
    Asker held;                      // the one whose join check waits at the gate
    std::vector<Kind> otherFailing;  // the other one's checks that fail (the section asks no channels' check)
  };
  const Case cases[] = {
      {"the section's check answers while the dialog's runs", Asker::Dialog, {}},
      {"the section's check fails while the dialog's runs", Asker::Dialog, {Kind::Join}},
      {"the dialog's checks answer while the section's runs", Asker::Section, {}},
      {"the dialog's join check fails while the section's runs", Asker::Section, {Kind::Join}},
      {"the dialog's channels check fails while the section's runs", Asker::Section, {Kind::Channels}},
  };
  const std::vector<std::string> ticked{kA};  // the dialog's check in each case
  const QStringList none{"TK-", "NFT-"};
  const QStringList metByA{"TK+", "NFT-"};
  const QStringList metByBoth{"TK+", "NFT+"};

  PermissionChecksBackend backend;
  ASSERT_NO_FATAL_FAILURE(storeGatedCommunityAndRecordChecks());
  chat_section::Module section(events, "0xt", true,
                               chat_section::Services{chatService, contactsService, messageService, service});
  section.load(false);
  section.rebuildTokenPermissionsModel();
  chat_section::View& sectionView = *section.view();
  ASSERT_EQ(sectionView.tokenPermissionsModel().rowCount(), 1);
  bridge::TokenPermissionsModel& dialogModel = view().spectatedPermissionModel();
  view().prepareTokenModelForCommunity("0xt");
  // As in the test above, answers are counted against every check asked, so that none
  // still to come from an earlier one is taken for the case's; the dialog asks both
  // kinds, the section the join check alone.
  std::ptrdiff_t askedJoin = 1;
  std::ptrdiff_t askedChannels = 1;
  const auto allArrived = [&] {
    return answersOf(seen, Kind::Join) == askedJoin && answersOf(seen, Kind::Channels) == askedChannels;
  };
  const auto sectionChecks = [&] {
    section.updatePermissionsAndNotifyActiveChat();
    ++askedJoin;
  };
  const auto dialogChecks = [&](const std::vector<std::string>& addresses) {
    view().checkPermissions("0xt", addressesForQml(addresses));
    ++askedJoin;
    ++askedChannels;
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    backend.reset(Kind::Join);
    // Both start from their own answers: the section's meets nothing, the dialog's for
    // A and B everything.
    ASSERT_FALSE(sectionView.getPermissionsCheckOngoing());
    sectionChecks();
    dialogChecks({kA, kB});
    ASSERT_TRUE(runEventsUntil(allArrived));
    ASSERT_FALSE(sectionView.getPermissionsCheckOngoing());
    ASSERT_FALSE(view().getCheckingPermissionsInProgress());
    ASSERT_EQ(criteriaOf(sectionView.tokenPermissionsModel()), none);
    ASSERT_FALSE(sectionView.getAllTokenRequirementsMet());
    ASSERT_EQ(criteriaOf(dialogModel), metByBoth);

    const auto fails = [&](Kind kind) {
      return std::find(c.otherFailing.begin(), c.otherFailing.end(), kind) != c.otherFailing.end();
    };
    backend.hold(Kind::Join, "0xt", c.held == Asker::Section ? std::vector<std::string>{} : ticked);
    for (const Kind kind : c.otherFailing)
      backend.fail(kind, "0xt", c.held == Asker::Section ? ticked : std::vector<std::string>{});
    sectionChecks();
    dialogChecks(ticked);
    ASSERT_TRUE(runEventsUntil([&] {
      return answersOf(seen, Kind::Join) == askedJoin - 1 && answersOf(seen, Kind::Channels) == askedChannels;
    }));
    // The dialog's failures leave its criteria as they were.
    const bool dialogJoinFails = c.held == Asker::Section && fails(Kind::Join);
    const bool dialogChannelsFails = c.held == Asker::Section && fails(Kind::Channels);
    if (c.held == Asker::Section) {
      EXPECT_FALSE(view().getCheckingPermissionsInProgress());
      EXPECT_EQ(criteriaOf(dialogModel), dialogJoinFails ? metByBoth : metByA);
      EXPECT_TRUE(sectionView.getPermissionsCheckOngoing());
      EXPECT_EQ(criteriaOf(sectionView.tokenPermissionsModel()), none);
      EXPECT_FALSE(sectionView.getAllTokenRequirementsMet());
    } else {
      EXPECT_FALSE(sectionView.getPermissionsCheckOngoing());
      EXPECT_TRUE(view().getCheckingPermissionsInProgress());
      EXPECT_TRUE(view().getCheckingPermissionToJoinInProgress());
      EXPECT_EQ(criteriaOf(dialogModel), metByBoth);
    }

    backend.release();
    ASSERT_TRUE(runEventsUntil(allArrived));
    EXPECT_FALSE(sectionView.getPermissionsCheckOngoing());
    EXPECT_EQ(criteriaOf(sectionView.tokenPermissionsModel()), none);
    EXPECT_FALSE(sectionView.getAllTokenRequirementsMet());
    EXPECT_FALSE(view().getCheckingPermissionsInProgress());
    EXPECT_EQ(criteriaOf(dialogModel), dialogJoinFails ? metByBoth : metByA);
    EXPECT_EQ(view().getJoinPermissionsCheckSuccessful(), !dialogJoinFails);
    EXPECT_EQ(view().getChannelsPermissionsCheckSuccessful(), !dialogChannelsFails);
  }
  section.destroy();
}

}  // namespace
