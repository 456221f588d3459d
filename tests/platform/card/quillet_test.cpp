/*
 * Drives the simulated card through its C functions and checks the exact replies and the signals
 * that come with them. Replies return to the calling thread, while signals reach onCardSignal,
 * which stores them under g_mutex and wakes waitForSignal. The card is shared by the whole
 * process, so a test that changes the callback, the scenario or the speed sets it back at its end.
 * The reader announces its first states once, so the test that checks them has to install its
 * callback before any other.
 */
#include "platform/card/quillet.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/backend/veltrix_backend.h"
#include "platform/card/simulated_card.h"
#include "tests/support/environment.h"

namespace {

using json = nlohmann::ordered_json;

// Copies the reply before releasing it. A null reply is recorded as a failure and becomes an empty
// string, so the caller's comparison fails as well and the process goes on.
std::string call(const std::string& request) {
  char* p = QuilletCallRPC(request.c_str());
  EXPECT_NE(p, nullptr);
  std::string out = p ? p : "";
  Free(p);  // card replies are released with the backend's Free
  return out;
}

// Guards g_signals, which the card's thread fills and the test thread reads, and serves g_arrived
// as its mutex.
std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<json> g_signals;
void onCardSignal(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.push_back(json::parse(text));
  g_arrived.notify_all();
}

// Waits until a signal of that type and state has arrived.
bool waitForSignal(const std::string& type, const std::string& state) {
  std::unique_lock lock(g_mutex);
  // The condition is checked before the first wait and looks through all stored signals, so one
  // that came earlier counts as well. Tests that need a new one clear the list first. After ten
  // seconds without a match the result is false.
  return g_arrived.wait_for(lock, std::chrono::seconds(10), [&] {
    for (const auto& s : g_signals)
      if (s["type"] == type && s["event"]["state"] == state) return true;
    return false;
  });
}

// The card's waits play at no delay unless a test asks for real ones.
const bool kImmediate = [] {
  // Runs while the globals are initialised. The tests that rely on it assert kImmediate first.
  test_env::set("VELTRIX_STANDIN_SPEED", "0");
  return true;
}();

TEST(SimulatedCard, CardOperationsReportNoCardInWellFormedReplies) {
  ASSERT_TRUE(kImmediate);
  for (const char* action : {"Login", "Sign", "GetQuilletMetadata", "FactoryResetQuillet", "ExportPublicKey"}) {
    const std::string request =
        std::string(R"({"id":5,"method":"quillet.)") + action + R"(","params":[{"pin":"123456"}]})";
    // Compared as text and not as json, so the order of the members and the null result are
    // checked too.
    EXPECT_EQ(call(request),
              R"({"jsonrpc":"2.0","id":5,"result":null,"error":{"code":-32000,"message":"no card inserted"}})")
        << action;
  }
  // Stop succeeds without a card, unlike the operations above.
  EXPECT_EQ(call(R"({"id":1,"method":"quillet.Stop","params":[{}]})"),
            R"({"jsonrpc":"2.0","id":1,"result":true,"error":null})");
}

TEST(SimulatedCard, BadRequestsAnswerJsonRpcErrors) {
  // Three stages are told apart: text that is no request (-32700, with id 0 as none could be
  // read), an unknown method or one without the "quillet." prefix (-32601), and params that are
  // not an array (-32602).
  struct Case {
    const char* request;
    const char* reply;
  } cases[] = {
      {"", R"({"jsonrpc":"2.0","id":0,"result":null,"error":{"code":-32700,"message":"invalid request"}})"},
      {R"({"id":2,"method":"quillet.Teleport","params":[{}]})",
       R"({"jsonrpc":"2.0","id":2,"result":null,"error":{"code":-32601,"message":"method quillet.Teleport not found"}})"},
      {R"({"id":3,"method":"Login","params":[{}]})",
       R"({"jsonrpc":"2.0","id":3,"result":null,"error":{"code":-32601,"message":"method Login not found"}})"},
      {R"({"id":4,"method":"quillet.Login","params":{}})",
       R"({"jsonrpc":"2.0","id":4,"result":null,"error":{"code":-32602,"message":"invalid params"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(call(c.request), c.reply) << c.request;
  // A null request is answered like the empty one, with a reply that has to be released too.
  char* p = QuilletCallRPC(nullptr);
  EXPECT_NE(std::string(p).find("-32700"), std::string::npos);
  Free(p);
}

TEST(SimulatedCard, SignalsTheReaderStateAndCancelWakesAWaitingOperation) {
  QuilletSetSignalEventCallback(&onCardSignal);
  // Once this state has arrived, the earlier waiting-for-reader status is in the list as well, and
  // the block below can look at the first entry.
  ASSERT_TRUE(waitForSignal("status-changed", "waiting-for-card"));
  {
    std::lock_guard lock(g_mutex);
    // The reference points into g_signals, where a new signal may move the entries, so it is used
    // only under the lock.
    const json& status = g_signals.front();
    EXPECT_EQ(status.begin().key(), "type");  // "type" comes first
    EXPECT_EQ(status["event"]["state"], "waiting-for-reader");
    for (const char* key : {"quilletInfo", "quilletStatus", "metadata"}) EXPECT_TRUE(status["event"][key].is_object());
    EXPECT_TRUE(status["event"]["metadata"]["wallets"].is_array());
  }

  // With real delays a card operation waits for a card until it is cancelled.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  {
    std::lock_guard lock(g_mutex);
    // The waits below should see the signals of the login, not the reader's first states.
    g_signals.clear();
  }
  std::string loginReply;
  // The login blocks while it waits for a card, so the cancelling has to come from another thread.
  std::thread login([&] { loginReply = call(R"({"id":9,"method":"quillet.Login","params":[{}]})"); });
  // The cancel may go out only when the login is really waiting; sent earlier, it could find no
  // operation to cancel.
  ASSERT_TRUE(waitForSignal("channel-state-changed", "waiting-for-card"));
  // Two replies come out of this: the cancel's own success with id 10, and the error that ends the
  // login with id 9.
  EXPECT_EQ(call(R"({"id":10,"method":"quillet.CancelCurrentOperation","params":[{}]})"),
            R"({"jsonrpc":"2.0","id":10,"result":true,"error":null})");
  login.join();
  test_env::set("VELTRIX_STANDIN_SPEED", "0");
  EXPECT_EQ(loginReply,
            R"({"jsonrpc":"2.0","id":9,"result":null,"error":{"code":-32000,"message":"operation cancelled"}})");
  EXPECT_TRUE(waitForSignal("status-changed", "cancelled"));
  EXPECT_TRUE(waitForSignal("channel-state-changed", "idle"));
  QuilletSetSignalEventCallback(nullptr);
}

// A card that holds the published phrase "abandon … about": Login checks the PIN,
// counts a wrong one, and exports the standard keys of that phrase.
TEST(SimulatedCard, APresentCardLogsInWithItsPinAndExportsThePhrasesKeys) {
  ASSERT_TRUE(kImmediate);
  const auto path = std::filesystem::temp_directory_path() / ("veltrix-card-" + std::to_string(::getpid()) + ".json");
  // The fail entry makes Sign answer "card removed" although the card stays present, which is
  // checked near the end of this test.
  std::ofstream(path) << R"({"reader":true,"card":{"present":true,"instanceUID":"0123456789abcdef0123456789abcdef",
    "initialized":true,"phrase":"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
    "pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"slots":4,"name":"Card"},"delayMs":200,
    "fail":{"Sign":"card removed"}})";
  {
    std::lock_guard lock(g_mutex);
    // Drops the states of earlier tests, so that "ready" below can only come from this card.
    g_signals.clear();
  }
  QuilletSetSignalEventCallback(&onCardSignal);
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromFile(path.string()));
  // The scenario has been read into memory by now, so the file is no longer needed.
  std::filesystem::remove(path);
  ASSERT_TRUE(waitForSignal("status-changed", "ready"));

