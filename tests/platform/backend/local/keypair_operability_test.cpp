// Keypairs this device cannot sign with on the local backend: a keypair a paired
// device syncs (Echo's "/syncedKeypair"), made fully operable by its own phrase or
// private key and by no other, and its keys copied from one local profile to another
// by connection string, covering exactly the keypairs asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/call_journal.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/common/base64url.h"
#include "tests/platform/backend/local/logged_in_profile_fixture.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// A well-known valid test phrase: the last word carries the checksum, so it passes the phrase
// check, and its first account is the fixed address below.
const std::string kAbout =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
// The address of kAbout at path m/44'/60'/0'/0/0. The tests compare it as plain text, so its lower
// case has to match what the backend writes.
const std::string kAboutAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
// Also a phrase with a valid checksum, but no test stores a keypair for it. It gets past "invalid
// mnemonic" and reaches the refusals for keys the profile does not know.
const std::string kZoo = "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong";
// A private key and the keypair it is (secp256k1's generator point is its public key).
const std::string kKey = "0x0000000000000000000000000000000000000000000000000000000000000001";
// A keypair made from a bare private key has no derivation, so this address sits at path "m"
// wherever the tests store it.
const std::string kKeyAccount = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";

using local_backend_test::take;

// Sends one JSON-RPC request through the C entry point and parses the whole reply, so a test can
// look at either "result" or "error". The export takes a char*, hence the cast; the request string
// lives until the call has returned.
json rpc(const std::string& method, const json& params) {
  const std::string request = json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}}.dump();
  return json::parse(take(CallPrivateRPC(const_cast<char*>(request.c_str()))));
}
// The form in which these calls pass a password: "0x" and the 64 hex digits of its Keccak-256
// hash, never the password itself.
std::string hashed(const std::string& password) { return "0x" + keykit::toHex(keykit::keccak256(password)); }
// The optional ring is dereferenced unchecked, so the phrase must be a valid one. Tests that need
// a bad phrase pass it to the backend directly.
std::string keyUidOf(const std::string& phrase) { return keykit::KeyRing::fromPhrase(phrase)->keyUid(); }
// Drops the two characters of "0x" before decoding, so the key has to be given with its prefix.
// The result is the UID the backend must arrive at for the same key.
std::string keyUidOfKey(const std::string& key) {
  return keykit::KeyRing::fromPrivateKey(*keykit::fromHex(key.substr(2)))->keyUid();
}

// Guards g_signals. The queue is global because the backend's signal callback is a plain function
// pointer and cannot carry a fixture with it.
std::mutex g_mutex;
std::condition_variable g_arrived;
std::deque<json> g_signals;
// Signals can arrive while a test is running or waiting, so the queue is touched under the lock.
// The text is parsed into a value of its own, and nothing refers to the backend's buffer
// afterwards.
void collect(const char* text) {
  std::lock_guard lock(g_mutex);
  g_signals.push_back(json::parse(text));
  g_arrived.notify_all();
}

