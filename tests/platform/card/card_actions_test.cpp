// The simulated card's actions over a card with the published phrase "abandon …
// about": PIN and PUK counters to their blocked states and back, the PIN-checked
// actions, a factory reset and a load, the pairing file, and the journal that never
// holds a code or a phrase.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/veltrix_backend.h"
#include "platform/card/card_journal.h"
#include "platform/card/quillet.h"
#include "platform/card/simulated_card.h"
#include "tests/support/environment.h"

namespace {

using json = nlohmann::ordered_json;

// Spliced into the scenario JSON and sent to Load. The address 0x9858… expected throughout these
// tests is this phrase's key at m/44'/60'/0'/0/0, so another phrase needs another address in each
// of them.
constexpr const char* kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";

// Guards g_states: the card may report from a thread of its own while the test thread searches or
// clears the list.
std::mutex g_mutex;
std::vector<json> g_states;
// Keeps only the event part of status signals, in order of arrival. The text is parsed into a json
// of its own before the lock is taken, so nothing points into the caller's buffer afterwards.
void onSignal(const char* text) {
  const json signal = json::parse(text);
  if (signal["type"] != "status-changed") return;
  std::lock_guard lock(g_mutex);
  g_states.push_back(signal["event"]);
}

class SimulatedCardActions : public ::testing::Test {
 protected:
  // The callback goes in before the scenario, so that the states the new card reports are
  // recorded. The list is cleared in between, which drops what an earlier test left in it.
  void SetUp() override {
    test_env::set("VELTRIX_STANDIN_SPEED", "0");
    // The process id keeps test processes that run at the same time from sharing one pairing file.
    m_dir = std::filesystem::temp_directory_path() / ("veltrix-card-actions-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // Straight to the card's signal pump: installing the library callback would spend
    // the reader's one announcement of its first states, which another test checks.
    quillet::SimulatedCard::instance().signals().setCallback(&onSignal);
    clearStates();
    // The raw string breaks off inside the phrase member to let kPhrase in. The tests count down
    // from the 3 PIN and 5 PUK attempts given here, so their loops and expected numbers change
    // with them.
    quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
        std::string(R"({"card":{"present":true,"instanceUID":"00ff00ff00ff00ff00ff00ff00ff00ff","phrase":")") + kPhrase +
        R"(","pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"name":"Card"},"delayMs":0})"));
  }
  // The card is one instance for the whole process and outlives the fixture, so both its scenario
  // and its callback have to be taken back here.
  void TearDown() override {
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
    quillet::SimulatedCard::instance().signals().setCallback(nullptr);
    std::filesystem::remove_all(m_dir);
  }

