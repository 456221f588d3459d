// What the service follows after start-up: the backend's wallet signals, the wallet
// data synced from paired devices ("messages.new"), currency and token-list changes,
// and the store kept up to date with accounts added elsewhere.
#include "services/wallet_account/service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/utils/ascii_case.h"
#include "records/accounts/account_events.h"
#include "records/settings/settings_events.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "records/wallet/wallet_event_args.h"
#include "services/network/service.h"
#include "services/token/token_events.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::accountArgs;
using detail::log;
using Json = nlohmann::ordered_json;

namespace {

bool holdsAddress(const std::vector<AccountRef>& accounts, const std::string& address) {
  return std::any_of(accounts.begin(), accounts.end(),
                     [&](const AccountRef& known) { return known && equalsIgnoringAsciiCase(known->address, address); });
}

}  // namespace

void Service::subscribeToEvents() {
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  // Another device's data must not stop the other followers of "messages.new" (the
  // bus stops an emission at the first failing handler): whatever fails here is
  // logged and the rest of the signal is left.
  m_subscriptions->on(signal_records::kMessagesNewSignal, [this](const auto& signal) {
    try {
      handleSyncedWalletData(signal);
    } catch (const std::exception& error) {
      detail::logFailure("handleSyncedWalletData", error);
    }
  });
  m_subscriptions->on(signal_records::kWalletSignal,
                                                    [this](const auto& signal) { handleWalletSignal(signal); });
  m_subscriptions->on(records::settings::kCurrencyUpdated, [this](const Args&) { buildAllTokens(getWalletAddresses(), false); });
  // A refreshed token list may know the tokens of balances skipped before: those
  // accounts are built again with the wallet's own.
  m_subscriptions->on(token::kTokensListUpdated, [this](const Args&) {
    std::vector<std::string> addresses = getWalletAddresses();
    for (const std::string& address : m_accountsWithUnknownTokens)
      if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
    buildAllTokens(addresses, false);
  });
  m_subscriptions->on<records::wallet::PasswordProvidedArgs>(
      records::wallet::kPasswordProvidedEvent,
      [this](const auto& args) { onPasswordProvided(args.keyUid, args.password); });
  m_subscriptions->on<records::accounts::ConvertingProfileKeypairArgs>(
      records::accounts::kConvertingProfileKeypairEvent,
      [this](const auto& args) { onConvertingProfileKeypair(args.success); });
}

void Service::handleWalletSignal(const signal_records::WalletSignal& signal) {
  if (signal.eventType == "wallet-tick-reload") {
    buildAllTokens(getWalletAddresses(), true);
    return;
  }
  if (signal.eventType != "wallet-watch-only-account-retrieved") return;
  // A message that cannot be read is dropped without a word.
  AccountRef account;
  try {
    const Json message = records::treeFromText(signal.message);
    if (!message.is_object() || !message.contains("WatchOnlyAccount")) return;
    account = records::accounts::toWalletAccountDto(message["WatchOnlyAccount"]);
  } catch (const std::exception&) {
    return;
  }
  try {
    handleChangedWalletAccount(account, true);
  } catch (const std::exception&) {
  }
}

void Service::handleSyncedWalletData(const signal_records::MessageSignal& signal) {
  for (const AccountRef& account : signal.watchOnlyAccounts)
    if (account) handleChangedWalletAccount(account, true);
  for (const KeypairRef& synced : signal.keypairs) {
    if (!synced) continue;
    const auto stored = m_keypairs.find(synced->keyUid);
    if (stored == m_keypairs.end()) {
      addNewAccountsToLocalStoreAndNotify(false);
    } else {
      const KeypairRef keypair = stored->second;
      keypair->name = synced->name;
      keypair->lastUsedDerivationIndex = synced->lastUsedDerivationIndex;
      keypair->syncedFrom = synced->syncedFrom;
      keypair->coldWallet = synced->coldWallet;
      std::vector<std::string> storedAddresses;
      for (const AccountRef& account : keypair->accounts) storedAddresses.push_back(account->address);
      for (const std::string& address : storedAddresses) {
        if (holdsAddress(synced->accounts, address)) continue;
        auto gone = std::make_shared<WalletAccountDto>();
        gone->address = address;
        gone->removed = true;
        handleChangedWalletAccount(gone, false);
      }
      for (const AccountRef& account : synced->accounts)
        if (account) handleChangedWalletAccount(account, false);
    }
    records::wallet::KeypairArgs args;
    args.keypair = *synced;
    m_events->emitEvent(records::wallet::kKeypairSyncedEvent, args);
  }
  if (!signal.accountsPositions.empty()) {
    updateAccountsPositions();
    m_events->emitEvent(records::wallet::kPositionUpdatedEvent, Args());
  }
}

