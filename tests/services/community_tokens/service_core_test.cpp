// The community tokens service over the fake backend with the backend's signals
// connected: every token loaded at start (a record that cannot be read left out, a
// failed load keeping the tokens), the outcomes of token transactions by send type and
// the token actions, and the supply queries of deployed and undeployed tokens.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "services/activity_center/service.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/community_tokens/service.h"
#include "services/signals/signals_manager.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/signals/backend_signal_intake.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace community_tokens;

// Three tokens of community 0xc on chain 1: a deployed collectible, a deploying asset
// and the owner and master tokens stored under the deployment's hash.
const char* kTokens = R"([
  {"tokenType":2,"communityId":"0xc","address":"0xAbC","name":"Rope","symbol":"RP","supply":"10","chainId":1,"deployState":2,"privilegesLevel":2},
  {"tokenType":1,"communityId":"0xc","address":"0xa55e7","name":"Chalk","supply":"1_000","chainId":1,"deployState":1,"privilegesLevel":2},
  {"tokenType":2,"communityId":"0xc","address":"0xh-owner","name":"Owner","supply":"1","chainId":1,"deployState":1,"privilegesLevel":0},
  {"tokenType":2,"communityId":"0xc","address":"0xh-master","name":"Master","supply":"1","chainId":1,"deployState":1,"privilegesLevel":1}])";

