// The node settings on the local backend: each setter's value is in GetNodeConfig's
// reply at once and after a new login, one archive protocol clears the other, the
// log backups go through their export, and malformed requests are refused.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/backend/veltrix_backend.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"

namespace {

using json = nlohmann::ordered_json;
using local_backend_test::take;

// Returns the whole reply, error or not, so that a test can compare the envelope or look for
// either member. The request is a non-const string because CallPrivateRPC takes a mutable char
// pointer.
json call(const std::string& method, const json& params) {
  std::string request = json{{"jsonrpc", "2.0"}, {"id", 3}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(request.data())));
}

json nodeConfig() { return json::parse(take(GetNodeConfig())); }

// Works on a copy because the entry point takes mutable text. The reply is returned unparsed, and
// the tests compare it with the exact success text.
std::string setMaxBackups(const std::string& request) {
  std::string text = request;
  return take(SetProfileLogMaxBackups(text.data()));
}

// The tests that expect INFO, 10 backups or a full client rely on starting from a profile whose
// node settings are still at their defaults.
class NodeSettings : public local_backend_test::LoggedInProfile {
 protected:
  NodeSettings() : LoggedInProfile("veltrix-node-settings", "0x" + std::string(64, 'd')) {}
};

TEST_F(NodeSettings, SettersLastInTheNodeConfigurationAcrossLogins) {
  // The starting level is checked first, so the DEBUG read later can only come from the setter.
  EXPECT_EQ(nodeConfig()["LogLevel"], "INFO");
  EXPECT_EQ(call("zephelext_setLightClient", json::array({{{"enabled", true}}})).dump(),
            R"({"jsonrpc":"2.0","id":3,"result":null})");
  EXPECT_EQ(call("zephelext_setLogLevel", json::array({{{"logLevel", "DEBUG"}}}))["result"], json());
  EXPECT_EQ(setMaxBackups(R"({"maxLogBackups":7})"), R"({"error":""})");
  EXPECT_EQ(call("zephelext_enableCommunityHistoryArchiveProtocol", json::array())["result"], json());
  // Pass 0 reads the values straight after the setters, then reopen logs in again and pass 1 must
  // read the same ones. The pass number in the message tells which of the two failed.
  for (int pass = 0; pass < 2; ++pass) {
    const json config = nodeConfig();
    EXPECT_EQ(config["ZephelV2Config"]["LightClient"], true) << pass;
    EXPECT_EQ(config["LogLevel"], "DEBUG") << pass;
    EXPECT_EQ(config["LogMaxBackups"], 7) << pass;
    EXPECT_EQ(config["TorrentConfig"]["Enabled"], true) << pass;
    EXPECT_EQ(config["OrvaneStorageConfig"]["Enabled"], false) << pass;
    reopen();
  }
}

// The steps share one profile and their order matters, each starting from the state the one before
// left. Torrent and storage go from true, false to false, true, back to true, false, and the last
// step leaves both false.
TEST_F(NodeSettings, OneArchiveProtocolClearsTheOther) {
  struct Step {
    const char* method;
    json params;
    bool torrent, storage;
  } steps[] = {{"zephelext_enableCommunityHistoryArchiveProtocol", json::array(), true, false},
               {"zephelext_enableOrvaneStorageCommunityHistoryArchiveProtocol", json::array({json::object()}), false, true},
               {"zephelext_enableCommunityHistoryArchiveProtocol", json::array(), true, false},
               {"zephelext_disableCommunityHistoryArchiveProtocol", json::array(), false, false}};
  for (const auto& step : steps) {
    ASSERT_TRUE(call(step.method, step.params).contains("result")) << step.method;
    const json config = nodeConfig();
    EXPECT_EQ(config["TorrentConfig"]["Enabled"], step.torrent) << step.method;
    EXPECT_EQ(config["OrvaneStorageConfig"]["Enabled"], step.storage) << step.method;
  }
}

TEST_F(NodeSettings, MalformedRequestsAreRefusedAndChangeNothing) {
  // Covers a missing parameter, a string in place of a boolean, a level in lower case, which is
  // not taken for DEBUG, and a bare string where an object with logLevel is expected.
  for (const auto& [method, params] : std::vector<std::pair<const char*, json>>{
           {"zephelext_setLightClient", json::array()},
           {"zephelext_setLightClient", json::array({{{"enabled", "yes"}}})},
           {"zephelext_setLogLevel", json::array({{{"logLevel", "debug"}}})},
           {"zephelext_setLogLevel", json::array({"DEBUG"})}}) {
    const json reply = call(method, params);
    EXPECT_EQ(reply["error"]["code"], -32602) << method << " " << params.dump();
  }
  // 0 and 51 have the right type but are refused as values, while the other tests send 7. Only a
  // difference from the success text is required, so the wording of the error is free to change.
  for (const char* request : {"", "[]", R"({"maxLogBackups":"5"})", R"({"maxLogBackups":0})", R"({"maxLogBackups":51})"})
    EXPECT_NE(setMaxBackups(request), R"({"error":""})") << request;
  // The defaults of a new profile, so none of the refused requests left a value behind.
  const json config = nodeConfig();
  EXPECT_EQ(config["LogLevel"], "INFO");
  EXPECT_EQ(config["LogMaxBackups"], 10);
  EXPECT_EQ(config["ZephelV2Config"]["LightClient"], false);
}

