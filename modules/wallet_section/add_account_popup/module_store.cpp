// The add-account popup from its path to the stored account: the suggested path of
// the selected keypair, the password asked before its keys are used, the addresses
// derived at the path (one, or a list for a path that ends in "/"), and the store
// (or, when editing, the update) that ends the popup. Addresses come by one of three
// roads: from the keypair's extended public key at once, from a phrase entered in
// the popup in the background, or from the wallet's keys with the password. A store
// or update the backend refuses keeps the popup open with the error, so that the
// user can try again instead of losing what was typed.
#include <algorithm>
#include <cctype>

#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "platform/common/secret_memory.h"
#include "records/accounts/account_request_values.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/accounts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_account/service.h"

namespace add_account {

namespace {

constexpr vlog::Logger kLog("wallet-section-module");
constexpr vlog::Logger kControllerLog("wallet-add-account-controller");
// Only paths under it are derived from an extended public key.
constexpr std::string_view kDefaultPrefix = "m/44'/60'/0'/";
constexpr const char* kPrivateKeyPath = "m";

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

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

bool isListPath(const std::string& path) { return !path.empty() && path.back() == '/'; }

// What the popup shows of a refusal: a password the backend refused reads as such,
// in plain words; its call and code stay in the log line of the failure.
std::string shownError(const std::string& error) {
  if (asciiLower(error).find("invalid password") != std::string::npos) return "Wrong password";
  return error;
}

}  // namespace

bool Module::keypairExists(const std::string& keyUid) const {
  return !keyUid.empty() && m_walletAccountService->getKnownKeypairByKeyUid(keyUid) != nullptr;
}

bool Module::keypairDerivesFromXpub(const std::string& keyUid) const {
  if (keyUid.empty()) return false;
  const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(keyUid);
  return keypair && !keypair->xpub.empty();
}

bool Module::derivesWithoutPassword() const {
  const auto& origin = m_view->selectedOrigin();
  if (!isWalletKeypair(origin)) return false;
  const std::string keyUid = ss(origin.getKeyUid());
  return keypairDerivesFromXpub(keyUid) || (!keypairExists(keyUid) && !m_seedPhrase.empty());
}

void Module::suggestPath() {
  const auto& origin = m_view->selectedOrigin();
  m_view->setSelectedDerivedAddress(*shared_models::newDerivedAddressItem());
  if (isPrivateKeyKeypair(origin)) {
    m_view->setSuggestedDerivationPath(kPrivateKeyPath);
    m_view->setDerivationPath(kPrivateKeyPath);
    return;
  }
  if (!isWalletKeypair(origin)) {
    m_view->setSuggestedDerivationPath(QString());
    m_view->setDerivationPath(QString());
    return;
  }
  const QString path = qs(m_walletAccountService->resolveSuggestedPathForKeypair(ss(origin.getKeyUid())));
  m_view->setSuggestedDerivationPath(path);
  m_view->setDerivationPath(path);
  if (derivesWithoutPassword()) fetchSelectedAddress(false);
}

void Module::changeDerivationPath(const QString& path) {
  m_view->setDerivationPath(path.trimmed());
  m_view->setSelectedDerivedAddress(*shared_models::newDerivedAddressItem());
  m_view->derivedAddressModel().clearItems();
  m_view->setStoreError(QString());
  // With the keys at hand the new path's addresses are shown at once; a fetch that
  // runs meanwhile is followed by this path's when it answers.
  if (!isWalletKeypair(m_view->selectedOrigin()) || (m_password.empty() && !derivesWithoutPassword())) return;
  if (m_fetching) return;
  fetchSelectedAddress(false);
}

void Module::resetDerivationPath() { changeDerivationPath(m_view->getSuggestedDerivationPath()); }

void Module::changeSelectedDerivedAddress(const QString& address) {
  if (const auto item = m_view->derivedAddressModel().getItemByAddress(address)) {
    m_view->setSelectedDerivedAddress(*item);
    m_view->setDerivationPath(item->getPath());
    m_view->setStoreError(QString());
    m_view->setScanningForActivityIsOngoing(true);
    fetchDetailsForAddresses({item->getAddress().toStdString()});
    return;
  }
  kLog.error("cannot resolve derived address item by provided address", {{"address", address.toStdString()}});
}

void Module::changeWatchOnlyAccountAddress(const QString& address) {
  m_view->setScanningForActivityIsOngoing(false);
  const QString typed = address.trimmed();
  m_view->setWatchOnlyAccAddress(*shared_models::newDerivedAddressItem(0, typed));
  m_view->setStoreError(QString());
  // Only an address is asked about: whether the wallet has it already and its activity.
  if (!isAddress(typed.toStdString())) return;
  m_view->setScanningForActivityIsOngoing(true);
  fetchDetailsForAddresses({typed.toStdString()});
}

void Module::authenticateForEditingDerivationPath() {
  if (m_closed.isSet() || !isWalletKeypair(m_view->selectedOrigin())) return;
  m_authenticationReason = AuthenticationReason::EditingDerivationPath;
  if (derivesWithoutPassword() || !m_password.empty()) {
    m_view->setActionAuthenticated(true);
    fetchSelectedAddress(false);
    return;
  }
  requestAuthentication(AuthenticationReason::EditingDerivationPath);
}

void Module::requestAuthentication(AuthenticationReason reason) {
  const auto& origin = m_view->selectedOrigin();
  if (origin.getMigratedToColdWallet() && !keypairDerivesFromXpub(ss(origin.getKeyUid()))) {
    m_view->sendXpubMissingForSelectedOrigin(origin.getName());
    return;
  }
  m_authenticationReason = reason;
  emit m_view->authenticationRequested(QString());
}

void Module::finalizeAction() {
  if (m_closed.isSet() || m_view->getDisablePopup()) return;
  if (m_view->getEditMode()) {
    updateAccount();
    return;
  }
  const auto& origin = m_view->selectedOrigin();
  if (isWatchOnly(origin)) {
    storeAccount();
    return;
  }
  if (!isWalletKeypair(origin) && !isPrivateKeyKeypair(origin)) return;
  if (isListPath(m_view->getDerivationPath().toStdString())) {
    keepOpenWithError("choose one of the path's addresses");
    return;
  }
  // A keypair the wallet derives from its extended public key stores without a password.
  if (isWalletKeypair(origin) && keypairDerivesFromXpub(ss(origin.getKeyUid()))) {
    fetchSelectedAddress(true);
    return;
  }
  if (m_password.empty()) {
    requestAuthentication(AuthenticationReason::AddingAccount);
    return;
  }
  if (isPrivateKeyKeypair(origin))
    storeAccount();
  else
    fetchSelectedAddress(true);
}

void Module::onUserAuthenticated(const QString& password, const QString&, const QString&) {
  if (m_closed.isSet()) return;
  if (password.isEmpty()) {
    kLog.info("unsuccessful authentication");
    return;
  }
  const auto& origin = m_view->selectedOrigin();
  if (!isWalletKeypair(origin) && !isPrivateKeyKeypair(origin)) return;
  m_password = password.toStdString();
  if (m_authenticationReason == AuthenticationReason::EditingDerivationPath) {
    m_authenticationReason = AuthenticationReason::AddingAccount;
    m_view->setActionAuthenticated(true);
    if (isWalletKeypair(origin)) fetchSelectedAddress(false);
    return;
  }
  if (isPrivateKeyKeypair(origin)) {
    storeAccount();
    return;
  }
  fetchSelectedAddress(true);
}

std::vector<std::string> Module::pathsToFetch() const {
  const std::string path = m_view->getDerivationPath().toStdString();
  if (!isListPath(path)) return {path};
  const auto& origin = m_view->selectedOrigin();
  const std::int64_t count = m_walletAccountService->getNumOfAddressesToGenerateForKeypair(ss(origin.getKeyUid()));
  std::vector<std::string> paths;
  for (std::int64_t i = 0; i < count; ++i) {
    std::string indexed = path + std::to_string(i);
    if (!origin.containsAccountPath(qs(indexed))) paths.push_back(std::move(indexed));
  }
  return paths;
}

void Module::fetchSelectedAddress(bool store) {
  const auto& origin = m_view->selectedOrigin();
  if (!isWalletKeypair(origin)) return;
  m_storeAccountAfterFetch = store;
  if (store) m_view->setDisablePopup(true);
  m_view->setStoreError(QString());
  m_view->setScanningForActivityIsOngoing(false);
  m_fetching = true;
  m_fetchingPath = m_view->getDerivationPath().toStdString();
  const std::vector<std::string> paths = pathsToFetch();
  const std::string keyUid = ss(origin.getKeyUid());
  if (!keypairExists(keyUid)) {
    // A phrase entered or made in the popup: its keys are at hand, no password needed.
    if (!m_accountsService) {
      onAddressesFetched({}, "no accounts service to derive the phrase's addresses");
      return;
    }
    m_accountsService->fetchAddressesFromNotImportedMnemonic(m_seedPhrase, paths);
  } else if (keypairDerivesFromXpub(keyUid)) {
    fetchFromExtendedPublicKey(paths);
  } else {
    m_walletAccountService->fetchDerivedAddresses(m_password, ss(origin.getDerivedFrom()), paths, doPasswordHashing());
  }
}

// Derived at once on this thread: public keys only, no password.
void Module::fetchFromExtendedPublicKey(const std::vector<std::string>& paths) {
  const auto& origin = m_view->selectedOrigin();
  const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(ss(origin.getKeyUid()));
  if (!keypair || keypair->xpub.empty() || !m_accountsService) {
    onAddressesFetched({}, "cannot resolve the extended public key for the selected keypair");
    return;
  }
  std::vector<std::string> relative;
  for (const auto& path : paths)
    if (path.rfind(kDefaultPrefix, 0) == 0) relative.push_back(path.substr(kDefaultPrefix.size()));
  const records::accounts::DerivedAccounts derived =
      m_accountsService->deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(keypair->xpub, relative);
  std::vector<wallet_account::DerivedAddressDto> addresses;
  for (const auto& path : paths) {
    if (path.rfind(kDefaultPrefix, 0) != 0) continue;
    const auto found = derived.derivations.find(path.substr(kDefaultPrefix.size()));
    if (found == derived.derivations.end()) continue;
    wallet_account::DerivedAddressDto entry;
    entry.address = found->second.address;
    entry.publicKey = found->second.publicKey;
    entry.path = path;
    addresses.push_back(std::move(entry));
  }
  onAddressesFetched(addresses, "");
}

void Module::onDerivedAddressesFetched(const wallet_account::DerivedAddressesArgs& args) {
  onAddressesFetched(args.derivedAddresses, args.error);
}

void Module::onAddressesFetched(const std::vector<wallet_account::DerivedAddressDto>& addresses,
                                const std::string& error) {
  if (m_closed.isSet() || !m_fetching) return;
  m_fetching = false;
  const bool store = m_storeAccountAfterFetch;
  m_storeAccountAfterFetch = false;
  if (!error.empty()) {
    kLog.error("fetching derived addresses error", {{"err", error}});
    // A refused password is asked for again.
    platform::wipeSecret(m_password);
    m_view->setActionAuthenticated(false);
    if (store) keepOpenWithError(error);
    return;
  }
  if (!isWalletKeypair(m_view->selectedOrigin())) {
    kLog.error("received derived addresses reffer to profile or seed imported origin, but that's not the selected origin");
    if (store) m_view->setDisablePopup(false);
    return;
  }
  const std::string path = m_view->getDerivationPath().toStdString();
  // The path changed while this answer was on its way: it is the new path's turn.
  if (path != m_fetchingPath) {
    fetchSelectedAddress(store);
    return;
  }
  auto itemOf = [](const wallet_account::DerivedAddressDto& entry, std::int64_t order) {
    return shared_models::newDerivedAddressItem(order, qs(entry.address), qs(entry.publicKey), qs(entry.path),
                                                entry.alreadyCreated, entry.hasActivity, true, false, false);
  };
  if (isListPath(path)) {
    std::vector<shared_models::DerivedAddressItemPtr> items;
    const std::int64_t count =
        m_walletAccountService->getNumOfAddressesToGenerateForKeypair(ss(m_view->selectedOrigin().getKeyUid()));
    for (std::int64_t i = 0; i < count; ++i) {
      const std::string indexed = path + std::to_string(i);
      const auto found = std::find_if(addresses.begin(), addresses.end(),
                                      [&](const wallet_account::DerivedAddressDto& entry) { return entry.path == indexed; });
      if (found != addresses.end()) items.push_back(itemOf(*found, i));
    }
    m_view->derivedAddressModel().setItems(items);
    if (store) m_view->setDisablePopup(false);
    return;
  }
  const auto found = std::find_if(addresses.begin(), addresses.end(),
                                  [&](const wallet_account::DerivedAddressDto& entry) { return entry.path == path; });
  if (found == addresses.end()) {
    kLog.info("couldn't resolve an address for the set path");
    if (store) keepOpenWithError(std::string("no address at the path ") + path);
    return;
  }
  m_view->setSelectedDerivedAddress(*itemOf(*found, 0));
  if (!store) {
    // The one address of the path is shown with its activity once it is known.
    m_view->setScanningForActivityIsOngoing(true);
    fetchDetailsForAddresses({found->address});
    return;
  }
  if (found->alreadyCreated) {
    keepOpenWithError("the wallet holds the address at this path already");
    return;
  }
  storeAccount();
}

void Module::keepOpenWithError(const std::string& error) {
  m_view->setDisablePopup(false);
  m_view->setStoreError(qs(shownError(error)));
}

void Module::storeAccount() {
  m_view->setDisablePopup(true);
  const auto& origin = m_view->selectedOrigin();
  const std::string name = m_view->getAccountName().toStdString();
  const std::string colorId = m_view->getSelectedColorId().toStdString();
  const std::string emoji = m_view->getSelectedEmoji().toStdString();
  const auto& selected = m_view->selectedDerivedAddress();
  const std::string derivedPath = selected.getPath().toStdString();
  const bool hashing = doPasswordHashing();
  std::string error;
  std::string address = selected.getAddress().toStdString();
  const char* failure = "failed to store account";
  if (isWatchOnly(origin)) {
    address = m_view->watchOnlyAccAddress().getAddress().toStdString();
    // Only an address is watched: any other text sends nothing; nor does one over
    // the wallet's capacity.
    if (!isAddress(address))
      error = "not an address: \"0x\" and 40 hexadecimal digits";
    else if (m_walletAccountService->remainingWatchOnlyAccountCapacity() <= 0)
      error = "the wallet watches as many addresses as it can";
    else
      error = m_walletAccountService->addWalletAccount("", false, name, address, "", "", "", "watch", colorId, emoji,
                                                       true);
  } else if (isPrivateKeyKeypair(origin)) {
    address = m_generatedAccount.address;
    if (m_password.empty()) {
      kControllerLog.info("cannot create keystore file if provided password is empty",
                          {{"keypairName", ss(origin.getName())}});
      error = "the password is needed to add this account";
    } else if (keypairExists(m_generatedAccount.keyUid)) {
      error = m_walletAccountService->addWalletAccount(m_password, hashing, name, address, kPrivateKeyPath,
                                                       m_generatedAccount.publicKey, m_generatedAccount.keyUid, "key",
                                                       colorId, emoji, false);
    } else {
      failure = "failed to store new private key account";
      error = m_walletAccountService->addNewPrivateKeyKeypair(m_generatedAccount.privateKey, m_password, hashing,
                                                              ss(origin.getName()),
                                                              {name, kPrivateKeyPath, emoji, colorId});
    }
  } else if (isWalletKeypair(origin)) {
    const std::string keyUid = ss(origin.getKeyUid());
    // A keypair the wallet derives from its extended public key has no keystore file.
    const bool createKeystoreFile = !keypairDerivesFromXpub(keyUid);
    if (createKeystoreFile && m_password.empty()) {
      kControllerLog.info("cannot create keystore file if provided password is empty",
                          {{"name", name}, {"address", address}});
      error = "the password is needed to add this account";
    } else if (origin.getPairType() == shared_models::SeedImport && !keypairExists(keyUid)) {
      failure = "failed to store new seed phrase account";
      error = m_walletAccountService->addNewSeedPhraseKeypair(m_seedPhrase, m_password, hashing, ss(origin.getName()),
                                                              {name, derivedPath, emoji, colorId});
    } else {
      error = m_walletAccountService->addWalletAccount(
          createKeystoreFile ? m_password : std::string(), hashing, name, address, derivedPath,
          selected.getPublicKey().toStdString(), keyUid,
          origin.getPairType() == shared_models::Profile ? "generated" : "seed", colorId, emoji, false);
    }
  } else {
    error = "choose where the account comes from";
  }
  if (!error.empty()) {
    kControllerLog.info("adding wallet account failed", {{"name", name}, {"address", address}});
    kLog.error(failure, {{"address", address}, {"err", error}});
    keepOpenWithError(error);
    return;
  }
  closeAddAccountPopup();
}

// A refused update keeps the popup open and enabled with the reason; the edit is
// not lost.
void Module::updateAccount() {
  // Editing loads the account's address into exactly one of the three items.
  const std::string address = !m_view->watchOnlyAccAddress().getAddress().isEmpty()
                                  ? m_view->watchOnlyAccAddress().getAddress().toStdString()
                              : !m_view->privateKeyAccAddress().getAddress().isEmpty()
                                  ? m_view->privateKeyAccAddress().getAddress().toStdString()
                                  : m_view->selectedDerivedAddress().getAddress().toStdString();
  if (address.empty()) return;
  m_view->setDisablePopup(true);
  const std::string error = m_walletAccountService->updateWalletAccount(
      address, m_view->getAccountName().toStdString(), m_view->getSelectedColorId().toStdString(),
      m_view->getSelectedEmoji().toStdString());
  if (!error.empty()) {
    kLog.error("failed to update account", {{"address", address}, {"err", error}});
    keepOpenWithError(error);
    return;
  }
  closeAddAccountPopup();
}

}  // namespace add_account
