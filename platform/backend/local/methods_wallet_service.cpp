// The wallet account service's questions about the wallet as a whole: starting the
// wallet (and its reload tick), whether an address is the profile's, EIP-55
// checksums, the chain of an RPC URL, the capacities, the node's connection, moving a
// keypair to and from a card, and the calls that have nothing to report here.
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/wallet_ticker.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// An answer that needs a login and has nothing to say.
ordered_json answerOf(MethodContext& c, ordered_json answer) {
  c.profile();
  return answer;
}

// A keypair that may move to or from a card: stored, and not the profile's own.
ordered_json movableKeypair(KeypairStore& store, const std::string& keyUid) {
  auto keypair = store.keypair(keyUid);
  if (!keypair) throw RpcFailure(kDomainError, "keypair not found");
  if (keypair->value("type", std::string()) == "profile")
    throw RpcFailure(kDomainError, "the profile keypair is not moved this way");
  return *keypair;
}

// Sets the keypair's card and its accounts' operability: on a card the app holds no
// keys of it, back in the app it holds them all.
void setColdWallet(KeypairStore& store, ordered_json keypair, const std::string& coldWallet) {
  keypair["cold-wallet"] = coldWallet;
  for (auto& account : keypair["accounts"]) account["operable"] = "fully";
  store.putKeypair(keypair);
}

const MethodRegistration kWalletService{
    {"wallet_startWallet",
     [](MethodContext& c, const ordered_json&) {
       c.profile();
       WalletTicker::instance().start(c.backend());
       return ordered_json();
     }},
    {"wallet_addressExists",
     [](MethodContext& c, const ordered_json& params) {
       return ordered_json(KeypairStore(c.profile().db()).account(stringParam(params, 0)).has_value());
     }},
    // Valid when the text is the EIP-55 form of its own address, letter for letter.
    {"wallet_isChecksumValidForAddress",
     [](MethodContext&, const ordered_json& params) {
       const std::string address = stringParam(params, 0);
       const std::string checksummed = keykit::checksumAddress(address);
       return ordered_json(!checksummed.empty() && checksummed == address);
     }},
    // Every URL serves the simulated mainnet.
    {"wallet_fetchChainIDForURL",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       return ordered_json(1);
     }},
    {"accounts_remainingAccountCapacity", [](MethodContext& c, const ordered_json&) { return answerOf(c, 20); }},
    {"accounts_remainingKeypairCapacity", [](MethodContext& c, const ordered_json&) { return answerOf(c, 5); }},
    {"wallet_getUnsupportedCollectibleChainIds",
     [](MethodContext& c, const ordered_json&) { return answerOf(c, ordered_json::array()); }},
    {"accounts_cleanKeystoreFiles",
     [](MethodContext& c, const ordered_json& params) {
       stringParam(params, 0);
       return answerOf(c, ordered_json());
     }},
    // Every account here has its keys, so none is made whole.
    {"accounts_makePartiallyOperableAccoutsFullyOperable",
     [](MethodContext& c, const ordered_json& params) {
       stringParam(params, 0);
       return answerOf(c, ordered_json::array());
     }},
    {"rpcstats_getStats", [](MethodContext&, const ordered_json&) { return ordered_json::object(); }},
    {"rpcstats_reset", [](MethodContext&, const ordered_json&) { return ordered_json(); }},
    {"wallet_getMandatoryTokenKeys",
     [](MethodContext& c, const ordered_json&) { return answerOf(c, ordered_json::array()); }},
    {"zephelext_connectionStatus",
     [](MethodContext&, const ordered_json&) { return ordered_json{{"isOnline", true}}; }},
    // [keyUid, password, coldWallet]: the keypair's keys go to the card.
    {"accounts_migrateNonProfileKeypairToColdWallet",
     [](MethodContext& c, const ordered_json& params) {
       const std::string keyUid = stringParam(params, 0);
       const std::string password = stringParam(params, 1);
       const std::string coldWallet = stringParam(params, 2);
       if (coldWallet.empty()) throw RpcFailure(kInvalidParams, "no card named");
       KeypairStore store(c.profile().db());
       if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
       setColdWallet(store, movableKeypair(store, keyUid), coldWallet);
       return ordered_json();
     }},
    // [seedPhrase, password]: the keypair of the phrase comes back from its card.
    {"accounts_migrateNonProfileColdWalletKeypairToApp",
     [](MethodContext& c, const ordered_json& params) {
       const std::string phrase = stringParam(params, 0);
       const std::string password = stringParam(params, 1);
       KeypairStore store(c.profile().db());
       if (!c.backend().verifyPassword(password)) throw RpcFailure(kDomainError, "invalid password");
       const auto ring = keykit::KeyRing::fromPhrase(phrase);
       if (!ring) throw RpcFailure(kDomainError, "invalid mnemonic");
       ordered_json keypair = movableKeypair(store, ring->keyUid());
       if (keypair.value("cold-wallet", std::string()).empty())
         return ordered_json{{"error", "the keypair is not on a card"}};
       setColdWallet(store, std::move(keypair), "");
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
