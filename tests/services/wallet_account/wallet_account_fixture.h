// A wallet account service on the fake backend, with a profile keypair (chat
// account and default account), a seed keypair, a key keypair and a watch-only
// account whose positions are out of order, and what its events carried.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/wallet/wallet_event_args.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"

namespace wallet_account_test {

using Json = nlohmann::ordered_json;

// Supplies canned account, keypair and network replies as JSON text, and a fixture that runs a
// real wallet account service against them. SetUp puts the replies in the fake backend, and a test
// then calls start(), which initialises the service and pumps events until the first token rebuild
// is announced. From there a test looks at the service from two sides: record() collects the
// events it emits, and methods() with params() reads back the requests it sent. Scripts must be in
// place before start(), and handlers must be registered before the action they observe.
inline const std::string kProfileUid = "0xprofile";
inline const std::string kSeedUid = "0xseed";
inline const std::string kKeyUid = "0xkey";
inline const std::string kDefault = "0xAaAa000000000000000000000000000000000001";
inline const std::string kChat = "0xc4a7000000000000000000000000000000000000";
inline const std::string kSeedA = "0x5eed00000000000000000000000000000000000a";
inline const std::string kSeedB = "0x5eed00000000000000000000000000000000000b";
inline const std::string kImported = "0x1e1e000000000000000000000000000000000000";
inline const std::string kWatch = "0xWaTcH0000000000000000000000000000000000";

// One backend account; `extra` holds members that replace or add to the defaults.
inline std::string account(const std::string& address, const std::string& keyUid, const std::string& name,
                           int position, const std::string& extra = "") {
  // The position also forms the last path step: position 4 gives "m/44'/60'/0'/0/4". The public
  // key is just "0x04" and the name, so it tells accounts apart but is no real key.
  Json record = {{"name", name},         {"address", address},
                 {"key-uid", keyUid},    {"path", "m/44'/60'/0'/0/" + std::to_string(position)},
                 {"colorId", "primary"}, {"public-key", "0x04" + name},
                 {"type", "generated"},  {"wallet", false},
                 {"chat", false},        {"emoji", ""},
                 {"operable", "fully"},  {"position", position}};
  // The text is wrapped in braces here, so a caller passes bare members such as "wallet":true,
  // separated by commas. A member already in the record is overwritten, a new one is added, and
  // malformed text throws from the parser.
  if (!extra.empty()) record.update(Json::parse("{" + extra + "}"));
  return record.dump();
}

// The seed accounts are listed with position 4 before position 2, so code that keeps the reply's
// order and code that sorts by position give different results. The chat account and the imported
// one both have position 0.
inline std::string keypairsJson() {
  return "[" R"({"key-uid":")" + kProfileUid +
         R"(","name":"Ada","type":"profile","derived-from":"0xmaster","last-used-derivation-index":0,"cold-wallet":"","accounts":[)" +
         account(kChat, kProfileUid, "Chat", 0, R"("chat":true,"path":"m/43'/60'/1581'/0'/0")") + "," +
         account(kDefault, kProfileUid, "Account 1", 1, R"("wallet":true)") + "]}," +
         R"({"key-uid":")" + kSeedUid + R"(","name":"Seed","type":"seed","cold-wallet":"","accounts":[)" +
         account(kSeedA, kSeedUid, "Seed A", 4) + "," + account(kSeedB, kSeedUid, "Seed B", 2) + "]}," +
         R"({"key-uid":")" + kKeyUid + R"(","name":"Key","type":"key","cold-wallet":"veltrix-quillet","accounts":[)" +
         account(kImported, kKeyUid, "Imported", 0, R"("operable":"partially")") + "]}]";
}

inline const std::string kPartialUid = "0xpartial";
inline const std::string kLackingUid = "0xlacking";
inline const std::string kLacking = "0x1ac0000000000000000000000000000000000000";
inline const std::string kOtherLackingUid = "0xlacking2";
inline const std::string kOtherLacking = "0x1ac0000000000000000000000000000000000002";

// The fixture's keypairs (profile, seed, key on the card) and three more: one
// partially operable and two whose keys this device lacks.
inline std::string transferKeypairsJson() {
  // Works on the text: the closing bracket of the array is cut off, further keypairs are appended
  // after a comma, and the last literal closes the accounts, the keypair and the array again. This
  // needs keypairsJson() to end in "]" and to hold at least one keypair.
  std::string keypairs = keypairsJson();
  keypairs.pop_back();
  keypairs += R"(,{"key-uid":")" + kPartialUid + R"(","name":"Partial","type":"seed","cold-wallet":"","accounts":[)" +
              account("0x9a00000000000000000000000000000000000000", kPartialUid, "P", 5, R"("operable":"partially")") +
              R"(]},{"key-uid":")" + kLackingUid + R"(","name":"Lacking","type":"seed","cold-wallet":"","accounts":[)" +
              account(kLacking, kLackingUid, "L", 6, R"("operable":"no")") + R"(]},{"key-uid":")" + kOtherLackingUid +
              R"(","name":"Lacking 2","type":"key","cold-wallet":"","accounts":[)" +
              account(kOtherLacking, kOtherLackingUid, "L2", 7, R"("operable":"no")") + "]}]";
  return keypairs;
}

