/*
 * Keeps the view on one wallet account. Loading, switching by address and the balance events all
 * go through setCurrentAccountByIndex, which looks the account up, totals its balance over the
 * enabled chains and hands both to the view. The index is only a position in a list that can
 * change, so the event handlers recognise the shown account by the address the view holds and then
 * correct the index. The handlers live from load until destroy.
 */
#include "modules/browser_section/current_account/module.h"

#include <utility>

#include "core/utils/ascii_case.h"
#include "modules/browser_section/current_account/controller.h"
#include "records/wallet/network_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/currency/currency_events.h"
#include "services/global/qml_engine.h"
#include "services/token/token_events.h"
#include "services/wallet_account/token_balances.h"
#include "services/wallet_common/currency_amount.h"

namespace browser_section::current_account {

// Members are built in the order the class declares them: the view has to come before the variant
// that points at it. The subscriptions are declared last and so are destroyed first, ahead of the
// view and controller their handlers use.
Module::Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService,
               std::shared_ptr<currency::Service> currencyService)
    : m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(std::move(walletAccountService), std::move(networkService),
                                                std::move(tokenService), std::move(currencyService))),
      m_subscriptions(std::move(events)) {}

Module::~Module() = default;

void Module::load() {
  global::setContextProperty("browserSectionCurrentAccount", m_viewVariant);
  m_subscriptions.on(records::wallet::kKeypairSyncedEvent, [this](const records::wallet::KeypairArgs&) { onKeypairSynced(); });
  m_subscriptions.on(records::wallet::kAccountDeletedEvent, [this](const records::wallet::AccountArgs& args) {
    if (args.account) onAccountDeleted(args.account->address);
  });
  // The balance is the wallet's: it changes on the same events as the wallet's list.
  m_subscriptions.on(wallet_account::kTokensRebuiltEvent, [this](const Args&) { onBalancesChanged(); });
  m_subscriptions.on(token::kTokensMarketValuesUpdated, [this](const Args&) { onBalancesChanged(); });
  // The symbol and decimals are given to the amount when it is made, so a new format needs a new
  // amount.
  m_subscriptions.on(currency::kCurrencyFormatsUpdated, [this](const Args&) { onBalancesChanged(); });
  m_subscriptions.on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { onBalancesChanged(); });
  // The view calls back viewDidLoad at once, so the module counts as loaded before the first
  // account is shown, and also when the wallet has no account to show.
  m_view->load();
  setCurrentAccountByIndex(0);
}

void Module::destroy() {
  // The events go first, so none reaches a handler while the view is being taken down. The variant
  // is emptied before the view is deleted, as it holds only a bare pointer to it.
  m_subscriptions.disconnectAll();
  m_viewVariant = QVariant();
  m_view.reset();
}

// The index is kept before the lookup. On an empty wallet index 0 stays noted and the view stays
// blank; the next balance event then tries index 0 again.
void Module::setCurrentAccountByIndex(std::int64_t index) {
  m_currentAccountIndex = index;
  const AccountRef account = m_controller->getAccountByIndex(index);
  if (!account || !m_view) return;
  const auto format = m_controller->getCurrencyFormat(m_controller->getCurrentCurrency());
  const double balance =
      m_controller->getCurrencyBalanceForAddress(account->address, m_controller->getEnabledChainIds());
  m_view->setData(*account, wallet_common::newCurrencyAmount(balance, format.key, format.symbol,
                                                             format.displayDecimals, format.stripTrailingZeroes));
}

// The signal follows the switch, so a QML handler that reads the view finds the first account's
// data there, if the wallet has one.
void Module::fallBackToFirst() {
  setCurrentAccountByIndex(0);
  if (m_view) emit m_view->connectedAccountDeleted();
}

void Module::switchAccountByAddress(const std::string& address) {
  const auto accounts = m_controller->getWalletAccounts();
  // Starting at 0 makes the first account the answer when nothing matches. An address given as
  // "0xAB" finds "0xab", and null records are passed over.
  std::int64_t index = 0;
  for (std::size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i] && equalsIgnoringAsciiCase(accounts[i]->address, address)) {
      index = static_cast<std::int64_t>(i);
      break;
    }
  setCurrentAccountByIndex(index);
}

void Module::onKeypairSynced() {
  const QString shown = m_view ? m_view->address() : QString();
  // An empty address means no account has been shown yet, so the sync may have brought the first
  // one.
  if (shown.isEmpty()) {
    setCurrentAccountByIndex(0);
    return;
  }
  // Whichever keypair was synced, the shown account stays as long as the wallet still
  // holds its address: a sync of another keypair must not move the browser's account.
  const auto accounts = m_controller->getWalletAccounts();
  for (std::size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i] && equalsIgnoringAsciiCase(accounts[i]->address, shown.toStdString())) {
      // Only the position is corrected: if the shown account moved from 2 to 1, the index becomes
      // 1 and the view, which already shows it, sends no signals.
      m_currentAccountIndex = static_cast<std::int64_t>(i);
      return;
    }
  fallBackToFirst();
}

void Module::onBalancesChanged() {
  const QString shown = m_view ? m_view->address() : QString();
  if (shown.isEmpty()) {
    // Nothing is shown yet, so there is no address to search for and the kept index is tried
    // again.
    setCurrentAccountByIndex(m_currentAccountIndex);
    return;
  }
  // The shown account, wherever the list holds it now; one that left the wallet is the
  // deletion's or the sync's to replace.
  const auto accounts = m_controller->getWalletAccounts();
  for (std::size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i] && equalsIgnoringAsciiCase(accounts[i]->address, shown.toStdString())) {
      // Showing the account again replaces its balance and also refreshes its name, colour and the
      // rest, and the index follows it to its present place.
      setCurrentAccountByIndex(static_cast<std::int64_t>(i));
      return;
    }
}

void Module::onAccountDeleted(const std::string& address) {
  if (!m_view || m_view->address() != QString::fromStdString(address)) return;
  fallBackToFirst();
}

}  // namespace browser_section::current_account
