// Adding wallet accounts: the path suggested for a keypair's next account, the
// addresses a keypair can derive (for the user to pick one), an account added to a
// known keypair or as a watch-only address, and new keypairs from a recovery phrase
// or a private key with their first account. The phrase or key of such a keypair is
// sealed here under the password, as the keys made operable later are, so that its
// accounts sign on this device and its keys can go to another one.
//
// A keypair made from a phrase keeps the extended public key of its wallet branch
// (m/44'/60'/0') in a table of its own, so that its later addresses derive without a
// secret; the profile keypair derives from the unlocked seed. The xpub is kept out of
// the keypair record: a record with an "xpub" tells the client that its accounts need
// no keystore file, which is not so for a phrase the app holds.
#include <algorithm>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_secrets.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/common/secret_memory.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr const char* kWalletBranchPath = "m/44'/60'/0'";
constexpr const char* kAccountPathPrefix = "m/44'/60'/0'/0/";
constexpr int kAddressesToGenerate = 20;
constexpr int kWatchOnlyCapacity = 20;

void ensureXpubTable(SqliteDb& db) {
  db.exec("CREATE TABLE IF NOT EXISTS keypair_xpubs (key_uid TEXT PRIMARY KEY, xpub TEXT NOT NULL)");
}

void putXpub(SqliteDb& db, const std::string& keyUid, const std::string& xpub) {
  ensureXpubTable(db);
  db.run("INSERT INTO keypair_xpubs (key_uid, xpub) VALUES (?, ?) ON CONFLICT(key_uid) DO UPDATE SET xpub = excluded.xpub",
         {keyUid, xpub});
}

std::string storedXpub(SqliteDb& db, const std::string& keyUid) {
  ensureXpubTable(db);
  std::string out;
  db.run("SELECT xpub FROM keypair_xpubs WHERE key_uid = ?", {keyUid}, [&](const SqliteDb::Row& row) { out = row.text(0); });
  return out;
}

