// The controller's service steps: questions forwarded to the account, wallet and
// privacy services (each answers its neutral value when its service was not given),
// and the steps without a plain service call. Phrases, passwords and pairing keys
// pass through here: none reaches a log line.
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/exception_type.h"
#include "core/utils/keccak.h"
#include "modules/quillet_management/controller.h"
#include "platform/backend/veltrix_backend.h"
#include "records/accounts/generated_account_dto.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/accounts/service.h"
#include "services/backend_calls/general_calls.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/privacy/service.h"
#include "services/wallet_account/service.h"

namespace quillet_management {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"quillet-management-module-controller"};
const vlog::Logger kAccountsLog{"accounts-service"};
const vlog::Logger kWalletLog{"wallet-account-service"};
const vlog::Logger kRpcLog{"rpc-accounts"};

constexpr const char* kNoWalletAccountService = "wallet account service not available";

void logProcError(const vlog::Logger& log, const char* procName, const std::exception& error) {
  log.error("error: ", {{"procName", procName}, {"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
}

}  // namespace

template <class ServicePtr>
bool Controller::serviceApplicable(const ServicePtr& service, const char* name) const {
  if (service) return true;
  kLog.debug("service not set in shared quillet_management module - call short-circuits", {{"service", name}});
  return false;
}

std::string Controller::getKeyUidForSeedPhrase(const std::string& seedPhrase) {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return {};
  const auto validation = m_accountsService->validateMnemonic(seedPhrase);
  return validation.error.empty() ? validation.keyUid : std::string();
}

std::string Controller::deriveExtendedPublicKeyAtPath(const std::string& mnemonic, const std::string& passphrase,
                                                      const std::string& path) {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return {};
  if (mnemonic.empty()) {
    kAccountsLog.error("empty mnemonic");
    return {};
  }
  try {
    records::rpc::RpcResponse reply;
    try {
      const Json request{{"mnemonic", mnemonic}, {"passphrase", passphrase}, {"path", path}};
      reply = records::rpc::readRpcResponse(callBackendExport(&DeriveExtendedPublicKeyAtPath, request.dump()));
    } catch (const std::exception& error) {
      kRpcLog.error("error doing rpc request",
                    {{"methodName", "deriveExtendedPublicKeyAtPath"}, {"exception", error.what()}});
      throw RpcException(error.what());
    }
    if (reply.error) {
      kAccountsLog.error("error: ", {{"procName", "deriveExtendedPublicKeyAtPath"},
                                     {"errName", reply.error->message},
                                     {"errDesription", reply.error->message}});
      return {};
    }
    return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    logProcError(kAccountsLog, "deriveExtendedPublicKeyAtPath", error);
    return {};
  }
}

std::string Controller::getRandomMnemonic() {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return {};
  try {
    const auto reply = backend_calls::getRandomMnemonic();
    if (reply.error) throw RpcException(reply.error->message);
    return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    logProcError(kAccountsLog, "getRandomMnemonic", error);
    return {};
  }
}

records::accounts::GeneratedAccountDto Controller::createAccountFromMnemonic(const std::string& mnemonic) {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return {};
  return m_accountsService->createAccountFromMnemonic(mnemonic, true);
}

void Controller::convertQuilletProfileKeypairToRegular(const std::string& mnemonic,
                                                       const std::string& currentPassword,
                                                       const std::string& newPassword) {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return;
  m_accountsService->convertQuilletProfileKeypairToRegular(mnemonic, currentPassword, newPassword);
}

records::accounts::DerivedAccounts Controller::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    const std::string& extendedPublicKey, const std::vector<std::string>& paths) {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return {};
  return m_accountsService->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(extendedPublicKey, paths);
}

void Controller::convertRegularProfileKeypairToQuillet(const std::string& quilletUid,
                                                       const std::string& currentPassword,
                                                       const std::string& newPassword) {
  if (!serviceApplicable(m_accountsService, "AccountsService")) return;
  const Json accountData{{"key-uid", m_accountsService->loggedInAccount().keyUid}, {"kdfIterations", 256000}};

  // The card's pairing goes with the profile, so that the profile opens on this card.
  const std::string& pairingsPath = startup::folders().quilletPairingsPath;
  std::ifstream file(pairingsPath, std::ios::binary);
  if (!file) throw IoError("cannot read the card pairings file");
  std::ostringstream text;
  text << file.rdbuf();
  const Json pairings = Json::parse(text.str(), nullptr, false);
  if (pairings.is_discarded() || !pairings.is_object()) throw ValueError("the card pairings file is no JSON object");
  Json settings = Json::object();
  for (const auto& [uid, pairing] : pairings.items()) {
    if (uid != quilletUid) continue;
    const auto key = pairing.is_object() ? pairing.find("key") : pairing.end();
    settings["quillet-pairing"] = pairing.is_object() && key != pairing.end() ? *key : Json(nullptr);
  }
  m_accountsService->convertRegularProfileKeypairToQuillet(accountData, settings, quilletUid, currentPassword,
                                                           newPassword);
}

std::vector<std::shared_ptr<records::accounts::KeypairDto>> Controller::getKnownKeypairs() {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return {};
  return m_walletAccountService->getKnownKeypairs();
}

std::shared_ptr<records::accounts::KeypairDto> Controller::getKnownKeypairByKeyUid(const std::string& keyUid) {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return {};
  return m_walletAccountService->getKnownKeypairByKeyUid(keyUid);
}

std::int64_t Controller::remainingKeypairCapacity() {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return 0;
  return m_walletAccountService->remainingKeypairCapacity();
}

std::int64_t Controller::remainingAccountCapacity() {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return 0;
  return m_walletAccountService->remainingAccountCapacity();
}

// Without the wallet account service nothing is stored, and the flow must not end in
// success: the caller gets an error text, not the empty one.
std::string Controller::addNewColdWalletStoredKeypair(const std::string& keyUid, const std::string& keypairName,
                                                      const std::string& extendedPublicKey,
                                                      const std::string& coldWallet,
                                                      const std::string& masterKeyAddress,
                                                      const std::vector<records::accounts::WalletAccountDto>& accounts) {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return kNoWalletAccountService;
  try {
    Json list = Json::array();
    for (const auto& account : accounts) {
      list.push_back({{"address", account.address},
                      {"key-uid", account.keyUid},
                      {"wallet", account.isWallet},
                      {"chat", account.isChat},
                      {"type", account.walletType},
                      {"path", account.path},
                      {"public-key", account.publicKey},
                      {"name", account.name},
                      {"emoji", account.emoji},
                      {"colorId", account.colorId},
                      {"hidden", account.hideFromTotalBalance}});
    }
    const Json params = Json::array({keyUid, masterKeyAddress, keypairName, extendedPublicKey, coldWallet, list});
    // The reply's own error is kept so that its code reaches the log line.
    std::shared_ptr<records::rpc::RpcError> replyError;
    try {
      callPrivateRPCWith("accounts_addKeypairStoredToColdWallet", params, [&](std::string_view reply) {
        replyError = records::rpc::readRpcResponse(reply).error;
        return replyError;
      });
    } catch (const RpcException& error) {
      if (!replyError) throw;
      kWalletLog.error("veltrixd error adding keypair", {{"procName", "addNewColdWalletStoredKeypair"},
                                                         {"errCode", replyError->code},
                                                         {"errDesription", error.what()}});
      return error.what();
    }
    for (std::size_t i = 0; i < accounts.size(); ++i) m_walletAccountService->addNewAccountsToLocalStoreAndNotify(true);
    return {};
  } catch (const std::exception& error) {
    logProcError(kWalletLog, "addNewColdWalletStoredKeypair", error);
    return error.what();
  }
}

void Controller::migrateNonProfileColdWalletKeypairToApp(const std::string& keyUid, const std::string& seedPhrase,
                                                         const std::string& password, bool doHashPassword) {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return;
  m_walletAccountService->migrateNonProfileColdWalletKeypairToApp(keyUid, seedPhrase,
                                                                  doHashPassword ? hashPassword(password) : password);
}

void Controller::migrateNonProfileKeypairToColdWallet(const std::string& keyUid, const std::string& password,
                                                      const std::string& coldWallet, bool doHashPassword) {
  if (!serviceApplicable(m_walletAccountService, "WalletAccountService")) return;
  m_walletAccountService->migrateNonProfileKeypairToColdWallet(
      keyUid, doHashPassword ? hashPassword(password) : password, coldWallet);
}

bool Controller::isMnemonicBackedUp() {
  if (!serviceApplicable(m_privacyService, "PrivacyService")) return false;
  return m_privacyService->isMnemonicBackedUp();
}

std::string Controller::getMnemonic() {
  if (!serviceApplicable(m_privacyService, "PrivacyService")) return {};
  return m_privacyService->getMnemonic();
}

void Controller::setStoreToKeychainValueNotNow() {
  if (auto* settings = global::getLocalAccountSettings()) settings->setStoreToKeychainValue(QStringLiteral("notNow"));
}

}  // namespace quillet_management
