// The add-account popup from its path to the stored account: the suggested path of
// the selected keypair, the password asked before its keys are used, the addresses
// derived at the path (one, or a list for a path that ends in "/"), and the store
// (or, when editing, the update) that ends the popup. Addresses come by one of three
// roads: from the keypair's extended public key at once, from a phrase entered in
// the popup in the background, or from the wallet's keys with the password. A store
// or update the backend refuses keeps the popup open with the error, so that the
// user can try again instead of losing what was typed.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>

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

// A derivation's identity, new for each one asked in this run: every popup that
// listens hears every answer, one closed and opened again included.
std::string newDerivationRequestId() {
  static std::atomic<std::uint64_t> last{0};
  return "derivation-" + std::to_string(++last);
}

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

bool Module::isAuthenticationNeeded() const {
  const auto& origin = m_view->selectedOrigin();
  if (origin.getPairType() == shared_models::Unset && origin.getKeyUid().isEmpty()) {
    kLog.error("selected origin is not set");
    return true;
  }
  if (isWatchOnly(origin)) return false;
  const std::string keyUid = ss(origin.getKeyUid());
  if (keyUid == m_authenticatedKeyUid) return false;
  if (keypairDerivesFromXpub(keyUid)) return false;
  // The profile's password opens every keypair of the profile that is not on a card.
  const global::UserProfile* profile = global::getUserProfile();
  return origin.getMigratedToColdWallet() || !profile || m_authenticatedKeyUid != ss(profile->getKeyUid()) ||
         m_password.empty();
}

void Module::changeDerivationPath(const QString& path) {
  m_view->setDerivationPath(path);
  m_view->setStoreError(QString());
  // Without the password the path is only kept; its addresses come once it is given.
  if (!isAuthenticationNeeded()) fetchAddressesForSelectedOrigin();
}

void Module::resetDerivationPath() {
  changeDerivationPath(
      qs(m_walletAccountService->resolveSuggestedPathForKeypair(ss(m_view->selectedOrigin().getKeyUid()))));
}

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
  m_view->setWatchOnlyAccAddress(*shared_models::newDerivedAddressItem(0, address));
  m_view->setStoreError(QString());
  if (address.isEmpty()) return;
  m_view->setScanningForActivityIsOngoing(true);
  m_view->setWatchOnlyAccAddress(*shared_models::newDerivedAddressItem(0, address));
  fetchDetailsForAddresses({address.toStdString()});
}

void Module::authenticateForEditingDerivationPath() {
  if (m_closed.isSet()) return;
  authenticateSelectedOrigin(AuthenticationReason::EditingDerivationPath);
}

void Module::authenticateSelectedOrigin(AuthenticationReason reason) {
  const auto& origin = m_view->selectedOrigin();
  m_authenticationReason = reason;
  const std::string keyUid = ss(origin.getKeyUid());
  if (origin.getMigratedToColdWallet() && !keypairDerivesFromXpub(keyUid)) {
    m_view->sendXpubMissingForSelectedOrigin(origin.getName());
    return;
  }
  if (keypairDerivesFromXpub(keyUid)) {
    m_authenticatedKeyUid = keyUid;
    m_view->setActionAuthenticated(true);
    if (reason == AuthenticationReason::AddingAccount) m_storeAccountAfterFetch = true;
    fetchAddressesForSelectedOrigin();
    return;
  }
  emit m_view->authenticationRequested(QString());
}

void Module::finalizeAction() {
  if (m_closed.isSet() || m_view->getDisablePopup()) return;
  if (m_view->getEditMode()) {
    updateAccount();
    return;
  }
  if (isAuthenticationNeeded()) {
    authenticateSelectedOrigin(AuthenticationReason::AddingAccount);
    return;
  }
  storeAccount();
}

