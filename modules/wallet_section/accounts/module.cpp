/*
 * Ties the accounts model to the services: events come in through the subscriptions, current data
 * is read through the controller, and the result is written to the model's rows by address.
 * Changes to the account list rebuild items, while balance, position and hidden-flag events touch
 * just those values in existing rows. Requests from the view go to the controller and leave the
 * model alone; the rows follow when an event comes back. The chain filter is kept here and applied
 * to each balance calculation. Handlers use the view, so they must be disconnected before it is
 * released.
 */
#include "modules/wallet_section/accounts/module.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/accounts/controller.h"
#include "modules/wallet_section/accounts/model.h"
#include "modules/wallet_section/accounts/view.h"
#include "modules/wallet_section/io_interface.h"
#include "records/wallet/network_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/currency/currency_events.h"
#include "services/token/token_events.h"
#include "services/wallet_account/token_balances.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_section::accounts {
namespace {

using records::accounts::WalletAccountDto;
using records::wallet::AccountArgs;

}  // namespace

// Members are initialised in the order the header declares them: the controller takes a copy of
// walletAccountService before m_walletAccountService moves it away. Swapping the two would hand
// the controller a null service. The subscriptions use the member m_events, since the events
// parameter has already been moved from.
Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<network::Service> networkService, std::shared_ptr<currency::Service> currencyService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_view(*this),
      m_controller(std::make_unique<Controller>(*this, walletAccountService, std::move(networkService),
                                                std::move(currencyService))),
      m_walletAccountService(std::move(walletAccountService)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {}

Module::~Module() { destroy(); }

// Handlers go first because they dereference the view. After an explicit call the destructor runs
// this a second time, so both steps have to bear repetition.
void Module::destroy() {
  if (m_subscriptions) m_subscriptions->disconnectAll();
  m_view.release();
}

// The view must be shown before it can be used. Its load() calls straight back into viewDidLoad,
// so the section hears of the loaded module before the first subscription exists. No step here
// fills the rows; that is the work of loadAllWalletAccounts.
void Module::load() {
  m_view.show("walletSectionAccounts");
  m_view->load();
  subscribe();
}

void Module::viewDidLoad() {
  // Set before the section is told, so that isLoaded() already answers true inside its callback.
  m_moduleLoaded = true;
  m_delegate.accountsModuleDidLoad();
}

// The handlers capture this, which is why destroy() has to disconnect them. Market values,
// currency formats, rebuilt tokens and enabled networks affect balances and leave the set of rows
// alone; a synced keypair or a quillet change reloads the whole list.
void Module::subscribe() {
  EventSubscriptions& on = *m_subscriptions;
  on.on(token::kTokensMarketValuesUpdated, [this](const Args&) { refreshBalances(); });
  on.on(currency::kCurrencyFormatsUpdated, [this](const Args&) { refreshBalances(); });
  on.on(wallet_account::kTokensRebuiltEvent, [this](const Args&) { refreshBalances(); });
  on.on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { refreshBalances(); });
  on.on(records::wallet::kKeypairSyncedEvent, [this](const Args&) { loadAllWalletAccounts(); });
  for (const auto event : {records::wallet::kWalletAccountUpdatedEvent, records::wallet::kAccountSavedEvent})
    on.on(event, [this](const AccountArgs& args) {
      // The event supplies just the address; the row's values are read afresh through the
      // controller.
      if (args.account) addOrUpdateItems(args.account->address);
    });
  on.on<AccountArgs>(records::wallet::kAccountDeletedEvent, [this](const AccountArgs& args) {
    if (args.account) removeAccount(*args.account);
  });
  on.on(wallet_account::kNewQuilletSetEvent, [this](const Args&) { loadAllWalletAccounts(); });
  on.on(wallet_account::kAllQuilletsDeletedEvent, [this](const Args&) { loadAllWalletAccounts(); });
  on.on(records::wallet::kPositionUpdatedEvent, [this](const Args&) { refreshPositions(); });
  on.on<AccountArgs>(records::wallet::kAccountHiddenChangedEvent, [this](const AccountArgs& args) {
    if (args.account) applyHiddenFlag(*args.account);
  });
}

