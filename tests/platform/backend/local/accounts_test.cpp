// Profiles on the local backend through its C exports, as the client drives them:
// create, log out, log in with a wrong and the right password, restart, restore
// from a published phrase, delete. Expected addresses are the published values of
// the phrase "abandon … about".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/token_store.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/visual_identity.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Eleven times the same word and a last word that makes the checksum right. The phrase is valid
// only as it stands: twelve times "abandon", or one word fewer, is refused as an invalid mnemonic
// in the restore test below.
const std::string kAbout =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
// The first three accounts under m/44'/60'/0'/0, at index 0, 1 and 2. They are compared as plain
// strings, so the backend has to answer in lower case hex.
const std::string kAboutAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kAboutAccount1 = "0x6fac4d18c912343bf86fa7049364dd4e424ab9c0";
const std::string kAboutAccount2 = "0xb6716976a3ebe8d39aceb04372f22ff8e6802d7a";

// Takes over the string an export returns: copies it, then hands the buffer back through the
// library's own Free. A null reply fails the test but goes on as "", so the caller's comparison
// still runs.
std::string take(char* p) {
  EXPECT_NE(p, nullptr);
  std::string out = p ? p : "";
  Free(p);
  return out;
}
// The exports take a mutable char*, hence the cast. The text has to outlive the call, which it
// does, being held by the caller's reference until the reply has been copied.
std::string call(char* (*fn)(char*), const std::string& text) { return take(fn(const_cast<char*>(text.c_str()))); }
// Returns the whole JSON-RPC reply rather than the result alone, so that a test can look at
// "result" or at "error". Params in braces become a list, such as {"currency", "eur"}, while a
// list of pairs that each begin with a string becomes an object.
json rpc(const std::string& method, const json& params = json::array()) {
  const std::string request = json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(const_cast<char*>(request.c_str()))));
}
// The form in which requests carry a password: "0x" and 64 hex digits of its Keccak-256 hash. The
// backend is handed this text and not the typed password, so verifying or changing a password
// works on the hash too.
std::string hashed(const std::string& password) { return "0x" + keykit::toHex(keykit::keccak256(password)); }

// Signals as they arrive from the backend's pump.
std::mutex g_mutex;
std::condition_variable g_arrived;
std::deque<json> g_signals;
// The callback given to the backend. It runs outside the test's own flow, so the queue is touched
// only under g_mutex, and a test blocked in nextLogin is woken for each signal.
void collect(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.push_back(json::parse(text));
  g_arrived.notify_all();
}
// Waits up to 30 seconds for a login result and takes it out of the queue, together with whatever
// came before it. With the queue [a, node.login, b] it drops a, returns the login's event and
// leaves b. On a timeout it returns an error of its own, so a caller's check fails instead of the
// run hanging.
json nextLogin() {
  std::unique_lock lock(g_mutex);
  const bool arrived = g_arrived.wait_for(lock, std::chrono::seconds(30), [] {
    // Searches the whole queue and not just its front, because other signals may arrive ahead of
    // the login. The loop that pops below relies on this: it runs only when a login is known to be
    // there, so it cannot empty the queue.
    for (const auto& s : g_signals)
      if (s["type"] == "node.login") return true;
    return false;
  });
  if (!arrived) return json{{"error", "no node.login"}};
  while (g_signals.front()["type"] != "node.login") g_signals.pop_front();
  // Copied out before the pop, which destroys the queue's element.
  json event = g_signals.front()["event"];
  g_signals.pop_front();
  return event;
}

// Once the backend's worker and pump are idle: no profile is open and no signal came.
void expectNobodyLoggedIn() {
  // The worker is waited for first, since a job that is still running may yet hand the pump a
  // signal; then the pump, so that such a signal has reached the queue. An ASSERT here leaves only
  // this helper, not the test that called it.
  ASSERT_TRUE(local_backend::Backend::instance().worker().waitIdle());
  ASSERT_TRUE(local_backend::Backend::instance().pump().waitIdle());
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  std::lock_guard lock(g_mutex);
  // The streamed front() is evaluated only when the check fails, that is when the queue has an
  // element to show.
  EXPECT_TRUE(g_signals.empty()) << g_signals.front().dump();
}

// Reads in binary so that database bytes come through unchanged and can be searched. A file that
// cannot be opened gives an empty string.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file under a folder with its size and contents.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // A map keeps the paths sorted, so two snapshots of the same files list them in the same order
  // whatever order the folder iteration gives.
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) out[entry.path().string()] = fileText(entry.path());
  return out;
}

// The fixture gives each test a folder of its own and starts it logged out with an empty signal
// queue. The backend is one instance for the whole process, so what one test leaves open would
// otherwise reach the next.
class AccountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* given = std::getenv("VELTRIX_ACCOUNTS_TEST_DIR");
    // The variable is set for processes that a test starts itself. They work in the folder they
    // are given, and neither SetUp nor TearDown removes it, because its contents are what the two
    // processes share. Otherwise the name is built from process id and test name, so parallel runs
    // keep apart.
    m_dir = given ? fs::path(given)
                  : fs::temp_directory_path() / ("veltrix-accounts-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!given) fs::remove_all(m_dir);
    // Logout comes before the queue is cleared and the callback is set after both, so the test
    // begins with no signals of an earlier profile in the queue.
    take(Logout());
    {
      std::lock_guard lock(g_mutex);
      g_signals.clear();
    }
    SetSignalEventCallback(&collect);
  }
  void TearDown() override {
    // The profile is closed before its folder is removed, and the callback is taken away so that
    // nothing more is queued once the test is over.
    take(Logout());
    SetSignalEventCallback(nullptr);
    if (!std::getenv("VELTRIX_ACCOUNTS_TEST_DIR")) fs::remove_all(m_dir);
  }

  // Doubles as the way to list the stored profiles: tests call it again later and read "accounts"
  // from the reply. The data folder is passed with a slash at its end, the log folder without one.
  json initialize() {
    const std::string request = json{{"dataDir", (m_dir / "data").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump();
    return json::parse(call(InitializeApplication, request));
  }
  // The creation request with the members that matter here, as the client writes them.
  json creation(const std::string& password, const std::string& displayName = "") {
    // The 4000 iterations keep the key derivation short; the exit test raises them to 256000 so
    // that it lasts. A restore uses this same request with a "mnemonic" member added.
    return json{{"rootDataDir", (m_dir / "data").string() + "/"},
                {"kdfIterations", 4000},
                {"deviceName", ""},
                {"displayName", displayName},
                {"password", hashed(password)},
                {"customizationColor", "primary"},
                {"thirdpartyServicesEnabled", false}};
  }
  // A login has two answers. The direct reply says only that the request was accepted, so it is an
  // empty error even for a wrong password; the outcome comes later in the "node.login" event,
  // which is what this returns. LoginAccount is sent "keyUid", whereas the export, password and
  // delete requests use "keyUID".
  json login(const std::string& keyUid, const std::string& password) {
    const json request = {{"password", hashed(password)}, {"dek", ""}, {"keyUid", keyUid}, {"kdfIterations", 4000},
                          {"mnemonic", ""}};
    EXPECT_EQ(call(LoginAccount, request.dump()), R"({"error":""})");
    return nextLogin();
  }
  // Works like login: the direct reply accepts the request, and the returned event carries the new
  // account and its settings, or an error.
  json create(const std::string& password, const std::string& displayName = "") {
    EXPECT_EQ(call(CreateAccountAndLogin, creation(password, displayName).dump()), R"({"error":""})");
    return nextLogin();
  }
  fs::path m_dir;
};

// Every entry under the folder that group or others may read, write or enter.
std::vector<std::string> openToOthers(const fs::path& root) {
  // Collects paths instead of returning a yes or no, so that a failed comparison with the empty
  // list prints the entries at fault. The root folder itself is not among the entries visited.
  std::vector<std::string> open;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    struct stat st {};
    // lstat looks at the entry itself and not at a link's target, and links are skipped because
    // their own mode bits say nothing about access. The mask 077 keeps the bits of group and
    // others: 0644 leaves 044 and is listed, 0600 leaves 0 and is not.
    if (::lstat(it->path().c_str(), &st) == 0 && !S_ISLNK(st.st_mode) && (st.st_mode & 077) != 0)
      open.push_back(it->path().string());
  }
  return open;
}