std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The index i of a path m/44'/60'/0'/0/i, or -1 for any other path.
long long accountIndexOf(const std::string& path) {
  if (!path.starts_with(kAccountPathPrefix)) return -1;
  const std::string tail = path.substr(std::string(kAccountPathPrefix).size());
  if (tail.empty() || tail.size() > 9 || !std::all_of(tail.begin(), tail.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return -1;
  return std::stoll(tail);
}

// The keypair records that own accounts derived from keys of their own.
bool isWalletKeypair(const std::optional<ordered_json>& keypair) {
  return keypair && !textOf(*keypair, "type").empty();
}

// A text holding a secret, wiped however the method ends.
struct WipedText {
  std::string text;
  ~WipedText() { platform::wipeSecret(text); }
};

// A password a key is needed for: a wrong one and an empty one are both refused.
void requirePassword(MethodContext& c, const std::string& password) {
  if (password.empty() || !c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
}

// The addresses of a keypair below its keys: the profile's from the unlocked seed,
// another keypair's from its stored xpub.
class KeypairKeys {
 public:
  KeypairKeys(MethodContext& c, const ordered_json& keypair) {
    const std::string keyUid = textOf(keypair, "key-uid");
    if (keyUid == c.profile().keyUid() && c.backend().seed()) {
      m_master = keykit::ExtendedKey::fromSeed(*c.backend().seed());
      return;
    }
    const std::string xpub = storedXpub(c.profile().db(), keyUid);
    if (!xpub.empty()) m_branch = keykit::ExtendedKey::fromXpub(xpub);
    if (!m_branch) throw RpcFailure(kDomainError, "the keypair's keys are not available");
  }

  std::optional<keykit::DerivedKey> derive(const std::string& path) const {
    if (m_master) {
      const auto key = m_master->derive(path);
      if (!key) return std::nullopt;
      keykit::DerivedKey out;
      out.publicKey = key->publicKey();
      out.address = keykit::addressOf(out.publicKey);
      return out;
    }
    return keykit::deriveBelowXpub(*m_branch, path);
  }

 private:
  std::optional<keykit::ExtendedKey> m_master;
  std::optional<keykit::ExtendedKey> m_branch;
};

std::optional<ordered_json> keypairDerivedFrom(KeypairStore& store, const std::string& address) {
  const std::string wanted = lowerCase(address);
  for (const auto& keypair : store.keypairs())
    if (lowerCase(textOf(keypair, "derived-from")) == wanted) return keypair;
  return std::nullopt;
}

// The position after every stored wallet account's.
long long nextPosition(KeypairStore& store) {
  long long last = -1;
  const auto consider = [&](const ordered_json& account) {
    const auto it = account.find("position");
    if (it != account.end() && it->is_number_integer()) last = std::max(last, it->get<long long>());
  };
  for (const auto& keypair : store.keypairs())
    for (const auto& account : keypair["accounts"]) consider(account);
  for (const auto& account : store.watchOnlyAccounts()) consider(account);
  return last + 1;
}

// Stores a new account: its address in lower case beside its mixed-case form, fully
// operable, after every other account; a keypair's last used index follows it.
void storeNewAccount(KeypairStore& store, ordered_json account) {
  const std::string address = lowerCase(textOf(account, "address"));
  if (store.account(address)) throw RpcFailure(kDomainError, "account already exists");
  account["address"] = address;
  account["mixedcase-address"] = keykit::checksumAddress(address);
  account["operable"] = "fully";
  account["removed"] = false;
  if (!account.contains("position")) account["position"] = nextPosition(store);
  store.putAccount(account);
  const std::string keyUid = textOf(account, "key-uid");
  const long long index = accountIndexOf(textOf(account, "path"));
  auto keypair = keyUid.empty() ? std::nullopt : store.keypair(keyUid);
  if (!keypair || index < 0) return;
  const auto last = keypair->find("last-used-derivation-index");
  if (last != keypair->end() && last->is_number_integer() && last->get<long long>() >= index) return;
  (*keypair)["last-used-derivation-index"] = index;
  keypair->erase("accounts");
  store.putKeypair(*keypair);
}

// The {name, path, emoji, colorId} record of a new keypair's first account.
ordered_json firstAccountParam(const ordered_json& params, std::size_t index) {
  const ordered_json& account = param(params, index);
  if (!account.is_object()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an account");
  for (const char* key : {"name", "path", "emoji", "colorId"})
    if (account.contains(key) && !account[key].is_string())
      throw RpcFailure(kInvalidParams, std::string("the account's ") + key + " is not a text");
  return account;
}

// A new keypair of `type` with its one account, refused when the wallet knows it.
void storeNewKeypair(MethodContext& c, keykit::KeyRing& ring, const std::string& type, const std::string& name,
                     const ordered_json& first, const keykit::DerivedKey& key, const std::string& path) {
  KeypairStore store(c.profile().db());
  const std::string keyUid = ring.keyUid();
  if (store.keypair(keyUid)) throw RpcFailure(kDomainError, "keypair already exists");
  if (store.account(key.address)) throw RpcFailure(kDomainError, "account already exists");
  ordered_json keypair;
  keypair["key-uid"] = keyUid;
  keypair["type"] = type;
  keypair["name"] = name;
  keypair["derived-from"] = ring.address();
  keypair["last-used-derivation-index"] = std::max(0LL, accountIndexOf(path));
  keypair["cold-wallet"] = "";
  keypair["removed"] = false;
  store.putKeypair(keypair);
  if (type == "seed")
    if (const auto branch = ring.extendedKey(kWalletBranchPath)) putXpub(c.profile().db(), keyUid, branch->xpub());
  ordered_json account;
  account["address"] = key.address;
  account["key-uid"] = keyUid;
  account["wallet"] = false;
  account["chat"] = false;
  account["type"] = type;
  account["path"] = path;
  account["public-key"] = keykit::publicKeyText(key.publicKey);
  account["name"] = textOf(first, "name");
  account["emoji"] = textOf(first, "emoji");
  account["colorId"] = textOf(first, "colorId");
  account["hidden"] = false;
  storeNewAccount(store, account);
}

const MethodRegistration kAccountCreation{
    // A watch-only account and an account of a keypair whose keys the app does not
    // hold come without a password; any other needs the login's.
    {"accounts_addAccount",
     [](MethodContext& c, const ordered_json& params) {
       const std::string password = stringParam(params, 0);
       const ordered_json& account = accountParam(params, 1);
       KeypairStore store(c.profile().db());
       const std::string keyUid = account["key-uid"].get<std::string>();
       const bool watchOnly = keyUid.empty() || textOf(account, "type") == "watch";
       const auto keypair = watchOnly ? std::nullopt : store.keypair(keyUid);
       if (!watchOnly && !isWalletKeypair(keypair)) throw RpcFailure(kDomainError, "keypair not found");
       const bool keysHeld = !watchOnly && textOf(*keypair, "xpub").empty();
       if (keysHeld)
         requirePassword(c, password);
       else if (!password.empty() && !c.backend().verifyPassword(password))
         throw RpcFailure(kDomainError, "invalid password");
       storeNewAccount(store, account);
       return ordered_json();
     }},
    {"accounts_resolveSuggestedPathForKeypair",
     [](MethodContext& c, const ordered_json& params) {
       const auto keypair = KeypairStore(c.profile().db()).keypair(stringParam(params, 0));
       long long next = 0;
       if (isWalletKeypair(keypair)) {
         const auto last = keypair->find("last-used-derivation-index");
         if (last != keypair->end() && last->is_number_integer()) next = last->get<long long>() + 1;
         for (const auto& account : (*keypair)["accounts"])
           next = std::max(next, accountIndexOf(textOf(account, "path")) + 1);
       }
       return ordered_json(kAccountPathPrefix + std::to_string(next));
     }},
    {"accounts_getNumOfAddressesToGenerateForKeypair",
     [](MethodContext& c, const ordered_json& params) {
       stringParam(params, 0);
       c.profile();
       return ordered_json(kAddressesToGenerate);
     }},
    {"accounts_remainingWatchOnlyAccountCapacity",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       return ordered_json(kWatchOnlyCapacity);
     }},
    // [password, derived-from address, paths]: each path's address and public key,
    // and whether the wallet holds that address already.
    {"wallet_getDerivedAddresses",
     [](MethodContext& c, const ordered_json& params) {
       const std::string password = stringParam(params, 0);
       const std::string derivedFrom = stringParam(params, 1);
       const ordered_json& paths = param(params, 2);
       if (!paths.is_array()) throw RpcFailure(kInvalidParams, "parameter 2 is not a list of paths");
       requirePassword(c, password);
       KeypairStore store(c.profile().db());
       const auto keypair = keypairDerivedFrom(store, derivedFrom);
       if (!keypair) throw RpcFailure(kDomainError, "no keypair derives from " + derivedFrom);
       const KeypairKeys keys(c, *keypair);
       ordered_json out = ordered_json::array();
       for (const auto& path : paths) {
         const auto key = path.is_string() ? keys.derive(path.get<std::string>()) : std::nullopt;
         if (!key) throw RpcFailure(kDomainError, "invalid derivation path");
         out.push_back({{"address", key->address},
                        {"public-key", keykit::publicKeyText(key->publicKey)},
                        {"path", path},
                        {"hasActivity", false},
                        {"alreadyCreated", store.account(key->address).has_value()}});
       }
       return out;
     }},
    // [phrase, password, keypair name, "", {name, path, emoji, colorId}]
    {"accounts_addKeypairViaSeedPhrase",
     [](MethodContext& c, const ordered_json& params) {
       WipedText phrase{stringParam(params, 0)};
       const WipedText password{stringParam(params, 1)};
       requirePassword(c, password.text);
       const std::string name = stringParam(params, 2);
       const ordered_json first = firstAccountParam(params, 4);
       auto ring = keykit::KeyRing::fromPhrase(phrase.text);
       if (!ring) throw RpcFailure(kDomainError, "invalid mnemonic");
       const std::string path = textOf(first, "path").empty() ? std::string(keykit::kDefaultWalletPath) : textOf(first, "path");
       const auto key = ring->derive(path);
       if (!key) throw RpcFailure(kDomainError, "invalid derivation path");
       storeNewKeypair(c, *ring, "seed", name, first, *key, path);
       KeypairSecrets(c.profile().db()).put(ring->keyUid(), phrase.text, password.text);
       return ordered_json();
     }},
    // [keyUid, master key address, keypair name, xpub, cold wallet, accounts]: a keypair
    // whose keys stay on a card; the app keeps its accounts' addresses and public keys.
    {"accounts_addKeypairStoredToColdWallet",
     [](MethodContext& c, const ordered_json& params) {
       const std::string keyUid = stringParam(params, 0);
       const std::string masterKeyAddress = stringParam(params, 1);
       const std::string name = stringParam(params, 2);
       const std::string xpub = stringParam(params, 3);
       const std::string coldWallet = stringParam(params, 4);
       const ordered_json& accounts = param(params, 5);
       if (keyUid.empty() || coldWallet.empty()) throw RpcFailure(kInvalidParams, "no key uid or card");
       if (!accounts.is_array()) throw RpcFailure(kInvalidParams, "parameter 5 is not a list of accounts");
       for (const auto& account : accounts)
         if (!account.is_object() || textOf(account, "address").empty())
           throw RpcFailure(kInvalidParams, "an account has no address");
       KeypairStore store(c.profile().db());
       if (store.keypair(keyUid)) throw RpcFailure(kDomainError, "keypair already exists");
       for (const auto& account : accounts)
         if (store.account(lowerCase(textOf(account, "address")))) throw RpcFailure(kDomainError, "account already exists");
       ordered_json keypair;
       keypair["key-uid"] = keyUid;
       keypair["type"] = "seed";
       keypair["name"] = name;
       keypair["derived-from"] = masterKeyAddress;
       keypair["last-used-derivation-index"] = 0;
       keypair["cold-wallet"] = coldWallet;
       keypair["removed"] = false;
       store.putKeypair(keypair);
       // The card's wallet root key: later accounts derive from it without the card.
       if (!xpub.empty()) putXpub(c.profile().db(), keyUid, xpub);
       for (ordered_json account : accounts) {
         account["key-uid"] = keyUid;
         storeNewAccount(store, std::move(account));
       }
       return ordered_json();
     }},
    // [private key, password, keypair name, {name, path, emoji, colorId}]; the
    // account is the key's own, at path "m".
    {"accounts_addKeypairViaPrivateKey",
     [](MethodContext& c, const ordered_json& params) {
       WipedText text{stringParam(params, 0)};
       const WipedText password{stringParam(params, 1)};
       requirePassword(c, password.text);
       const std::string name = stringParam(params, 2);
       const ordered_json first = firstAccountParam(params, 3);
       if (text.text.starts_with("0x")) text.text.erase(0, 2);
       auto bytes = keykit::fromHex(text.text);
       auto ring = bytes ? keykit::KeyRing::fromPrivateKey(*bytes) : std::nullopt;
       if (bytes) platform::wipeSecret(*bytes);
       if (!ring) throw RpcFailure(kDomainError, "invalid private key");
       keykit::DerivedKey key;
       key.publicKey = ring->publicKey();
       key.address = ring->address();
       storeNewKeypair(c, *ring, "key", name, first, key, "m");
       KeypairSecrets(c.profile().db()).put(ring->keyUid(), text.text, password.text);
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