// No list means all wallet accounts, which is not the same as an empty list. Items come back in
// the order of the accounts, and null accounts are left out, so there may be fewer items than
// accounts.
std::vector<ItemRef> Module::buildItems(const std::optional<std::vector<std::string>>& addresses) const {
  const std::vector<AccountRef> accounts =
      addresses ? m_controller->getAccountsByAddresses(*addresses) : m_controller->getWalletAccounts();
  // Currency format, test network mode and loading state are read once, so all items of one build
  // agree on them.
  const auto format = m_controller->getCurrencyFormat(m_controller->getCurrentCurrencyOrDefault());
  const bool testNetworks = m_controller->areTestNetworksEnabled();
  const bool tokensLoading = m_controller->tokensLoading();
  std::vector<ItemRef> items;
  items.reserve(accounts.size());
  for (const AccountRef& account : accounts) {
    if (!account) continue;
    const double balance = m_controller->getCurrencyBalanceForAddress(account->address, m_chainIds);
    items.push_back(newWalletAccountsItem(*account, m_controller->isQuilletAccount(account), balance, format,
                                          testNetworks, tokensLoading));
  }
  return items;
}

// Brings the model in line with the accounts without a reset: vanished rows are removed, known
// ones updated in place, new ones inserted. Rows that stay keep their item objects and their
// relative order.
void Module::loadAllWalletAccounts() {
  Model& model = m_view->model();
  const std::vector<ItemRef> items = buildItems(std::nullopt);
  std::vector<int> gone;
  for (int row = 0; row < model.count(); ++row) {
    const QString& address = model.items()[std::size_t(row)]->fields().address;
    const bool kept = std::any_of(items.begin(), items.end(),
                                  [&](const ItemRef& item) { return item->fields().address == address; });
    if (!kept) gone.push_back(row);
  }
  // From the last row to the first, because a removal shifts the rows behind it. If rows 1 and 3
  // are gone, removing 3 first leaves 1 correct; the other way round, 3 would have become 2.
  for (auto row = gone.rbegin(); row != gone.rend(); ++row) model.removeItem(*row);
  for (std::size_t k = 0; k < items.size(); ++k) {
    // With rows A and C and items A, B, C, A is updated, B is inserted at 1 and C is then found at
    // 2. For distinct addresses each earlier item already has a row, so k never exceeds count().
    const int row = model.findIndexForAddress(items[k]->fields().address);
    if (row >= 0)
      model.update(row, *items[k]);
    else
      model.insertItem(items[k], int(k));
  }
  emit model.countChanged();
  model.announceItems(items);
}

// Handles one account without touching the other rows. If no item can be built for the address,
// the model stays as it is and nothing is announced.
void Module::addOrUpdateItems(const std::string& address) {
  Model& model = m_view->model();
  const std::vector<ItemRef> items = buildItems(std::vector<std::string>{address});
  for (const ItemRef& item : items) {
    const int row = model.findIndexForAddress(item->fields().address);
    if (row >= 0) {
      model.update(row, *item);
    } else {
      // A new account goes to the end whatever its position value; the model does not sort.
      model.insertItem(item, model.count());
      emit model.countChanged();
    }
  }
  model.announceItems(items);
}

// Writes new balances into existing rows and never adds or removes one, so it is cheaper than a
// reload and sends no count or itemChanged signal.
void Module::refreshBalances() {
  Model& model = m_view->model();
  const std::vector<AccountRef> accounts = m_controller->getWalletAccounts();
  const auto format = m_controller->getCurrencyFormat(m_controller->getCurrentCurrencyOrDefault());
  const bool tokensLoading = m_controller->tokensLoading();
  // The rows follow the accounts' order but for a move under way: each account is
  // looked for first in the row after the last one's.
  int expectedRow = 0;
  for (const AccountRef& account : accounts) {
    if (!account) continue;
    const QString address = QString::fromStdString(account->address);
    const int row = model.findIndexForAddress(address, expectedRow);
    // An account without a row is passed over and the guess stays put, so the next account is
    // still looked for in the right place.
    if (row < 0) continue;
    expectedRow = row + 1;
    const CurrencyAmountRef amount =
        toCurrencyAmount(m_controller->getCurrencyBalanceForAddress(account->address, m_chainIds), format);
    // A row shows as loading while either its own assets or the tokens as a whole are being
    // fetched.
    const bool loading = account->assetsLoading || tokensLoading;
    model.setBalance(row, amount, loading);
  }
}

