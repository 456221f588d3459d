/*
 * Fills the view's two lists from the wallet account service and keeps them current through the
 * event bus. Loading subscribes first, then the view calls back into viewDidLoad, which does the
 * first fill and reports to the delegate. After that an event either rebuilds both lists or, where
 * it carries enough detail, edits the affected rows in place. The selection holds items of the
 * keypair list, so a rebuild has to be followed by a reselect. Handlers capture this module, so
 * the subscriptions must end before the view goes.
 */
#include "modules/profile_section/wallet/accounts/module.h"

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/utils/ascii_case.h"
#include "modules/profile_section/wallet/accounts/model.h"
#include "modules/profile_section/wallet/accounts/view.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "modules/shared_models/keypairs.h"
#include "modules/wallet_section/accounts/item.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/currency/service.h"
#include "services/wallet_common/currency_amount.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/token_events.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/token_balances.h"

namespace profile_section::wallet::accounts {

namespace {

using records::accounts::WalletAccountDto;
using wallet_account::AccountRef;

// Reads the text as UTF-8, so emoji and accented names survive the conversion.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The wallet type that splits the accounts: those with it go to the watch-only group, the others
// count as the user's own for the collectibles.
const std::string kWatch = "watch";

}  // namespace

// The view gets a reference to a module still under construction, which works because its
// constructor only stores it. The variant wraps the view's raw pointer, so m_view has to stay
// declared before m_viewVariant.
Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<network::Service> networkService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {
  // The collectibles follow the wallet's events: without the bus there are none.
  if (m_events)
    m_collectiblesController = std::make_unique<wallet_collectibles::CollectiblesController>(
        kCollectiblesRequestId, m_networkService, m_events, wallet_collectibles::FetchCriteria{});
}

// Also runs after an explicit destroy(); each step there accepts members that are already empty.
Module::~Module() { destroy(); }

void Module::destroy() {
  // First, so that no event reaches a handler while the view is being taken down.
  m_subscriptions.reset();
  if (m_collectiblesController) m_collectiblesController->stopTimer();
  // The variant holds a plain pointer to the view and is emptied before the view is deleted.
  m_viewVariant = QVariant();
  m_view.reset();
  m_collectiblesController.reset();
}

void Module::load() {
  subscribe();
  if (m_view) m_view->load();
}

void Module::subscribe() {
  // A second load keeps the subscriptions it has; otherwise each event would be handled twice.
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  auto& on = *m_subscriptions;
  const auto refresh = [this](const Args&) { refreshWalletAccounts(); };
  namespace rw = records::wallet;
  on.on(rw::kKeypairSyncedEvent, refresh);
  on.on(rw::kAccountSavedEvent, refresh);
  on.on(rw::kAccountDeletedEvent, refresh);
  // Only the balances of the accounts named in the event are computed again; the rows themselves
  // stay.
  on.on(wallet_account::kTokensRebuiltEvent, [this](const wallet_account::TokensRebuiltArgs& args) {
    refreshBalances(args.accounts);
  });
  on.on(token::kTokensMarketValuesUpdated, refresh);
  // Edits the row in both lists without a reset, so the views keep their rows. The reselect
  // announces the selection again, which makes the page read the changed details.
  on.on(rw::kWalletAccountUpdatedEvent, [this](const rw::AccountArgs& args) {
    if (!args.account || !m_view) return;
    const WalletAccountDto& account = *args.account;
    m_view->accountsModel().updateAccount(qs(account.address), qs(account.name), qs(account.colorId),
                                          qs(account.emoji));
    m_view->keyPairModel().updateAccountDetails(qs(account.keyUid), qs(account.address), qs(account.name),
                                                qs(account.colorId), qs(account.emoji));
    m_view->reselect();
  });
  // An import that ended with an error changes nothing, and null entries are skipped.
  on.on(rw::kImportedKeypairsEvent, [this](const rw::KeypairsArgs& args) {
    if (!args.error.empty() || !m_view) return;
    for (const auto& keypair : args.keypairs)
      if (keypair) m_view->keyPairModel().setOperabilityForKeypair(qs(keypair->keyUid), QStringLiteral("fully"));
    m_view->reselect();
  });
  // Shared by the two events below; a failed operation leaves the lists alone.
  const auto cardChanged = [this](const wallet_account::QuilletMigrationArgs& args) {
    if (args.success) refreshWalletAccounts();
  };
  on.on(wallet_account::kNewQuilletSetEvent, cardChanged);
  on.on(wallet_account::kAllQuilletsDeletedEvent, cardChanged);
  // The module's own renameKeypair emits this event too, so a rename made on this page reaches the
  // list by this route.
  on.on(rw::kKeypairNameChangedEvent, [this](const rw::KeypairArgs& args) {
    if (args.keypair && m_view) m_view->keyPairModel().updateKeypairName(qs(args.keypair->keyUid), qs(args.keypair->name));
  });
  // The user's own keypair goes by the display name, so it is found by the profile's key UID and
  // takes the new text.
  on.on(records::settings::kDisplayNameUpdated, [this](const records::settings::SettingsTextValueArgs& args) {
    const auto profile = global::getUserProfile();
    if (profile && m_view) m_view->keyPairModel().updateKeypairName(profile->getKeyUid(), qs(args.value));
  });
  on.on(rw::kPositionUpdatedEvent, refresh);
  // Touches the keypair list alone, as the flat list has no role for this flag.
  on.on(rw::kAccountHiddenChangedEvent, [this](const rw::AccountArgs& args) {
    if (!args.account || !m_view) return;
    m_view->keyPairModel().setHideFromTotalBalanceForAccount(qs(args.account->keyUid), qs(args.account->address),
                                                             args.account->hideFromTotalBalance);
    m_view->reselect();
  });
}

// The lists are filled before the delegate hears of it, so it can use them straight away.
void Module::viewDidLoad() {
  refreshWalletAccounts();
  m_moduleLoaded = true;
  m_delegate.accountsModuleDidLoad();
}

// Gives an invalid QVariant when there is no controller, as is the case without an event bus.
QVariant Module::getCollectiblesModel() const {
  if (!m_collectiblesController) return {};
  return m_collectiblesController->getModelAsVariant();
}

// Counts as false when the wallet account service or its settings service is absent.
bool Module::testNetworks() const {
  const auto& settings = m_walletAccountService ? m_walletAccountService->settingsService() : nullptr;
  return settings && settings->areTestNetworksEnabled();
}

namespace {

// The user's currency ("USD" while none is kept) in the currency service's format, the one
// the wallet's own pages write it in ("$2,749.92").
records::wallet::CurrencyFormatDto currencyFormat(const wallet_account::Service& service) {
  const auto& settings = service.settingsService();
  // The code is brought to upper case before the lookup: a stored "eur" asks for "EUR". Without a
  // currency service the default format is built, with the code standing in for the symbol as
  // well.
  std::string currency = settings ? asciiUpper(settings->getCurrency()) : std::string();
  if (currency.empty()) currency = "USD";
  const auto& currencies = service.currencyService();
  return currencies ? currencies->getCurrencyFormat(currency) : currency::defaultCurrencyFormat(currency, currency);
}

}  // namespace

// Builds everything first and hands it to the view at the end, so the page never sees half-filled
// lists. The accounts are fetched once, and the flat list, the watch-only group and the
// collectibles filter are all drawn from that one result.
void Module::refreshWalletAccounts() {
  if (!m_view || !m_walletAccountService) return;
  const bool test = testNetworks();
  const std::vector<AccountRef> accounts = m_walletAccountService->getWalletAccounts();
  std::vector<AccountItemRef> items;
  items.reserve(accounts.size());
  for (const AccountRef& account : accounts)
    items.push_back(wallet_section::accounts::walletAccountToItem(
        account.get(), m_walletAccountService->isQuilletAccount(account), test));

  std::vector<shared_models::KeyPairItemPtr> keypairItems =
      shared_models::makeKeyPairItems(m_walletAccountService->getKnownKeypairs(), false, false, test);
  // Watch-only accounts are gathered here to form a group of their own. Their empty balance is a
  // placeholder that the balance loop further down replaces.
  std::vector<shared_models::KeyPairAccountItemPtr> watched;
  for (const AccountRef& account : accounts)
    if (account->walletType == kWatch)
      watched.push_back(shared_models::newKeyPairAccountItem(
          qs(account->name), qs(account->path), qs(account->address), qs(account->publicKey), qs(account->emoji),
          qs(account->colorId), QString(), wallet_common::newEmptyCurrencyAmount(), false, qs(account->operable),
          account->isWallet, account->hideFromTotalBalance, qs(account->mixedcaseAddress)));
  // Added after the known keypairs, so it comes last, and left out when nothing is watched, so the
  // page shows no empty group.
  if (!watched.empty()) {
    auto group = shared_models::newEmptyKeyPairItem();
    group->setIcon(QStringLiteral("show"));
    group->setPairType(shared_models::WatchOnly);
    group->setAccounts(watched);
    keypairItems.push_back(std::move(group));
  }

  const std::vector<std::int64_t> chainIds =
      m_networkService ? m_networkService->getEnabledChainIds() : std::vector<std::int64_t>{};
  // Fetched once, as the same currency applies to every balance below.
  const auto format = currencyFormat(*m_walletAccountService);
  // Each address is asked for alone, so an account gets its own total and not that of its keypair.
  // Doing this before setItems means the rows first appear with their balances.
  for (const auto& keypair : keypairItems)
    for (const auto& account : keypair->getAccountsModel()->items())
      account->setBalance(wallet_section::accounts::toCurrencyAmount(
          m_walletAccountService->getTotalCurrencyBalance({account->getAddress().toStdString()}, chainIds), format));

  m_view->keyPairModel().setItems(keypairItems);
  emit m_view->keyPairModelChanged();
  // The selection still points at items of the old list. This looks its address up in the new one
  // and clears the selection if the account is gone, so it must follow setItems.
  m_view->reselect();
  m_view->accountsModel().setItems(items);

  // Leaves watch-only accounts out of the collectibles. With no own account the empty list is
  // still passed on, so that the filter does not keep earlier addresses.
  std::vector<std::string> own;
  for (const AccountRef& account : accounts)
    if (account->walletType != kWatch) own.push_back(account->address);
  if (m_collectiblesController)
    m_collectiblesController->setFilterAddressesAndChains(
        own, m_networkService ? m_networkService->getEnabledChainIds() : std::vector<std::int64_t>{});
}

// The lighter counterpart of refreshWalletAccounts: it writes new totals into existing rows, using
// the chains enabled now and the current currency format. An empty address list returns before
// anything is looked up.
void Module::refreshBalances(const std::vector<std::string>& addresses) {
  if (!m_view || !m_walletAccountService || addresses.empty()) return;
  const std::vector<std::int64_t> chainIds =
      m_networkService ? m_networkService->getEnabledChainIds() : std::vector<std::int64_t>{};
  const auto format = currencyFormat(*m_walletAccountService);
  for (const std::string& address : addresses) {
    m_view->keyPairModel().setBalanceForAddress(
        qs(address), wallet_section::accounts::toCurrencyAmount(
                         m_walletAccountService->getTotalCurrencyBalance({address}, chainIds), format));
    m_view->reselect();
  }
}

// Tells the page which change failed, by the method's name such as "deleteAccount", and why. After
// destroy() there is no view, and the report is dropped.
void Module::failed(const char* operation, const std::string& error) {
  if (m_view) emit m_view->operationFailed(QString::fromLatin1(operation), qs(error));
}

}  // namespace profile_section::wallet::accounts
