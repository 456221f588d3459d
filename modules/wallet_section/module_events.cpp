// The wallet events the section follows: each keeps the total, the filter and the
// view current. They are subscribed once, at load, and released with the section.
#include "modules/wallet_section/module.h"

#include "core/events/event_subscriptions.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/keypair_operability.h"
#include "modules/wallet_section/overview/module.h"
#include "modules/wallet_section/view.h"
#include "records/devices/local_pairing_status.h"
#include "records/settings/settings_events.h"
#include "records/wallet/network_events.h"
#include "records/wallet/transaction_decoded_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/currency/currency_events.h"
#include "services/token/token_events.h"
#include "services/wallet_account/token_balances.h"

namespace wallet_section {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Runs after load() has shown the view, since the handlers use m_view without checking it. They
// can also fire before the section has finished loading.
void Module::subscribeToEvents() {
  using namespace records::wallet;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_services.events);
  EventSubscriptions& on = *m_subscriptions;

  on.on(kKeypairSyncedEvent, [this](const KeypairArgs& args) {
    setTotalCurrencyBalance();
    // The keypair can be null; the total and the filter are still refreshed then. Only accounts
    // marked removed leave the filter, and one refresh after the loop covers them all.
    if (args.keypair)
      for (const auto& account : args.keypair->accounts)
        if (account && account->removed) m_filter->removeAddress(account->address);
    refreshFilter();
  });
  on.on(kWalletAccountUpdatedEvent, [this](const Args&) { refreshFilter(); });
  on.on<AccountArgs>(kAccountSavedEvent, [this](const AccountArgs& args) {
    setTotalCurrencyBalance();
    // A newly saved account becomes the filtered one, replacing the earlier selection.
    if (args.account) setFilterAddress(qs(args.account->address));
  });
  on.on<AccountArgs>(kAccountDeletedEvent, [this](const AccountArgs& args) {
    setTotalCurrencyBalance();
    if (!args.account) return;
    const std::string& address = args.account->address;
    m_filter->removeAddress(address);
    emit m_view->walletAccountRemoved(qs(address));
    // The view's text is compared because m_filter has just dropped the address. It matches only
    // when that account alone was shown, and letter case is ignored, so "0xAB" equals "0xab". With
    // no match, the remaining selection is kept and refreshed.
    if (equalsIgnoringAsciiCase(m_view->getAddressFilters().toStdString(), address))
      setFilterAllAddresses();
    else
      refreshFilter();
  });
  on.on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) {
    // The chains are updated first so that the refresh below works on the new set.
    m_filter->updateNetworks();
    setTotalCurrencyBalance();
    refreshFilter();
  });
  on.on<wallet_account::TokensRebuiltArgs>(wallet_account::kTokensRebuiltEvent,
                                           [this](const wallet_account::TokensRebuiltArgs& args) {
                                             setTotalCurrencyBalance();
                                             // The overview module is given the current addresses
                                             // and chains directly here, without a full
                                             // refreshFilter().
                                             m_overviewModule->filterChanged(m_filter->addresses(),
                                                                             m_filter->chainIds());
                                             m_view->setLastReloadTimestamp(args.timestamp);
                                             // Ends the reloading state that reloadAccountTokens()
                                             // switched on.
                                             m_view->setIsAccountTokensReloading(false);
                                           });
  for (const auto event : {token::kTokensMarketValuesUpdated, currency::kCurrencyFormatsUpdated})
    on.on(event, [this](const Args&) {
      setTotalCurrencyBalance();
      refreshFilter();
    });
  for (const auto event : {wallet_account::kNewQuilletSetEvent, wallet_account::kAllQuilletsDeletedEvent})
    on.on(event, [this](const wallet_account::QuilletMigrationArgs& args) {
      // A failed migration leaves the filter as it was.
      if (args.success) refreshFilter();
    });
  on.on(kPositionUpdatedEvent, [this](const Args&) { refreshFilter(); });
  on.on(kHistoryNonArchivalNodeEvent, [this](const Args&) { m_view->setIsNonArchivalNode(); });
  on.on<TransactionDecodedArgs>(kTransactionDecodedEvent, [this](const TransactionDecodedArgs& args) {
    emit m_view->txDecoded(qs(args.txHash), qs(args.dataDecoded));
  });
  on.on<KeypairsArgs>(kImportedKeypairsEvent, [this](const KeypairsArgs& args) {
    // Operability is shown for a single observed account, so with two addresses in the filter, or
    // none, the import changes nothing here. The size check also has to come before front(), which
    // needs a non-empty list.
    if (!args.error.empty() || m_filter->addresses().size() != 1 || args.keypairs.empty()) return;
    const std::string& observed = m_filter->addresses().front();
    for (const auto& keypair : args.keypairs) {
      if (!keypair) continue;
      for (const auto& account : keypair->accounts)
        if (account && equalsIgnoringAsciiCase(account->address, observed)) {
          // The value comes from the whole keypair, not just the matching account. The first match
          // ends the search through the remaining keypairs.
          m_view->setKeypairOperabilityForObservedAccount(qs(keypairOperability(*keypair)));
          return;
        }
    }
  });
  on.on<devices::LocalPairingStatus>(devices::kLocalPairingStatusUpdateEvent,
                                     [this](const devices::LocalPairingStatus& status) {
                                       // Other pairing states are passed over; only a finished
                                       // pairing makes the view announce a change.
                                       if (status.state == devices::LocalPairingState::Finished)
                                         emit m_view->hasPairedDevicesChanged();
                                     });
  on.on<AccountArgs>(kAccountHiddenChangedEvent, [this](const AccountArgs&) {
    // In all-accounts mode the list is rebuilt: with accounts A, B and C, hiding B leaves A and C,
    // and showing it again brings it back. The view's text is set from the same list so the two
    // agree. In single-account mode the selection stays.
    if (m_overviewModule->getIsAllAccounts()) {
      m_filter->setAddresses(getNonHiddenWalletAddresses());
      m_view->setAddressFilters(QString::fromStdString(m_filter->joinedAddresses()));
    }
    refreshFilter();
    // Needed in both modes, because hidden accounts don't count towards the total.
    setTotalCurrencyBalance();
  });
  on.on(records::settings::kCurrencyUpdated, [this](const Args&) {
    emit m_view->currentCurrencyChanged();
  });
}

}  // namespace wallet_section