// Runs the service and a real SignalsManager against scripted backend replies, and turns what the
// service emits into lines of text. A test calls start first, then sends signals through deliver
// or status; the subscriptions made in SetUp pass each recorded event to describe, which adds one
// line to `described`. Comparing that list as a whole checks the content, the order and the
// absence of further recorded events at once.
class CommunityTokensService : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    connectSignalIntake(&m_manager);
    // The lambda copies the pointer and not the text, so a name passed here has to live as long as
    // the handler. The string literals below do.
    const auto record = [this](const char* name) {
      events->on(name, [this, name](const Args& args) { describe(name, args); });
    };
    // A name added here needs a branch in describe that casts to the args type of that event. A
    // name that no branch picks ends in the last one and is read as RemoteDestructArgs.
    for (const char* name : {"communityTokens-communityTokenBurnStatus", "communityTokens-communityTokenDeployStatus",
                             "communityTokens-ownerTokenDeployStatus", "communityTokens-airdropStatus",
                             "communityTokens-communityTokenRemoteDestructStatus",
                             "communityTokens-finaliseOwnershipStatus",
                             "communityTokens-communityTokenBurnActionReceived"})
      record(name);
    // Notifications go into the same list as the token events, so a test can also check which of
    // the two came first.
    events->on(backend_calls::kRawActivityCenterNotificationsEvent, [this](const Args& args) {
      described.push_back("notifications " +
                          static_cast<const backend_calls::RawActivityCenterNotificationsArgs&>(args).notifications->dump());
    });
  }
  // The token service goes before the activity center it was given, and the pool stops only after
  // both, since both were built on it. The log capture ends last, so it covers the whole teardown.
  void TearDown() override {
    service->destroy();
    center->destroy();
    pool->shutdown();
    disconnectSignalIntake();
    LogCapture::TearDown();
  }

  // Starts the service on `tokens` and waits until they are kept.
  void start(const std::string& tokens = kTokens) {
    // The reply has to be in place before init, because init is what asks for the tokens.
    fake_backend::script("zephelext_getAllCommunityTokens", tokens);
    service->init();
    // Every start here keeps at least one token.
    ASSERT_TRUE(runEventsUntil([&] { return !service->communityTokens().empty(); }));
  }

  // The backend sends the signal; returns once the service has handled it.
  void deliver(const std::string& type, const Json& event) {
    int handled = 0;
    // A second handler on the same signal that does nothing but count. It refers to the local
    // count, so its id is kept to disconnect exactly this handler at the end.
    const Uuid id = events->onWithUUID("signal:" + type, [&](const Args&) { ++handled; });
    fake_backend::emitEvent(type, event.dump());
    // Two waits are needed: the first lets the backend send the signal, the second runs the queued
    // events until the count rises.
    ASSERT_TRUE(fake_backend::waitForSignals());
    ASSERT_TRUE(runEventsUntil([&] { return handled > 0; })) << type;
    events->disconnect(id);
  }
  // Builds the transaction signal with the fixed hash 0xh and puts the entries of `tokens` beside
  // the other fields, not under a key of their own. So status(9, true, {{"communityToken", rope}})
  // sends sendType, success, hash, errorString and communityToken on one level. An entry named
  // like one of the fixed fields would replace it.
  void status(std::int64_t sendType, bool success, const Json& tokens = Json::object(), const std::string& error = "") {
    Json event{{"sendType", sendType}, {"success", success}, {"hash", "0xh"}, {"errorString", error}};
    for (const auto& [key, value] : tokens.items()) event[key] = value;
    deliver("communityToken.communityTokenTransactionStatusChanged", event);
  }

  // Writes the event name without its prefix, then the fields a test compares, parted by single
  // spaces. The casts are unchecked, so the name alone decides which type the args are read as.
  void describe(const std::string& name, const Args& args) {
    std::string text = name.substr(name.find('-') + 1);
    // The owner event also contains "DeployStatus" but carries other args, so it is kept out here
    // and taken by the next branch.
    if (name.find("DeployStatus") != std::string::npos && name.find("owner") == std::string::npos) {
      const auto& a = static_cast<const CommunityTokenDeployedStatusArgs&>(args);
      text += " " + a.communityId + " " + a.contractAddress + " " + std::to_string(a.chainId) + " " + a.transactionHash +
              " " + std::to_string(a.deployState);
    } else if (name.find("ownerTokenDeployStatus") != std::string::npos) {
      const auto& a = static_cast<const OwnerTokenDeployedStatusArgs&>(args);
      // The chain comes before the two addresses here, while the line of a single token has it
      // after the address: "0xc 1 0xO 0xM" against "0xc 0xa55e7 1".
      text += " " + a.communityId + " " + std::to_string(a.chainId) + " " + a.ownerContractAddress + " " +
              a.masterContractAddress + " " + a.transactionHash + " " + std::to_string(a.deployState);
    } else if (name.find("airdrop") != std::string::npos) {
      const auto& a = static_cast<const AirdropArgs&>(args);
      // The status is printed as the number of its enum value: in these tests a successful
      // transaction gives 2 and a failed one 0.
      text += " " + a.communityToken.address + " " + a.transactionHash + " " + std::to_string(int(a.status));
    } else if (name.find("finalise") != std::string::npos) {
      const auto& a = static_cast<const FinaliseOwnershipStatusArgs&>(args);
      text += std::string(a.isPending ? " true " : " false ") + a.communityId;
    } else {
      // Takes the burn status, the remote destruction and the received burn action. An empty hash
      // leaves two spaces in a row, as in "0xAbC  0".
      const auto& a = static_cast<const RemoteDestructArgs&>(args);
      text += " " + a.communityToken.address + " " + a.transactionHash + " " + std::to_string(int(a.status));
    }
    described.push_back(text);
  }
  // Compares the address letter for letter and ignores the chain. The "-" for a token that is not
  // kept differs from the empty name of one that is.
  std::string storedName(const std::string& address) const {
    for (const auto& token : service->communityTokens())
      if (token.address == address) return token.name;
    return "-";
  }
  // Counts over everything the test has logged so far, so a second occurrence of the same message
  // is expected as 2, not as 1.
  std::size_t logCount(const std::string& text) const { return consoleLinesWith(text).size(); }

  // The order of these members matters: the center, the service and the manager are built from the
  // ones declared above them.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<activity_center::Service> center = std::make_shared<activity_center::Service>(events, pool, nullptr);
  // Apart from events and pool only the activity center is real. The other services are null, so
  // tests here have to stay on paths that work without them.
  std::shared_ptr<Service> service =
      std::make_shared<Service>(events, pool, nullptr, nullptr, nullptr, nullptr, nullptr, center, nullptr, nullptr);
  SignalsManager m_manager{events};
  std::vector<std::string> described;
};