// A person's chats, contacts and wallet data are theirs alone: under a umask that
// opens new files to everyone, a new profile's folders and databases (with their
// journal files) are closed to others, and so are those an earlier run left open.
TEST_F(AccountsTest, ANewProfileIsClosedToOtherUsers) {
  // With this umask a file created with default modes ends as 0644 and a folder as 0755, so the
  // check passes only if the backend narrows the modes itself. The umask belongs to the whole
  // process, which is why the old one is kept and put back.
  const mode_t before = ::umask(022);
  ASSERT_EQ(initialize()["error"], "");
  const json event = create("Strong-pass-1");
  ASSERT_EQ(event["error"], "") << event.dump();
  const std::string keyUid = event["account"]["key-uid"];
  // SQLite removes the write-ahead file when the last connection closes, so this looks while the
  // profile is still open. Without the file the check below would say nothing about journals.
  ASSERT_TRUE(fs::exists(m_dir / "data" / "standin" / (keyUid + ".sqlite-wal")));
  ASSERT_TRUE(fs::exists(m_dir / "data" / "standin" / "profiles.sqlite"));
  EXPECT_EQ(openToOthers(m_dir), std::vector<std::string>());

  take(Logout());
  // Imitates a folder left readable by an earlier run: folders get 0755 and files 0644. The later
  // login then has to close them again.
  for (auto it = fs::recursive_directory_iterator(m_dir); it != fs::recursive_directory_iterator(); ++it)
    ::chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
  // Another folder first, so that the store opens its files anew, as a new run does.
  call(InitializeApplication, json{{"dataDir", (m_dir / "elsewhere").string() + "/"}}.dump());
  ASSERT_EQ(initialize()["error"], "");
  EXPECT_EQ(login(keyUid, "Strong-pass-1")["error"], "");
  ::umask(before);
  // Only the data folder is looked at this time, since the loop above opened everything under
  // m_dir, the log folder included.
  EXPECT_EQ(openToOthers(m_dir / "data"), std::vector<std::string>());
}

TEST_F(AccountsTest, CreateLogsInAndShowsTheNewPhraseUntilItIsBackedUp) {
  // ordered_json keeps members in the order written and compares them in that order, so this fixes
  // the order of the reply as well as its contents.
  ASSERT_EQ(initialize(), json::parse(R"({"accounts":[],"error":""})"));
  const json event = create("Strong-pass-1");
  ASSERT_EQ(event["error"], "") << event.dump();
  const json& account = event["account"];
  const std::string keyUid = account["key-uid"];
  // "0x" and 64 hex digits, that is 32 bytes.
  EXPECT_EQ(keyUid.size(), 66u);
  // No display name was given, so the account's name is a generated one that isAlias recognises. A
  // given name is used as it stands, as "Nova" is in the next test.
  EXPECT_TRUE(keykit::isAlias(account["name"].get<std::string>())) << account.dump();
  for (const char* member : {"name", "timestamp", "key-uid", "images", "colorId", "kdfIterations", "quillet-pairing"})
    EXPECT_TRUE(account.contains(member)) << member;
  EXPECT_EQ(account["images"], json::array());
  EXPECT_EQ(account["kdfIterations"], 4000);
  EXPECT_EQ(account["quillet-pairing"], "");
  EXPECT_FALSE(event["settings"].contains("mnemonic"));  // the phrase never travels in a signal
  EXPECT_EQ(event["settings"]["key-uid"], keyUid);
  // 04 is the leading byte of an uncompressed public key, which is followed by both coordinates.
  EXPECT_EQ(event["settings"]["public-key"].get<std::string>().substr(0, 4), "0x04");
  EXPECT_EQ(json::parse(take(GetActiveAccount())), account);

  EXPECT_EQ(rpc("zephelext_startMessenger")["result"], json::object());
  EXPECT_EQ(rpc("accounts_verifyPassword", {hashed("Strong-pass-1")})["result"], true);
  // One letter in another case gives a quite different hash, so it is refused like any other wrong
  // password.
  EXPECT_EQ(rpc("accounts_verifyPassword", {hashed("strong-pass-1")})["result"], false);

  const std::string phrase = rpc("settings_getSettings")["result"]["mnemonic"];
  EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 11) << "12 words";
  // Ties the shown phrase to this profile: the key uid worked out from the words alone is the one
  // the account was created with.
  EXPECT_EQ(json::parse(call(ValidateMnemonic, phrase)), json({{"keyUID", keyUid}}));

  // Neither the phrase nor the password hash lies in any file in the clear.
  take(GetNodeConfig());
  for (const auto& [path, content] : snapshot(m_dir)) {
    // Looks for a run of whole words from the start of the phrase, cut at the first space at
    // position 20 or later. In "abandon abandon abandon …" the spaces lie at 7, 15 and 23, so 23
    // characters are searched for. A single word could turn up in a file by chance; several in a
    // row would be the phrase.
    EXPECT_EQ(content.find(phrase.substr(0, phrase.find(' ', 20))), std::string::npos) << path;
    // Skips the "0x" and searches for the first 16 hex digits, so the hash is found whether or not
    // it was stored with its prefix.
    EXPECT_EQ(content.find(hashed("Strong-pass-1").substr(2, 16)), std::string::npos) << path;
  }

  // The phrase can be cleared through this call but not replaced: any other words are refused as
  // invalid parameters, and the empty text removes it.
  EXPECT_EQ(rpc("settings_saveSetting", {"mnemonic", "some other words"})["error"]["code"], -32602);
  EXPECT_EQ(rpc("settings_saveSetting", {"mnemonic", ""})["result"], nullptr);
  EXPECT_EQ(rpc("settings_getSettings")["result"]["mnemonic"], "");
  take(Logout());
  ASSERT_EQ(login(keyUid, "Strong-pass-1")["error"], "");
  EXPECT_EQ(rpc("settings_getSettings")["result"]["mnemonic"], "");  // removed for good
}

