// The add-account popup from its path to the stored account: the suggested path of
// the selected keypair, the password asked before its keys are used, the address
// derived at the path, and the store (or, when editing, the update) that ends the
// popup. A store the backend refuses keeps the popup open with the error, so that
// the user can try again instead of losing what was typed.
#include <algorithm>
#include <cctype>

#include "core/log/log.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "platform/keykit/byte_codec.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service.h"

namespace add_account {

namespace {

constexpr vlog::Logger kLog("wallet-section-module");
constexpr vlog::Logger kControllerLog("wallet-add-account-controller");

QString qs(const std::string& text) { return QString::fromStdString(text); }

// "0x" and 40 hexadecimal digits: the only text stored as a watched address.
bool isAddress(const std::string& text) {
  return text.size() == 42 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         std::all_of(text.begin() + 2, text.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; });
}

// A profile on a card sends the card's password as it came.
bool doPasswordHashing() {
  const global::UserProfile* profile = global::getUserProfile();
  return !(profile && profile->getMigratedToColdWallet());
}

bool isWalletKeypair(const std::optional<OriginItem>& origin) {
  return origin && (origin->pairType == Profile || origin->pairType == SeedPhrase);
}

}  // namespace

void Module::suggestPath() {
  const auto& origin = m_view->selectedOrigin();
  if (!isWalletKeypair(origin)) {
    m_view->setSuggestedDerivationPath(QString());
    m_view->setDerivationPath(QString());
    return;
  }
  const QString path = qs(m_walletAccountService->resolveSuggestedPathForKeypair(origin->keyUid));
  m_view->setSuggestedDerivationPath(path);
  m_view->setDerivationPath(path);
  m_view->setSelectedDerivedAddress(DerivedAddressItem{});
}

void Module::changeDerivationPath(const QString& path) {
  m_view->setDerivationPath(path.trimmed());
  m_view->setSelectedDerivedAddress(DerivedAddressItem{});
  m_view->setStoreError(QString());
  // With the keys unlocked already the new path's address is shown at once.
  if (!m_password.empty() && isWalletKeypair(m_view->selectedOrigin())) fetchSelectedAddress(false);
}

void Module::resetDerivationPath() { changeDerivationPath(m_view->getSuggestedDerivationPath()); }

void Module::changeWatchOnlyAccountAddress(const QString& address) {
  DerivedAddressItem item;
  item.address = address.trimmed().toStdString();
  m_view->setWatchOnlyAccAddress(item);
  m_view->setStoreError(QString());
}

void Module::finalAction() {
  if (m_closed || m_view->getDisablePopup()) return;
  if (m_view->getEditMode()) {
    updateAccount();
    return;
  }
  const auto& origin = m_view->selectedOrigin();
  if (!origin) return;
  if (origin->pairType == Unset && origin->keyUid == kLabelAddWatchOnlyAcc) {
    storeAccount();
    return;
  }
  if (!isWalletKeypair(origin)) return;
  if (m_password.empty()) {
    emit m_view->authenticationRequested();
    return;
  }
  fetchSelectedAddress(true);
}

void Module::onUserAuthenticated(const QString& password) {
  if (m_closed || password.isEmpty() || !isWalletKeypair(m_view->selectedOrigin())) return;
  m_password = password.toStdString();
  fetchSelectedAddress(true);
}

void Module::fetchSelectedAddress(bool store) {
  const auto& origin = m_view->selectedOrigin();
  const std::string path = m_view->getDerivationPath().toStdString();
  m_storeAccountAfterFetch = store;
  if (store) m_view->setDisablePopup(true);
  m_view->setStoreError(QString());
  m_fetching = true;
  m_walletAccountService->fetchDerivedAddresses(m_password, origin->derivedFrom, {path}, doPasswordHashing());
}

