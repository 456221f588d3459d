// A keypair this device cannot sign with becomes fully operable from its own recovery
// phrase or private key. What the user typed is checked against the keypair first:
// a secret of any other keypair is refused here and never reaches the backend.
#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "records/accounts/generated_account_dto.h"
#include "services/accounts/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kPasswordMissing =
    "for making a private key keypair fully operable, password must be provided";
constexpr const char* kNotTheKeypair = "the entered keys do not belong to the keypair";

// Sends the secret only when it is the keypair's own; marks the keypair on success.
std::string sendOwnSecret(Service& service, const char* procName, const char* method, const std::string& keyUid,
                          const std::string& secret, const std::string& secretKeyUid, const std::string& password,
                          bool doPasswordHashing) {
  if (keyUid.empty() || secretKeyUid != keyUid) {
    log().error("error", {{"procName", std::string(procName)}, {"keyUid", keyUid}, {"err", std::string(kNotTheKeypair)}});
    return kNotTheKeypair;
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
  if (password.empty()) {
    log().error("error", {{"err", std::string(kPasswordMissing)}});
    return kPasswordMissing;
  }
  const std::string secretKeyUid =
      m_accountsService && !seedPhrase.empty() ? m_accountsService->createAccountFromMnemonic(seedPhrase, false).keyUid
                                               : std::string();
  return sendOwnSecret(*this, "makeSeedPhraseKeypairFullyOperable", "accounts_makeSeedPhraseKeypairFullyOperable",
                       keyUid, seedPhrase, secretKeyUid, password, doPasswordHashing);
}

std::string Service::makePrivateKeyKeypairFullyOperable(const std::string& keyUid, const std::string& privateKey,
                                                        const std::string& password, bool doPasswordHashing) {
  if (password.empty()) {
    log().error("error", {{"err", std::string(kPasswordMissing)}});
    return kPasswordMissing;
  }
  const std::string secretKeyUid =
      m_accountsService && !privateKey.empty() ? m_accountsService->createAccountFromPrivateKey(privateKey).keyUid
                                               : std::string();
  return sendOwnSecret(*this, "makePrivateKeyKeypairFullyOperable", "accounts_makePrivateKeyKeypairFullyOperable",
                       keyUid, privateKey, secretKeyUid, password, doPasswordHashing);
}

}  // namespace wallet_account