TEST_F(AccountsTest, LoginRefusesAWrongPasswordAndOpensTheProfileWithTheRightOne) {
  initialize();
  const json created = create("right-password", "Nova");
  ASSERT_EQ(created["error"], "");
  EXPECT_EQ(created["account"]["name"], "Nova");
  const std::string keyUid = created["account"]["key-uid"];
  // Saved here and read again at the end of the test, after a logout, refused logins and an
  // interrupted one, none of which may lose it.
  EXPECT_EQ(rpc("settings_notificationsSetVolume", {80})["result"], nullptr);
  EXPECT_EQ(take(Logout()), R"({"error":""})");
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  EXPECT_EQ(rpc("settings_getSettings")["error"]["message"], "not logged in");

  // Compared as a whole: a refused login's event holds the error and nothing else, no account and
  // no settings.
  EXPECT_EQ(login(keyUid, "wrong-password"), json::parse(R"({"error":"incorrect password provided"})"));
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  // A well-formed key uid that no profile has. It gets another error than a wrong password does,
  // even though the password sent is right for the existing profile.
  EXPECT_EQ(login("0x" + std::string(64, '9'), "right-password"), json::parse(R"({"error":"account not found"})"));
  // Text that cannot be parsed is refused in the direct reply, so there is no signal to wait for.
  EXPECT_EQ(call(LoginAccount, "not json"), R"({"error":"invalid request"})");

  // A logout right after the request ends that login: nothing stays open. On a busy
  // machine the login may finish first and announce itself; the logout still wins.
  const json request = {{"password", hashed("right-password")}, {"keyUid", keyUid}};
  EXPECT_EQ(call(LoginAccount, request.dump()), R"({"error":""})");
  take(Logout());
  ASSERT_TRUE(local_backend::Backend::instance().worker().waitIdle());
  ASSERT_TRUE(local_backend::Backend::instance().pump().waitIdle());
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  {
    std::lock_guard lock(g_mutex);
    for (const json& signal : g_signals) EXPECT_EQ(signal["type"], "node.login") << signal.dump();
    // If the login was quicker than the logout, its event is still queued here. Left in place, it
    // would be taken by the next login() as that login's own result.
    g_signals.clear();
  }

  const json event = login(keyUid, "right-password");
  ASSERT_EQ(event["error"], "");
  // The whole record is compared, its timestamp included, so a login has to hand back the account
  // exactly as it was created.
  EXPECT_EQ(event["account"], created["account"]);
  EXPECT_EQ(rpc("settings_notificationsGetVolume")["result"], 80);
}

// A logout that comes while a new profile is being made: the profile is kept, fully
// seeded, for a later login, but it is not logged in and no "node.login" comes.
TEST_F(AccountsTest, ALogoutDuringACreationKeepsTheProfileWithoutLoggingItIn) {
  initialize();
  EXPECT_EQ(call(CreateAccountAndLogin, creation("made-then-left", "Left").dump()), R"({"error":""})");
  // Comes while the creation may still be deriving keys. The creation runs on to its end, and the
  // logout only keeps the result from being opened.
  take(Logout());
  expectNobodyLoggedIn();
  const json listed = initialize()["accounts"];
  ASSERT_EQ(listed.size(), 1u) << listed.dump();
  EXPECT_EQ(listed[0]["name"], "Left");
  const json event = login(listed[0]["key-uid"], "made-then-left");
  ASSERT_EQ(event["error"], "") << event.dump();
  const json settings = rpc("settings_getSettings")["result"];
  EXPECT_EQ(settings["display-name"], "Left");
  const std::string phrase = settings["mnemonic"];
  EXPECT_EQ(std::count(phrase.begin(), phrase.end(), ' '), 11) << "the new phrase waits for its backup";
}

TEST_F(AccountsTest, LoginByDataKeyOrRecoveryPhraseAndPasswordChange) {
  initialize();
  // The request is built in a lambda that is called on the spot, because the shared creation
  // request has no phrase of its own. All that matters of the reply is that the request was taken;
  // the profile comes with the signal below.
  EXPECT_EQ(call(RestoreAccountAndLogin, [&] {
              json r = creation("pw-one");
              r["mnemonic"] = kAbout;
              return r.dump();
            }()),
            R"({"error":""})");
  const std::string keyUid = nextLogin()["account"]["key-uid"];
  // The key is exported for the right password hash only. It comes as 64 hex digits without a
  // prefix, and it opens the profile further down in place of a password.
  const json dek = json::parse(call(ExportProfileDEK, json{{"keyUID", keyUid}, {"password", hashed("pw-one")}}.dump()));
  EXPECT_EQ(dek["error"], "");
  EXPECT_EQ(dek["dek"].get<std::string>().size(), 64u);
  EXPECT_EQ(json::parse(call(ExportProfileDEK, json{{"keyUID", keyUid}, {"password", hashed("pw-two")}}.dump()))["error"],
            "incorrect password provided");
  take(Logout());

  // Sends just the members it is given, unlike login(), which adds the password and empty members
  // for the other ways in. This keeps the login by key, by phrase and by password apart.
  auto loginWith = [&](const json& request) {
    EXPECT_EQ(call(LoginAccount, request.dump()), R"({"error":""})");
    return nextLogin();
  };
  EXPECT_EQ(loginWith({{"keyUid", keyUid}, {"dek", std::string(64, '0')}})["error"], "incorrect password provided");
  EXPECT_EQ(loginWith({{"keyUid", keyUid}, {"dek", dek["dek"]}})["error"], "");
  EXPECT_EQ(rpc("accounts_verifyPassword", {hashed("pw-one")})["result"], true);
  take(Logout());
  // The password sent is not the profile's, so it is the phrase that opens it.
  EXPECT_EQ(loginWith({{"keyUid", keyUid}, {"password", hashed("")}, {"mnemonic", kAbout}})["error"], "");
  take(Logout());
  // This phrase has a valid checksum but belongs to another identity, so it must not open this
  // profile.
  EXPECT_NE(loginWith({{"keyUid", keyUid}, {"password", hashed("")}, {"mnemonic", "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong"}})["error"], "");

  // Used while no profile is open: the last good login was logged out and the one after it was
  // refused. The change therefore has to prove the old password against the stored profile.
  const auto change = [&](const std::string& from, const std::string& to) {
    return call(ChangeDatabasePasswordV2,
                json{{"keyUID", keyUid}, {"oldPassword", hashed(from)}, {"newPassword", hashed(to)}}.dump());
  };
  // The refused change goes first. Had it altered anything, the change from "pw-one" right after
  // it would fail.
  EXPECT_EQ(change("pw-wrong", "pw-two"), R"({"error":"invalid password"})");
  EXPECT_EQ(change("pw-one", "pw-two"), R"({"error":""})");
  EXPECT_EQ(login(keyUid, "pw-one")["error"], "incorrect password provided");
  EXPECT_EQ(login(keyUid, "pw-two")["error"], "");
  // The data key stays the same across a password change.
  EXPECT_EQ(json::parse(call(ExportProfileDEK, json{{"keyUID", keyUid}, {"password", hashed("pw-two")}}.dump()))["dek"],
            dek["dek"]);
}

