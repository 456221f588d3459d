// Storing new accounts: one account added to a keypair the wallet knows (or a
// watch-only address), and a new keypair from a recovery phrase or a private key with
// its first account. After a store the service reads the backend's accounts again and
// announces the new ones. A failure is logged without the request, which holds the
// password and the phrase or key, and its message handed back to the caller.
#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "records/accounts/account_request_values.h"
#include "services/backend_calls/accounts_calls.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

// An empty password stays empty: a watch-only account or a keypair without keys here.
std::string backendPassword(const std::string& password, bool doPasswordHashing) {
  return doPasswordHashing && !password.empty() ? hashPassword(password) : password;
}

// A new keypair with its first account; the request holds the phrase or key and the
// password, so it is never part of a line.
std::string addNewKeypair(Service& service, const char* method, const char* procName, const Json& params) {
  try {
    callPrivateRPC(method, params);
    service.addNewAccountsToLocalStoreAndNotify(true);
    return std::string();
  } catch (const std::exception& error) {
    logFailure(procName, error);
    return error.what();
  }
}

}  // namespace

std::string Service::addWalletAccount(const std::string& password, bool doPasswordHashing, const std::string& name,
                                      const std::string& address, const std::string& path, const std::string& publicKey,
                                      const std::string& keyUid, const std::string& accountType,
                                      const std::string& colorId, const std::string& emoji, bool hideFromTotalBalance) {
  try {
    backend_calls::AccountFields fields;
    fields.name = name;
    fields.address = address;
    fields.path = path;
    fields.publicKey = publicKey;
    fields.keyUid = keyUid;
    fields.accountType = accountType;
    fields.colorId = colorId;
    fields.emoji = emoji;
    fields.hidden = hideFromTotalBalance;
    backend_calls::addAccount(backendPassword(password, doPasswordHashing), fields);
    addNewAccountsToLocalStoreAndNotify(true);
    return std::string();
  } catch (const std::exception& error) {
    logFailure("addWalletAccount", error);
    return error.what();
  }
}

std::string Service::addNewSeedPhraseKeypair(const std::string& seedPhrase, const std::string& password,
                                             bool doPasswordHashing, const std::string& keypairName,
                                             const records::accounts::NewWalletAccount& account) {
  return addNewKeypair(*this, "accounts_addKeypairViaSeedPhrase", "addNewSeedPhraseKeypair",
                       Json::array({seedPhrase, backendPassword(password, doPasswordHashing), keypairName, "",
                                    records::accounts::newWalletAccountToJson(account)}));
}

std::string Service::addNewPrivateKeyKeypair(const std::string& privateKey, const std::string& password,
                                             bool doPasswordHashing, const std::string& keypairName,
                                             const records::accounts::NewWalletAccount& account) {
  return addNewKeypair(*this, "accounts_addKeypairViaPrivateKey", "addNewPrivateKeyKeypair",
                       Json::array({privateKey, backendPassword(password, doPasswordHashing), keypairName,
                                    records::accounts::newWalletAccountToJson(account)}));
}

}  // namespace wallet_account