// The second record has no supply and neither has a chain id; missing fields do not keep a record
// out, and the backend's order is kept.
TEST_F(CommunityTokensService, StartLoadsEveryToken) {
  start(R"([{"address":"0xa","supply":"1","name":"A"},{"address":"0xc","name":"C"}])");
  ASSERT_EQ(service->communityTokens().size(), 2u);
  EXPECT_EQ(service->communityTokens()[0].name, "A");
  EXPECT_EQ(service->communityTokens()[1].name, "C");
}

TEST_F(CommunityTokensService, AFailedOrOddReloadKeepsOrEmptiesTheTokens) {
  start();
  fake_backend::scriptError("zephelext_getAllCommunityTokens", -32000, "no database");
  service->getAllCommunityTokensAsync();
  // A failed load leaves the tokens as they were, so the log line is the only sign to wait for
  // that the load has ended.
  ASSERT_TRUE(runEventsUntil([&] { return logCount("Error getting all community tokens async") == 1; }));
  EXPECT_EQ(service->communityTokens().size(), 4u);  // a failure keeps what was known
  EXPECT_NE(console().find("no database"), std::string::npos);
  // One record whose supply is no number fails the read as a whole.
  fake_backend::script("zephelext_getAllCommunityTokens", R"([{"address":"0xa","supply":"1"},{"address":"0xb","supply":"1e3"}])");
  service->getAllCommunityTokensAsync();
  ASSERT_TRUE(runEventsUntil([&] { return logCount("Error getting all community tokens async") == 2; }));
  EXPECT_EQ(service->communityTokens().size(), 4u);
  EXPECT_NE(console().find("is not a decimal character"), std::string::npos);
  // A null answer is a successful load of no tokens, unlike the two failures above, so it empties
  // the list.
  fake_backend::script("zephelext_getAllCommunityTokens", "null");
  service->getAllCommunityTokensAsync();
  ASSERT_TRUE(runEventsUntil([&] { return service->communityTokens().empty(); }));
}

TEST_F(CommunityTokensService, LookupsMatchTheAddressAsTheyShould) {
  start();
  EXPECT_EQ(service->getCommunityTokenBy(1, "0xAbC").name, "Rope");
  EXPECT_EQ(service->getCommunityTokenBy(1, "0xabc").name, "");  // exact
  // A token that is not found is answered with a default one instead of an error: here the chain
  // differs, so the state is 0 and not the stored 2.
  EXPECT_EQ(service->getCommunityTokenBy(2, "0xAbC").deployState, 0);
  EXPECT_EQ(service->findCommunityToken(1, "0xabc").name, "Rope");  // any letter case
  EXPECT_EQ(service->findContractByUniqueId("1_0xabc").name, "Rope");
  // The id is the chain and the lower-case address. The stored address is lowered for the
  // comparison but the given id is not, so the mixed-case id finds nothing, and this lookup throws
  // where the others return an empty token.
  EXPECT_THROW(service->findContractByUniqueId("1_0xAbC"), VeltrixError);
  EXPECT_EQ(Service::ownerTokenPendingKey("0xc"), "0xc-owner");
}

