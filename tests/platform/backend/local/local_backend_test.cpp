/*
 * Drives the local backend through its C exports and some of its C++ classes, and compares many of
 * the answers as exact texts. Requests go in as JSON text, and replies come back as buffers that
 * take() copies and frees. The backend is one instance for the whole process, so the fixture logs
 * out and clears a folder of its own around each test. Profiles are put straight into the profile
 * list and then activated, without an account creation. Signals arrive on another thread and are
 * gathered in globals under a mutex. The last tests hold compactText() to the output of dump(),
 * failures included.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <random>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/backend_worker.h"
#include "platform/backend/local/peer_runner.h"
#include "platform/backend/veltrix_backend.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Takes ownership of an export's reply: the text is copied before the buffer goes back through
// Free(). A null reply fails the test but does not stop it, since EXPECT_NE carries on, so the
// copy falls back to an empty text.
std::string take(char* p) {
  EXPECT_NE(p, nullptr);
  std::string out = p ? p : "";
  Free(p);
  return out;
}
// The exports take a char*, hence the cast; the string outlives the call.
std::string rpc(const std::string& request) { return take(CallPrivateRPC(const_cast<char*>(request.c_str()))); }
// Joins the request by hand, so `params` must already be JSON text and `method` must need no
// escaping. The defaults give an empty parameter list.
std::string rpc(int id, const std::string& method, const std::string& params = "[]") {
  return rpc(R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method + R"(","params":)" + params + "}");
}
std::string initialize(const fs::path& dir) {
  const std::string request = json{{"dataDir", dir.string()}, {"logDir", (dir / "logs").string()}}.dump();
  return take(InitializeApplication(const_cast<char*>(request.c_str())));
}

// The prefix and 64 hex digits, 66 characters in all; the profile's database file is named after
// it.
const std::string kKeyUid = "0x" + std::string(64, 'a');

// Keeps the tests apart although they share one backend: each starts logged out, with a folder
// that does not exist yet.
class LocalBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test's name does
    // so within one program.
    m_dir = fs::temp_directory_path() / ("veltrix-local-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left.
    fs::remove_all(m_dir);
    take(Logout());
  }
  void TearDown() override {
    // Logs out first, so that the folder is not removed under an active profile.
    take(Logout());
    fs::remove_all(m_dir);
  }
  // A stored profile, as account creation leaves it.
  void addProfile(const fs::path& dir) {
    // Works on a folder without profiles only, as the list must come back empty. A failed ASSERT
    // leaves this helper alone, not the test that called it.
    ASSERT_EQ(initialize(dir), R"({"accounts":[],"error":""})");
    // Only lists the profile; a test that needs it logged in calls activate() afterwards.
    local_backend::Backend::instance().profiles().put(
        kKeyUid, json{{"name", "Brave Quick Otter"}, {"timestamp", 1}, {"key-uid", kKeyUid}, {"images", json::array()},
                      {"colorId", 3}, {"kdfIterations", 256000}, {"quillet-pairing", ""}});
  }
  fs::path m_dir;
};

// Whole texts are compared, so the order of the members counts as much as their values.
TEST_F(LocalBackendTest, RepliesCarryExactlyTheEnvelopeMembers) {
  // A request that cannot be parsed and an id that is not a number are both answered with id 0,
  // while a readable id is kept even in an error: the request without a method gets its 4 back.
  // Leaving out `params` is allowed, but an object in its place is refused. The settings call
  // fails because SetUp logged out.
  struct Case {
    std::string request;
    std::string reply;
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":7,"method":"web3_clientVersion","params":[]})",
       R"({"jsonrpc":"2.0","id":7,"result":"veltrix-local/0.1"})"},
      {R"({"jsonrpc":"2.0","id":8,"method":"newsfeed_enabled"})", R"({"jsonrpc":"2.0","id":8,"result":false})"},
      {R"({"jsonrpc":"2.0","id":9,"method":"wallet_teleport","params":[]})",
       R"({"jsonrpc":"2.0","id":9,"error":{"code":-32601,"message":"method wallet_teleport not found"}})"},
      {"{not json", R"({"jsonrpc":"2.0","id":0,"error":{"code":-32700,"message":"invalid request"}})"},
      {R"({"id":"x","method":"web3_clientVersion"})", R"({"jsonrpc":"2.0","id":0,"result":"veltrix-local/0.1"})"},
      {R"({"id":4,"params":[]})", R"({"jsonrpc":"2.0","id":4,"error":{"code":-32700,"message":"invalid request"}})"},
      {R"({"id":5,"method":"web3_clientVersion","params":{}})",
       R"({"jsonrpc":"2.0","id":5,"error":{"code":-32602,"message":"params must be an array"}})"},
      {R"({"id":6,"method":"settings_getSettings","params":[]})",
       R"({"jsonrpc":"2.0","id":6,"error":{"code":-32000,"message":"not logged in"}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(rpc(c.request), c.reply) << c.request;
  // A null request still gets a reply to free, with the code of an unreadable request.
  EXPECT_NE(take(CallPrivateRPC(nullptr)).find("-32700"), std::string::npos);
}

TEST_F(LocalBackendTest, TableRowsComeFromEachDomainFile) {
  // One name or more from each group of methods is looked up, so a group whose rows were never
  // added shows up here by name.
  const auto names = local_backend::MethodTable::instance().names();
  for (const char* name : {"settings_getSettings", "settings_saveSetting", "newsfeed_rSSEnabled", "web3_clientVersion"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // A name can be added once; a second row under it throws instead of replacing the first.
  EXPECT_THROW(local_backend::MethodTable::instance().add("web3_clientVersion", {}), std::logic_error);
}

// A fresh folder answers its empty list without making a database (the program asks
// before its first frame); the file comes with the first profile and holds it from then on.
TEST_F(LocalBackendTest, InitializeApplicationOpensTheProfileListInTheStandinFolder) {
  // Asked before this test initializes anything: with no active profile the answer is an empty
  // object, not an error.
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  EXPECT_EQ(initialize(m_dir), R"({"accounts":[],"error":""})");
  EXPECT_FALSE(fs::exists(m_dir / "standin" / "profiles.sqlite"));
  // Repeating the call on the same folder changes nothing, and addProfile() below makes it once
  // more.
  EXPECT_EQ(initialize(m_dir), R"({"accounts":[],"error":""})");
  addProfile(m_dir);
  EXPECT_TRUE(fs::exists(m_dir / "standin" / "profiles.sqlite"));
  // Another data folder has a list of its own. It lies inside m_dir, so TearDown removes it too.
  // Going back to the first folder finds the one profile again, which shows the list was read from
  // there and not carried over.
  EXPECT_EQ(json::parse(initialize(m_dir / "elsewhere"))["accounts"].size(), 0u);
  EXPECT_EQ(json::parse(initialize(m_dir))["accounts"].size(), 1u);
  // A request without the member and a null request get the same refusal, still in the shape of a
  // list reply.
  EXPECT_EQ(take(InitializeApplication(const_cast<char*>("{}"))), R"({"accounts":[],"error":"no dataDir given"})");
  EXPECT_EQ(take(InitializeApplication(nullptr)), R"({"accounts":[],"error":"no dataDir given"})");
}

TEST_F(LocalBackendTest, ProfilesAndSettingsPersistAcrossReopen) {
  addProfile(m_dir);
  local_backend::Backend::instance().activate(kKeyUid);
  EXPECT_EQ(json::parse(take(GetActiveAccount()))["key-uid"], kKeyUid);
  // The currency is written twice, first "eur" and then "usd"; the reading at the end must show
  // the second. The list under "usernames" shows that a value need not be a plain text.
  EXPECT_EQ(rpc(1, "settings_saveSetting", R"(["currency","eur"])"), R"({"jsonrpc":"2.0","id":1,"result":null})");
  EXPECT_EQ(rpc(2, "settings_saveSetting", R"(["usernames",["a","b"]])"), R"({"jsonrpc":"2.0","id":2,"result":null})");
  EXPECT_EQ(rpc(3, "settings_saveSetting", R"(["currency","usd"])"), R"({"jsonrpc":"2.0","id":3,"result":null})");
  // Parameters are counted from 0, so the number 7 in the place of the setting's name is parameter
  // 0.
  EXPECT_EQ(rpc(4, "settings_saveSetting", R"([7,"x"])"),
            R"({"jsonrpc":"2.0","id":4,"error":{"code":-32602,"message":"parameter 0 is not a string"}})");
  EXPECT_TRUE(fs::exists(m_dir / "standin" / (kKeyUid + ".sqlite")));

  // Logging out forgets the active profile; a new start opens the files again.
  EXPECT_EQ(take(Logout()), R"({"error":""})");
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  // Opening a different folder in between makes the next call read the first folder's list again.
  EXPECT_EQ(initialize(m_dir / "elsewhere"), R"({"accounts":[],"error":""})");
  const json accounts = json::parse(initialize(m_dir));
  ASSERT_EQ(accounts["accounts"].size(), 1u);
  EXPECT_EQ(accounts["accounts"][0]["name"], "Brave Quick Otter");
  local_backend::Backend::instance().activate(kKeyUid);
  // "mnemonic" was not saved by this test and is still part of the reply.
  EXPECT_EQ(rpc(5, "settings_getSettings"), R"({"jsonrpc":"2.0","id":5,"result":{"currency":"usd","usernames":["a","b"],"mnemonic":""}})");
}

TEST_F(LocalBackendTest, DeleteMultiaccountRemovesTheProfileAndRefusesForeignPaths) {
  addProfile(m_dir);
  local_backend::Backend::instance().activate(kKeyUid);
  // The accepted key store folder lies below the data folder and ends in the profile's key uid.
  const std::string keystore = (m_dir / "keystore" / kKeyUid).string();
  // Captures nothing it needs to keep: both values come in as arguments, so each refusal below
  // differs from the accepted call in one of them or in the login state.
  auto del = [&](const std::string& keyUid, const std::string& keyStoreDir) {
    const std::string request = json{{"keyUID", keyUid}, {"keyStoreDir", keyStoreDir}}.dump();
    return take(DeleteMultiaccount(const_cast<char*>(request.c_str())));
  };
  // The request itself is valid here; only the login stands in its way, and the same call succeeds
  // after Logout().
  EXPECT_EQ(del(kKeyUid, keystore), R"({"error":"cannot delete the logged-in profile"})");
  take(Logout());
  EXPECT_EQ(del("../../etc/passwd", keystore), R"({"error":"invalid key uid"})");
  EXPECT_EQ(del(kKeyUid, "/tmp"), R"({"error":"invalid key store dir"})");
  // The refusals above must have left the profile's database in place.
  EXPECT_TRUE(fs::exists(m_dir / "standin" / (kKeyUid + ".sqlite")));
  EXPECT_EQ(del(kKeyUid, keystore), R"({"error":""})");
  EXPECT_FALSE(fs::exists(m_dir / "standin" / (kKeyUid + ".sqlite")));
  EXPECT_EQ(initialize(m_dir), R"({"accounts":[],"error":""})");
  // Deleting also took the profile off the list, so a second, otherwise valid call finds no
  // account.
  EXPECT_EQ(del(kKeyUid, keystore), R"({"error":"account not found"})");
}

// Guards g_signals, which the backend's signal thread fills while the test's thread waits and
// reads.
std::mutex g_mutex;
std::condition_variable g_arrived;
std::vector<std::pair<std::string, std::thread::id>> g_signals;
// The callback is a plain function without a context argument, so it can only reach globals. The
// text is copied into a string, and the thread's id is kept to show later who made the call.
void collect(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.emplace_back(text, std::this_thread::get_id());
  g_arrived.notify_all();
}
// Returns false when fewer than `n` signals have come after ten seconds. The condition is checked
// before waiting, so signals that came earlier count too.
bool waitForSignals(size_t n) {
  std::unique_lock lock(g_mutex);
  return g_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return g_signals.size() >= n; });
}

TEST_F(LocalBackendTest, SignalsLeaveFromThePumpThreadAfterTheReply) {
  initialize(m_dir);
  g_signals.clear();
  SetSignalEventCallback(&collect);
  EXPECT_EQ(rpc(1, "updates_check"), R"({"jsonrpc":"2.0","id":1,"result":null})");
  const std::string login = json{{"keyUid", kKeyUid}, {"password", "0x00"}}.dump();
  // An empty error here means only that the login was taken on. No profile was stored, and that
  // failure comes later, as the node.login signal.
  EXPECT_EQ(take(LoginAccount(const_cast<char*>(login.c_str()))), R"({"error":""})");
  // Stops the test on a timeout, since the lines below index the first two signals.
  ASSERT_TRUE(waitForSignals(2));
  std::lock_guard lock(g_mutex);
  EXPECT_EQ(g_signals[0].first, R"({"type":"update.available","event":{"available":false,"version":"","url":""}})");
  EXPECT_EQ(g_signals[1].first, R"({"type":"node.login","event":{"error":"account not found"}})");
  // The signal must come from the pump's own thread, and that must not be the thread that made the
  // calls.
  EXPECT_EQ(g_signals[0].second, local_backend::Backend::instance().pump().threadId());
  EXPECT_NE(g_signals[0].second, std::this_thread::get_id());
  SetSignalEventCallback(nullptr);
}

// Linux lists each thread of the process as one entry in this folder, so counting entries counts
// threads.
std::size_t threadsOfThisProcess() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// The backend is made at the program's start, for the welcome screen's first calls; its
// key worker and its peer runner start a thread with their first job or login only.
TEST(LocalBackendThreads, TheWorkerAndThePeerRunnerStartTheirThreadsWithTheirFirstUse) {
  const std::size_t before = threadsOfThisProcess();
  local_backend::BackendWorker worker;
  {
    // The inner block destroys the runner before the last count, which leaves the worker as the
    // one difference from `before`.
    local_backend::PeerRunner runner(local_backend::Backend::instance());
    EXPECT_EQ(threadsOfThisProcess(), before) << "a worker or a runner never used runs a thread";
    // Waiting on a worker without jobs succeeds at once and must not start its thread.
    EXPECT_TRUE(worker.waitIdle());
  }
  // Starts as the id that stands for no thread, so a job that never ran is told apart from one
  // that ran.
  std::atomic<std::thread::id> ranOn;
  worker.post([&] { ranOn = std::this_thread::get_id(); });
  ASSERT_TRUE(worker.waitIdle());
  EXPECT_NE(ranOn.load(), std::thread::id());
  EXPECT_NE(ranOn.load(), std::this_thread::get_id());
  EXPECT_EQ(threadsOfThisProcess(), before + 1);
}

TEST_F(LocalBackendTest, DirectExportsAnswerWellFormedTexts) {
  EXPECT_EQ(take(ImageServerTLSCert()), "");
  EXPECT_EQ(take(GetProfileEncryptionInfo(const_cast<char*>("{}"))), R"({"migrated":true,"error":""})");
  const json config = json::parse(take(GetNodeConfig()));
  for (const char* key : {"LogLevel", "LogMaxBackups", "DataDir", "LogFile", "ShhextConfig"}) EXPECT_TRUE(config.contains(key)) << key;
  EXPECT_EQ(config["LogMaxBackups"], 10);
  // The same long password scores 4 alone and 0 once it is listed among the user's own inputs. A
  // request that is not JSON still gets a reply, with score 0.
  struct Score {
    const char* request;
    int score;
  } scores[] = {{R"({"password":"abc","userInputs":[]})", 0},
                {R"({"password":"correct-Horse-7-battery","userInputs":[]})", 4},
                {R"({"password":"correct-Horse-7-battery","userInputs":["correct-Horse-7-battery"]})", 0},
                {"nonsense", 0}};
  for (const auto& s : scores)
    EXPECT_EQ(json::parse(take(GetPasswordStrengthScore(const_cast<char*>(s.request))))["score"], s.score) << s.request;
  // All three calls are made before the loop's first turn; take() then frees each reply in its
  // turn. Only the shape is checked: an "error" member that holds a text.
  for (char* reply : {RestoreAccountAndLogin(nullptr), ValidateMnemonic(const_cast<char*>("a b c")),
                      ConnectionChange(nullptr)}) {
    const json doc = json::parse(take(reply));
    EXPECT_TRUE(doc.contains("error") && doc["error"].is_string());
  }
}

// Eight threads make a hundred calls each on one profile; a reply handed to the wrong caller would
// carry another id.
TEST_F(LocalBackendTest, ConcurrentCallersGetTheirOwnReplies) {
  addProfile(m_dir);
  local_backend::Backend::instance().activate(kKeyUid);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 100; ++i) {
        // Ids do not collide, as `i` stays below 1000: thread 3 in turn 42 uses 3042.
        const int id = t * 1000 + i;
        const std::string key = "k" + std::to_string(t);
        if (rpc(id, "settings_saveSetting", "[\"" + key + "\"," + std::to_string(i) + "]") !=
            R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":null})")
          ++wrong;
      }
    });
  // Every thread must have ended before the counter and the settings are read.
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
  const json settings = json::parse(rpc(1, "settings_getSettings"))["result"];
  // Each thread writes its own key with 0 to 99 in order, so the last value to stand is 99.
  for (int t = 0; t < 8; ++t) EXPECT_EQ(settings["k" + std::to_string(t)], 99);
}

}  // namespace

// The compact text of a value is, byte for byte, what dump() writes for it: containers
// empty, nested and in member order, names and texts plain or with characters to escape
// (before, on and after a sixteen-byte boundary, a whole run of them), control
// characters, DEL and letters beyond ASCII, and every kind of number, boolean and null;
// and a long text with many characters to escape.
TEST(LocalBackendText, TheCompactTextIsTheTextDumpWrites) {
  const std::string run(40, 'a');
  // Puts `inserted` before position `at` of forty plain bytes; 40 itself is allowed and appends.
  const auto with = [&](std::size_t at, const std::string& inserted) {
    std::string text = run;
    text.insert(at, inserted);
    return text;
  };
  std::vector<json> values = {
      json::object(), json::array(), json(""), json(nullptr), json(true), json(false), json(0), json(-42),
      json(std::numeric_limits<std::int64_t>::min()), json(std::numeric_limits<std::uint64_t>::max()), json(1.5),
      json(-0.0), json(1e300), json(0.1), json::array({json::array(), json::object(), json::array({json::array()})}),
      json{{"b", 1}, {"a", json{{"z", "y"}, {"", json::array({1, "x", nullptr})}}}},
      json{{"a \"quoted\" name", 1}, {"a\\b", 2}, {"tab\there", 3}, {"caf\u00e9", 4}},
      json::binary({1, 2, 3}),
      json("\"\"\"\\\\\\"),
      json(std::string("nul\0inside", 10)),
      json("\x7f"), json("\x1f"), json(" ~"), json("\u00e9\u4e2d\U0001F600"),
      json(std::string(16, '"')), json(std::string(33, '\\')),
  };
  // Eight positions and seven insertions, each as a text and as a member, give 112 values.
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                               std::size_t{31}, std::size_t{32}, std::size_t{40}})
    for (const std::string& inserted : {std::string("\""), std::string("\\"), std::string("\n"), std::string("\x7f"),
                                        std::string("\x01"), std::string("\u00e9"), std::string("\"\\\"")}) {
      values.push_back(json(with(at, inserted)));
      // Tests a name and its value together, with the insertion mirrored: at 15 in the name, it is
      // at 25 in the value.
      values.push_back(json{{with(at, inserted), with(40 - at, inserted)}});
    }
  values.push_back(json{{"addresses", json::array({"0x00000000000000000000000000000000000000b1", "0x\"e2"})},
                        {"offset", 0},
                        {"hasMore", false}});
  // Quotes the value just added as a text, so its own quotes must be escaped. The inner dump() is
  // complete before the vector grows.
  values.push_back(json{{"message", values.back().dump()}});
  // A page of addresses quoted within a signal: four quotes to escape in each, over many
  // chunks, the last ones short of a chunk.
  json page = json::array();
  // The number has one digit up to 9 and two from 10 on, so the texts are 41 and then 42
  // characters long and the quotes shift against the chunks.
  for (int n = 0; n < 30; ++n) page.push_back("0x" + std::string(38, 'c') + std::to_string(n));
  values.push_back(json{{"message", json{{"addresses", page}, {"hasMore", true}}.dump()}});
  // Ends the long text with a backslash and a quote, so the last bytes need escaping too.
  values.push_back(json{{"message", json{{"addresses", page}, {"hasMore", true}}.dump() + "\\\""}});
  // Texts of every length up to a few chunks, quotes and backslashes at random places
  // among plain bytes (now and then a byte the writer leaves to the serializer).
  std::mt19937 random(20270103);
  // Five of the nine characters are quotes or backslashes, which makes neighbouring escapes
  // common.
  const std::string alphabet = "ab\"\\\"\"\\ ~";
  for (int n = 0; n < 2000; ++n) {
    std::string text(random() % 80, 'a');
    for (char& byte : text) byte = alphabet[random() % alphabet.size()];
    // The empty check comes first, because the position is taken modulo the text's length.
    if (!text.empty() && random() % 10 == 0) text[random() % text.size()] = '\n';
    values.push_back(json(text));
  }
  for (const json& value : values) {
    // The second argument must not change the text, so each value is written with two different
    // ones.
    EXPECT_EQ(local_backend::Backend::compactText(value, 0), value.dump()) << value.dump();
    EXPECT_EQ(local_backend::Backend::compactText(value, 4096), value.dump()) << value.dump();
  }
}

// A text that is not UTF-8 fails as dump() fails on it.
TEST(LocalBackendText, TheCompactTextOfIllFormedUtf8FailsAsDumpFails) {
  // A byte that UTF-8 never uses, a lead byte with the text ending behind it after 18 plain bytes,
  // and a continuation byte without a lead.
  for (const std::string& text : {std::string("\xff"), std::string("0x1234567890123456\xc3"), std::string("a\x80z")}) {
    EXPECT_THROW(json(text).dump(), json::type_error);
    EXPECT_THROW(local_backend::Backend::compactText(json(text), 0), json::type_error);
    // The same text as a member's name must fail as well, not only as a value.
    EXPECT_THROW(local_backend::Backend::compactText(json{{text, 1}}, 0), json::type_error);
  }
}