void Service::handleChangedWalletAccount(const AccountRef& account, bool notify) {
  if (account->removed) {
    updateAccountsPositions();
    removeAccountFromLocalStoreAndNotify(account->address, notify);
    return;
  }
  if (getAccountByAddress(account->address)) {
    updateAccountInLocalStoreAndNotify(account->address, account->name, account->colorId, account->emoji,
                                       account->ens, account->operable, std::nullopt, notify);
    return;
  }
  addNewAccountsToLocalStoreAndNotify(notify);
}

void Service::storeAccountToKeypair(const AccountRef& account) {
  if (!account) return;
  if (account->keyUid.empty()) {
    log().error("trying to store a keypair related account with empty keyUid");
    return;
  }
  // An account naming a keypair that is not stored is skipped: raising here would
  // end the caller's run halfway (and, from a signal, stop the bus's emission).
  const auto keypair = m_keypairs.find(account->keyUid);
  if (keypair == m_keypairs.end()) {
    log().error("trying to store an account of an unknown keypair",
                {{"keyUid", account->keyUid}, {"address", account->address}});
    return;
  }
  if (holdsAddress(keypair->second->accounts, account->address)) {
    log().error("trying to store an already existing keytpair related account");
    return;
  }
  keypair->second->accounts.push_back(account);
}

void Service::addNewAccountsToLocalStoreAndNotify(bool notify) {
  if (!m_networkService) return;
  const auto appNetwork = m_networkService->resolveAppNetwork();
  if (!appNetwork) return;
  const std::int64_t chainId = appNetwork->dto().chainId;
  const std::vector<AccountRef> known = getWalletAccounts();
  std::vector<std::string> added;
  const auto announce = [&](const AccountRef& account) {
    if (notify) m_events->emitEvent(records::wallet::kAccountSavedEvent, accountArgs(account));
  };
  for (const AccountRef& account : getWatchOnlyAccounts()) {
    if (holdsAddress(known, account->address)) continue;
    storeWatchOnlyAccount(account);
    fetchENSNamesForAddresses({account->address}, chainId);
    added.push_back(account->address);
    announce(account);
  }
  for (const KeypairRef& keypair : getKeypairs()) {
    if (const auto stored = m_keypairs.find(keypair->keyUid); stored != m_keypairs.end()) {
      for (const AccountRef& account : keypair->accounts) {
        // The wallet accounts leave out the profile keypair's chat account: it is
        // offered again, refused as stored already, looked up and not announced.
        if (holdsAddress(known, account->address)) continue;
        storeAccountToKeypair(account);
        fetchENSNamesForAddresses({account->address}, chainId);
        if (account->isChat) continue;
        added.push_back(account->address);
        announce(account);
      }
      continue;
    }
    storeKeypair(keypair);
    std::vector<std::string> addresses;
    for (const AccountRef& account : keypair->accounts) addresses.push_back(account->address);
    fetchENSNamesForAddresses(addresses, chainId);
    added.insert(added.end(), addresses.begin(), addresses.end());
    for (const AccountRef& account : keypair->accounts)
      if (!account->isChat) announce(account);
  }
  buildAllTokens(added, true);
}

}  // namespace wallet_account