// A watch-only account belongs to no keypair, hence the empty key uid and path. Its position 3
// lies between Seed B at 2 and Seed A at 4, so an ordered list has to merge it with the keypair
// accounts.
inline std::string watchOnlyJson() {
  return "[" + account(kWatch, "", "Watched", 3, R"("type":"watch","path":"")") + "]";
}

// Chains 1 and 10 are main networks and 11155111 is a test network. All three are active and
// enabled, so only isTest sets them apart.
inline constexpr const char* kNetworks =
    R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true},
        {"chainId":10,"isTest":false,"isActive":true,"enabled":true},
        {"chainId":11155111,"isTest":true,"isActive":true,"enabled":true}])";

// The members are built before SetUp runs, so the service is constructed while the backend has no
// script from this test yet. Nothing is asked on its behalf until a test calls start() or the
// service itself.
class WalletAccountTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    // The start-up configuration: the wallet is on by default.
    std::ostringstream out;
    // State left by an earlier holder is released first, so that the initialisation below starts
    // afresh with this test's temporary directory.
    startup::releaseProcessState();
    startup::initProcessState({"-d=" + m_temp.path().toStdString()}, config::MapEnvironment({}, "/tmp"),
                              {"veltrix", out});
    // The fake backend is shared by the whole process, so replies and requests of an earlier test
    // are dropped before the new ones are scripted.
    fake_backend::reset();
    fake_backend::script("networks_getFlatEthereumChains", kNetworks);
    fake_backend::script("accounts_getWatchOnlyAccounts", watchOnlyJson());
    fake_backend::script("accounts_getKeypairs", keypairsJson());
    fake_backend::script("ens_getName", "null");
    // A null name and an empty balance object are still answers: the reads succeed and simply
    // bring nothing. A test that needs names or balances scripts its own reply before start().
    fake_backend::script("wallet_fetchOrGetCachedWalletBalances", "{}");
    fake_backend::script("wallet_startWallet", "null");
  }
  void TearDown() override {
    // The service is taken down first, while the pool and the emitter it was given still exist.
    // The base class comes last, mirroring SetUp, so the log is captured during the whole
    // teardown.
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
    startup::releaseProcessState();
    LogCapture::TearDown();
  }

  // Starts the service and waits for its first balance build to be answered.
  void start() {
    // Shared with the handler, which outlives this call: later builds announce too.
    auto rebuilt = std::make_shared<bool>(false);
    // Registered before init(), so an announcement made during init() is not missed.
    events->on(wallet_account::kTokensRebuiltEvent, [rebuilt](const Args&) { *rebuilt = true; });
    service->init();
    // A failed ASSERT leaves only start(), not the test that called it. The test goes on unless it
    // checks HasFatalFailure() itself.
    ASSERT_TRUE(runEventsUntil([&] { return *rebuilt; }));
  }

  // Every argument of one event, in order.
  template <class T>
  std::shared_ptr<std::vector<T>> record(Event<T> event) {
    // The handler and the caller share the vector, so it stays valid for whichever lives longer.
    // Only events emitted after this call are collected.
    auto seen = std::make_shared<std::vector<T>>();
    events->on(event, [seen](const T& args) { seen->push_back(args); });
    return seen;
  }

  // The value is copied out before the parsed request is destroyed. A request without "params"
  // gives null instead of throwing.
  static Json params(const std::string& request) { return Json::parse(request)["params"]; }

  // The methods asked so far, in order, without the network reads.
  static std::vector<std::string> methods() {
    std::vector<std::string> out;
    for (const std::string& request : fake_backend::requests()) {
      // The conversion to a string throws if a request has no textual method.
      const std::string method = Json::parse(request)["method"];
      if (method != "networks_getFlatEthereumChains") out.push_back(method);
    }
    return out;
  }

  QTemporaryDir m_temp;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settings);
  // Must stay the last member: initialisers run in declaration order and this one uses the
  // emitter, pool, settings and networks above. It is also released first. Three collaborators are
  // null, so a test must not lead the service into work that needs them.
  std::shared_ptr<wallet_account::Service> service = std::make_shared<wallet_account::Service>(
      events, pool, settings, nullptr, nullptr, networks, nullptr);
};

}  // namespace wallet_account_test