  // Sends one request through the C interface and returns the whole parsed reply. params is taken
  // by value, so adding the storage path leaves the caller's object as it was, and every request
  // of the fixture uses the pairing file in m_dir. The reply buffer is released only after parse
  // has copied what it needs.
  json call(const std::string& action, json params) {
    params["storageFilePath"] = (m_dir / "pairings.json").string();
    const std::string request = json{{"id", ++m_id}, {"method", "quillet." + action}, {"params", json::array({params})}}.dump();
    char* reply = QuilletCallRPC(request.c_str());
    const json out = json::parse(reply);
    Free(reply);
    return out;
  }
  // An empty string means success, because the error member is then null and not an object.
  // Comparing with "" therefore checks that an action went through.
  static std::string errorOf(const json& reply) {
    return reply["error"].is_object() ? reply["error"]["message"].get<std::string>() : "";
  }
  // The last status the card reported, once it reports `state`.
  static json waitForState(const std::string& state) {
    // At most 1000 tries with 10 ms between them, so about ten seconds. A state recorded before
    // the call also counts, which is why tests call clearStates before they wait for a state that
    // has been reported already.
    for (int i = 0; i < 1000; ++i) {
      {
        // The lock ends with this inner block, before the sleep. Held any longer, it would keep
        // onSignal from adding the state being waited for.
        std::lock_guard lock(g_mutex);
        // Searched from the newest back, so a state reported several times gives its latest
        // counters.
        for (auto it = g_states.rbegin(); it != g_states.rend(); ++it)
          if ((*it)["state"] == state) return *it;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A null json stands for the timeout. Indexing it gives null again, so a comparison with a
    // counter fails as an ordinary expectation.
    return json();
  }
  static void clearStates() {
    std::lock_guard lock(g_mutex);
    g_states.clear();
  }

  std::filesystem::path m_dir;
  std::int64_t m_id = 0;
};

TEST_F(SimulatedCardActions, WrongPinsBlockThePinAndThePukUnblocksIt) {
  // Three attempts go 3, 2, 1, 0: the try that uses up the last one already answers "pin blocked"
  // and not "wrong pin".
  for (const char* expected : {"wrong pin", "wrong pin", "pin blocked"})
    EXPECT_EQ(errorOf(call("ChangeQuilletPIN", {{"pin", "000000"}, {"newPin", "111111"}})), expected);
  const json blocked = waitForState("blocked-pin");
  // Must stop the test on a timeout: blocked is const, and a const null json may not be indexed as
  // the next line does.
  ASSERT_TRUE(blocked.is_object());
  EXPECT_EQ(blocked["quilletStatus"]["remainingAttemptsPIN"], 0);
  // Even the right PIN is refused now.
  EXPECT_EQ(errorOf(call("Sign", {{"pin", "123456"}, {"path", "m/44'/60'/0'/0/0"}, {"txHash", std::string(64, 'a')}})),
            "pin blocked");
  // Without this the wait below could find the blocked-pin status from before the wrong PUK, which
  // still has 5 PUK attempts.
  clearStates();
  EXPECT_EQ(errorOf(call("UnblockUsingPUK", {{"puk", "999999999999"}, {"newPin", "654321"}})), "wrong puk");
  EXPECT_EQ(waitForState("blocked-pin")["quilletStatus"]["remainingAttemptsPUK"], 4);
  clearStates();
  // The right PUK does two things at once: it sets 654321 as the PIN and puts the PIN counter back
  // from 0 to 3.
  EXPECT_EQ(errorOf(call("UnblockUsingPUK", {{"puk", "123456789012"}, {"newPin", "654321"}})), "");
  EXPECT_EQ(waitForState("ready")["quilletStatus"]["remainingAttemptsPIN"], 3);
  // The PIN from the scenario no longer works after the unblocking; only the one given with the
  // PUK does.
  EXPECT_EQ(errorOf(call("ChangeQuilletPIN", {{"pin", "123456"}, {"newPin", "1"}})), "wrong pin");
  EXPECT_EQ(errorOf(call("ChangeQuilletPIN", {{"pin", "654321"}, {"newPin", "111111"}})), "");
  EXPECT_TRUE(waitForState("authorized").is_object());
}

TEST_F(SimulatedCardActions, WrongPuksBlockThePuk) {
  // Five attempts allow four plain refusals, 5 down to 1, and the fifth wrong PUK blocks. The PIN
  // is not blocked here, so the PUK is checked and counted in that state too.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(errorOf(call("UnblockUsingPUK", {{"puk", "0"}, {"newPin", "1"}})), "wrong puk");
  EXPECT_EQ(errorOf(call("UnblockUsingPUK", {{"puk", "0"}, {"newPin", "1"}})), "puk blocked");
  EXPECT_EQ(waitForState("blocked-puk")["quilletStatus"]["remainingAttemptsPUK"], 0);
  // At 0 attempts the counter decides before the code does, so even the right PUK is refused.
  EXPECT_EQ(errorOf(call("UnblockUsingPUK", {{"puk", "123456789012"}, {"newPin", "1"}})), "puk blocked");
}

TEST_F(SimulatedCardActions, PinCheckedActionsAnswerWithTheKeyKitsKeys) {
  const json pin = {{"pin", "123456"}};
  json params = pin;
  params["path"] = "m/44'/60'/0'/0/0";
  params["txHash"] = "0x" + std::string(64, '1');
  const json signature = call("Sign", params)["result"];
  // 66 characters are "0x" and 64 hex digits, that is 32 bytes.
  EXPECT_EQ(signature["r"].get<std::string>().size(), 66u);
  EXPECT_EQ(signature["s"].get<std::string>().size(), 66u);
  EXPECT_TRUE(signature["v"] == 0 || signature["v"] == 1);
  // The PIN and path stay valid from the request above, so the short hash is the one thing left to
  // refuse.
  params["txHash"] = "0x12";
  EXPECT_EQ(errorOf(call("Sign", params)), "invalid hash");

  // exportPrivate applies to the whole request, yet the answer differs by path: the wallet key at
  // index 0 comes back with an empty private key, the m/43' key at index 1 with a full one.
  const json keys = call("ExportPublicKey", {{"pin", "123456"},
                                             {"paths", {"m/44'/60'/0'/0/0", "m/43'/60'/1581'/0'/0"}},
                                             {"exportPrivate", true}})["result"];
  ASSERT_EQ(keys["exportedKeys"].size(), 2u);
  EXPECT_EQ(keys["exportedKeys"][0]["address"], "0x9858effd232b4033e47d90003d41ec34ecaeda94");
  EXPECT_EQ(keys["exportedKeys"][0]["privateKey"], "");
  EXPECT_EQ(keys["exportedKeys"][1]["privateKey"].get<std::string>().size(), 66u);
  const json extended = call("ExportExtendedPublicKey", {{"pin", "123456"}, {"path", "m/44'/60'/0'"}})["result"];
  EXPECT_EQ(extended["extendedPublicKey"]["xpub"].get<std::string>().substr(0, 4), "xpub");
  // An address is "0x" and 40 hex digits for its 20 bytes, 42 characters together.
  EXPECT_EQ(extended["masterKeyAddress"].get<std::string>().size(), 42u);

  // Only a name and paths are stored. Reading them back gives a wallet with address and public key
  // for the path.
  EXPECT_EQ(errorOf(call("StoreQuilletMetadata", {{"pin", "123456"}, {"name", "Mine"}, {"paths", {"m/44'/60'/0'/0/0"}}})), "");
  const json metadata = call("GetQuilletMetadata", pin)["result"];
  EXPECT_EQ(metadata["name"], "Mine");
  ASSERT_EQ(metadata["wallets"].size(), 1u);
  EXPECT_EQ(metadata["wallets"][0]["address"], "0x9858effd232b4033e47d90003d41ec34ecaeda94");
  EXPECT_EQ(metadata["wallets"][0]["publicKey"].get<std::string>().substr(0, 2), "04");  // without "0x"
}

TEST_F(SimulatedCardActions, FactoryResetEmptiesTheCardAndLoadFillsIt) {
  // No PIN goes with the reset, so it also works for a card whose PIN is unknown.
  EXPECT_EQ(call("FactoryResetQuillet", json::object())["result"], true);
  EXPECT_TRUE(waitForState("factory-resetting").is_object());
  EXPECT_FALSE(waitForState("empty-quillet")["quilletInfo"]["initialized"].get<bool>());
  EXPECT_EQ(errorOf(call("Login", {{"pin", "123456"}})), "card not initialized");
  // A refused phrase leaves the card empty, so the Load after it can still fill it.
  EXPECT_EQ(errorOf(call("Load", {{"pin", "111111"}, {"puk", "222222222222"}, {"mnemonic", "not a phrase"}})),
            "invalid mnemonic");
  const json loaded = call("Load", {{"pin", "111111"}, {"puk", "222222222222"}, {"mnemonic", kPhrase},
                                    {"metadataName", "New"}, {"metadataPaths", {"m/44'/60'/0'/0/0"}}});
  EXPECT_EQ(loaded["result"]["keys"]["walletKey"]["address"], "0x9858effd232b4033e47d90003d41ec34ecaeda94");
  EXPECT_EQ(waitForState("ready")["quilletInfo"]["keyUID"].get<std::string>().size(), 66u);
  // The card now answers to the PIN given with Load, not to the scenario's 123456.
  EXPECT_EQ(errorOf(call("Login", {{"pin", "111111"}})), "");
}

TEST_F(SimulatedCardActions, TheFirstRequestPairsTheCardInThePairingFile) {
  // The reply is not looked at; what counts is the pairing file that the request leaves behind at
  // the path added by call.
  call("GetQuilletMetadata", {{"pin", "123456"}, {"pairingPassword", "pw"}});
  std::ifstream in(m_dir / "pairings.json");
  std::stringstream text;
  text << in.rdbuf();
  const json pairings = json::parse(text.str());
  // Pairings are filed under the card's instanceUID. The check has to stop the test, since the
  // const json below may not be indexed with a missing key.
  ASSERT_TRUE(pairings.contains("00ff00ff00ff00ff00ff00ff00ff00ff")) << text.str();
  EXPECT_EQ(pairings["00ff00ff00ff00ff00ff00ff00ff00ff"]["index"], 0);
  EXPECT_EQ(pairings["00ff00ff00ff00ff00ff00ff00ff00ff"]["key"].get<std::string>().size(), 64u);
}

TEST(SimulatedCardJournal, CodesPhrasesAndKeysNeverReachTheJournal) {
  // The secrets sit at two depths, privateKey inside a nested object, so the redaction has to go
  // below the top level of the parameters.
  const std::string line = quillet::redactedCardRequest(
      R"({"id":1,"method":"quillet.Load","params":[{"pin":"123456","puk":"123456789012","newPin":"1","newPuk":"2","mnemonic":"abandon about","pairingPassword":"pw","inner":{"privateKey":"0xab"},"keyUid":"0xk"}]})");
  // Short values are searched for with their quotes: a bare 1 would also match the request's id.
  for (const char* secret : {"123456", "123456789012", "abandon", "\"pw\"", "0xab", "\"1\"", "\"2\""})
    EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
  // keyUid is no secret and has to stay readable, so blanking every value would fail here.
  EXPECT_NE(line.find("\"keyUid\":\"0xk\""), std::string::npos) << line;
  // Text that does not parse cannot be redacted by member, so only its length is kept: the cut-off
  // request has 12 characters.
  EXPECT_EQ(quillet::redactedCardRequest("{\"pin\":\"1234"), R"({"unreadable":12})");
}

}  // namespace

namespace {

// An operation waiting for a card goes on with the card that the control file puts in.
TEST(SimulatedCardControl, AnInsertedCardTakesOnTheWaitingOperation) {
  const auto path = std::filesystem::temp_directory_path() / ("veltrix-card-ctl-" + std::to_string(::getpid()) + ".json");
  std::ofstream(path) << std::string(R"({"card":{"present":false,"instanceUID":"0a0a","phrase":")") + kPhrase +
                             R"(","pin":"123456"},"delayMs":0})";
  // Commands left in a control file by an earlier run must not reach this card.
  std::filesystem::remove(path.string() + ".ctl");
  quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromFile(path.string()));
  quillet::SimulatedCard::instance().followControlFile(path.string());
  test_env::set("VELTRIX_STANDIN_SPEED", "1");  // the wait for a card lasts
  std::string reply;
  // Login blocks until a card is there, so it needs a thread of its own. reply is written there
  // and read only after join, which makes a lock unnecessary.
  std::thread login([&] {
    char* text = QuilletCallRPC(R"({"id":1,"method":"quillet.Login","params":[{"pin":"123456"}]})");
    reply = text;
    Free(text);
  });
  // The temporary stream closes at the end of the statement, so the command is on disk before join
  // begins to wait.
  std::ofstream(path.string() + ".ctl") << "insert\n";
  login.join();
  // Back to no delay, so that the Login calls below answer at once when the card is gone.
  test_env::set("VELTRIX_STANDIN_SPEED", "0");
  EXPECT_EQ(json::parse(reply)["result"]["keys"]["walletKey"]["address"], "0x9858effd232b4033e47d90003d41ec34ecaeda94")
      << reply;
  // Appended, so the insert line before it stays in the file.
  std::ofstream(path.string() + ".ctl", std::ios::app) << "remove\n";
  // The card follows the file in its own time, so Login is repeated until it finds no card: up to
  // 500 tries, 10 ms apart.
  for (int i = 0; i < 500; ++i) {
    char* text = QuilletCallRPC(R"({"id":2,"method":"quillet.Login","params":[{"pin":"123456"}]})");
    const std::string answer = text;
    Free(text);
    if (answer.find("no card inserted") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Reached only when this try still found a card, so it fails the test after the last one, at i
    // = 499.
    ASSERT_LT(i, 499) << "the card was never taken out";
  }
  quillet::SimulatedCard::instance().useScenario(std::nullopt);
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + ".ctl");
}

}  // namespace