  const auto login = [](const std::string& pin) {
    return json::parse(call(R"({"id":3,"method":"quillet.Login","params":[{"keyUid":"","pin":")" + pin +
                            R"(","xPubPath":"m/44'/60'/0'","extendedResponse":false}]})"));
  };
  const json wrong = login("000000");
  EXPECT_EQ(wrong["error"], json::parse(R"({"code":-32000,"message":"wrong pin"})"));
  EXPECT_EQ(wrong["result"], nullptr);
  {
    // The card reports the count from its own thread, possibly after the reply.
    std::unique_lock lock(g_mutex);
    // Looks at the newest signal only, and waits until its count has gone from 3 to 2.
    EXPECT_TRUE(g_arrived.wait_for(lock, std::chrono::seconds(10), [] {
      return !g_signals.empty() && g_signals.back()["event"]["quilletStatus"]["remainingAttemptsPIN"] == 2;
    })) << g_signals.back().dump();
    EXPECT_EQ(g_signals.back()["event"]["quilletInfo"]["instanceUID"], "0123456789abcdef0123456789abcdef");
  }

  const json right = login("123456");
  // On failure the result is null and the const lookups below would not be allowed, so the test
  // has to stop here.
  ASSERT_EQ(right["error"], nullptr) << right.dump();
  const json& keys = right["result"]["keys"];
  EXPECT_EQ(keys["walletKey"]["address"], "0x9858effd232b4033e47d90003d41ec34ecaeda94");
  EXPECT_EQ(keys["walletKey"]["privateKey"], "");  // the wallet key never leaves the card
  // Unlike the wallet key, this one is exported in full: "0x" and 64 hex digits.
  EXPECT_EQ(keys["whisperPrivateKey"]["privateKey"].get<std::string>().size(), 66u);
  // 04 marks an uncompressed public key; here it follows "0x", while the stored metadata gives the
  // key without that prefix.
  EXPECT_EQ(keys["encryptionPrivateKey"]["publicKey"].get<std::string>().substr(0, 4), "0x04");
  EXPECT_EQ(keys["extendedPublicKey"]["xpub"].get<std::string>().substr(0, 4), "xpub");
  EXPECT_EQ(keys["masterKeyAddress"], keys["masterKey"]["address"]);
  EXPECT_TRUE(waitForSignal("status-changed", "authorized"));

  // The scenario's fail entry decides this reply: no PIN, path or hash is sent, and none of them
  // is complained about.
  EXPECT_EQ(call(R"({"id":4,"method":"quillet.Sign","params":[{}]})"),
            R"({"jsonrpc":"2.0","id":4,"result":null,"error":{"code":-32000,"message":"card removed"}})");
  // The name can be read without a PIN in the request.
  EXPECT_EQ(json::parse(call(R"({"id":5,"method":"quillet.GetQuilletMetadata","params":[{}]})"))["result"]["name"],
            "Card");

  // Without a scenario the card is gone and the reader waits again, the state other tests count
  // on.
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  EXPECT_TRUE(waitForSignal("status-changed", "waiting-for-card"));
  QuilletSetSignalEventCallback(nullptr);
}

}  // namespace
