// Community tokens received by the user's accounts, as the "wallet" signal reports them
// to the community tokens service over the fake backend: the announcement with the
// account's name, the notification request byte for byte and the notifications it gives
// back; a watch-only account still announced and registered; a token of no community,
// another event type, an unknown account and unreadable reports announcing nothing;
// and the holder of a community's owner token, named by the user's account.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/community_tokens/received_community_token.h"
#include "records/signals/wallet_signal.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/community_tokens/service.h"
#include "services/wallet_account/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "records/community_tokens/community_token_events.h"
#include "records/signals/signal_events.h"

namespace {

using community_tokens::CommunityTokenReceivedArgs;

// The accounts differ in their last digits, a1 and b2, and are stored in lower case.
const std::string kOwn = "0x00000000000000000000000000000000000000a1";
const std::string kWatched = "0x00000000000000000000000000000000000000b2";
// The pieces join into one JSON object. The contract address is in mixed case on purpose, so that
// a test can see it come out in lower case.
const std::string kRope = R"({"address":"0xC0FFEE0000000000000000000000000000000001","name":"Rope","symbol":"RP",)"
                          R"("image":"https://img/rope.png","chainId":10,"decimals":2,"verified":true,)"
                          R"("tokenListID":"community","community_data":{"id":"0xc","name":"Climbers"},)"
                          R"("amount":3.0,"txHash":"0xfeed","isFirst":true})";

// Runs the real token and wallet account services on a real event emitter, with the fake backend
// answering. A delivered signal is handled before deliver returns, so the tests check right after
// it; what goes through the pool has to be awaited with runEventsUntil.
class ReceivedCommunityTokens : public LogCapture {
 protected:
  // The accounts and the first token load come first, then the console is cleared and the
  // listeners are attached. The recorded lists thus start empty for each test.
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // The keypair is stored before its account, and both carry the key uid 0xk, which ties the
    // account to it.
    auto keypair = std::make_shared<records::accounts::KeypairDto>();
    keypair->keyUid = "0xk";
    wallet->storeKeypair(keypair);
    auto own = std::make_shared<records::accounts::WalletAccountDto>();
    own->keyUid = "0xk";
    own->address = kOwn;
    own->name = "Daily";
    wallet->storeAccountToKeypair(own);
    auto watched = std::make_shared<records::accounts::WalletAccountDto>();
    watched->address = kWatched;
    watched->name = "Watched";
    // This account has no key uid and goes in by its own call. The type "watch" is what the
    // announcements later show as isWatchOnlyAccount.
    watched->walletType = "watch";
    wallet->storeWatchOnlyAccount(watched);
    // The start's load of every token is waited for, so that its log lines are not
    // taken for those of a test.
    fake_backend::script("zephelext_getAllCommunityTokens", R"([{"address":"0xa"}])");
    service->init();
    // The load runs in the background, and its one scripted token turning up in the list is the
    // sign that it has landed. If it never does, the set-up stops here and the test body is not
    // run.
    ASSERT_TRUE(runEventsUntil([&] { return service->communityTokens().size() == 1; }));
    clearConsole();
    // Owner tokens and pending ownerships are written as text into one shared list, so that a
    // single comparison checks their fields and also the order between the two events.
    events->on(community_tokens::kOwnerTokenReceivedEvent, [this](const Args& args) {
      const auto& owner = static_cast<const community_tokens::OwnerTokenReceivedArgs&>(args);
      announced.push_back("owner " + owner.communityId + " " + owner.communityName + " " +
                          std::to_string(owner.chainId) + " " + owner.contractAddress);
    });
    events->on(community_tokens::kFinaliseOwnershipStatusEvent, [this](const Args& args) {
      const auto& status = static_cast<const community_tokens::FinaliseOwnershipStatusArgs&>(args);
      announced.push_back(std::string("pending ") + (status.isPending ? "true " : "false ") + status.communityId);
    });
    // The arguments are copied, since the tests look at them after the emission is over.
    events->on(community_tokens::kTokenReceivedEvent,
               [this](const Args& args) { received.push_back(static_cast<const CommunityTokenReceivedArgs&>(args)); });
    // The payload is kept as compact JSON text, which lets a test compare whole notification lists
    // as strings.
    events->on(backend_calls::kRawActivityCenterNotificationsEvent, [this](const Args& args) {
      notifications.push_back(
          static_cast<const backend_calls::RawActivityCenterNotificationsArgs&>(args).notifications->dump());
    });
    // The default answer is a registration that succeeds and gives back one notification. Tests
    // that need a failure script over it.
    fake_backend::script("zephelext_registerReceivedCommunityTokenNotification",
                         R"({"activityCenterNotifications":[{"id":"n1"}]})");
  }
  // The service is destroyed while its pool still exists, then the pool is shut down, and the fake
  // backend is reset after both, so its scripts outlast those who use them.
  void TearDown() override {
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // Emits the signal as the wallet would report it. The message stays raw text, so unreadable JSON
  // can be delivered as well; accounts may be empty.
  void deliver(const std::string& eventType, const std::string& message, std::vector<std::string> accounts) {
    signal_records::WalletSignal signal(SignalType::Wallet);
    signal.eventType = eventType;
    signal.message = message;
    signal.accounts = std::move(accounts);
    events->emitEvent(signal_records::kWalletSignal, signal);
  }
  // Takes the params out of each recorded request and dumps them again. The ordered JSON type
  // keeps the keys in the order in which they were sent, which the byte for byte comparison needs;
  // the plain type would sort them.
  static std::vector<std::string> registrations() {
    std::vector<std::string> out;
    for (const std::string& request : fake_backend::requests("zephelext_registerReceivedCommunityTokenNotification"))
      out.push_back(nlohmann::ordered_json::parse(request)["params"].dump());
    return out;
  }
  // Searches the whole console since the last clearConsole, so a test that cares which step logged
  // a line has to clear it first.
  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }

