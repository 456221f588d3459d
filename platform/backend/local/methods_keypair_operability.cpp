// Keypairs this device cannot sign with, and how they become fully operable: by the
// keypair's recovery phrase or private key (the secret is checked against the stored
// keypair, then sealed here), and the keypair a paired device syncs to this one,
// which arrives without its keys.
#include <chrono>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_operability.h"
#include "platform/backend/local/keypair_secrets.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {

using nlohmann::ordered_json;

void makeKeypairFullyOperable(MethodContext& c, const std::string& secret, const std::string& password,
                              const char* keypairType) {
  const std::string kind = keypairType ? keypairType : "";
  KeypairStore store(c.profile().db());
  if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
  const bool isPhrase = keykit::KeyRing::fromPhrase(secret).has_value();
  // Each method takes its own kind of secret: a phrase is no private key, nor the reverse.
  const auto keyUid = (kind == "seed" && !isPhrase) || (kind == "key" && isPhrase) ? std::nullopt : keyUidOfSecret(secret);
  if (!keyUid) throw RpcFailure(kDomainError, kind == "key" ? "invalid private key" : "invalid mnemonic");
  auto keypair = store.keypair(*keyUid);
  const std::string type = keypair ? keypair->value("type", std::string()) : std::string();
  // The secret must be the keys of a keypair the profile holds, and of its kind; the
  // profile's own keys are not replaced this way.
  if (!keypair || (kind.empty() ? type != "seed" && type != "key" : type != kind))
    throw RpcFailure(kDomainError, "the keys belong to no keypair of this profile");
  if (!keypair->value("cold-wallet", std::string()).empty())
    throw RpcFailure(kDomainError, "the keypair is on a card");
  KeypairSecrets(c.profile().db()).put(*keyUid, secret, password);
  for (auto& account : (*keypair)["accounts"]) account["operable"] = "fully";
  store.putKeypair(*keypair);
}

namespace {

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// {name, phrase}: a paired device syncs a keypair of the phrase with its first
// account; this device gets it without the keys (operable "no").
void syncedKeypair(MethodContext& c, const ordered_json& args) {
  const std::string name = peers::textOf(args, "name");
  auto ring = keykit::KeyRing::fromPhrase(peers::textOf(args, "phrase"));
  if (name.empty()) throw RpcFailure(kInvalidParams, "the synced keypair has no name");
  if (!ring) throw RpcFailure(kInvalidParams, "the synced keypair's phrase is no recovery phrase");
  const auto first = ring->derive(keykit::kDefaultWalletPath);
  if (!first) throw RpcFailure(kDomainError, "no account derives from the phrase");
  KeypairStore store(c.profile().db());
  const std::string keyUid = ring->keyUid();
  if (store.keypair(keyUid)) throw RpcFailure(kDomainError, "the profile holds this keypair already");
  if (store.account(first->address)) throw RpcFailure(kDomainError, "the profile holds this address already");
  const std::int64_t position = store.nextPosition();
  const std::int64_t now = nowMs();
  ordered_json account{{"address", first->address},
                       {"mixedcase-address", keykit::checksumAddress(first->address)},
                       {"key-uid", keyUid},
                       {"wallet", false},
                       {"chat", false},
                       {"type", "seed"},
                       {"path", std::string(keykit::kDefaultWalletPath)},
                       {"public-key", keykit::publicKeyText(first->publicKey)},
                       {"name", name},
                       {"emoji", ""},
                       {"colorId", "primary"},
                       {"hidden", false},
                       {"operable", "no"},
                       {"position", position},
                       {"removed", false},
                       {"createdAt", now}};
  ordered_json keypair{{"key-uid", keyUid},
                       {"type", "seed"},
                       {"name", name},
                       {"derived-from", ring->address()},
                       {"last-used-derivation-index", 0},
                       {"cold-wallet", ""},
                       {"removed", false},
                       {"accounts", ordered_json::array({account})}};
  store.putKeypair(keypair);
  c.signal("messages.new", ordered_json{{"keypairs", ordered_json::array({keypair})}});
}

const MethodRegistration kKeypairOperability{
    // [phrase, password]
    {"accounts_makeSeedPhraseKeypairFullyOperable",
     [](MethodContext& c, const ordered_json& params) {
       makeKeypairFullyOperable(c, stringParam(params, 0), stringParam(params, 1), "seed");
       return ordered_json();
     }},
    // [private key, password]
    {"accounts_makePrivateKeyKeypairFullyOperable",
     [](MethodContext& c, const ordered_json& params) {
       makeKeypairFullyOperable(c, stringParam(params, 0), stringParam(params, 1), "key");
       return ordered_json();
     }},
};

const ActionRegistration kKeypairActions{{"syncedKeypair", syncedKeypair}};

}  // namespace
}  // namespace local_backend