// A token not deployed yet can still mint its whole planned supply; only a deployed one
// asks the backend, and a failed question answers with the planned supply.
TEST_F(CommunityTokensService, RemainingSupplyOfDeployedAndUndeployedTokens) {
  start();
  // Scripted before the first question, so a wrongly sent request would answer 4 and also show up
  // in the request list.
  fake_backend::script("communitytokens_remainingSupply", R"("4")");
  // The stored supply is "1_000": the underscore is skipped when it is read, which gives 1000.
  EXPECT_EQ(service->getRemainingSupply(1, "0xa55e7"), UInt256(1000));
  EXPECT_EQ(service->getRemainingSupply(1, "0xA55E7"), UInt256(0));  // not kept: the address is exact
  EXPECT_TRUE(fake_backend::requests("communitytokens_remainingSupply").empty());
  EXPECT_EQ(service->getRemainingSupply(1, "0xAbC"), UInt256(4));
  fake_backend::scriptError("communitytokens_remainingSupply", -32000, "no chain");
  // The planned supply of this token is 10, so the failure does not fall back to the 4 answered
  // just before.
  EXPECT_EQ(service->getRemainingSupply(1, "0xAbC"), UInt256(10));
  EXPECT_EQ(logCount("Error getting remaining supply"), 1u);
  // An answer that is no decimal number is no failed call: the caller gets the error.
  fake_backend::script("communitytokens_remainingSupply", R"("4x")");
  EXPECT_THROW(service->getRemainingSupply(1, "0xAbC"), ValueError);
  EXPECT_EQ(logCount("Error getting remaining supply"), 1u);
  fake_backend::script("communitytokens_remoteDestructedAmount", "7");  // no text: 0
  EXPECT_EQ(service->getRemoteDestructedAmount(1, "0xAbC"), UInt256(0));
  fake_backend::script("communitytokens_remoteDestructedAmount", R"("3")");
  EXPECT_EQ(service->getRemoteDestructedAmount(1, "0xAbC"), UInt256(3));
  // The script would still answer 3; the 0 comes from the token not being deployed.
  EXPECT_EQ(service->getRemoteDestructedAmount(1, "0xa55e7"), UInt256(0));
  // Both requests are for 0xAbC, one for each scripted answer.
  EXPECT_EQ(fake_backend::requests("communitytokens_remoteDestructedAmount").size(), 2u);
}

TEST_F(CommunityTokensService, DeploymentOutcomesReplaceTheStoredTokens) {
  start();
  // The address is that of the stored Chalk, so the record takes its place instead of being added.
  // The new name shows that it did.
  status(11, false, {{"communityToken", Json::parse(R"({"communityId":"0xc","address":"0xa55e7","name":"Chalk!","chainId":1})")}});
  EXPECT_EQ(storedName("0xa55e7"), "Chalk!");  // a failed deployment is stored too
  EXPECT_EQ(logCount("Community contract not deployed"), 1u);
  // The owner and master were kept under the transaction hash, as 0xh-owner and 0xh-master. The
  // signal brings their real addresses, so the old entry has to be found through the hash 0xh and
  // not through the address.
  status(12, true,
         {{"ownerToken", Json::parse(R"({"communityId":"0xc","address":"0xO","name":"Owner2","chainId":1,"deployState":2})")},
          {"masterToken", Json::parse(R"({"communityId":"0xc","address":"0xM","name":"Master2","chainId":1,"deployState":2})")}});
  EXPECT_EQ(storedName("0xO"), "Owner2");
  EXPECT_EQ(storedName("0xM"), "Master2");
  EXPECT_EQ(storedName("0xh-owner"), "-");
  EXPECT_EQ(described, (std::vector<std::string>{"communityTokenDeployStatus 0xc 0xa55e7 1 0xh 0",
                                                 "ownerTokenDeployStatus 0xc 1 0xO 0xM 0xh 2"}));
}

TEST_F(CommunityTokensService, BurnsAirdropsAndRemoteDestructionsAreAnnounced) {
  start();
  // The new name tells the record of the signal from the stored one, which has the same chain and
  // address.
  const Json rope = Json::parse(R"({"communityId":"0xc","address":"0xAbC","name":"Rope2","chainId":1,"supply":"9"})");
  status(9, false, {{"communityToken", rope}});
  EXPECT_EQ(storedName("0xAbC"), "Rope");  // a failed burn changes nothing
  status(9, true, {{"communityToken", rope}});
  EXPECT_EQ(storedName("0xAbC"), "Rope2");
  status(13, true, {{"communityToken", rope}});
  status(14, false, {{"communityToken", rope}});
  status(2, true, {{"communityToken", rope}}, "broken");  // not a community token transaction
  // Five transactions give four lines: the failed burn is announced with 0 although nothing was
  // stored, and send type 2 is not announced.
  EXPECT_EQ(described, (std::vector<std::string>{"communityTokenBurnStatus 0xAbC 0xh 0",
                                                 "communityTokenBurnStatus 0xAbC 0xh 2", "airdropStatus 0xAbC 0xh 2",
                                                 "communityTokenRemoteDestructStatus 0xAbC 0xh 0"}));
  // Only the last status carries an error text, so the error is logged even though its send type
  // is otherwise ignored.
  EXPECT_EQ(logCount("Community token transaction has finished but the system error occured"), 1u);
}

