// A keypair this device cannot sign with becomes fully operable from its recovery phrase
// or private key: the backend takes the secret with the password, and the keypair of
// the given key UID is then marked fully operable here.
#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kPasswordMissing =
    "for making a private key keypair fully operable, password must be provided";

// Sends the secret with the password in its backend form; marks the keypair on success.
std::string sendSecret(Service& service, const char* procName, const char* method, const std::string& keyUid,
                       const std::string& secret, const std::string& password, bool doPasswordHashing) {
  if (password.empty()) {
    log().error("error", {{"err", std::string(kPasswordMissing)}});
    return kPasswordMissing;
  }
  try {
    callPrivateRPC(method, Json::array({secret, doPasswordHashing ? hashPassword(password) : password}));
    service.updateKeypairOperabilityInLocalStoreAndNotify({keyUid});
    return {};
  } catch (const std::exception& error) {
    logFailure(procName, error);
    return error.what();
  }
}

}  // namespace

std::string Service::makeSeedPhraseKeypairFullyOperable(const std::string& keyUid, const std::string& seedPhrase,
                                                        const std::string& password, bool doPasswordHashing) {
  return sendSecret(*this, "makeSeedPhraseKeypairFullyOperable", "accounts_makeSeedPhraseKeypairFullyOperable", keyUid,
                    seedPhrase, password, doPasswordHashing);
}

std::string Service::makePrivateKeyKeypairFullyOperable(const std::string& keyUid, const std::string& privateKey,
                                                        const std::string& password, bool doPasswordHashing) {
  return sendSecret(*this, "makePrivateKeyKeypairFullyOperable", "accounts_makePrivateKeyKeypairFullyOperable", keyUid,
                    privateKey, password, doPasswordHashing);
}

}  // namespace wallet_account