TEST_F(AccountsTest, RestoreGivesTheStandardAddressesOfThePhrase) {
  initialize();
  json request = creation("restore-pw", "");
  // Blanks before the phrase and a line break after it must not matter, as when it is pasted. The
  // addresses below come out the same as for the bare phrase.
  request["mnemonic"] = "  " + kAbout + "\n";
  EXPECT_EQ(call(RestoreAccountAndLogin, request.dump()), R"({"error":""})");
  const json event = nextLogin();
  ASSERT_EQ(event["error"], "") << event.dump();
  const json settings = rpc("settings_getSettings")["result"];
  EXPECT_EQ(settings["address"], kAboutAccount0);
  EXPECT_EQ(settings["dapps-address"], kAboutAccount0);
  EXPECT_EQ(settings["mnemonic"], "");  // a restored phrase is the user's own already
  EXPECT_EQ(settings["key-uid"], json::parse(call(ValidateMnemonic, kAbout))["keyUID"]);
  // Works out the chat key directly with keykit, past the backend, so that the backend's public
  // key is compared with a value it did not supply.
  const keykit::Bytes chat = keykit::KeyRing::fromPhrase(kAbout)->derive(keykit::kChatPath)->publicKey;
  EXPECT_EQ(settings["public-key"], "0x" + keykit::toHex(chat));
  EXPECT_FALSE(event["account"]["name"].get<std::string>().empty());
  EXPECT_EQ(rpc("wallet_addressDetails", {{{"address", kAboutAccount0}, {"chainIds", {1}}, {"timeoutInMilliseconds", 3000}}})
                ["result"]["alreadyCreated"],
            true);

  // The wallet reads the profile keypair at once after login and quits without it.
  const json keypairs = rpc("accounts_getKeypairs")["result"];
  // One keypair made from the phrase, holding two accounts: one for the wallet at the first
  // standard path and one for chat. The loop counts the chat account and checks the wallet one by
  // its flag, so the order of the two does not matter.
  ASSERT_EQ(keypairs.size(), 1u) << keypairs.dump();
  const json& keypair = keypairs[0];
  EXPECT_EQ(keypair["key-uid"], settings["key-uid"]);
  EXPECT_EQ(keypair["type"], "profile");
  ASSERT_EQ(keypair["accounts"].size(), 2u);
  int chatAccounts = 0;
  for (const auto& account : keypair["accounts"]) {
    chatAccounts += account["chat"].get<bool>() ? 1 : 0;
    if (account["wallet"].get<bool>()) {
      EXPECT_EQ(account["address"], kAboutAccount0);
      EXPECT_EQ(account["path"], "m/44'/60'/0'/0/0");
    }
  }
  EXPECT_EQ(chatAccounts, 1);
  // json::array is written out because braces around a single json value can be read as a copy of
  // that value instead of a list with one element.
  EXPECT_EQ(rpc("accounts_getKeypairByKeyUID", json::array({settings["key-uid"]}))["result"], keypair);
  EXPECT_EQ(rpc("accounts_getKeypairByKeyUID", json::array({"0x" + std::string(64, '9')}))["error"]["message"], "keypair not found");
  // Equal only because this profile has no second keypair and no watched address, whose accounts
  // would be listed here as well.
  EXPECT_EQ(rpc("accounts_getAccounts")["result"], keypair["accounts"]);

  take(Logout());
  EXPECT_EQ(rpc("accounts_getKeypairs")["error"]["message"], "not logged in");
  EXPECT_EQ(call(RestoreAccountAndLogin, request.dump()), R"({"error":""})");
  // Restoring a phrase whose profile exists is accepted at first and refused in the signal, while
  // a phrase that is not valid is turned away at once in the direct reply, as the loop below
  // shows.
  EXPECT_EQ(nextLogin(), json::parse(R"({"error":"account already exists"})"));
  for (const char* bad : {"abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon",
                          "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", ""}) {
    request["mnemonic"] = bad;
    EXPECT_EQ(call(RestoreAccountAndLogin, request.dump()), R"({"error":"invalid mnemonic"})") << bad;
  }
  // None of the refused restores left a second profile behind.
  EXPECT_EQ(initialize()["accounts"].size(), 1u);
}

TEST_F(AccountsTest, DerivationExportsGiveThePublishedAccounts) {
  const json paths = {"m/43'/60'/1581'/0'/0", "m/43'/60'/1581'/1'/0", "m/43'/60'/1581'", "m/44'/60'/0'/0",
                      "m/44'/60'/0'/0/0"};
  const json generated = json::parse(call(CreateAccountFromMnemonicAndDeriveAccountsForPaths,
                                          json{{"mnemonicPhrase", kAbout}, {"paths", paths}, {"Bip39Passphrase", ""}}.dump()));
  ASSERT_TRUE(generated["derived"].is_object()) << generated.dump();
  EXPECT_EQ(generated["derived"].size(), 5u);
  EXPECT_EQ(generated["derived"]["m/44'/60'/0'/0/0"]["address"], kAboutAccount0);
  EXPECT_EQ(generated["derived"]["m/44'/60'/0'/0/0"]["privateKey"],
            "0x1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727");
  EXPECT_EQ(generated["keyUid"], json::parse(call(ValidateMnemonic, kAbout))["keyUID"]);
  EXPECT_EQ(generated["mnemonic"], kAbout);
  for (const char* member : {"id", "privateKey", "publicKey", "address", "keyUid", "mnemonic", "derived"})
    EXPECT_TRUE(generated.contains(member)) << member;
  // With no paths asked for, "derived" is still there as an empty object, so a reader need not
  // handle a missing member or null.
  EXPECT_EQ(json::parse(call(CreateAccountFromMnemonicAndDeriveAccountsForPaths,
                             json{{"mnemonicPhrase", kAbout}, {"paths", json::array()}, {"Bip39Passphrase", ""}}.dump()))["derived"],
            json::object());
  EXPECT_EQ(json::parse(call(CreateAccountFromMnemonicAndDeriveAccountsForPaths, R"({"mnemonicPhrase":"a b c","paths":[]})")),
            json::parse(R"({"error":"invalid mnemonic"})"));

  // The key with the value 1 has a well-known address. An imported key comes from no phrase, so
  // its "mnemonic" is empty and nothing is derived from it.
  const json imported = json::parse(call(CreateAccountFromPrivateKey,
                                         R"({"privateKey":"0x0000000000000000000000000000000000000000000000000000000000000001"})"));
  EXPECT_EQ(imported["address"], "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf");
  EXPECT_EQ(imported["derived"], json::object());
  EXPECT_EQ(imported["mnemonic"], "");
  EXPECT_EQ(json::parse(call(CreateAccountFromPrivateKey, R"({"privateKey":"0x00"})")), json::parse(R"({"error":"invalid private key"})"));

  // The public key of the account level. Steps below it that are not hardened can be derived from
  // this key alone, without any private key.
  const std::string xpub = keykit::KeyRing::fromPhrase(kAbout)->extendedKey("m/44'/60'/0'")->xpub();
  // Paths may be relative to the key, as "0/0" is, or written from the root, as the last one is.
  // Each answer is filed under the path exactly as it was asked for.
  const json derived = json::parse(call(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths,
                                        json{{"extendedPublicKey", xpub}, {"paths", {"0/0", "0/1", "m/44'/60'/0'/0/2"}}}.dump()));
  // Unlike the other derivation exports here, this one wraps its answer as a JSON-RPC reply, with
  // the id 0.
  EXPECT_EQ(derived["jsonrpc"], "2.0");
  EXPECT_EQ(derived["id"], 0);
  EXPECT_EQ(derived["result"]["0/0"]["address"], kAboutAccount0);
  EXPECT_EQ(derived["result"]["0/1"]["address"], kAboutAccount1);
  EXPECT_EQ(derived["result"]["m/44'/60'/0'/0/2"]["address"], kAboutAccount2);
  // The apostrophe marks a hardened step, which needs the private key, so a public key can give
  // only an error.
  EXPECT_TRUE(json::parse(call(DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths,
                               json{{"extendedPublicKey", xpub}, {"paths", {"0'/1"}}}.dump()))
                  .contains("error"));

  const std::string drawn = take(GetRandomMnemonic());
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), ' '), 11);
  EXPECT_TRUE(json::parse(call(ValidateMnemonic, drawn)).contains("keyUID"));
  EXPECT_EQ(call(ValidateMnemonic, "abandon abandon"), R"({"error":"invalid mnemonic"})");
}

