// Adding wallet accounts on the local backend, on a profile restored from the
// published phrase "abandon … about" so that every address is a published one: the
// suggested path, the derived addresses, an account of the profile keypair, a
// watch-only account, and keypairs from a phrase and from a private key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;
namespace fs = std::filesystem;

const std::string kAbout =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
// The accounts at path(0), path(1) and path(2) of the phrase, in lower case; where a checksummed
// form is expected, the test computes it.
const std::string kAboutAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kAboutAccount1 = "0x6fac4d18c912343bf86fa7049364dd4e424ab9c0";
const std::string kAboutAccount2 = "0xb6716976a3ebe8d39aceb04372f22ff8e6802d7a";
// A second published phrase, for a keypair beside the profile's.
const std::string kZoo = "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong";
// Sent to the backend with its 0x, which has to come off before fromHex reads it.
const std::string kPrivateKey = "0x41722a621b64a7d76e3b1e1648d6c78fd7457b50260fd9d158f37c8ffd9ebfb4";

// The form in which these tests hand over a password: 0x and the hex of its Keccak-256 hash. A
// wrong password is hashed as well, so it is refused for its value and not for its shape.
std::string hashed(const std::string& password) { return "0x" + keykit::toHex(keykit::keccak256(password)); }
// The Ethereum path of BIP-44 with only the last step varying: path(5) is m/44'/60'/0'/0/5. The
// steps marked with ' are hardened, the last two are not.
std::string path(int i) { return "m/44'/60'/0'/0/" + std::to_string(i); }

