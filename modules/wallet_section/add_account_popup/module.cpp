#include "modules/wallet_section/add_account_popup/module.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "platform/common/secret_memory.h"
#include "modules/shared_models/keypairs.h"
#include "modules/wallet_section/add_account_popup/states.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "modules/wallet_section/io_interface.h"
#include "records/accounts/account_events.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/wallet_account/service.h"

namespace add_account {

namespace {

constexpr vlog::Logger kLog("wallet-section-module");
constexpr popup_state::ActionLog kActionLog{
    "waa_cannot resolve current state",
    {"waa_back_action", "waa_back_action - set state"},
    {"waa_cancel_action", ""},
    {"waa_primary_action", "waa_primary_action - set state"},
    {"waa_secondary_action", "waa_secondary_action - set state"},
    {"waa_tertiary_action", "waa_tertiarry_action - set state"},
    {"waa_quaternary_action", ""},
};
constexpr const char* kNoKeypairs = "list of identified keypairs is empty, but it must have at least a profile keypair";
// The key UIDs of the origin list's other options (the watch-only one is in
// origins.h), and the names the watch-only option carries when adding and editing.
constexpr const char* kLabelExisting = "LABEL-EXISTING";
constexpr const char* kLabelImportNew = "LABEL-IMPORT-NEW";
constexpr const char* kLabelAddNewMasterKey = "LABEL-OPTION-ADD-NEW-MASTER-KEY";
constexpr const char* kLabelNewWatchOnlyAccount = "LABEL-NEW-WATCH-ONLY-ACCOUNT";
constexpr const char* kLabelWatchOnlyAccount = "LABEL-WATCH-ONLY-ACCOUNT";

QString qs(const std::string& text) { return QString::fromStdString(text); }

// An option of the origin list: the label as key UID, no kind, the name and icon given.
shared_models::KeyPairItemPtr optionItem(const char* label, const char* name = "", const char* icon = "") {
  return shared_models::newEmptyKeyPairItem(QString::fromLatin1(label), QString::fromLatin1(name),
                                            QString::fromLatin1(icon));
}

// The account edited, as an address whose checks are done: it exists already.
shared_models::DerivedAddressItemPtr derivedAddressOf(const records::accounts::WalletAccountDto& account) {
  return shared_models::newDerivedAddressItem(0, qs(account.address), qs(account.publicKey), qs(account.path), true,
                                              false, true, true, false);
}

}  // namespace

Module::Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {
  m_view.make();
  m_view->setDelegate(this);
  m_subscriptions->on(wallet_account::kAddressDetailsFetchedEvent, [this](const wallet_account::AddressDetailsArgs& args) {
    if (m_detailsRequestId.empty() || args.uniqueId != m_detailsRequestId) return;
    updateDerivedAddresses(args.derivedAddresses, args.error, true);
  });
  // Whether an address is an account already: the service's answer names no request.
  m_subscriptions->on(wallet_account::kAddressAlreadyAddedFetchedEvent,
                      [this](const wallet_account::AddressDetailsArgs& args) {
                        updateDerivedAddresses(args.derivedAddresses, args.error, false);
                      });
  m_subscriptions->on<wallet_account::DerivedAddressesArgs>(
      wallet_account::kDerivedAddressesFetchedEvent,
      [this](const wallet_account::DerivedAddressesArgs& args) {
        // Only the derivation asked last: an older one is of an origin or a path left
        // since, and at the same path it would show (and store) that keypair's address
        // as this one's.
        if (m_derivationRequestId.empty() || args.uniqueId != m_derivationRequestId) return;
        onAddressesFetched(args.derivedAddresses, args.error, false);
      });
  m_subscriptions->on<records::accounts::DerivedAddressesFromNotImportedMnemonicArgs>(
      records::accounts::kDerivedAddressesFetchedEvent,
      [this](const records::accounts::DerivedAddressesFromNotImportedMnemonicArgs& args) {
        // As above: an older derivation is of a phrase or a path left since.
        if (m_derivationRequestId.empty() || args.uniqueId != m_derivationRequestId) return;
        std::vector<wallet_account::DerivedAddressDto> addresses;
        for (const auto& [path, details] : args.derivations) {
          wallet_account::DerivedAddressDto entry;
          entry.address = details.address;
          entry.publicKey = details.publicKey;
          entry.path = path;
          addresses.push_back(std::move(entry));
        }
        onAddressesFetched(addresses, args.error, true);
      });
}

Module::~Module() { destroy(); }

void Module::wipeSecrets() {
  platform::wipeSecret(m_password);
  m_authenticatedKeyUid.clear();
  platform::wipeSecret(m_seedPhrase);
  platform::wipeSecret(m_generatedAccount.privateKey);
  platform::wipeSecret(m_generatedAccount.mnemonic);
  for (auto& [path, details] : m_generatedAccount.derivedAccounts.derivations) platform::wipeSecret(details.privateKey);
  m_generatedAccount = {};
}

void Module::destroy() {
  m_subscriptions.reset();
  wipeSecrets();
  if (m_view.get()) m_view->setDelegate(nullptr);
  m_view.release();
}

QVariant Module::getModuleAsVariant() const { return QVariant::fromValue(static_cast<QObject*>(m_view.get())); }

void Module::closeAddAccountPopup() {
  if (m_closed.isSet()) return;
  m_closed.set();
  wipeSecrets();
  m_delegate.destroyAddAccountPopup();
}

void Module::startLoad(bool editMode) {
  m_view->setEditMode(editMode);
  m_view->setCurrentState(std::make_shared<MainState>());
}

void Module::runAction(popup_state::Action action) {
  if (m_closed.isSet() || !m_view.get()) return;
  popup_state::runAction(action, m_view->stateWrapper(), static_cast<AccessInterface&>(*this), kLog, kActionLog,
                         m_closed, [this] { closeAddAccountPopup(); });
}

void Module::onBackActionClicked() { runAction(popup_state::Action::Back); }
void Module::onPrimaryActionClicked() { runAction(popup_state::Action::Primary); }
void Module::onSecondaryActionClicked() { runAction(popup_state::Action::Secondary); }
void Module::onTertiaryActionClicked() { runAction(popup_state::Action::Tertiary); }
void Module::onQuaternaryActionClicked() { runAction(popup_state::Action::Quaternary); }
void Module::onCancelActionClicked() { runAction(popup_state::Action::Cancel); }

void Module::loadForAddingAccount(bool addingWatchOnlyAccount) {
  startLoad(false);
  auto items = shared_models::makeKeyPairItems(m_walletAccountService->getKnownKeypairs(), false, true);
  if (items.empty()) {
    kLog.error(kNoKeypairs);
    return;
  }
  if (items.size() >= 2) items.insert(items.begin() + 1, optionItem(kLabelExisting));
  items.push_back(optionItem(kLabelImportNew));
  items.push_back(optionItem(kLabelAddNewMasterKey, "", "objects"));
  items.push_back(optionItem(kLabelAddWatchOnlyAcc, kLabelNewWatchOnlyAccount, "show"));
  const QString first = items.front()->getKeyUid();
  m_view->setDisablePopup(false);
  m_view->setOriginModelItems(items);
  changeSelectedOrigin(addingWatchOnlyAccount ? QString::fromLatin1(kLabelAddWatchOnlyAcc) : first);
  m_delegate.onAddAccountModuleLoaded();
}

void Module::loadForEditingAccount(const QString& address) {
  startLoad(true);
  const std::string text = address.toStdString();
  const auto account = m_walletAccountService->getAccountByAddress(text);
  // No popup is built from a missing account.
  if (!account) {
    kLog.error("getAccountByAddress result is nil", {{"address", text}});
    return;
  }
  const auto derived = derivedAddressOf(*account);
  m_view->setDisablePopup(false);
  m_view->setStoredValues(qs(account->name), qs(account->colorId), qs(account->emoji));
  m_view->setAccountName(qs(account->name));
  m_view->setSelectedColorId(qs(account->colorId));
  m_view->setSelectedEmoji(qs(account->emoji));
  if (account->walletType == "watch") {
    m_view->setSelectedOrigin(*optionItem(kLabelAddWatchOnlyAcc, kLabelWatchOnlyAccount, "show"));
    m_view->setWatchOnlyAccAddress(*derived);
    m_delegate.onAddAccountModuleLoaded();
    return;
  }
  const auto items = shared_models::makeKeyPairItems(m_walletAccountService->getKnownKeypairs(), false, false);
  if (items.empty()) {
    kLog.error(kNoKeypairs);
    return;
  }
  shared_models::KeyPairItemPtr found;
  for (const auto& item : items)
    if (item->containsAccountAddress(address)) {
      found = item;
      break;
    }
  if (!found || found->getKeyUid().isEmpty()) {
    kLog.error("selected address for editing is not known among identified keypairs", {{"address", text}});
    return;
  }
  if (isWalletKeypair(*found))
    m_view->setSelectedDerivedAddress(*derived);
  else if (isPrivateKeyKeypair(*found))
    m_view->setPrivateKeyAccAddress(*derived);
  m_view->setOriginModelItems(items);
  m_view->setDerivationPath(qs(account->path));
  m_view->setSelectedOrigin(*found);
  m_delegate.onAddAccountModuleLoaded();
}

void Module::changeSelectedOrigin(const QString& keyUid) {
  if (const auto item = m_view->originModel().findItemByKeyUid(keyUid)) {
    setSelectedOriginItem(*item);
    return;
  }
  kLog.error("provided item cannot be set as selected origin", {{"keyUid", keyUid.toStdString()}});
}

void Module::setSelectedOriginItem(const shared_models::KeyPairItem& item) {
  if (m_view->selectedOrigin().getKeyUid() != item.getKeyUid()) {
    m_view->derivedAddressModel().clearItems();
    m_view->setSelectedDerivedAddress(*shared_models::newDerivedAddressItem());
    // An answer still on its way belongs to the origin left: at the same path it would
    // show (and store) that keypair's address as this one's.
    m_fetching = false;
    m_storeAccountAfterFetch = false;
  }
  m_view->setStoreError(QString());
  m_view->setSelectedOrigin(item);
  if (item.getKeyUid() == QLatin1String(kLabelAddWatchOnlyAcc)) {
    m_view->setWatchOnlyAccAddress(*shared_models::newDerivedAddressItem());
    return;
  }
  const QString path =
      QString::fromStdString(m_walletAccountService->resolveSuggestedPathForKeypair(item.getKeyUid().toStdString()));
  m_view->setSuggestedDerivationPath(path);
  m_view->setDerivationPath(path);
  if (isAuthenticationNeeded()) {
    platform::wipeSecret(m_password);
    m_authenticatedKeyUid.clear();
    m_view->setActionAuthenticated(false);
    return;
  }
  fetchAddressesForSelectedOrigin();
}

}  // namespace add_account