TEST_F(CommunityTokensService, ASetSignerOutcomeRegistersItsNotification) {
  start();
  // The ids differ, r for the received ownership and f for the failed signer, so the recorded
  // lines show which of the two calls was made.
  fake_backend::script("zephelext_registerReceivedOwnershipNotification", R"({"activityCenterNotifications":[{"id":"r"}]})");
  fake_backend::script("zephelext_registerSetSignerFailedNotification", R"({"activityCenterNotifications":[{"id":"f"}]})");
  // The ownership notifications of 0xc and 0xd beside another kind for 0xe: each outcome
  // marks its own community's one read, and a community without one marks nothing.
  const auto notification = [](const char* id, const char* communityId, int type) {
    return Json{{"id", id}, {"communityId", communityId}, {"type", type}, {"author", "0x04p"}};
  };
  fake_backend::script("zephelext_activityCenterNotifications",
                       Json{{"cursor", ""},
                            {"notifications", Json::array({notification("n8", "0xe", 8), notification("n13d", "0xd", 13),
                                                           notification("n13c", "0xc", 13)})}}
                           .dump());
  fake_backend::script("zephelext_markActivityCenterNotificationsRead", "null");
  status(15, true, {{"communityToken", {{"communityId", "0xc"}}}});
  status(15, false, {{"communityToken", {{"communityId", "0xd"}}}});
  status(15, true, {{"communityToken", {{"communityId", "0xe"}}}});
  // A success emits the finalise event first and the notification after it. The failure for 0xd
  // gives its notification alone.
  EXPECT_EQ(described, (std::vector<std::string>{"finaliseOwnershipStatus false 0xc", R"(notifications [{"id":"r"}])",
                                                 R"(notifications [{"id":"f"}])", "finaliseOwnershipStatus false 0xe",
                                                 R"(notifications [{"id":"r"}])"}));
  std::vector<std::string> marked;
  for (const auto& request : fake_backend::requests("zephelext_markActivityCenterNotificationsRead"))
    marked.push_back(Json::parse(request).at("params").dump());
  // The ids travel as a list inside the parameter list, hence the double brackets. 0xe has only a
  // notification of type 8, so its success sends no request.
  EXPECT_EQ(marked, (std::vector<std::string>{R"([["n13c"]])", R"([["n13d"]])"}));
  EXPECT_EQ(fake_backend::requests("zephelext_registerSetSignerFailedNotification").size(), 1u);
  EXPECT_EQ(logCount("Signer not set"), 1u);
  fake_backend::scriptError("zephelext_registerReceivedOwnershipNotification", -32000, "no database");
  // The failed registration is caught and logged; it does not reach the code that runs the events.
  status(15, true, {{"communityToken", {{"communityId", "0xc"}}}});
  EXPECT_EQ(logCount("Error processing set signer transaction"), 1u);
}

TEST_F(CommunityTokensService, TokenActions) {
  start();
  // In these tests action 2 is the one that replaces the stored token and is announced; 1 and 0
  // leave the list and the events alone.
  const auto action = [&](int type, const char* token) {
    deliver("communityToken.communityTokenAction", Json{{"communityToken", Json::parse(token)}, {"actionType", type}});
  };
  action(2, R"({"address":"0xAbC","chainId":1,"name":"Burnt"})");
  action(2, R"({"address":"0xnone","chainId":1})");  // not kept: still announced
  action(1, R"({"address":"0xAbC","chainId":1,"name":"Dropped"})");
  action(0, R"({"address":"0xAbC","chainId":1,"name":"Unknown"})");
  // Still the name from the first action: neither "Dropped" nor "Unknown" was stored.
  EXPECT_EQ(storedName("0xAbC"), "Burnt");
  // The action signal carries no transaction hash, hence the two spaces before the status.
  EXPECT_EQ(described, (std::vector<std::string>{"communityTokenBurnActionReceived 0xAbC  0",
                                                 "communityTokenBurnActionReceived 0xnone  0"}));
  EXPECT_EQ(logCount("Unknown token action"), 1u);
  EXPECT_EQ(logCount("WRN"), 1u);
}

}  // namespace
