// The changes the wallet page makes: what goes through the wallet account service,
// and the keypair deletion, keypair rename and stored move that the page itself
// performs on the service's store. Passwords and their hashes reach no log line.
#include "modules/profile_section/wallet/accounts/module.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "modules/profile_section/wallet/accounts/view.h"
#include "records/wallet/wallet_event_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/service_detail.h"

namespace profile_section::wallet::accounts {

namespace {

using Json = nlohmann::ordered_json;
using wallet_account::detail::log;
using wallet_account::detail::logFailure;

const char* const kNoWalletService = "the wallet is not available";
const char* const kNoKnownKeypair = "there is no known keypair";

// The stored keypair of that key UID (exact); none is logged under procName.
wallet_account::KeypairRef knownKeypair(const wallet_account::Service& service, const std::string& keyUid,
                                        const char* procName) {
  for (const auto& known : service.getKnownKeypairs())
    if (known && known->keyUid == keyUid) return known;
  log().error(kNoKnownKeypair, {{"keyUid", keyUid}, {"procName", std::string(procName)}});
  return nullptr;
}

// A card profile's password is what the card gave; anyone else's goes hashed.
std::string passwordToSend(const std::string& password) {
  const auto profile = global::getUserProfile();
  return profile && profile->getMigratedToColdWallet() ? password : hashPassword(password);
}

}  // namespace

void Module::updateAccount(const std::string& address, const std::string& accountName, const std::string& colorId,
                           const std::string& emoji) {
  if (m_walletAccountService) m_walletAccountService->updateWalletAccount(address, accountName, colorId, emoji);
}

void Module::updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance) {
  if (m_walletAccountService)
    m_walletAccountService->updateWatchAccountHiddenFromTotalBalance(address, hideFromTotalBalance);
}

void Module::deleteAccount(const std::string& address, const std::string& password) {
  if (!m_walletAccountService) return failed("deleteAccount", kNoWalletService);
  const std::string error = m_walletAccountService->deleteAccount(address, password);
  if (!error.empty()) failed("deleteAccount", error);
}

void Module::deleteKeypair(const std::string& keyUid, const std::string& password) {
  if (!m_walletAccountService) return failed("deleteKeypair", kNoWalletService);
  const wallet_account::KeypairRef keypair = knownKeypair(*m_walletAccountService, keyUid, "deleteKeypair");
  if (!keypair) return failed("deleteKeypair", kNoKnownKeypair);
  try {
    callPrivateRPC("accounts_deleteKeypair", Json::array({keyUid, passwordToSend(password)}));
    m_walletAccountService->updateAccountsPositions();
    // Each removal refreshes the page; the list is copied, as the removals change it.
    const std::vector<wallet_account::AccountRef> accounts = keypair->accounts;
    for (const auto& account : accounts)
      if (account) m_walletAccountService->removeAccountFromLocalStoreAndNotify(account->address, true);
    records::wallet::KeypairArgs args;
    args.keyPairName = keypair->name;
    if (m_events) m_events->emitEvent(records::wallet::kKeypairDeletedEvent, args);
  } catch (const std::exception& error) {
    logFailure("deleteKeypair", error);
    failed("deleteKeypair", error.what());
  }
}

void Module::renameKeypair(const std::string& keyUid, const std::string& name) {
  if (!m_walletAccountService) return failed("renameKeypair", kNoWalletService);
  const wallet_account::KeypairRef keypair = knownKeypair(*m_walletAccountService, keyUid, "updateKeypairName");
  if (!keypair) return failed("renameKeypair", kNoKnownKeypair);
  try {
    callPrivateRPC("accounts_updateKeypairName", Json::array({keyUid, name}));
    records::wallet::KeypairArgs args;
    args.keypair = records::accounts::KeypairDto{};
    args.keypair->keyUid = keyUid;
    args.keypair->name = name;
    args.oldKeypairName = keypair->name;
    keypair->name = name;
    if (m_events) m_events->emitEvent(records::wallet::kKeypairNameChangedEvent, args);
  } catch (const std::exception& error) {
    logFailure("updateKeypairName", error);
    failed("renameKeypair", error.what());
  }
}

void Module::moveAccountFinally(std::int64_t fromRow, std::int64_t toRow) {
  if (!m_walletAccountService) return failed("moveAccountFinally", kNoWalletService);
  bool updated = false;
  // The rows of the list as last filled: the stored accounts in position order.
  const std::vector<wallet_account::AccountRef> accounts = m_walletAccountService->getWalletAccounts();
  const auto rows = std::int64_t(accounts.size());
  if (fromRow < 0 || fromRow >= rows || toRow < 0 || toRow >= rows) {
    log().error("error: ", {{"procName", std::string("moveAccountFinally")},
                            {"errDesription", std::string("row out of range")},
                            {"fromRow", fromRow},
                            {"toRow", toRow}});
    failed("moveAccountFinally", "row out of range");
  } else if (fromRow != toRow) {
    try {
      callPrivateRPC("accounts_moveWalletAccount", Json::array({accounts[std::size_t(fromRow)]->position,
                                                                accounts[std::size_t(toRow)]->position}));
      updated = true;
    } catch (const std::exception& error) {
      logFailure("moveAccountFinally", error);
      failed("moveAccountFinally", error.what());
    }
  }
  // Also after a refusal: the list goes back to the stored order.
  m_walletAccountService->updateAccountInLocalStoreAndNotify("", "", "", "", "", "", updated, true);
}

}  // namespace profile_section::wallet::accounts