TEST_F(AccountsTest, DeleteRemovesTheProfileAndItsFilesAndRefusesForeignPaths) {
  initialize();
  const json created = create("delete-me");
  ASSERT_EQ(created["error"], "");
  const std::string keyUid = created["account"]["key-uid"];
  const fs::path keystore = m_dir / "data" / "keystore" / keyUid;
  fs::create_directories(keystore);
  // The test puts this file there itself, so that the key store folder has something in it when it
  // is removed. The temporary stream is closed, and the file written, by the end of the statement.
  std::ofstream(keystore / "key.json") << "{}";
  take(Logout());

  const auto del = [&](const std::string& uid, const std::string& dir) {
    return call(DeleteMultiaccount, json{{"keyUID", uid}, {"keyStoreDir", dir}}.dump());
  };
  // Which files exist (database contents change with every read of SQLite's own pages).
  const auto files = [&] {
    std::vector<std::string> out;
    for (const auto& [path, content] : snapshot(m_dir)) out.push_back(path);
    return out;
  };
  // Taken after the logout, so that a journal file that goes away when the database closes does
  // not count as a change.
  const auto before = files();
  ASSERT_FALSE(before.empty());
  // Here the uid itself is a path. It is checked by its form, so even the text of a real uid with
  // "/../.." after it is refused.
  EXPECT_EQ(del("../..", (m_dir / "data" / "keystore" / "../..").string()), R"({"error":"invalid key uid"})");
  EXPECT_EQ(del(keyUid + "/../..", keystore.string()), R"({"error":"invalid key uid"})");
  // The folder has to be the profile's own key store. The data folder above it is refused, and so
  // is a path that only gets there by its dots: data/keystore/<uid>/../.. is data again.
  EXPECT_EQ(del(keyUid, (m_dir / "data").string()), R"({"error":"invalid key store dir"})");
  EXPECT_EQ(del(keyUid, (keystore / ".." / "..").string()), R"({"error":"invalid key store dir"})");
  EXPECT_EQ(del("0x" + std::string(64, 'e'), keystore.string()), R"({"error":"account not found"})");
  EXPECT_TRUE(files() == before) << "a refused delete changed the data folder";
  EXPECT_TRUE(fs::exists(keystore / "key.json"));
  EXPECT_EQ(initialize()["accounts"].size(), 1u);

  // After the refusals, the plain request removes the key store folder and the profile's database,
  // and the profile is gone from the list and for logins.
  EXPECT_EQ(del(keyUid, keystore.string()), R"({"error":""})");
  EXPECT_FALSE(fs::exists(keystore));
  EXPECT_FALSE(fs::exists(m_dir / "data" / "standin" / (keyUid + ".sqlite")));
  EXPECT_EQ(initialize()["accounts"], json::array());
  EXPECT_EQ(login(keyUid, "delete-me"), json::parse(R"({"error":"account not found"})"));
}

TEST_F(AccountsTest, LoggedInProfileMethodsAnswerOnTheMainRoadAndRefuseBadInput) {
  initialize();
  const json created = create("pw", "Ann");
  ASSERT_EQ(created["error"], "");
  const std::string keyUid = created["account"]["key-uid"];
  // The address is written in mixed case on purpose: the details are asked for and answered in
  // lower case further down, so addresses have to match whatever their case.
  const json watched = {{"address", "0xABCDEFabcdefABCDEFabcdefABCDEFabcdefABCD"}, {"key-uid", ""}, {"wallet", false},
                        {"chat", false}, {"type", "watch"}, {"path", ""}, {"public-key", ""}, {"name", "Watched"},
                        {"emoji", ""}, {"colorId", "sky"}, {"hidden", false}};
  // Takes the account by value, so each use changes a copy and the watched record stays as it is
  // for the other cases.
  const auto with = [](json account, const char* key, const std::string& value) {
    account[key] = value;
    return account;
  };
  // One call and its expected answer. The cases share a single profile and run from top to bottom,
  // so the order counts: the account is added before it is refused as a duplicate, looked up and
  // renamed.
  struct Case {
    std::string method;
    json params;
    json result;  // null with a code below: that error
    // Zero means that success is expected. Among the errors, -32602 stands for parameters of the
    // wrong shape and -32000 for a well-formed request that was refused.
    int code = 0;
  } cases[] = {
      {"settings_messagesBackupEnabled", json::array(), false},
      {"settings_thirdpartyServicesEnabled", json::array(), false},
      {"settings_notificationsGetExMuteAllMessages", {"0xchat"}, false},
      {"settings_notificationsGetExPersonalMentions", {"0xchat"}, "SendAlerts"},
      {"settings_notificationsGetExGlobalMentions", {"0xchat"}, "SendAlerts"},
      {"settings_notificationsGetExOtherMessages", {"0xchat"}, "TurnOff"},
      {"zephelext_enableInstallationAndPair", {{{"installationId", "abc"}}}, nullptr},
      {"zephelext_enableInstallationAndPair", {"abc"}, nullptr, -32602},
      {"accounts_addAccount", {hashed("wrong"), watched}, nullptr, -32000},
      {"accounts_addAccount", {hashed("pw"), watched}, nullptr},
      {"accounts_addAccount", {"", watched}, nullptr, -32000},  // a duplicate
      {"accounts_addAccount", {"", "not an account"}, nullptr, -32602},
      {"wallet_addressDetails", {{{"address", "0xabcdefabcdefabcdefabcdefabcdefabcdefabcd"}, {"chainIds", {1}},
                                  {"timeoutInMilliseconds", 3000}}},
       {{"address", "0xabcdefabcdefabcdefabcdefabcdefabcdefabcd"}, {"public-key", ""}, {"path", ""},
        {"hasActivity", false}, {"alreadyCreated", true}}},
      {"accounts_updateAccount", json::array({with(watched, "name", "Renamed")}), nullptr},
      {"accounts_updateAccount", json::array({with(watched, "address", "0x" + std::string(40, '1'))}), nullptr, -32000},
      {"accounts_deleteKeypair", {keyUid, hashed("pw")}, nullptr, -32000},  // the profile's own
      {"accounts_deleteKeypair", {"0x" + std::string(64, '7'), ""}, nullptr, -32000},
      {"accounts_verifyPassword", {42}, nullptr, -32602},
  };
  for (const auto& c : cases) {
    const json reply = rpc(c.method, c.params);
    if (c.code) {
      // Reads through a pointer with a default, so a reply without an error gives null and a
      // failed comparison. Indexing a const json by a missing key is not allowed.
      EXPECT_EQ(reply.value("/error/code"_json_pointer, json()), c.code)
          << c.method << " " << c.params.dump() << " " << reply.dump();
    } else {
      // The default text tells a missing result from one that is null, since null is the proper
      // answer of several of these calls.
      EXPECT_EQ(reply.value("result", json("no result")), c.result) << c.method << " " << reply.dump();
      EXPECT_FALSE(reply.contains("error")) << c.method;
    }
  }
  take(Logout());
  EXPECT_EQ(rpc("accounts_verifyPassword", {hashed("pw")})["error"]["message"], "not logged in");
  EXPECT_EQ(rpc("zephelext_startMessenger")["error"]["message"], "not logged in");
}

TEST_F(AccountsTest, TheProfileKeypairMovesToTheCardAndBack) {
  initialize();
  json request = creation("pw");
  request["mnemonic"] = kAbout;
  EXPECT_EQ(call(RestoreAccountAndLogin, request.dump()), R"({"error":""})");
  const json account = nextLogin()["account"];
  const std::string keyUid = account["key-uid"];
  // Takes the place of the password hash and is sent as it is, without going through hashed().
  const std::string cardPassword = "0x04" + std::string(128, 'c');  // the card's encryption key stands in for it

  // The export takes five separate mutable strings, so each gets a local copy that lives until the
  // call has returned.
  auto toCard = [&](const std::string& password, const std::string& card) {
    std::string a = account.dump(), settings = "{}", uid = card, current = hashed(password), next = cardPassword;
    return take(ConvertToQuilletAccount(a.data(), settings.data(), uid.data(), current.data(), next.data()));
  };
  EXPECT_EQ(toCard("wrong", "0123"), R"({"error":"invalid password"})");
  EXPECT_EQ(toCard("pw", ""), R"({"error":"provided quilletUid must not be empty"})");
  EXPECT_EQ(toCard("pw", "0123"), R"({"error":""})");
  // The open profile already shows the pairing, without a new login.
  EXPECT_EQ(json::parse(take(GetActiveAccount()))["quillet-pairing"], "0123");
  take(Logout());
  // After the move the old password no longer opens the profile; only the card's key does.
  EXPECT_EQ(login(keyUid, "pw")["error"], "incorrect password provided");
  // login() would hash the card's key once more, so the request is built by hand here.
  const json byCard = [&] {
    EXPECT_EQ(call(LoginAccount, json{{"keyUid", keyUid}, {"password", cardPassword}}.dump()), R"({"error":""})");
    return nextLogin();
  }();
  ASSERT_EQ(byCard["error"], "");
  EXPECT_EQ(byCard["account"]["quillet-pairing"], "0123");

  // Going back needs two proofs, the phrase of this very profile and the card's key. The next
  // lines try a valid phrase of another identity and then the password from before the move, and
  // each gets its own error.
  auto toRegular = [&](const std::string& phrase, const std::string& current) {
    std::string m = phrase, c = current, n = hashed("new-pw");
    return take(ConvertToRegularAccount(m.data(), c.data(), n.data()));
  };
  EXPECT_EQ(toRegular("zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong", cardPassword), R"({"error":"account not found"})");
  EXPECT_EQ(toRegular(kAbout, hashed("pw")), R"({"error":"invalid password"})");
  EXPECT_EQ(toRegular(kAbout, cardPassword), R"({"error":""})");
  take(Logout());
  const json regular = login(keyUid, "new-pw");
  ASSERT_EQ(regular["error"], "");
  // The pairing is cleared, so the account counts as a regular one again.
  EXPECT_EQ(regular["account"]["quillet-pairing"], "");
}