// Settles on one position per address before touching the model, so a row is never set to an
// earlier value and then corrected. Accounts with one address at positions 2 and 5 give a single
// change to 5.
void Module::refreshPositions() {
  Model& model = m_view->model();
  // In the order the accounts come; a later account of the same address wins.
  std::vector<std::pair<std::string, std::int64_t>> positions;
  for (const AccountRef& account : m_controller->getWalletAccounts()) {
    if (!account) continue;
    const auto known = std::find_if(positions.begin(), positions.end(),
                                    [&](const auto& entry) { return entry.first == account->address; });
    if (known != positions.end())
      known->second = account->position;
    else
      positions.emplace_back(account->address, account->position);
  }
  for (const auto& [address, position] : positions) {
    const int row = model.findIndexForAddress(QString::fromStdString(address));
    if (row < 0) continue;
    model.setPosition(row, position);
  }
}

// Takes the flag from the event's account and does not ask the service again.
void Module::applyHiddenFlag(const WalletAccountDto& account) {
  Model& model = m_view->model();
  const int row = model.findIndexForAddress(QString::fromStdString(account.address));
  if (row < 0) return;
  model.setHideFromTotalBalance(row, account.hideFromTotalBalance);
}

void Module::removeAccount(const WalletAccountDto& account) {
  Model& model = m_view->model();
  const int row = model.findIndexForAddress(QString::fromStdString(account.address));
  if (row < 0) return;
  model.removeItem(row);
  // Every other path that changes the number of rows announces it; QML's count
  // bindings would otherwise keep the old number.
  emit model.countChanged();
}

void Module::filterChanged(const std::vector<std::int64_t>& chainIds) {
  // The comparison includes order, so {1, 10} after {10, 1} counts as a new filter. The list
  // starts empty, so an empty first filter refreshes nothing.
  if (chainIds == m_chainIds) return;
  // Stored before the refresh, which reads the chains from this member.
  m_chainIds = chainIds;
  refreshBalances();
}

// The row stays until the deletion event reaches removeAccount, so a deletion that fails leaves
// the list intact.
void Module::deleteAccount(const std::string& address, const std::string& password) {
  m_controller->deleteAccount(address, password);
}

void Module::updateAccount(const std::string& address, const std::string& accountName, const std::string& colorId,
                           const std::string& emoji) {
  // A refused change is told to the view, whose edit dialog stays open with the reason;
  // the service logs an address it does not hold and sends nothing for it.
  const std::string error = m_controller->updateWalletAccount(address, accountName, colorId, emoji);
  if (!error.empty()) emit m_view->accountUpdateFailed(QString::fromStdString(address), QString::fromStdString(error));
}

// The row's flag is not changed here; it follows through applyHiddenFlag when the hidden-changed
// event arrives.
void Module::updateWatchAccountHiddenFromTotalBalance(const std::string& address, bool hideFromTotalBalance) {
  m_controller->updateWatchAccountHiddenFromTotalBalance(address, hideFromTotalBalance);
}

// Reads the account through the controller and not from its row, so it can give fields that the
// rows have no role for, such as publicKey and ens.
std::string Module::getWalletAccountAsJson(const std::string& address) {
  const AccountRef account = m_controller->getAccountByAddress(address);
  // The JSON literal null, so a caller can parse the answer for an unknown address too.
  if (!account) return "null";
  // ordered_json keeps the keys in the order written here; the plain json type would sort them.
  const nlohmann::ordered_json json = {{"name", account->name},
                                       {"address", account->address},
                                       {"mixedcaseAddress", account->mixedcaseAddress},
                                       {"keyUid", account->keyUid},
                                       {"path", account->path},
                                       {"colorId", account->colorId},
                                       {"publicKey", account->publicKey},
                                       {"walletType", account->walletType},
                                       {"isWallet", account->isWallet},
                                       {"isChat", account->isChat},
                                       {"emoji", account->emoji},
                                       {"ens", account->ens},
                                       {"assetsLoading", account->assetsLoading},
                                       {"removed", account->removed},
                                       {"operable", account->operable},
                                       {"createdAt", account->createdAt},
                                       {"position", account->position},
                                       {"hideFromTotalBalance", account->hideFromTotalBalance}};
  return json.dump();
}

}  // namespace wallet_section::accounts