  // Members are initialised in the order they are declared, and the later initialisers use the
  // earlier members: the wallet service takes events and pool, the token service takes all three.
  // Moving one of them down would hand over a pointer not yet set.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, pool, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<community_tokens::Service> service = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, nullptr, nullptr, nullptr, wallet, nullptr, nullptr, nullptr);
  std::vector<CommunityTokenReceivedArgs> received;
  std::vector<std::string> notifications;
  std::vector<std::string> announced;  // owner tokens and pending ownerships, in order
};

// A community collectible of the wallet report: privileges 0 owner, 1 master, 2 ordinary.
std::string collectible(const std::string& address, int privileges, const std::string& extra = "") {
  // The extra text is put in after the closing brace of community_data, inside the outer object,
  // so it has to begin with a comma. With 2 and no extra the result ends in
  // "privileges_level":2}}.
  return R"({"data_type":2,"id":{"contractID":{"chainID":10,"address":")" + address +
         R"("},"tokenID":"7"},"community_data":{"id":"0xc","name":"Climbers","color":"#f00","privileges_level":)" +
         std::to_string(privileges) + "}" + extra + "}";
}

// Follows one fungible token through the whole path: report, announcement, registration request,
// notifications passed on.
TEST_F(ReceivedCommunityTokens, ATokenForAnOwnAccountIsAnnouncedAndRegistered) {
  deliver("wallet-community-token-received", kRope, {kOwn, kWatched});
  ASSERT_EQ(received.size(), 1u);
  const CommunityTokenReceivedArgs& r = received[0];
  EXPECT_EQ(r.name, "Rope");
  EXPECT_EQ(r.symbol, "RP");
  EXPECT_EQ(r.image, "https://img/rope.png");
  // The report has 0xC0FFEE and so on; the announced address is in lower case.
  EXPECT_EQ(r.address, "0xc0ffee0000000000000000000000000000000001");
  EXPECT_EQ(r.communityId, "0xc");
  EXPECT_EQ(r.communityName, "Climbers");
  EXPECT_EQ(r.chainId, 10);
  EXPECT_EQ(r.decimals, 2);
  EXPECT_DOUBLE_EQ(r.amount, 3.0);
  EXPECT_EQ(r.txHash, "0xfeed");
  EXPECT_TRUE(r.isFirst);
  // The report carries no token type. The service sets 1 for this event and 2 for the collectibles
  // further down.
  EXPECT_EQ(r.tokenType, 1);
  EXPECT_EQ(r.walletAddress, kOwn);  // the first account only
  EXPECT_EQ(r.accountName, "Daily");
  EXPECT_FALSE(r.isWatchOnlyAccount);
  // The third parameter is itself JSON packed into a string, hence the escaped quotes. Key order
  // counts, and the numeric amount 3.0 of the report is sent as the text "3.0". The contract
  // address and the decimals are not part of it.
  EXPECT_EQ(registrations(),
            std::vector<std::string>{
                R"(["0xc",true,"{\"chainId\":10,\"txHash\":\"0xfeed\",\"walletAddress\":\")" + kOwn +
                R"(\",\"isFirst\":true,\"communityId\":\"0xc\",\"amount\":\"3.0\",\"name\":\"Rope\",)"
                R"(\"symbol\":\"RP\",\"tokenType\":1}"])"});
  // What is passed on is the array inside activityCenterNotifications, without the object around
  // it.
  EXPECT_EQ(notifications, std::vector<std::string>{R"([{"id":"n1"}])"});
}

// An empty account list is not an error: there is nothing to look up, so address and name stay
// empty and the token is registered all the same. An address that is given but unknown is dropped
// instead, as the next test shows.
TEST_F(ReceivedCommunityTokens, AWatchOnlyOrAnEmptyAccountListIsStillAnnounced) {
  deliver("wallet-community-token-received", kRope, {kWatched});
  deliver("wallet-community-token-received", kRope, {});
  ASSERT_EQ(received.size(), 2u);
  EXPECT_TRUE(received[0].isWatchOnlyAccount);
  EXPECT_EQ(received[0].accountName, "Watched");
  EXPECT_FALSE(received[1].isWatchOnlyAccount);
  EXPECT_EQ(received[1].walletAddress, "");
  EXPECT_EQ(received[1].accountName, "");
  EXPECT_EQ(registrations().size(), 2u);
}

// The recorded lists are not cleared between the cases, so an announcement that slips through in
// one case also fails those after it; the first trace printed names the culprit.
TEST_F(ReceivedCommunityTokens, WhatIsNoReceivedCommunityTokenAnnouncesNothing) {
  struct Case {
    const char* what;
    std::string eventType;
    std::string message;
    std::vector<std::string> accounts;
    // A text here has to be found somewhere in the console, while an empty one demands that the
    // console is entirely empty.
    const char* log;  // "" for no log line
  };
  // Reports that are readable but not meant for this path are passed over silently; an unknown
  // account, broken JSON or a missing address leaves a log line. The first case also hands a
  // single object to the event that otherwise brings a list.
  const Case cases[] = {
      {"another event type", "wallet-collectibles-community-collectibles-received", kRope, {kOwn}, ""},
      {"no community", "wallet-community-token-received",
       R"({"address":"0xc0ffee0000000000000000000000000000000001","community_data":{"id":""}})", {kOwn}, ""},
      {"community data no object", "wallet-community-token-received",
       R"({"address":"0xc0ffee0000000000000000000000000000000001","community_data":"0xc"})", {kOwn}, ""},
      {"an unknown account", "wallet-community-token-received", kRope, {"0x00000000000000000000000000000000000000ff"},
       "getAccountByAddress result is nil"},
      {"not JSON", "wallet-community-token-received", "{", {kOwn}, "Error registering community token received notification"},
      {"no address", "wallet-community-token-received", R"({"community_data":{"id":"0xc"}})", {kOwn},
       "key not found: address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearConsole();
    deliver(c.eventType, c.message, c.accounts);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(registrations().empty());
    // Looks at the first character, which is the terminating zero for "".
    if (*c.log)
      EXPECT_TRUE(logged(c.log)) << console();
    else
      EXPECT_EQ(console(), "");
  }
}

// The announcement goes out before the backend is asked, so a failing registration cannot take it
// back. It costs the notifications and leaves a log line.
TEST_F(ReceivedCommunityTokens, AFailedRegistrationIsLoggedAfterTheAnnouncement) {
  fake_backend::scriptError("zephelext_registerReceivedCommunityTokenNotification", -32000, "no database");
  deliver("wallet-community-token-received", kRope, {kOwn});
  EXPECT_EQ(received.size(), 1u);
  EXPECT_TRUE(logged("Error registering community token received notification"));
  EXPECT_TRUE(logged("no database"));
  EXPECT_TRUE(notifications.empty());
}

// Sends one list of five entries through the collectibles event: an owner token, a master token, a
// full and a bare ordinary collectible, and one without community data. The owner token takes the
// ownership path, the two ordinary ones the received path.
TEST_F(ReceivedCommunityTokens, ReceivedCollectiblesAnnounceOwnerAndOrdinaryTokens) {
  fake_backend::script("zephelext_registerOwnerTokenReceivedNotification", R"({"activityCenterNotifications":[{"id":"o"}]})");
  const std::string list =
      "[" + collectible("0xOwner", 0) + "," + collectible("0xMaster", 1) + "," +
      collectible("0xRope", 2,
                  R"(,"collectible_data":{"name":"Rope #7","image_url":"https://img/7.png"},"is_first":true,)"
                  R"("latest_tx_hash":"0xfeed","received_amount":3)") +
      "," + collectible("0xBare", 2) + R"(,{"data_type":2,"id":{"contractID":{"chainID":1,"address":"0xn"},"tokenID":"1"}}])";
  deliver("wallet-collectibles-community-collectibles-received", list, {kOwn});
  // The community is unknown to the service, so its owner token is news.
  EXPECT_EQ(announced, (std::vector<std::string>{"owner 0xc Climbers 10 0xOwner", "pending true 0xc"}));
  EXPECT_EQ(fake_backend::requests("zephelext_registerOwnerTokenReceivedNotification").size(), 1u);
  ASSERT_EQ(received.size(), 2u);  // the master token and the collectible of no community are passed over
  const CommunityTokenReceivedArgs& rope = received[0];
  EXPECT_EQ(rope.name, "Rope #7");
  EXPECT_EQ(rope.image, "https://img/7.png");
  // A collectible carries its contract in collectibleId, and the plain address stays empty. The
  // letter case of 0xRope is kept there, unlike the address of a fungible token.
  EXPECT_EQ(rope.address, "");
  ASSERT_TRUE(rope.collectibleId);
  EXPECT_EQ(rope.collectibleId->contractID.address, "0xRope");
  EXPECT_EQ(rope.chainId, 10);
  EXPECT_DOUBLE_EQ(rope.amount, 3.0);
  EXPECT_EQ(rope.txHash, "0xfeed");
  EXPECT_TRUE(rope.isFirst);
  EXPECT_EQ(rope.tokenType, 2);
  EXPECT_EQ(rope.accountName, "Daily");
  // Without collectible data, amount or hash: no name, one token, no hash.
  EXPECT_EQ(received[1].name, "");
  // A report without received_amount counts as one token, and without is_first as not the first.
  EXPECT_DOUBLE_EQ(received[1].amount, 1.0);
  EXPECT_FALSE(received[1].isFirst);
  ASSERT_EQ(registrations().size(), 2u);
  // Compared with a fungible token, the request has the type 2, an empty but present symbol and
  // collectibleId as its last key. The whole number 3 of the report is again sent as "3.0".
  EXPECT_EQ(registrations()[0],
            R"(["0xc",true,"{\"chainId\":10,\"txHash\":\"0xfeed\",\"walletAddress\":\")" + kOwn +
                R"(\",\"isFirst\":true,\"communityId\":\"0xc\",\"amount\":\"3.0\",\"name\":\"Rope #7\",)"
                R"(\"symbol\":\"\",\"tokenType\":2,\"collectibleId\":{\"contractID\":{\"chainID\":10,)"
                R"(\"address\":\"0xRope\"},\"tokenID\":\"7\"}}"])");
  // The order follows the list: the owner token's notification first, then one for each of the two
  // ordinary collectibles.
  EXPECT_EQ(notifications, (std::vector<std::string>{R"([{"id":"o"}])", R"([{"id":"n1"}])", R"([{"id":"n1"}])"}));
}

// Here a watch-only account silences the report, whereas the fungible token event still announces
// for one. The backend is not asked either.
TEST_F(ReceivedCommunityTokens, CollectiblesOfAWatchOnlyAccountAnnounceNothing) {
  deliver("wallet-collectibles-community-collectibles-received", "[" + collectible("0xOwner", 0) + "]", {kWatched});
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(fake_backend::requests("zephelext_registerOwnerTokenReceivedNotification").empty());
}

// A failed registration stops the rest of the list; what was announced before stays.
TEST_F(ReceivedCommunityTokens, AFailureStopsTheRestOfTheCollectibles) {
  // An empty object is a successful registration with no notifications, so the list goes on past
  // the owner token and the failure first strikes at 0xA.
  fake_backend::script("zephelext_registerOwnerTokenReceivedNotification", "{}");
  fake_backend::scriptError("zephelext_registerReceivedCommunityTokenNotification", -32000, "no database");
  deliver("wallet-collectibles-community-collectibles-received",
          "[" + collectible("0xOwner", 0) + "," + collectible("0xA", 2) + "," + collectible("0xB", 2) + "]", {kOwn});
  EXPECT_EQ(announced.size(), 2u);
  // 0xA is announced before its own registration fails, so it is here although that failed. 0xB is
  // neither announced nor registered.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].collectibleId->contractID.address, "0xA");
  EXPECT_EQ(fake_backend::requests("zephelext_registerReceivedCommunityTokenNotification").size(), 1u);
  // Counts the service's error lines: rfind with position 0 tests for the prefix ERR, and each
  // match adds 1. Exactly one is expected, since the list ends at the first failure.
  std::size_t errors = 0;
  for (const auto& line : consoleLines())
    errors += line.rfind("ERR", 0) == 0 && line.find("topic=community-tokens-service") != std::string::npos;
  EXPECT_EQ(errors, 1u) << console();
  EXPECT_TRUE(logged("Error registering collectibles token received notification"));
}

// The question is answered through the pool and an event, so each answer is awaited before the
// next question is asked. That fixes the order of the answers, and the index matches the question.
TEST_F(ReceivedCommunityTokens, TheOwnerTokensHolderIsAnsweredForTheContractAskedAbout) {
  std::vector<community_tokens::OwnerTokenOwnerAddressArgs> answers;
  events->on(community_tokens::kOwnerTokenOwnerAddressEvent, [&](const community_tokens::OwnerTokenOwnerAddressArgs& a) {
    answers.push_back(a);
  });
  // The reply depends on the contract, the second parameter after the chain id. The handler
  // returns complete JSON-RPC replies, including the error form.
  fake_backend::onRpc("communitytokens_ownerTokenOwnerAddress", [](const std::string& request) -> fake_backend::Reply {
    const auto params = nlohmann::ordered_json::parse(request)["params"];
    const std::string contract = params[1];
    if (contract == "0xfail")
      return std::string(R"({"jsonrpc":"2.0","id":1,"error":{"code":-32000,"message":"no chain"}})");
    // For a contract that is not the user's, the watched address loses its last digit and gets an
    // f: 41 of its 42 characters are kept, so it ends in bf instead of b2. That is a well-formed
    // address belonging to neither account.
    return std::string(R"({"jsonrpc":"2.0","id":1,"result":")") + (contract == "0xmine" ? kOwn : kWatched.substr(0, 41) + "f") + R"("})";
  });
  ASSERT_TRUE(service->asyncGetOwnerTokenOwnerAddress(10, "0xmine"));
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 1; }));
  ASSERT_TRUE(service->asyncGetOwnerTokenOwnerAddress(11, "0xother"));
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 2; }));
  ASSERT_TRUE(service->asyncGetOwnerTokenOwnerAddress(12, "0xfail"));
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(answers[0].chainId, 10);
  EXPECT_EQ(answers[0].contractAddress, "0xmine");
  EXPECT_EQ(answers[0].address, kOwn);
  EXPECT_EQ(answers[0].addressName, "Daily");
  EXPECT_EQ(answers[1].contractAddress, "0xother");
  EXPECT_FALSE(answers[1].address.empty());
  EXPECT_EQ(answers[1].addressName, "");  // no account of the user's
  // A failed request is answered too, with the chain and contract from the question and no
  // address, so that whoever asked can tell which question failed.
  EXPECT_EQ(answers[2].chainId, 12);
  EXPECT_EQ(answers[2].contractAddress, "0xfail");
  EXPECT_EQ(answers[2].address, "");
  EXPECT_TRUE(logged("getAccountByAddress result is nil"));
  EXPECT_TRUE(logged("can't get owner token owner address"));
  EXPECT_EQ(fake_backend::requests("communitytokens_ownerTokenOwnerAddress").size(), 3u);
  // Also without a contract the backend is asked.
  ASSERT_TRUE(service->asyncGetOwnerTokenOwnerAddress(1, ""));
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 4; }));
  EXPECT_EQ(answers[3].chainId, 1);
  EXPECT_EQ(answers[3].contractAddress, "");
  EXPECT_EQ(fake_backend::requests("communitytokens_ownerTokenOwnerAddress").size(), 4u);

  clearConsole();
  // Called directly and not through the pool, so the answer is there on return and needs no
  // waiting.
  service->onGetOwnerTokenOwner("not json");
  ASSERT_EQ(answers.size(), 5u);  // still answered, with nothing set
  EXPECT_EQ(answers[4].contractAddress, "");
  EXPECT_TRUE(logged("can't get owner token owner address"));
}

}  // namespace