void Module::onUserAuthenticated(const QString& password, const QString&, const QString& keyUid) {
  if (m_closed.isSet()) return;
  if (password.isEmpty()) {
    kLog.info("unsuccessful authentication");
    return;
  }
  platform::wipeSecret(m_password);
  m_password = password.toStdString();
  // The request names no keypair: the password given is the profile's.
  const global::UserProfile* profile = global::getUserProfile();
  m_authenticatedKeyUid = !keyUid.isEmpty() ? ss(keyUid) : profile ? ss(profile->getKeyUid()) : std::string();
  const auto& origin = m_view->selectedOrigin();
  if (m_authenticationReason == AuthenticationReason::AddingAccount) {
    m_view->setDisablePopup(true);
    if (isPrivateKeyKeypair(origin)) {
      storeAccount();
      return;
    }
    m_storeAccountAfterFetch = true;
    fetchAddressesForSelectedOrigin();
    return;
  }
  m_view->setActionAuthenticated(true);
  fetchAddressesForSelectedOrigin();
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

void Module::fetchAddressesForSelectedOrigin() {
  const auto& selected = m_view->selectedDerivedAddress();
  // The selection belongs to the path already.
  if (m_view->getDerivationPath() == selected.getPath() && !selected.getAddress().isEmpty()) return;
  if (m_fetching) return;
  m_view->setScanningForActivityIsOngoing(false);
  m_view->derivedAddressModel().clearItems();
  m_view->setSelectedDerivedAddress(*shared_models::newDerivedAddressItem());
  const std::vector<std::string> paths = pathsToFetch();
  const auto& origin = m_view->selectedOrigin();
  if (!isWalletKeypair(origin)) {
    kLog.error("derivation is not supported for other than profile and seed imported keypairs for origin");
    return;
  }
  m_fetching = true;
  m_fetchingPath = m_view->getDerivationPath().toStdString();
  m_derivationRequestId.clear();
  const std::string keyUid = ss(origin.getKeyUid());
  if (!keypairExists(keyUid)) {
    // A phrase entered or made in the popup: its keys are at hand.
    if (!m_accountsService) {
      onAddressesFetched({}, "no accounts service to derive the phrase's addresses", true);
      return;
    }
    m_derivationRequestId = newDerivationRequestId();
    m_accountsService->fetchAddressesFromNotImportedMnemonic(m_derivationRequestId, m_seedPhrase, paths);
  } else if (keypairDerivesFromXpub(keyUid)) {
    fetchFromExtendedPublicKey(paths);
  } else {
    m_derivationRequestId = newDerivationRequestId();
    m_walletAccountService->fetchDerivedAddresses(m_derivationRequestId, m_password, ss(origin.getDerivedFrom()), paths,
                                                  doPasswordHashing());
  }
}

// Derived at once on this thread: public keys only, no password.
void Module::fetchFromExtendedPublicKey(const std::vector<std::string>& paths) {
  const auto& origin = m_view->selectedOrigin();
  const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(ss(origin.getKeyUid()));
  if (!keypair || keypair->xpub.empty() || !m_accountsService) {
    onAddressesFetched({}, "cannot resolve the extended public key for the selected keypair", false);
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
  onAddressesFetched(addresses, "", false);
}

void Module::onAddressesFetched(const std::vector<wallet_account::DerivedAddressDto>& addresses,
                                const std::string& error, bool fromMnemonic) {
  if (m_closed.isSet() || !m_fetching) return;
  m_fetching = false;
  if (!error.empty()) {
    kLog.error(fromMnemonic ? "fetching derived addresses from not imported mnemonic error"
                            : "fetching derived addresses error",
               {{"err", error}});
    // A refused password is asked for again.
    if (!fromMnemonic) {
      platform::wipeSecret(m_password);
      m_authenticatedKeyUid.clear();
      m_view->setActionAuthenticated(false);
    }
    if (m_storeAccountAfterFetch) {
      m_storeAccountAfterFetch = false;
      keepOpenWithError(error);
    }
    return;
  }
  const auto& origin = m_view->selectedOrigin();
  if (fromMnemonic ? origin.getPairType() != shared_models::SeedImport : !isWalletKeypair(origin)) {
    kLog.error(fromMnemonic ? "received derived addresses from not imported mnemonic reffer to seed imported origin, "
                              "but that's not the selected origin"
                            : "received derived addresses reffer to profile or seed imported origin, but that's not "
                              "the selected origin");
    if (m_storeAccountAfterFetch) {
      m_storeAccountAfterFetch = false;
      m_view->setDisablePopup(false);
    }
    return;
  }
  // The path changed while this answer was on its way: it is the new path's turn.
  if (m_view->getDerivationPath().toStdString() != m_fetchingPath) {
    fetchAddressesForSelectedOrigin();
    return;
  }
  setDerivedAddresses(addresses);
  if (m_storeAccountAfterFetch) {
    m_storeAccountAfterFetch = false;
    storeAccount();
  }
}

void Module::setDerivedAddresses(const std::vector<wallet_account::DerivedAddressDto>& records) {
  const std::string path = m_view->getDerivationPath().toStdString();
  auto recordAt = [&](const std::string& wanted) {
    return std::find_if(records.begin(), records.end(),
                        [&](const wallet_account::DerivedAddressDto& entry) { return entry.path == wanted; });
  };
  auto itemOf = [](const wallet_account::DerivedAddressDto& entry, std::int64_t order) {
    return shared_models::newDerivedAddressItem(order, qs(entry.address), qs(entry.publicKey), qs(entry.path),
                                                entry.alreadyCreated, false, false, false, false);
  };
  std::vector<shared_models::DerivedAddressItemPtr> items;
  if (isListPath(path)) {
    const std::int64_t count =
        m_walletAccountService->getNumOfAddressesToGenerateForKeypair(ss(m_view->selectedOrigin().getKeyUid()));
    for (std::int64_t i = 0; i < count; ++i) {
      const auto found = recordAt(path + std::to_string(i));
      if (found != records.end()) items.push_back(itemOf(*found, i));
    }
    m_view->derivedAddressModel().setItems(items);
    m_fetching = false;
    return;
  }
  const auto found = recordAt(path);
  if (found != records.end()) items.push_back(itemOf(*found, 0));
  m_view->derivedAddressModel().setItems(items);
  if (items.empty())
    kLog.info("couldn't resolve an address for the set path");
  else
    changeSelectedDerivedAddress(items.front()->getAddress());
  m_fetching = false;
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
  const std::string selectedAddress = selected.getAddress().toStdString();
  const std::string derivedPath = selected.getPath().toStdString();
  const std::string keypairName = ss(origin.getName());
  const bool hashing = doPasswordHashing();
  // A keypair the wallet derives from its extended public key has no keystore file.
  const bool createKeystoreFile = !keypairDerivesFromXpub(ss(origin.getKeyUid()));
  std::string error;
  const char* failure = "failed to store account";
  // An account of a keypair the wallet knows, or a watched address.
  auto addWalletAccount = [&](bool keystore, const std::string& address, const std::string& path,
                              const std::string& publicKey, const std::string& keyUid, const char* accountType,
                              bool hide) {
    if (keystore && m_password.empty()) {
      kControllerLog.info("cannot create keystore file if provided password is empty",
                          {{"name", name}, {"address", address}});
      error = "the password is needed to add this account";
      return;
    }
    error = m_walletAccountService->addWalletAccount(keystore ? m_password : std::string(), hashing, name, address,
                                                     path, publicKey, keyUid, accountType, colorId, emoji, hide);
    if (!error.empty()) kControllerLog.info("adding wallet account failed", {{"name", name}, {"address", address}});
  };
  // A new keypair with its first account, from the phrase or the private key entered.
  auto addNewKeypair = [&](bool fromPhrase, const std::string& path) {
    failure = fromPhrase ? "failed to store new seed phrase account" : "failed to store new private key account";
    if (m_password.empty()) {
      kControllerLog.info("cannot create keystore file if provided password is empty", {{"keypairName", keypairName}});
      error = "the password is needed to add this account";
      return;
    }
    const records::accounts::NewWalletAccount account{name, path, emoji, colorId};
    error = fromPhrase
                ? m_walletAccountService->addNewSeedPhraseKeypair(m_seedPhrase, m_password, hashing, keypairName, account)
                : m_walletAccountService->addNewPrivateKeyKeypair(m_generatedAccount.privateKey, m_password, hashing,
                                                                  keypairName, account);
    if (!error.empty())
      kControllerLog.info(fromPhrase ? "adding new keypair from seed phrase failed"
                                     : "adding new keypair from private key failed",
                          {{"keypairName", keypairName}});
  };
  if (isWalletKeypair(origin)) {
    const std::string keyUid = ss(origin.getKeyUid());
    // Nothing is stored without an address: a path's list asks for one to be picked.
    if (selectedAddress.empty())
      error = isListPath(m_view->getDerivationPath().toStdString())
                  ? "choose one of the path's addresses"
                  : "no address at the path " + m_view->getDerivationPath().toStdString();
    else if (origin.getPairType() == shared_models::SeedImport && !keypairExists(keyUid))
      addNewKeypair(true, derivedPath);
    else
      addWalletAccount(createKeystoreFile, selectedAddress, derivedPath, selected.getPublicKey().toStdString(), keyUid,
                       origin.getPairType() == shared_models::Profile ? "generated" : "seed", false);
  } else if (isPrivateKeyKeypair(origin)) {
    if (keypairExists(m_generatedAccount.keyUid))
      addWalletAccount(createKeystoreFile, m_generatedAccount.address, kPrivateKeyPath, m_generatedAccount.publicKey,
                       m_generatedAccount.keyUid, "key", false);
    else
      addNewKeypair(false, kPrivateKeyPath);
  } else {
    const std::string address = m_view->watchOnlyAccAddress().getAddress().toStdString();
    // Only an address is watched: any other text sends nothing.
    if (!isAddress(address))
      error = "not an address: \"0x\" and 40 hexadecimal digits";
    else
      addWalletAccount(false, address, "", "", "", "watch", true);
  }
  if (!error.empty()) {
    kLog.error(failure, {{"address", selectedAddress}});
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