// Drives the process-wide backend through its public exports and reaches into it directly for what
// a paired device would do. Two profiles of one test live one after the other under the same data
// directory, with a logout between them.
class KeypairOperability : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs in parallel processes apart. Tests of one process share the
    // name, which is why the directory is also emptied here.
    m_dir = fs::temp_directory_path() / ("veltrix-operability-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    // The backend is one instance for the whole process, so a profile left logged in by an earlier
    // test would otherwise carry over into this one.
    take(Logout());
    {
      std::lock_guard lock(g_mutex);
      // Done before the callback is set: an old "node.login" left in the queue would satisfy the
      // wait in createProfile at once.
      g_signals.clear();
    }
    SetSignalEventCallback(&collect);
    const std::string init =
        json{{"dataDir", (m_dir / "data").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump();
    take(InitializeApplication(const_cast<char*>(init.c_str())));
  }
  void TearDown() override {
    // An offer of keys outlives the logout of the profile that made it, as the transfer tests rely
    // on, so it has to be ended on its own. The directory goes last, after the logout.
    local_backend::keystores::stopOffering();
    take(Logout());
    SetSignalEventCallback(nullptr);
    fs::remove_all(m_dir);
  }

  // Creates a profile with the password and waits for its login; its key UID.
  std::string createProfile(const std::string& password) {
    const std::string request = json{{"rootDataDir", (m_dir / "data").string() + "/"},
                                     {"kdfIterations", 4000},
                                     {"deviceName", ""},
                                     {"displayName", ""},
                                     {"password", hashed(password)},
                                     {"customizationColor", "primary"},
                                     {"thirdpartyServicesEnabled", false}}
                                    .dump();
    // An empty error here means just that the request was accepted. The login itself is reported
    // later by a "node.login" signal.
    EXPECT_EQ(take(CreateAccountAndLogin(const_cast<char*>(request.c_str()))), R"({"error":""})");
    // Taken after the export has returned, because collect needs the same mutex. A login signal
    // that came in between is not lost: the wait below looks through the queue before it sleeps.
    std::unique_lock lock(g_mutex);
    json login;
    g_arrived.wait_for(lock, std::chrono::seconds(30), [&] {
      // Scans the whole queue on each wake-up, since other signals may come before or after the
      // login.
      for (const auto& s : g_signals)
        if (s["type"] == "node.login") {
          // A copy, so that it survives the clearing of the queue below.
          login = s["event"];
          return true;
        }
      return false;
    });
    // A test that creates a second profile would otherwise find the first one's login here and go
    // on too early, with the wrong key UID.
    g_signals.clear();
    // The default makes an event without an "error" member fail, rather than pass as a login
    // without error.
    EXPECT_EQ(login.value("error", std::string("no login")), "");
    return login["account"].value("key-uid", std::string());
  }

  // The "localPairing" events that named received keystore files, since the last call;
  // the list is emptied.
  std::vector<json> keystoreFilesReceived() {
    // Does not wait for anything: it sees what has been delivered by now. Called right after an
    // import, it therefore also checks that the event came before the reply.
    std::lock_guard lock(g_mutex);
    std::vector<json> found;
    for (const auto& s : g_signals)
      if (s["type"] == "localPairing" && s["event"]["type"] == "received-keystore-files") found.push_back(s["event"]);
    // Drops the signals of other kinds too, so a test that wants those must read them first.
    g_signals.clear();
    return found;
  }

  // Runs a peer action under the store lock, as the peer runner does.
  void act(const json& action) {
    auto& backend = local_backend::Backend::instance();
    // A failed ASSERT leaves this helper but not the test that called it; the checks after the
    // call then report the missing effect.
    ASSERT_TRUE(backend.runAction(backend.generation(), action));
  }

  // Reads through the same RPC method a client uses. A keypair the profile does not have comes
  // back as JSON null, which callers must test before reading members.
  json keypair(const std::string& keyUid) {
    const json reply = rpc("accounts_getKeypairs", json::array());
    EXPECT_TRUE(reply.contains("result")) << reply.dump();
    for (const json& k : reply["result"])
      if (k["key-uid"] == keyUid) return k;
    return nullptr;
  }
  std::string operability(const std::string& keyUid) {
    const json k = keypair(keyUid);
    // Judges by the first account. An absent keypair gives "none", so it cannot be mistaken for
    // one that is present but not operable.
    return k.is_null() ? "none" : k["accounts"][0].value("operable", std::string());
  }

  // The keypair of kKey as another device would have stored it: without its key.
  void storeKeylessKeyKeypair() {
    // Writes to the store of the logged-in profile directly, so createProfile must have run. The
    // "syncedKeypair" action is given a phrase, which a keypair made from a bare key does not
    // have.
    local_backend::Backend::instance().runLocked([](local_backend::MethodContext& c) {
      const std::string keyUid = keyUidOfKey(kKey);
      // Derived from the real key: the backend later finds this keypair by the UID of the key it
      // is handed, so an invented UID would never match.
      local_backend::KeypairStore(c.profile().db())
          .putKeypair(json{{"key-uid", keyUid}, {"type", "key"}, {"name", "Key"}, {"derived-from", ""},
                           {"last-used-derivation-index", 0}, {"cold-wallet", ""}, {"removed", false},
                           {"accounts", json::array({{{"address", kKeyAccount}, {"key-uid", keyUid}, {"type", "key"},
                                                      {"path", "m"}, {"operable", "no"}, {"wallet", false},
                                                      {"chat", false}}})}});
      return json();
    });
  }

  // Signs a hash for the account with the password: the address the signature
  // recovers to, or the backend's error text.
  std::string signerOf(const std::string& address, const std::string& password) {
    // The same digest is signed and used for the recovery. With different ones the recovered
    // address would be unrelated to the account.
    const auto digest = keykit::keccak256(std::string_view("a transfer to sign"));
    const keykit::Bytes hash(digest.begin(), digest.end());
    const json reply = rpc("wallet_signMessage", json::array({"0x" + keykit::toHex(hash), address, hashed(password)}));
    // Returning the error text as the result lets one comparison check a signer or a refusal.
    if (!reply.contains("result")) return reply["error"].value("message", std::string("no answer"));
    const std::string signature = reply["result"].get<std::string>();
    // "0x", 64 digits of r, 64 of s and 2 of v make 2 + 64 + 64 + 2 = 132. Checking this first
    // keeps the substrings below within the text.
    if (signature.size() != 132) return "a signature of " + std::to_string(signature.size()) + " characters";
    // r starts at 2, s at 2 + 64 = 66 and v at 66 + 64 = 130. Recovery gives the account's address
    // just when its own key signed, which shows more than a reply without error.
    return local_backend::transfer_signing::recoverAddress(hash, signature.substr(2, 64), signature.substr(66, 64),
                                                           signature.substr(130, 2))
        .value_or("a signature that does not recover");
  }

  // Offers the keys of the named keypairs from the logged-in profile. The answer is a connection
  // string starting with "vxp1:" or a JSON text with an error, so callers check the prefix before
  // using it.
  std::string exportKeys(const std::string& password, const json& keyUids) {
    const std::string config = json{{"senderConfig",
                                     {{"keystorePath", (m_dir / "data" / "keystore").string()},
                                      {"loggedInKeyUid", ""},
                                      {"password", hashed(password)},
                                      {"keypairsToExport", keyUids}}},
                                    {"serverConfig", {{"timeout", 300000}}}}
                                   .dump();
    return take(GetConnectionStringForExportingKeypairsKeystores(const_cast<char*>(config.c_str())));
  }
  // Fetches keys from an offer into the profile logged in now. The password is this profile's own,
  // not the sender's, and keyUids may name fewer keypairs than were offered. Success is an empty
  // error.
  std::string importKeys(const std::string& connection, const std::string& password, const json& keyUids) {
    const std::string config = json{{"receiverConfig",
                                     {{"keystorePath", (m_dir / "data" / "keystore").string()},
                                      {"loggedInKeyUid", ""},
                                      {"password", hashed(password)},
                                      {"keypairsToImport", keyUids}}},
                                    {"clientConfig", json::object()}}
                                   .dump();
    return take(InputConnectionStringForImportingKeypairsKeystores(const_cast<char*>(connection.c_str()),
                                                                   const_cast<char*>(config.c_str())));
  }

  fs::path m_dir;
};

TEST_F(KeypairOperability, EchoCommandSyncsAKeypairWithoutItsKeys) {
  // The first word after the command is the name and all the rest is the phrase: here "Old" and
  // then twelve words.
  const auto action = local_backend::peers::echoCommand("/syncedKeypair Old " + kAbout);
  ASSERT_TRUE(action.has_value());
  // Objects of ordered_json compare their members in order, so the expected object must list them
  // as the backend does.
  EXPECT_EQ(*action, (json{{"do", "syncedKeypair"}, {"name", "Old"}, {"phrase", kAbout}}));

  createProfile("pw-one");
  act(*action);
  const json synced = keypair(keyUidOf(kAbout));
  ASSERT_FALSE(synced.is_null());
  EXPECT_EQ(synced["name"], "Old");
  EXPECT_EQ(synced["type"], "seed");
  ASSERT_EQ(synced["accounts"].size(), 1u);
  EXPECT_EQ(synced["accounts"][0]["address"], kAboutAccount0);
  EXPECT_EQ(synced["accounts"][0]["path"], "m/44'/60'/0'/0/0");
  EXPECT_EQ(synced["accounts"][0]["operable"], "no");

  // The client hears of it as synced wallet data.
  ASSERT_TRUE(local_backend::Backend::instance().pump().waitIdle());
  // Locked after the pump has gone idle, not before: collect needs this mutex, and holding it
  // during the wait would block the delivery being waited for.
  std::lock_guard lock(g_mutex);
  ASSERT_FALSE(g_signals.empty());
  EXPECT_EQ(g_signals.back()["type"], "messages.new");
  EXPECT_EQ(g_signals.back()["event"]["keypairs"][0]["key-uid"], keyUidOf(kAbout));
  EXPECT_EQ(g_signals.back()["event"]["keypairs"][0]["accounts"][0]["operable"], "no");
}

TEST_F(KeypairOperability, OnlyTheKeypairsOwnSecretMakesItFullyOperable) {
  createProfile("pw-one");
  act(json{{"do", "syncedKeypair"}, {"name", "Old"}, {"phrase", kAbout}});
  storeKeylessKeyKeypair();

  struct Case {
    const char* method;
    std::string secret;
    std::string password;
    std::string error;  // empty: accepted
  };
  // Each row breaks one thing. "abandon about" consists of valid words but is too short for a
  // phrase, and kZoo is a valid phrase whose keys match no stored keypair.
  const Case refused[] = {
      {"accounts_makeSeedPhraseKeypairFullyOperable", kAbout, "pw-wrong", "invalid password"},
      {"accounts_makeSeedPhraseKeypairFullyOperable", kZoo, "pw-one", "the keys belong to no keypair of this profile"},
      {"accounts_makeSeedPhraseKeypairFullyOperable", "abandon about", "pw-one", "invalid mnemonic"},
      // The phrase of a seed keypair is not a private key, nor the reverse.
      {"accounts_makePrivateKeyKeypairFullyOperable", kAbout, "pw-one", "invalid private key"},
      {"accounts_makeSeedPhraseKeypairFullyOperable", kKey, "pw-one", "invalid mnemonic"},
  };
  for (const Case& c : refused) {
    const json reply = rpc(c.method, json::array({c.secret, hashed(c.password)}));
    // These refusals share one code, so the message is what tells the reasons apart.
    EXPECT_EQ(reply["error"]["code"], -32000) << c.method << " " << c.secret;
    EXPECT_EQ(reply["error"]["message"], c.error) << c.method << " " << c.secret;
  }
  // Checked after all refusals, to show that none of them changed either keypair on its way to
  // failing.
  EXPECT_EQ(operability(keyUidOf(kAbout)), "no");
  EXPECT_EQ(operability(keyUidOfKey(kKey)), "no");

  // Compares the entire reply: a "result" that is present and null is success, while a refusal
  // would carry "error" in its place.
  EXPECT_EQ(rpc("accounts_makeSeedPhraseKeypairFullyOperable", json::array({kAbout, hashed("pw-one")})),
            (json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", nullptr}}));
  EXPECT_EQ(operability(keyUidOf(kAbout)), "fully");
  EXPECT_EQ(operability(keyUidOfKey(kKey)), "no");
  // The key is taken with or without its "0x".
  EXPECT_EQ(rpc("accounts_makePrivateKeyKeypairFullyOperable", json::array({kKey.substr(2), hashed("pw-one")}))["result"],
            nullptr);
  EXPECT_EQ(operability(keyUidOfKey(kKey)), "fully");

  // Neither the phrase nor the key reaches the journal.
  for (const char* method : {"accounts_makeSeedPhraseKeypairFullyOperable", "accounts_makePrivateKeyKeypairFullyOperable"}) {
    // kAbout is passed to the private key method as well. The text is no private key, so it must
    // be hidden for its place in the parameters and not for its look.
    const std::string request =
        json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", {kAbout, hashed("pw-one")}}}.dump();
    const std::string line = local_backend::journal::redacted(request.c_str(), true);
    // Searching for a single word also catches a phrase that was cut short rather than removed.
    EXPECT_EQ(line.find("abandon"), std::string::npos) << line;
    EXPECT_EQ(line.find(hashed("pw-one")), std::string::npos) << line;
  }
}

TEST_F(KeypairOperability, KeysGoToAnotherProfileForTheKeypairsAskedOnly) {
  const std::string second = "legal winner thank year wave sausage worth useful legal winner thank yellow";
  // The sending profile holds the keys of two keypairs.
  createProfile("pw-send");
  for (const std::string& phrase : {kAbout, second}) {
    // The action stores the keypair without keys; the call after it supplies them from the phrase.
    // Both steps are needed before there is anything to export.
    act(json{{"do", "syncedKeypair"}, {"name", "Old"}, {"phrase", phrase}});
    ASSERT_EQ(rpc("accounts_makeSeedPhraseKeypairFullyOperable", json::array({phrase, hashed("pw-send")}))["result"], nullptr);
  }
  EXPECT_EQ(exportKeys("pw-wrong", json::array({keyUidOf(kAbout)})), R"({"error":"invalid password"})");
  EXPECT_EQ(exportKeys("pw-send", json::array({keyUidOf(kZoo)})),
            R"({"error":"cannot resolve keypair for provided keyUid"})");
  // Offers both keypairs, so that what the receiver ends up with depends on its own request and
  // not on what was sent.
  const std::string connection = exportKeys("pw-send", json::array({keyUidOf(kAbout), keyUidOf(second)}));
  // rfind with position 0 tests for a prefix. On failure the message shows the backend's error
  // instead of a connection string.
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;
  take(Logout());

  // The receiving profile has both keypairs synced without keys, and asks for one.
  createProfile("pw-receive");
  for (const std::string& phrase : {kAbout, second}) act(json{{"do", "syncedKeypair"}, {"name", "Old"}, {"phrase", phrase}});
  // Neither this refusal nor the next uses up the offer: the same connection string still works
  // for the valid import further down.
  EXPECT_EQ(importKeys(connection, "pw-wrong", json::array({keyUidOf(kAbout)})), R"({"error":"invalid password"})");
  EXPECT_EQ(importKeys("vxp1:nonsense", "pw-receive", json::array({keyUidOf(kAbout)})),
            R"({"error":"invalid connection string"})");
  EXPECT_EQ(operability(keyUidOf(kAbout)), "no");
  // The refused imports must not announce any files. The call also empties the queue, so the later
  // check sees just the successful import.
  EXPECT_TRUE(keystoreFilesReceived().empty());
  EXPECT_EQ(importKeys(connection, "pw-receive", json::array({keyUidOf(kAbout)})), R"({"error":""})");
  EXPECT_EQ(operability(keyUidOf(kAbout)), "fully");
  // This keypair was in the offer but not in the request, so its keys must not have been stored.
  EXPECT_EQ(operability(keyUidOf(second)), "no");
  // The pairing step that names the keypairs received came before the reply.
  EXPECT_EQ(keystoreFilesReceived(), (std::vector<json>{json{{"type", "received-keystore-files"},
                                                               {"action", 5},
                                                               {"error", ""},
                                                               {"data", json::array({keyUidOf(kAbout)})}}}));
  // The keys were offered once: the string serves nobody again.
  EXPECT_EQ(importKeys(connection, "pw-receive", json::array({keyUidOf(second)})),
            R"({"error":"no device answered this connection string"})");
}

// Keypairs added on this device from a phrase and from a private key sign here, go to
// another profile by connection string, and sign there once their keys arrived.
TEST_F(KeypairOperability, KeypairsAddedFromAPhraseOrAKeySignAndGoToAnotherProfile) {
  createProfile("pw-send");
  const json firstAccount{{"name", "Imported"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "primary"}};
  ASSERT_EQ(rpc("accounts_addKeypairViaSeedPhrase",
                json::array({kAbout, hashed("pw-send"), "Imported", "", firstAccount}))["result"],
            nullptr);
  ASSERT_EQ(rpc("accounts_addKeypairViaPrivateKey",
                json::array({kKey, hashed("pw-send"), "Key", json{{"name", "Key"}, {"path", "m"}}}))["result"],
            nullptr);
  // The sender's side is the baseline: both kinds of keypair sign here, so a later failure on the
  // receiving profile points at the transfer.
  EXPECT_EQ(signerOf(kAboutAccount0, "pw-send"), kAboutAccount0);
  EXPECT_EQ(signerOf(kKeyAccount, "pw-send"), kKeyAccount);
  EXPECT_EQ(signerOf(kKeyAccount, "pw-wrong"), "invalid password");
  const std::string connection = exportKeys("pw-send", json::array({keyUidOf(kAbout), keyUidOfKey(kKey)}));
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;
  take(Logout());

  // The receiving profile knows both keypairs without their keys, and cannot sign.
  createProfile("pw-receive");
  act(json{{"do", "syncedKeypair"}, {"name", "Old"}, {"phrase", kAbout}});
  storeKeylessKeyKeypair();
  // The password is right, so the refusal names the missing key. It proves that signing after the
  // import works because of the imported keys.
  EXPECT_EQ(signerOf(kAboutAccount0, "pw-receive"), "the account's key is not available");
  EXPECT_EQ(signerOf(kKeyAccount, "pw-receive"), "the account's key is not available");
  EXPECT_EQ(importKeys(connection, "pw-receive", json::array({keyUidOf(kAbout), keyUidOfKey(kKey)})), R"({"error":""})");
  EXPECT_EQ(operability(keyUidOf(kAbout)), "fully");
  EXPECT_EQ(operability(keyUidOfKey(kKey)), "fully");
  // Signs with the receiving profile's password although the keys were stored under "pw-send"
  // before: the import has to make them usable under the new one.
  EXPECT_EQ(signerOf(kAboutAccount0, "pw-receive"), kAboutAccount0);
  EXPECT_EQ(signerOf(kKeyAccount, "pw-receive"), kKeyAccount);

  // Neither secret lies in the profile's database in the clear.
  take(Logout());
  std::string stored;
  // Walks all files below the data directory, which holds both profiles, and joins their raw bytes
  // for one search.
  for (const auto& entry : fs::recursive_directory_iterator(m_dir / "data")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    stored.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(stored.find("abandon"), std::string::npos);
  // Searches for the digits without "0x", which finds the key's text with or without the prefix.
  EXPECT_EQ(stored.find(kKey.substr(2)), std::string::npos);
}

TEST_F(KeypairOperability, KeysOpenOnlyWithTheirOwnConnectionString) {
  createProfile("pw-send");
  act(json{{"do", "syncedKeypair"}, {"name", "Old"}, {"phrase", kAbout}});
  ASSERT_EQ(rpc("accounts_makeSeedPhraseKeypairFullyOperable", json::array({kAbout, hashed("pw-send")}))["result"], nullptr);
  const std::string connection = exportKeys("pw-send", json::array({keyUidOf(kAbout)}));
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;
  // The same port with another token: what the device sends does not open.
  json payload = json::parse(*platform::fromBase64Url(connection.substr(5)));
  // The payload was decoded from what follows the five characters of "vxp1:". Changing just the
  // token leaves the rest valid, so the sender is still reached and the failure lies in opening
  // what it sends.
  payload["token"] = std::string(64, 'f');
  const std::string forged = "vxp1:" + platform::base64Url(payload.dump());
  EXPECT_EQ(importKeys(forged, "pw-send", json::array({keyUidOf(kAbout)})),
            R"({"error":"the keys sent do not open with this connection string"})");
}

}  // namespace

namespace {

// The same offer carries a whole profile to another device: only the logged-in
// profile, only with its password, and the answer is a connection string at once.
TEST_F(KeypairOperability, AProfileIsOfferedOnlyWithItsPassword) {
  const std::string keyUid = createProfile("pw-one");
  // Leaves the key UID and the password open, so each call below can get one of them wrong while
  // the other is right.
  auto offer = [&](const std::string& uid, const std::string& password) {
    const std::string config = json{{"senderConfig",
                                     {{"keystorePath", (m_dir / "data" / "keystore" / uid).string()},
                                      {"deviceType", "linux"},
                                      {"keyUID", uid},
                                      {"password", hashed(password)},
                                      {"chatKey", ""},
                                      {"messageSyncingEnabled", false}}},
                                    {"serverConfig", {{"timeout", 300000}}}}
                                   .dump();
    return take(GetConnectionStringForBootstrappingAnotherDevice(const_cast<char*>(config.c_str())));
  };
  EXPECT_EQ(offer(keyUid, "pw-wrong"), R"({"error":"invalid password"})");
  EXPECT_EQ(offer("0xother", "pw-one"), R"({"error":"the profile to send is not logged in"})");
  const std::string connection = offer(keyUid, "pw-one");
  ASSERT_EQ(connection.rfind("vxp1:", 0), 0u) << connection;
  // Unlike the exports that answer with a JSON error object, this one returns an empty text for a
  // valid string.
  EXPECT_EQ(take(ValidateConnectionString(const_cast<char*>(connection.c_str()))), "");
  std::string broken = "{";
  // Input that is not JSON must still be answered with an error. The wording is left open, as it
  // is not one of the fixed messages above.
  EXPECT_NE(take(GetConnectionStringForBootstrappingAnotherDevice(broken.data())).find("error"), std::string::npos);
}

}  // namespace