// GetNodeConfig still answers without a login, and its 10 shows that the refused 7 was not kept.
TEST_F(NodeSettings, WithoutALoginTheSettersFailAndTheDefaultsStand) {
  take(Logout());
  EXPECT_TRUE(call("zephelext_setLogLevel", json::array({{{"logLevel", "DEBUG"}}})).contains("error"));
  EXPECT_NE(setMaxBackups(R"({"maxLogBackups":7})"), R"({"error":""})");
  EXPECT_EQ(nodeConfig()["LogMaxBackups"], 10);
  // The body ended the login itself, so the profile is made active again before the fixture's
  // teardown runs.
  local_backend::Backend::instance().activate(m_keyUid);
}

// The signal callback is a plain function without a context argument, so what it collects lives at
// namespace scope. g_mutex guards g_signals, and a test that uses the list clears it first.
std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<json> g_signals;

// Parses the text into a json of its own, so nothing refers to the backend's buffer after the
// return.
void collect(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.push_back(json::parse(text));
  g_arrived.notify_all();
}

// A collection answers a request id at once, then a progress signal per table of the
// profile's database and one result with every table's row count.
TEST_F(NodeSettings, StorageStatisticsComeByRequestId) {
  {
    // The lock is confined to this block: collect takes the same mutex, and holding it through the
    // calls below would keep signals from being recorded.
    std::lock_guard lock(g_mutex);
    g_signals.clear();
  }
  // Set before the first request, so that no signal of the collection is missed.
  SetSignalEventCallback(&collect);
  const json reply = call("storagestats_collect", json::array());
  ASSERT_TRUE(reply["result"].is_string()) << reply.dump();
  const std::string id = reply["result"];
  // The form of a random UUID: the third group starts with the version digit 4 and the fourth with
  // 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
  // A second collection gets an id of its own. Its signals land in the same list, which is why
  // everything below is filtered by id.
  EXPECT_NE(call("storagestats_collect", json::array())["result"], id);
  std::unique_lock lock(g_mutex);
  // The predicate is checked before waiting, so a result that has already arrived is found at
  // once.
  ASSERT_TRUE(g_arrived.wait_for(lock, std::chrono::seconds(10), [&] {
    for (const auto& s : g_signals)
      if (s["type"] == "storage-stats.result" && s["event"]["requestId"] == id) return true;
    return false;
  }));
  // The lock is still held after the wait, so the list cannot change during the copy. The order of
  // arrival is kept, which lets the checks below require the result to be last.
  std::vector<json> ours;
  for (const auto& s : g_signals)
    if (s["event"]["requestId"] == id) ours.push_back(s);
  ASSERT_GE(ours.size(), 2u);
  const json& result = ours.back()["event"];
  EXPECT_EQ(ours.back()["type"], "storage-stats.result");
  EXPECT_EQ(result["error"], "");
  const json& tables = result["data"]["tables"];
  ASSERT_TRUE(tables.is_array());
  // One progress signal per table and one result: 3 tables would make 4 signals.
  EXPECT_EQ(ours.size(), tables.size() + 1);
  // Stops before the last entry, the result. Steps count from 1, so with 3 tables the indexes 0 to
  // 2 carry steps 1 to 3, each with a total of 3.
  for (std::size_t i = 0; i + 1 < ours.size(); ++i) {
    EXPECT_EQ(ours[i]["type"], "storage-stats.progress");
    EXPECT_EQ(ours[i]["event"]["step"], i + 1);
    EXPECT_EQ(ours[i]["event"]["total"], tables.size());
  }
  bool settings = false;
  for (const auto& table : tables) {
    EXPECT_TRUE(table["rows"].is_number_integer()) << table.dump();
    settings = settings || table["name"] == "settings";
  }
  EXPECT_TRUE(settings) << tables.dump();
  EXPECT_GT(result["data"]["databaseBytes"].get<long long>(), 0);
  // Released before the callback is withdrawn, so that a collect call waiting for the mutex,
  // perhaps for the second collection, can finish.
  lock.unlock();
  SetSignalEventCallback(nullptr);
}

}  // namespace

namespace {

// Read anew on each call, so it shows what is stored at that moment; null when the reply has no
// result.
json settingsRecord() { return call("settings_getSettings", json::array())["result"]; }

}  // namespace

// The sync and network pages: the history nodes switch and the fleet last in the
// settings across logins, the peers are an object, a switch without a boolean is refused.
TEST_F(NodeSettings, HistoryNodesSwitchAndFleetLastAndPeersAreAnObject) {
  // Compared as text, so an empty array or null in place of the empty object fails.
  EXPECT_EQ(call("zephelext_peers", json::array()).dump(), R"({"jsonrpc":"2.0","id":3,"result":{}})");
  EXPECT_EQ(call("zephelext_toggleUseMailservers", json::array({false})).dump(),
            R"({"jsonrpc":"2.0","id":3,"result":null})");
  EXPECT_EQ(call("settings_saveSetting", json::array({"fleet", "veltrix.staging"}))["result"], json());
  for (int pass = 0; pass < 2; ++pass) {
    const json settings = settingsRecord();
    EXPECT_EQ(settings["use-mailservers?"], false) << pass;
    EXPECT_EQ(settings["fleet"], "veltrix.staging") << pass;
    reopen();
  }
  // Neither the string "false" nor the number 1 is converted to a boolean, and a missing parameter
  // is not taken as a default.
  for (const json& params : {json::array(), json::array({"false"}), json::array({1})})
    EXPECT_TRUE(call("zephelext_toggleUseMailservers", params).contains("error")) << params.dump();
  EXPECT_EQ(settingsRecord()["use-mailservers?"], false);
}