void Module::onDerivedAddressesFetched(const wallet_account::DerivedAddressesArgs& args) {
  if (m_closed || !m_fetching) return;
  m_fetching = false;
  const bool store = m_storeAccountAfterFetch;
  m_storeAccountAfterFetch = false;
  if (!isWalletKeypair(m_view->selectedOrigin())) {
    kLog.error("received derived addresses reffer to profile or seed imported origin, but that's not the selected origin");
    if (store) m_view->setDisablePopup(false);
    return;
  }
  const std::string path = m_view->getDerivationPath().toStdString();
  const auto found = std::find_if(args.derivedAddresses.begin(), args.derivedAddresses.end(),
                                  [&](const wallet_account::DerivedAddressDto& entry) { return entry.path == path; });
  if (!args.error.empty() || found == args.derivedAddresses.end()) {
    kLog.error("fetching derived addresses error", {{"err", args.error}});
    // A refused password is asked for again.
    keykit::wipe(m_password);
    if (store) keepOpenWithError(args.error.empty() ? std::string("no address at the path ") + path : args.error);
    return;
  }
  DerivedAddressItem item;
  item.address = found->address;
  item.publicKey = found->publicKey;
  item.path = found->path;
  item.alreadyCreated = found->alreadyCreated;
  item.hasActivity = found->hasActivity;
  item.alreadyCreatedChecked = true;
  m_view->setSelectedDerivedAddress(item);
  if (!store) return;
  if (item.alreadyCreated) {
    keepOpenWithError("the wallet holds the address at this path already");
    return;
  }
  storeAccount();
}

void Module::keepOpenWithError(const std::string& error) {
  m_view->setDisablePopup(false);
  m_view->setStoreError(qs(error));
}

void Module::storeAccount() {
  m_view->setDisablePopup(true);
  const auto& origin = m_view->selectedOrigin();
  const std::string name = m_view->getAccountName().toStdString();
  const std::string colorId = m_view->getSelectedColorId().toStdString();
  const std::string emoji = m_view->getSelectedEmoji().toStdString();
  std::string error;
  std::string address;
  if (origin && isWalletKeypair(origin)) {
    const DerivedAddressItem derived = m_view->selectedDerivedAddress().value_or(DerivedAddressItem{});
    address = derived.address;
    const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(origin->keyUid);
    // A keypair the wallet derives from its extended public key has no keystore file.
    const bool createKeystoreFile = !(keypair && !keypair->xpub.empty());
    if (createKeystoreFile && m_password.empty()) {
      kControllerLog.info("cannot create keystore file if provided password is empty",
                          {{"name", name}, {"address", address}});
      error = "the password is needed to add this account";
    } else {
      error = m_walletAccountService->addWalletAccount(
          createKeystoreFile ? m_password : std::string(), doPasswordHashing(), name, address, derived.path,
          derived.publicKey, origin->keyUid, origin->pairType == Profile ? "generated" : "seed", colorId, emoji, false);
    }
  } else {
    address = m_view->watchOnlyAccAddress() ? m_view->watchOnlyAccAddress()->address : std::string();
    // Only an address is watched: any other text sends nothing.
    if (!isAddress(address))
      error = "not an address: \"0x\" and 40 hexadecimal digits";
    else
      error = m_walletAccountService->addWalletAccount("", false, name, address, "", "", "", "watch", colorId, emoji,
                                                       true);
  }
  if (!error.empty()) {
    kControllerLog.info("adding wallet account failed", {{"name", name}, {"address", address}});
    kLog.error("failed to store account", {{"address", address}});
    keepOpenWithError(error);
    return;
  }
  closeAddAccountPopup();
}

void Module::updateAccount() {
  const auto& derived = m_view->watchOnlyAccAddress() ? m_view->watchOnlyAccAddress()
                        : m_view->privateKeyAccAddress() ? m_view->privateKeyAccAddress()
                                                         : m_view->selectedDerivedAddress();
  if (!derived) return;
  m_view->setDisablePopup(true);
  m_walletAccountService->updateWalletAccount(derived->address, m_view->getAccountName().toStdString(),
                                              m_view->getSelectedColorId().toStdString(),
                                              m_view->getSelectedEmoji().toStdString());
  closeAddAccountPopup();
}

}  // namespace add_account