TEST_F(AccountsTest, ALocalBackupRestoresPreferencesButNotTheIdentity) {
  initialize();
  ASSERT_EQ(create("pw")["error"], "");
  const json before = rpc("settings_getSettings")["result"];
  const fs::path file = m_dir / "backup.json";
  // One setting that may be restored, one that belongs to the profile's identity and one that is
  // not known. The import succeeds as a whole and leaves out the last two.
  std::ofstream(file) << json{{"settings", {{"currency", "chf"}, {"public-key", "0x04" + std::string(128, '1')},
                                            {"unknown-key", 1}}}}.dump();
  std::ofstream(m_dir / "garbage.json") << "[1,2";
  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", file.string()}}.dump()), R"({"error":""})");
  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", (m_dir / "garbage.json").string()}}.dump()),
            R"({"error":"not a backup file"})");
  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", (m_dir / "none.json").string()}}.dump()),
            R"({"error":"cannot read the backup file"})");
  const json after = rpc("settings_getSettings")["result"];
  EXPECT_EQ(after["currency"], "chf");
  EXPECT_EQ(after["public-key"], before["public-key"]);
  EXPECT_FALSE(after.contains("unknown-key"));
  std::string pairing = "not a pairing string", config = "{}";
  EXPECT_EQ(take(InputConnectionStringForBootstrapping(pairing.data(), config.data())),
            R"({"error":"invalid connection string"})");
}

// The backed-up settings signals the pump has sent so far, once it is idle.
std::vector<json> backedUpSettings() {
  // The pump is waited for before the lock is taken, because collect needs the same lock to put a
  // signal into the queue. The signals are copied and stay queued, so a test that wants to count
  // afresh clears the queue first.
  EXPECT_TRUE(local_backend::Backend::instance().pump().waitIdle());
  std::lock_guard lock(g_mutex);
  std::vector<json> out;
  for (const auto& s : g_signals)
    if (s["type"] == "backedup.settings") out.push_back(s["event"]);
  return out;
}

// An import announces each setting it changes, as one restored from a backup with its
// name and value, so that the client's copy of the settings follows; a setting it
// leaves as it was, the profile's own identity and unknown keys go unannounced. A failed
// import changes nothing and announces nothing.
TEST_F(AccountsTest, ALocalBackupImportAnnouncesEachSettingItChangesAndAFailedOneNothing) {
  initialize();
  ASSERT_EQ(create("pw")["error"], "");
  const json before = rpc("settings_getSettings")["result"];
  // A precondition: if the new profile already used this currency, the import would change nothing
  // and announce nothing.
  ASSERT_NE(before["currency"], "chf");
  {
    std::lock_guard lock(g_mutex);
    g_signals.clear();
  }
  const fs::path file = m_dir / "backup.json";
  // Of these five, only the currency and the display name are real changes. The unfurling mode
  // repeats the present value, the public key is the identity, and the last is unknown.
  std::ofstream(file) << json{{"settings",
                               {{"currency", "chf"},
                                {"url-unfurling-mode", before["url-unfurling-mode"]},
                                {"public-key", "0x04" + std::string(128, '1')},
                                {"display-name", "Nova"},
                                {"unknown-key", 1}}}}.dump();
  std::ofstream(m_dir / "garbage.json") << "[1,2";
  std::ofstream(m_dir / "no-settings.json") << R"({"settings":[1]})";

  struct Failed {
    std::string filePath;
    std::string reply;
  };
  // Each way to fail has its own place in the import: text that is not JSON, JSON whose settings
  // are not an object, a file that does not exist and a request that names none.
  const Failed failures[] = {
      {(m_dir / "garbage.json").string(), R"({"error":"not a backup file"})"},
      {(m_dir / "no-settings.json").string(), R"({"error":"not a backup file"})"},
      {(m_dir / "none.json").string(), R"({"error":"cannot read the backup file"})"},
      {"", R"({"error":"no backup file given"})"},
  };
  for (const Failed& failure : failures)
    EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", failure.filePath}}.dump()), failure.reply) << failure.filePath;
  EXPECT_EQ(backedUpSettings(), std::vector<json>());
  EXPECT_EQ(rpc("settings_getSettings")["result"], before);

  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", file.string()}}.dump()), R"({"error":""})");
  std::vector<json> announced = backedUpSettings();
  // Sorted by their text, so that the comparison does not depend on the order in which the
  // settings are announced.
  std::sort(announced.begin(), announced.end(), [](const json& a, const json& b) { return a.dump() < b.dump(); });
  EXPECT_EQ(announced, (std::vector<json>{json::parse(R"({"backedUpSettings":{"name":"currency","value":"chf"}})"),
                                          json::parse(R"({"backedUpSettings":{"name":"display-name","value":"Nova"}})")}));

  // The same backup again changes nothing, so nothing is announced.
  {
    std::lock_guard lock(g_mutex);
    g_signals.clear();
  }
  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", file.string()}}.dump()), R"({"error":""})");
  EXPECT_EQ(backedUpSettings(), std::vector<json>());

  // Without a login the import fails before it reads the profile.
  std::ofstream(file) << json{{"settings", {{"currency", "eur"}}}}.dump();
  take(Logout());
  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", file.string()}}.dump()), R"({"error":"not logged in"})");
  EXPECT_EQ(backedUpSettings(), std::vector<json>());
}

