// Operations that change accounts and keypairs in the backend and in the store, each
// announced on the event bus after the store changed.
#include "services/wallet_account/service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/ascii_case.h"
#include "core/utils/keccak.h"
#include "records/wallet/wallet_event_args.h"
#include "services/backend_calls/accounts_calls.h"
#include "services/backend_calls/general_calls.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::accountArgs;
using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

bool changes(const std::string& value, const std::string& field) { return !value.empty() && value != field; }

backend_calls::AccountFields fieldsOf(const WalletAccountDto& account) {
  backend_calls::AccountFields fields;
  fields.name = account.name;
  fields.address = account.address;
  fields.path = account.path;
  fields.publicKey = account.publicKey;
  fields.keyUid = account.keyUid;
  fields.accountType = account.walletType;
  fields.colorId = account.colorId;
  fields.emoji = account.emoji;
  fields.hidden = account.hideFromTotalBalance;
  return fields;
}

void logUnknownAddress(const std::string& address, const char* procName) {
  log().error("account's address is not among known addresses: ",
              {{"address", address}, {"procName", std::string(procName)}});
}

}  // namespace

void Service::updateAccountInLocalStoreAndNotify(const std::string& address, const std::string& name,
                                                 const std::string& colorId, const std::string& emoji,
                                                 const std::string& ens, const std::string& operable,
                                                 std::optional<bool> positionUpdated, bool notify) {
  if (!address.empty()) {
    const AccountRef account = getAccountByAddress(address);
    if (!account) return;
    if (changes(name, account->name)) account->name = name;
    if (changes(colorId, account->colorId)) account->colorId = colorId;
    if (changes(emoji, account->emoji)) account->emoji = emoji;
    if (changes(ens, account->ens)) account->ens = ens;
    if (changes(operable, account->operable) && (operable == "partially" || operable == "fully" || operable == "no"))
      account->operable = operable;
    if (notify) m_events->emitEvent(records::wallet::kWalletAccountUpdatedEvent, accountArgs(account));
    return;
  }
  if (!positionUpdated) return;
  if (*positionUpdated) updateAccountsPositions();
  if (notify) m_events->emitEvent(records::wallet::kPositionUpdatedEvent, Args());
}

std::string Service::updateWalletAccount(const std::string& address, const std::string& accountName,
                                         const std::string& colorId, const std::string& emoji) {
  const AccountRef account = getAccountByAddress(address);
  if (!account) {
    logUnknownAddress(address, "updateWalletAccount");
    return "the wallet holds no account with this address";
  }
  try {
    backend_calls::AccountFields fields = fieldsOf(*account);
    fields.name = accountName;
    fields.colorId = colorId;
    fields.emoji = emoji;
    backend_calls::updateAccount(fields, account->isWallet, account->isChat);
    updateAccountInLocalStoreAndNotify(address, accountName, colorId, emoji, "", "", std::nullopt, true);
    return {};
  } catch (const std::exception& error) {
    logFailure("updateWalletAccount", error);
    return error.what();
  }
}

void Service::updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance) {
  const AccountRef account = getAccountByAddress(address);
  if (!account) {
    logUnknownAddress(address, "updateWatchAccountHiddenFromTotalBalance");
    return;
  }
  try {
    backend_calls::AccountFields fields = fieldsOf(*account);
    fields.hidden = hideFromTotalBalance;
    backend_calls::updateAccount(fields, account->isWallet, account->isChat);
    account->hideFromTotalBalance = hideFromTotalBalance;
    m_events->emitEvent(records::wallet::kAccountHiddenChangedEvent, accountArgs(account));
  } catch (const std::exception& error) {
    logFailure("updateWatchAccountHiddenFromTotalBalance", error);
  }
}

std::string Service::deleteAccount(const std::string& address, const std::string& password) {
  try {
    // A card profile's password is what the card gave; anyone else's goes hashed.
    const bool onCard = global::getUserProfile()->getMigratedToColdWallet();
    const std::string sent = onCard ? password : hashPassword(password);
    callPrivateRPC("accounts_deleteAccount", Json::array({address, sent}));
    removeAccountFromLocalStoreAndNotify(address, true);
    return {};
  } catch (const std::exception& error) {
    // The request is never part of the line: it holds the password.
    logFailure("deleteAccount", error);
    return error.what();
  }
}

void Service::removeAccountFromLocalStoreAndNotify(const std::string& address, bool notify) {
  const AccountRef account = getAccountByAddress(address);
  if (!account) return;
  if (account->keyUid.empty()) {
    m_watchOnlyAccounts.erase(account->address);
    if (notify) m_events->emitEvent(records::wallet::kAccountDeletedEvent, accountArgs(account));
    return;
  }
  const auto keypair = m_keypairs.find(account->keyUid);
  if (keypair == m_keypairs.end()) {
    log().error("cannot find account with the address to remove", {{"address", address}});
    return;
  }
  auto& accounts = keypair->second->accounts;
  const auto position = std::find_if(accounts.begin(), accounts.end(), [&](const AccountRef& stored) {
    return equalsIgnoringAsciiCase(stored->address, account->address);
  });
  if (position == accounts.end()) {
    log().error("cannot find account with the address to remove", {{"address", address}});
    return;
  }
  accounts.erase(position);
  if (accounts.empty()) m_keypairs.erase(keypair);
  if (notify) m_events->emitEvent(records::wallet::kAccountDeletedEvent, accountArgs(account));
}

void Service::updateKeypairOperabilityInLocalStoreAndNotify(const std::vector<std::string>& keyUids) {
  const std::vector<KeypairRef> known = getKnownKeypairs();
  std::vector<KeypairRef> updated;
  for (const std::string& keyUid : keyUids) {
    const auto it = std::find_if(known.begin(), known.end(), [&](const KeypairRef& k) { return k->keyUid == keyUid; });
    if (it == known.end()) {
      log().error("there is no known keypair",
                  {{"keyUid", keyUid}, {"procName", std::string("updateKeypairOperabilityInLocalStoreAndNotify")}});
      return;
    }
    for (const AccountRef& account : (*it)->accounts) account->operable = "fully";
    updated.push_back(*it);
  }
  if (updated.empty()) return;
  records::wallet::KeypairsArgs args;
  args.keypairs = std::move(updated);
  m_events->emitEvent(records::wallet::kImportedKeypairsEvent, args);
}

std::string Service::getRandomMnemonic() {
  const records::rpc::RpcResponse reply = backend_calls::getRandomMnemonic();
  if (reply.error || !reply.result.is_string()) return {};
  return reply.result.get<std::string>();
}

}  // namespace wallet_account