class AccountCreation : public ::testing::Test {
 protected:
  // Restores the profile and waits for its login, so that each test starts with an open account.
  // The process id in the directory's name keeps test processes running side by side apart.
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("veltrix-account-creation-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    // The session is ended before the signals are cleared, so that the wait below does not take an
    // earlier login for this one.
    take(Logout());
    clearSignals();
    // Installed before the restore, or its login signal could be missed.
    SetSignalEventCallback(&collectSignal);
    std::string init = json{{"dataDir", (m_dir / "data").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump();
    take(InitializeApplication(init.data()));
    std::string restore = json{{"rootDataDir", (m_dir / "data").string() + "/"},
                               {"kdfIterations", 4000},
                               {"deviceName", ""},
                               {"displayName", "Ann"},
                               {"password", hashed("pw")},
                               {"customizationColor", "primary"},
                               {"thirdpartyServicesEnabled", false},
                               {"mnemonic", kAbout}}
                              .dump();
    // An empty error only says that the request was accepted. Whether the login worked comes with
    // the node.login signal.
    ASSERT_EQ(take(RestoreAccountAndLogin(restore.data())), R"({"error":""})");
    const json login = waitFor("node.login", [](const json&) { return true; }, std::chrono::seconds(30));
    // The default "missing" makes a signal without an error field fail too, and not pass as an
    // empty error.
    ASSERT_EQ(login.value("error", "missing"), "") << login.dump();
    m_keyUid = result("settings_getSettings", json::array())["key-uid"];
    // Worked out from the phrase with keykit, not asked of the backend. The derivation calls name
    // the keypair's root by this address.
    m_masterAddress = keykit::KeyRing::fromPhrase(kAbout)->address();
  }
  // Logs out first, so that the session is over before its files are removed.
  void TearDown() override {
    take(Logout());
    SetSignalEventCallback(nullptr);
    fs::remove_all(m_dir);
  }
  // Builds an account as accounts_addAccount takes it. Only the type "watch" sets hidden, and the
  // public key is left empty.
  json account(const std::string& address, const std::string& type, const std::string& accountPath,
               const std::string& keyUid, const std::string& name) {
    return {{"address", address}, {"key-uid", keyUid},  {"wallet", false},  {"chat", false},
            {"type", type},       {"path", accountPath}, {"public-key", ""}, {"name", name},
            {"emoji", ""},        {"colorId", "army"},   {"hidden", type == "watch"}};
  }
  // Asks the backend afresh on each call, so it shows what is stored at that moment. An unknown
  // key uid gives a null value, which callers tell apart with is_object().
  json keypairOf(const std::string& keyUid) {
    for (const auto& keypair : result("accounts_getKeypairs", json::array()))
      if (keypair["key-uid"] == keyUid) return keypair;
    return json();
  }

  fs::path m_dir;
  std::string m_keyUid;
  std::string m_masterAddress;
};

TEST_F(AccountCreation, TheProfileKeypairSuggestsItsNextPathAndDerivesThePublishedAddresses) {
  // The restore made the account at path(0), so the next free one is path(1). A key uid the wallet
  // does not know starts at path(0).
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", json::array({m_keyUid})), path(1));
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", json::array({"0x" + std::string(64, '9')})), path(0));
  EXPECT_EQ(result("accounts_getNumOfAddressesToGenerateForKeypair", json::array({m_keyUid})), 20);
  EXPECT_EQ(result("accounts_remainingWatchOnlyAccountCapacity", json::array()), 20);

  const json derived =
      result("wallet_getDerivedAddresses", json::array({hashed("pw"), m_masterAddress, json::array({path(0), path(1), path(2)})}));
  // Asserted, as the loop below indexes three entries.
  ASSERT_EQ(derived.size(), 3u) << derived.dump();
  const std::string expected[] = {kAboutAccount0, kAboutAccount1, kAboutAccount2};
  for (int i = 0; i < 3; ++i) {
    // The public key is compared with keykit's own derivation, and the address with the published
    // text.
    const auto key = keykit::KeyRing::fromPhrase(kAbout)->derive(path(i));
    EXPECT_EQ(derived[i], (json{{"address", expected[i]},
                                {"public-key", keykit::publicKeyText(key->publicKey)},
                                {"path", path(i)},
                                {"hasActivity", false},
                                {"alreadyCreated", i == 0}}));
  }
  // A wrong or missing password, an unknown key and a hardened step are refused.
  for (const json& params : {json::array({hashed("wrong"), m_masterAddress, json::array({path(1)})}),
                             json::array({"", m_masterAddress, json::array({path(1)})}),
                             json::array({hashed("pw"), "0x" + std::string(40, '1'), json::array({path(1)})}),
                             json::array({hashed("pw"), m_masterAddress, json::array({"m/44'/60'/x"})})})
    EXPECT_EQ(call("wallet_getDerivedAddresses", params)["error"]["code"], -32000) << params.dump();
  // A text where the list of paths belongs is a malformed parameter, with code -32602; well-formed
  // parameters that cannot be honoured get -32000.
  EXPECT_EQ(call("wallet_getDerivedAddresses", json::array({hashed("pw"), m_masterAddress, "m"}))["error"]["code"], -32602);
}

TEST_F(AccountCreation, AnAccountOfTheProfileKeypairNeedsTheRightPasswordAndIsKeptAfterALogin) {
  // Address and path belong together: this is the phrase's account at index 1.
  const json second = account(kAboutAccount1, "generated", path(1), m_keyUid, "Account 2");
  for (const std::string& password : {hashed("wrong"), std::string()})
    EXPECT_EQ(call("accounts_addAccount", json::array({password, second}))["error"]["code"], -32000) << password;
  // Still the two accounts the restore made, so the refused calls left nothing behind.
  EXPECT_EQ(keypairOf(m_keyUid)["accounts"].size(), 2u);
  // The password is right here, so it is the unknown key uid that is refused.
  EXPECT_EQ(call("accounts_addAccount", json::array({hashed("pw"), account(kAboutAccount2, "generated", path(2),
                                                                           "0x" + std::string(64, '9'), "Lost")}))["error"]
                ["code"],
            -32000);

  // Success is a null result, which equals an empty json value.
  EXPECT_EQ(result("accounts_addAccount", json::array({hashed("pw"), second})), json());
  EXPECT_EQ(call("accounts_addAccount", json::array({hashed("pw"), second}))["error"]["message"], "account already exists");
  EXPECT_EQ(result("wallet_addressExists", json::array({kAboutAccount1})), true);
  // Index 1 is now taken, so the suggestion moves on to path(2), and deriving path(1) again
  // reports it as created.
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", json::array({m_keyUid})), path(2));
  EXPECT_EQ(result("wallet_getDerivedAddresses", json::array({hashed("pw"), m_masterAddress, json::array({path(1)})}))[0]
                ["alreadyCreated"],
            true);

  take(Logout());
  // The login signal of the restore has to go, because the wait below accepts any node.login and
  // could end on the old one.
  clearSignals();
  // Password hash and iteration count are those of the restore.
  const std::string login =
      json{{"password", hashed("pw")}, {"dek", ""}, {"keyUid", m_keyUid}, {"kdfIterations", 4000}, {"mnemonic", ""}}.dump();
  ASSERT_EQ(take(LoginAccount(const_cast<char*>(login.c_str()))), R"({"error":""})");
  ASSERT_EQ(waitFor("node.login", [](const json&) { return true; }, std::chrono::seconds(30)).value("error", "missing"), "");
  // Read after a new login, so the account has to come from what was stored.
  const json accounts = keypairOf(m_keyUid)["accounts"];
  ASSERT_EQ(accounts.size(), 3u) << accounts.dump();
  EXPECT_EQ(accounts[2]["name"], "Account 2");
  EXPECT_EQ(accounts[2]["address"], kAboutAccount1);
  // The account was sent without this form; the backend works it out from the lower-case address.
  EXPECT_EQ(accounts[2]["mixedcase-address"], keykit::checksumAddress(kAboutAccount1));
  EXPECT_EQ(accounts[2]["operable"], "fully");
  // The position is not the index in the list: the account stands third, at index 2, and has
  // position 1.
  EXPECT_EQ(accounts[2]["position"], 1);
  // Taken from the last step of path(1).
  EXPECT_EQ(keypairOf(m_keyUid)["last-used-derivation-index"], 1);
}

TEST_F(AccountCreation, AWatchOnlyAccountComesWithoutAPassword) {
  // No key is needed to watch an address, so the password, key uid and path are all empty.
  const std::string watched = "0x" + std::string(40, 'b');
  EXPECT_EQ(result("accounts_addAccount", json::array({"", account(watched, "watch", "", "", "Watched")})), json());
  const json listed = result("accounts_getWatchOnlyAccounts", json::array());
  ASSERT_EQ(listed.size(), 1u);
  // Set by the account helper for the type "watch" and kept by the backend.
  EXPECT_EQ(listed[0]["hidden"], true);
  // The address decides, not the name: a second account under another name is refused.
  EXPECT_EQ(call("accounts_addAccount", json::array({"", account(watched, "watch", "", "", "Again")}))["error"]["code"], -32000);
}

TEST_F(AccountCreation, APhraseAndAPrivateKeyBecomeKeypairsWithTheKeyUidsOfTheExports) {
  // Gives the expected key uid and addresses, worked out apart from the backend.
  auto zoo = keykit::KeyRing::fromPhrase(kZoo);
  // Carries a path but no address, so the backend has to derive the address itself; the stored
  // account is checked for it below.
  const json first = {{"name", "Zoo 1"}, {"path", path(0)}, {"emoji", "🐒"}, {"colorId", "sky"}};
  for (const std::string& password : {hashed("wrong"), std::string()})
    EXPECT_EQ(call("accounts_addKeypairViaSeedPhrase", json::array({kZoo, password, "Zoo", "", first}))["error"]["code"], -32000);
  // The password is right here, so it is the two-word phrase that is refused.
  EXPECT_EQ(call("accounts_addKeypairViaSeedPhrase", json::array({"zoo zoo", hashed("pw"), "Zoo", "", first}))["error"]["code"],
            -32000);
  // This also shows that the refusals above stored nothing, since a phrase already kept is
  // refused, as the next call proves.
  EXPECT_EQ(result("accounts_addKeypairViaSeedPhrase", json::array({kZoo, hashed("pw"), "Zoo", "", first})), json());
  EXPECT_EQ(call("accounts_addKeypairViaSeedPhrase", json::array({kZoo, hashed("pw"), "Zoo", "", first}))["error"]["code"],
            -32000);

  const json seed = keypairOf(zoo->keyUid());
  ASSERT_TRUE(seed.is_object());
  EXPECT_EQ(seed["type"], "seed");
  EXPECT_EQ(seed["name"], "Zoo");
  EXPECT_EQ(seed["derived-from"], zoo->address());
  EXPECT_FALSE(seed.contains("xpub"));  // the app holds the phrase: its accounts need a keystore file
  ASSERT_EQ(seed["accounts"].size(), 1u);
  // The address was never sent; it has to match keykit's derivation at path(0).
  EXPECT_EQ(seed["accounts"][0]["address"], zoo->derive(path(0))->address);
  EXPECT_EQ(seed["accounts"][0]["type"], "seed");
  EXPECT_EQ(seed["accounts"][0]["emoji"], "🐒");

  // The keypair's later addresses derive from its stored branch key, as from the phrase.
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", json::array({zoo->keyUid()})), path(1));
  // Asks for one path in use and one that is free, so that both values of alreadyCreated can
  // occur.
  const json derived =
      result("wallet_getDerivedAddresses", json::array({hashed("pw"), zoo->address(), json::array({path(0), path(5)})}));
  ASSERT_EQ(derived.size(), 2u) << derived.dump();
  EXPECT_EQ(derived[0]["alreadyCreated"], true);
  EXPECT_EQ(derived[1]["address"], zoo->derive(path(5))->address);
  EXPECT_EQ(derived[1]["public-key"], keykit::publicKeyText(zoo->derive(path(5))->publicKey));
  // Skips the indexes 1 to 4 on purpose. The address is the one the backend has just derived.
  EXPECT_EQ(result("accounts_addAccount", json::array({hashed("pw"), account(derived[1]["address"], "seed", path(5),
                                                                             zoo->keyUid(), "Zoo 6")})),
            json());
  // The suggestion follows the highest index used, not the first gap: with 0 and 5 taken it is 6,
  // not 1.
  EXPECT_EQ(result("accounts_resolveSuggestedPathForKeypair", json::array({zoo->keyUid()})), path(6));

  // A single private key has no tree to derive from, so its one account sits at the root path "m".
  const json keyAccount = {{"name", "Key"}, {"path", "m"}, {"emoji", ""}, {"colorId", "army"}};
  // Two bytes are too short for a private key, which has 32.
  EXPECT_EQ(call("accounts_addKeypairViaPrivateKey", json::array({"0x1234", hashed("pw"), "Mine", keyAccount}))["error"]["code"],
            -32000);
  EXPECT_EQ(result("accounts_addKeypairViaPrivateKey", json::array({kPrivateKey, hashed("pw"), "Mine", keyAccount})), json());
  // Drops the leading 0x and leaves the 64 hex digits of the key.
  const auto bytes = keykit::fromHex(kPrivateKey.substr(2));
  const auto keyRing = keykit::KeyRing::fromPrivateKey(*bytes);
  const json key = keypairOf(keyRing->keyUid());
  ASSERT_TRUE(key.is_object());
  EXPECT_EQ(key["type"], "key");
  ASSERT_EQ(key["accounts"].size(), 1u);
  EXPECT_EQ(key["accounts"][0]["address"], "0x2c7536e3605d9c16a7a3d7b1898e529396a65c23");
  EXPECT_EQ(key["accounts"][0]["path"], "m");
  EXPECT_EQ(key["accounts"][0]["type"], "key");
}

// A keypair whose keys stay on a card: stored with its card and accounts, its later
// addresses derived from the card's root key; what does not fit is refused whole.
TEST_F(AccountCreation, AKeypairKeptOnACardIsStoredWithItsCardAndAccounts) {
  auto zoo = keykit::KeyRing::fromPhrase(kZoo);
  // The extended public key is taken at the last hardened step. What remains of a path such as
  // path(3), the steps 0 and 3, is not hardened and can be derived from public keys alone, so the
  // card's private key is not needed.
  const std::string xpub = zoo->extendedKey("m/44'/60'/0'")->xpub();
  const std::string address0 = zoo->derive(path(0))->address;
  const json accounts = json::array({account(address0, "seed", path(0), zoo->keyUid(), "Card 1")});
  // Returns the whole reply and not just the result, so that a refusal can be examined. Only the
  // three parts that the cases vary are parameters.
  const auto add = [&](const std::string& keyUid, const std::string& coldWallet, const json& list) {
    return call("accounts_addKeypairStoredToColdWallet",
                json::array({keyUid, zoo->address(), "On card", xpub, coldWallet, list}));
  };
  // The replies are part of the rows, so all five calls have run before the loop starts, and its
  // checks see the state after the last of them.
  const struct {
    const char* what;
    json reply;
  } refused[] = {
      {"no key uid", add("", "veltrix-quillet", accounts)},
      {"no card", add(zoo->keyUid(), "", accounts)},
      {"accounts not a list", add(zoo->keyUid(), "veltrix-quillet", json::object())},
      {"an account without an address", add(zoo->keyUid(), "veltrix-quillet", json::array({json::object()}))},
      {"an account the wallet has", add(zoo->keyUid(), "veltrix-quillet",
                                        json::array({account(kAboutAccount0, "seed", path(0), zoo->keyUid(), "Mine")}))},
  };
  for (const auto& row : refused) {
    EXPECT_TRUE(row.reply.contains("error")) << row.what << ": " << row.reply.dump();
    // No part of a refused keypair may remain, also where only its account was at fault.
    EXPECT_FALSE(keypairOf(zoo->keyUid()).is_object()) << row.what;
  }

  // The default "missing" tells an error reply, which has no result, from success, whose result is
  // null.
  ASSERT_EQ(add(zoo->keyUid(), "veltrix-quillet", accounts).value("result", json("missing")), json());
  const json stored = keypairOf(zoo->keyUid());
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["name"], "On card");
  EXPECT_EQ(stored["cold-wallet"], "veltrix-quillet");
  EXPECT_EQ(stored["derived-from"], zoo->address());
  ASSERT_EQ(stored["accounts"].size(), 1u);
  EXPECT_EQ(stored["accounts"][0]["address"], address0);
  EXPECT_EQ(stored["accounts"][0]["key-uid"], zoo->keyUid());
  // The list is empty, so no account can clash; the refusal comes from the keypair itself.
  EXPECT_EQ(add(zoo->keyUid(), "veltrix-quillet", json::array())["error"]["code"], -32000) << "stored once";
  const json derived =
      result("wallet_getDerivedAddresses", json::array({hashed("pw"), zoo->address(), json::array({path(3)})}));
  ASSERT_EQ(derived.size(), 1u) << derived.dump();
  // The expected address is derived from the phrase, so the derivation from the card's public key
  // has to agree with the one from the private key.
  EXPECT_EQ(derived[0]["address"], zoo->derive(path(3))->address);
}

}  // namespace