// A backup of the logged-in profile: a file of its owner's alone in the data
// folder's backups, without the recovery phrase, that a later import reads back.
TEST_F(AccountsTest, ALocalBackupIsWrittenWithoutThePhraseAndReadsBack) {
  // Asked before any profile is open. SetUp has logged out, so this is refused whatever the tests
  // before it did.
  EXPECT_EQ(take(PerformLocalBackup()), R"({"error":"not logged in"})");
  initialize();
  ASSERT_EQ(create("pw")["error"], "");
  const std::string phrase = rpc("settings_getSettings")["result"]["mnemonic"];
  ASSERT_FALSE(phrase.empty());
  EXPECT_EQ(rpc("settings_saveSetting", {"currency", "eur"})["result"], nullptr);
  EXPECT_EQ(take(PerformLocalBackup()), R"({"error":""})");
  const fs::path backups = m_dir / "data" / "backups";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(backups)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  // Read and write for the owner, with every other permission bit off.
  EXPECT_EQ(fs::status(files[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  const std::string text = fileText(files[0]);
  // The same search as for the data files: the first few words of the phrase must not stand in the
  // backup.
  EXPECT_EQ(text.find(phrase.substr(0, phrase.find(' ', 20))), std::string::npos);
  EXPECT_EQ(json::parse(text)["settings"]["currency"], "eur");

  // Moves the setting away from the saved value, so that "eur" afterwards can only come from the
  // import.
  EXPECT_EQ(rpc("settings_saveSetting", {"currency", "usd"})["result"], nullptr);
  EXPECT_EQ(call(LoadLocalBackup, json{{"filePath", files[0].string()}}.dump()), R"({"error":""})");
  EXPECT_EQ(rpc("settings_getSettings")["result"]["currency"], "eur");
  EXPECT_EQ(rpc("settings_getSettings")["result"]["mnemonic"], phrase);  // still waiting for its backup
}

// The second half of the restart test, run in a fresh process on the folder the
// first half left: only the stored state can carry the profile across.
TEST_F(AccountsTest, AfterRestartPart) {
  if (!std::getenv("VELTRIX_ACCOUNTS_TEST_DIR")) GTEST_SKIP() << "run by RestartListsTheProfile";
  // Asked before the data folder is known, and again after it: listing the stored profiles does
  // not open one.
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  const json accounts = initialize()["accounts"];
  ASSERT_EQ(accounts.size(), 1u);
  const std::string keyUid = accounts[0]["key-uid"];
  EXPECT_EQ(take(GetActiveAccount()), "{}");
  EXPECT_EQ(login(keyUid, "wrong")["error"], "incorrect password provided");
  const json event = login(keyUid, "restart-pw");
  ASSERT_EQ(event["error"], "");
  EXPECT_EQ(event["account"], accounts[0]);
  EXPECT_EQ(rpc("settings_getSettings")["result"]["currency"], "eur");
  EXPECT_EQ(rpc("settings_getSettings")["result"]["mnemonic"], "");
}

TEST_F(AccountsTest, RestartListsTheProfileAndOpensItWithItsSavedSettings) {
  // Skips when the variable is set, since such a process is there to do a part for another test
  // and must not start children of its own.
  if (std::getenv("VELTRIX_ACCOUNTS_TEST_DIR")) GTEST_SKIP();
  initialize();
  ASSERT_EQ(create("restart-pw")["error"], "");
  EXPECT_EQ(rpc("settings_saveSetting", {"currency", "eur"})["result"], nullptr);
  EXPECT_EQ(rpc("settings_saveSetting", {"mnemonic", ""})["result"], nullptr);
  // The profile is closed before another process opens the same files.
  take(Logout());

  // The child replaces itself with a new run of this same binary, so nothing the backend held in
  // memory carries over. The variable is set after the fork and so leaves the parent's environment
  // alone.
  const pid_t child = fork();
  if (child == 0) {
    setenv("VELTRIX_ACCOUNTS_TEST_DIR", m_dir.c_str(), 1);
    execl("/proc/self/exe", "platform_backend_local_tests", "--gtest_filter=AccountsTest.AfterRestartPart", nullptr);
    // Reached only if the new program could not be started. _exit ends the child without running
    // the exit handlers or flushing the buffers it copied from the parent.
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The child's own checks arrive here as its exit code, since a test run with a failure ends with
  // a code other than 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restarted process failed";
}

// A person may quit while a profile is being made: the process ends cleanly, the
// key derivation it interrupted neither crashing the exit nor holding it.
TEST_F(AccountsTest, AProcessEndingWhileAProfileIsMadeExitsCleanly) {
  // The same test plays both parts. The variable marks the process that is to quit; without it,
  // this is the parent that starts such processes and judges how they ended.
  if (std::getenv("VELTRIX_ACCOUNTS_EXIT_PART")) {
    ::alarm(60);  // an exit that hangs fails the run instead of the whole suite's time
    initialize();
    json request = creation("quit-while-made");
    request["kdfIterations"] = 256000;  // as the client asks: the derivation is still running at the exit
    EXPECT_EQ(call(CreateAccountAndLogin, request.dump()), R"({"error":""})");
    // std::exit runs the destructors of static objects, the backend's among them if it has any,
    // while the derivation is still at work. Returning from the test would log out first and so
    // not show this.
    std::exit(0);
  }
  // The exit meets the running work at a slightly different moment each time, so it is repeated.
  // The first run that ends badly stops the loop.
  for (int run = 0; run < 24; ++run) {
    // Each run's folder lies in this test's own, which its end removes: the run's process
    // ends before a test's end could remove anything.
    const std::string runDir = (m_dir / ("run-" + std::to_string(run))).string();
    const pid_t child = fork();
    if (child == 0) {
      // Two variables: the first chooses the quitting part, the second gives the fixture a folder
      // that it then leaves alone.
      setenv("VELTRIX_ACCOUNTS_EXIT_PART", "1", 1);
      setenv("VELTRIX_ACCOUNTS_TEST_DIR", runDir.c_str(), 1);
      execl("/proc/self/exe", "platform_backend_local_tests",
            "--gtest_filter=AccountsTest.AProcessEndingWhileAProfileIsMadeExitsCleanly", nullptr);
      _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A crash or the alarm ends the process by a signal, so it did not exit in the sense of
    // WIFEXITED, and the message names the signal. An exit code of 127 means the program was not
    // started at all.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "run " << run << ": " << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                         : "exit code " + std::to_string(WEXITSTATUS(status)));
  }
}

}  // namespace

// The wallet account service's calls on a new profile: no watch-only account, the
// default account's seeded balances (a member for every asked address), and an
// account deleted only with the right password, for good.
TEST_F(AccountsTest, WalletAccountsBalancesAndDeletingAnAccount) {
  initialize();
  const json created = create("pw", "Ann");
  ASSERT_EQ(created["error"], "");
  EXPECT_EQ(rpc("accounts_getWatchOnlyAccounts")["result"], json::array());
  EXPECT_EQ(rpc("wallet_restartWalletReloadTimer")["result"], nullptr);

  const std::string address = created["settings"]["address"];
  ASSERT_FALSE(address.empty());
  const json balances =
      rpc("wallet_fetchOrGetCachedWalletBalances", {json::array({address, "0xOther"}), true})["result"];
  // Builds one expected row. Amounts are decimal text in the token's smallest unit: with 18
  // decimals, 1500000000000000000 is 1.5.
  const auto balance = [](const char* token, int chain, const char* raw) {
    return json{{"tokenAddress", token}, {"tokenChainId", chain}, {"rawBalance", raw}, {"hasError", false}};
  };
  const char* zero = "0x0000000000000000000000000000000000000000";
  ASSERT_EQ(balances.size(), 2u) << balances.dump();
  // Arrays are compared element by element, so the order of the rows is fixed too. The address
  // made for the last row is a temporary; it lives until the end of this statement, and balance
  // copies it into the json before that.
  EXPECT_EQ(balances[address], json::array({balance(zero, 1, "1500000000000000000"),
                                            balance(zero, 10, "250000000000000000"),
                                            balance(std::string(local_backend::usdxAddress(1)).c_str(), 1, "250000000")}));
  // An address the profile does not know still gets its member, with an empty list.
  EXPECT_EQ(balances["0xOther"], json::array());
  EXPECT_EQ(rpc("wallet_fetchOrGetCachedWalletBalances", {"not a list", true})["error"]["code"], -32602);

  const json watched = {{"address", "0xABCDEFabcdefABCDEFabcdefABCDEFabcdefABCD"}, {"key-uid", ""}, {"wallet", false},
                        {"chat", false}, {"type", "watch"}, {"path", ""}, {"public-key", ""}, {"name", "Watched"},
                        {"emoji", ""}, {"colorId", "sky"}, {"hidden", false}};
  // Adding a watched address works without a password, while deleting it, below, does not.
  ASSERT_FALSE(rpc("accounts_addAccount", {"", watched}).contains("error"));
  const json listed = rpc("accounts_getWatchOnlyAccounts")["result"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["name"], "Watched");

  const std::string watchedAddress = watched["address"];
  // A wrong hash, no password and the right password without hashing. All three are refused, and
  // the account is still listed after them.
  for (const std::string& password : {hashed("wrong"), std::string(), std::string("pw")})
    EXPECT_EQ(rpc("accounts_deleteAccount", {watchedAddress, password})["error"]["code"], -32000) << password;
  EXPECT_EQ(rpc("accounts_getWatchOnlyAccounts")["result"].size(), 1u);
  std::string chatAddress;
  const json accounts = rpc("accounts_getAccounts")["result"];
  for (const json& account : accounts)
    if (account.value("chat", false)) chatAddress = account["address"];
  // The chat account belongs to the profile and stays even when the password is right.
  EXPECT_EQ(rpc("accounts_deleteAccount", {chatAddress, hashed("pw")})["error"]["code"], -32000);
  EXPECT_EQ(rpc("accounts_deleteAccount", {"0x" + std::string(40, '9'), hashed("pw")})["error"]["code"], -32000);
  EXPECT_EQ(rpc("accounts_deleteAccount", {watchedAddress, hashed("pw")})["result"], nullptr);
  EXPECT_EQ(rpc("accounts_getWatchOnlyAccounts")["result"], json::array());

  // Kept after the profile is opened again.
  take(Logout());
  EXPECT_EQ(login(created["account"]["key-uid"], "pw")["error"], "");
  EXPECT_EQ(rpc("accounts_getWatchOnlyAccounts")["result"], json::array());
  EXPECT_EQ(rpc("wallet_fetchOrGetCachedWalletBalances", {json::array({address}), false})["result"][address].size(), 3u);
}

namespace {

// The non-chat accounts as "name@position", in position order.
std::vector<std::string> walletOrder(const json& accounts) {
  // Chat accounts are left out because moves are counted among the others. Each row becomes text
  // such as "W2@9", so that one comparison covers both the names and their positions.
  std::vector<std::pair<std::int64_t, std::string>> rows;
  for (const json& account : accounts)
    if (!account.value("chat", false))
      rows.emplace_back(account.value("position", std::int64_t{0}), account.value("name", ""));
  // Sorts by position alone. Rows with equal positions keep the order of the backend's answer, so
  // the outcome does not vary between runs.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [position, name] : rows) out.push_back(name + "@" + std::to_string(position));
  return out;
}

}  // namespace

// The wallet settings page's changes: a move by rank among the wallet accounts (the
// positions in use stay, gaps and watch-only accounts included), a keypair's new name,
// both kept after the profile is opened again; the history refetch answers null.
TEST_F(AccountsTest, AccountsMoveByRankAndAKeypairNameIsKept) {
  initialize();
  const json created = create("pw", "Ann");
  ASSERT_EQ(created["error"], "");
  const std::string keyUid = created["account"]["key-uid"];
  const auto watched = [](const std::string& address, const std::string& name) {
    return json{{"address", address}, {"key-uid", ""}, {"wallet", false}, {"chat", false},
                {"type", "watch"},    {"path", ""},    {"public-key", ""}, {"name", name},
                {"emoji", ""},        {"colorId", "sky"}, {"hidden", false}};
  };
  const std::string w1 = "0x1111111111111111111111111111111111111111";
  const std::string w2 = "0x2222222222222222222222222222222222222222";
  ASSERT_FALSE(rpc("accounts_addAccount", {"", watched(w1, "W1")}).contains("error"));
  ASSERT_FALSE(rpc("accounts_addAccount", {"", watched(w2, "W2")}).contains("error"));
  json w2Record = watched(w2, "W2");
  // Positions need not follow one another. With this gap the test can tell a move by rank from one
  // that simply renumbers the accounts.
  w2Record["position"] = 9;  // a gap before it
  ASSERT_FALSE(rpc("accounts_updateAccount", json::array({w2Record})).contains("error"));
  const json before = rpc("accounts_getAccounts")["result"];
  const std::vector<std::string> start = walletOrder(before);
  ASSERT_EQ(start.size(), 3u) << before.dump();
  ASSERT_EQ(start[1].rfind("W1@", 0), 0u);
  ASSERT_EQ(start[2], "W2@9");
  // The default account's name and the first two positions are read from the answer instead of
  // being assumed, so the test does not depend on where the backend starts counting. Cutting three
  // characters from the second row removes "W1@".
  const std::string first = start[0].substr(0, start[0].find('@'));
  const std::int64_t p0 = std::stoll(start[0].substr(start[0].find('@') + 1));
  const std::int64_t p1 = std::stoll(start[1].substr(3));

  // The last one to the front: the others shift back, the positions stay p0, p1, 9.
  EXPECT_EQ(rpc("accounts_moveWalletAccount", {9, p0})["result"], nullptr);
  // Before the move the order was first@p0, W1@p1, W2@9. Taking the row at 9 to p0 puts W2 in
  // front and shifts the other two back by one rank, each taking the next position in use.
  EXPECT_EQ(walletOrder(rpc("accounts_getAccounts")["result"]),
            (std::vector<std::string>{"W2@" + std::to_string(p0), first + "@" + std::to_string(p1), "W1@9"}));
  // The front one to the middle.
  EXPECT_EQ(rpc("accounts_moveWalletAccount", {p0, p1})["result"], nullptr);
  // From W2@p0, first@p1, W1@9, the move from p0 to p1 swaps the first two and leaves W1 at 9.
  // This order is kept as the reference for the refused moves and for the new login.
  const std::vector<std::string> moved{first + "@" + std::to_string(p0), "W2@" + std::to_string(p1), "W1@9"};
  EXPECT_EQ(walletOrder(rpc("accounts_getAccounts")["result"]), moved);
  // A position no account holds, or a row number that is not an integer, changes nothing.
  EXPECT_EQ(rpc("accounts_moveWalletAccount", {4, p0})["error"]["code"], -32000);
  EXPECT_EQ(rpc("accounts_moveWalletAccount", {"9", p0})["error"]["code"], -32602);
  EXPECT_EQ(walletOrder(rpc("accounts_getAccounts")["result"]), moved);

  EXPECT_EQ(rpc("accounts_updateKeypairName", {keyUid, "Main keys"})["result"], nullptr);
  // A keypair must have a name, so the empty one is refused, and "Main keys" has to be still there
  // after the login below.
  EXPECT_EQ(rpc("accounts_updateKeypairName", {keyUid, ""})["error"]["code"], -32000);
  EXPECT_EQ(rpc("accounts_updateKeypairName", {"0x" + std::string(64, '9'), "X"})["error"]["code"], -32000);
  EXPECT_EQ(rpc("wallet_refetchTxHistory")["result"], nullptr);
  // A keypair is deleted only with the login's password hash.
  for (const std::string& password : {hashed("wrong"), std::string("pw")})
    EXPECT_EQ(rpc("accounts_deleteKeypair", {"0x" + std::string(64, '9'), password})["error"]["message"],
              "invalid password");

  take(Logout());
  EXPECT_EQ(login(keyUid, "pw")["error"], "");
  // Read from the stored profile after it was closed and opened again, so both the order and the
  // new name must have been saved and not just held in memory.
  EXPECT_EQ(walletOrder(rpc("accounts_getAccounts")["result"]), moved);
  EXPECT_EQ(rpc("accounts_getKeypairByKeyUID", json::array({keyUid}))["result"]["name"], "Main keys");
}
