// A new keypair from the add-account popup: a recovery phrase or private key the
// user types, or a new 12-word phrase made here for the user to write down. The
// account made of the secret gives the keypair's key UID and first address; once the
// steps are done the keypair becomes the selected origin, and the store sends the
// secret with the password. The secrets are wiped with the module and never logged.
#include "core/log/log.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "platform/common/secret_memory.h"
#include "services/accounts/service.h"
#include "services/wallet_account/service.h"

namespace add_account {

namespace {

constexpr vlog::Logger kLog("wallet-section-module");
constexpr vlog::Logger kStateLog("add-account-module-state-factory");

records::accounts::GeneratedAccountDto accountOfPhrase(accounts::Service* service, const std::string& phrase) {
  if (!service) return {};
  return service->createAccountFromMnemonic(phrase, false);
}

}  // namespace

QString Module::getSeedPhrase() const { return QString::fromStdString(m_seedPhrase); }

bool Module::validSeedPhrase(const QString& seedPhrase) {
  records::accounts::GeneratedAccountDto account = accountOfPhrase(m_accountsService.get(), seedPhrase.toStdString());
  platform::wipeSecret(account.privateKey);
  platform::wipeSecret(account.mnemonic);
  // The words are not checked here: a phrase that makes no account has no key UID,
  // which no keypair of the wallet has either.
  return m_walletAccountService->getKnownKeypairByKeyUid(account.keyUid) == nullptr;
}

void Module::changeSeedPhrase(const QString& seedPhrase) {
  m_view->setSelectedDerivedAddress(*shared_models::newDerivedAddressItem());
  std::string phrase = seedPhrase.toStdString();
  if (phrase.empty()) return;
  platform::wipeSecret(m_seedPhrase);
  m_seedPhrase = std::move(phrase);
  platform::wipeSecret(m_generatedAccount.privateKey);
  m_generatedAccount = accountOfPhrase(m_accountsService.get(), m_seedPhrase);
  if (m_generatedAccount.address.empty()) kLog.error("unable to create an account from the provided seed phrase");
}

void Module::changePrivateKey(const QString& privateKey) {
  m_view->setScanningForActivityIsOngoing(false);
  m_view->setPrivateKeyAccAddress(*shared_models::newDerivedAddressItem());
  const std::string key = privateKey.toStdString();
  if (key.empty()) return;
  platform::wipeSecret(m_generatedAccount.privateKey);
  m_generatedAccount = m_accountsService ? m_accountsService->createAccountFromPrivateKey(key)
                                         : records::accounts::GeneratedAccountDto{};
  if (m_generatedAccount.address.empty()) {
    kLog.error("unable to resolve an address from the provided private key");
    return;
  }
  // The record of a key keeps the key as typed when the backend leaves it out.
  if (m_generatedAccount.privateKey.empty()) m_generatedAccount.privateKey = key;
  m_view->setScanningForActivityIsOngoing(true);
  m_view->setPrivateKeyAccAddress(*shared_models::newDerivedAddressItem(
      0, QString::fromStdString(m_generatedAccount.address), QString::fromStdString(m_generatedAccount.publicKey)));
  fetchDetailsForAddresses({m_generatedAccount.address});
}

namespace {

// The keypair of the secret entered or made in the popup, under the name typed; it
// has no accounts until the store.
shared_models::KeyPairItemPtr newKeypairItem(const records::accounts::GeneratedAccountDto& account,
                                             const QString& name, qlonglong pairType) {
  const bool privateKey = pairType == shared_models::PrivateKeyImport;
  return shared_models::newKeyPairItem(
      QString::fromStdString(account.keyUid), QString::fromStdString(account.publicKey), name, {},
      privateKey ? QStringLiteral("key_pair_private_key") : QStringLiteral("key_pair_seed_phrase"), pairType,
      privateKey ? QString() : QString::fromStdString(account.address), 0, false, false, {});
}

}  // namespace

void Module::buildNewSeedPhraseKeypairAndAddItToOrigin() {
  setSelectedOriginItem(*newKeypairItem(m_generatedAccount, m_view->getNewKeyPairName(), shared_models::SeedImport));
}

void Module::buildNewPrivateKeyKeypairAndAddItToOrigin() {
  setSelectedOriginItem(
      *newKeypairItem(m_generatedAccount, m_view->getNewKeyPairName(), shared_models::PrivateKeyImport));
}

bool Module::createNewMasterKey() {
  platform::wipeSecret(m_seedPhrase);
  m_seedPhrase = m_walletAccountService->getRandomMnemonic();
  platform::wipeSecret(m_generatedAccount.privateKey);
  m_generatedAccount = accountOfPhrase(m_accountsService.get(), m_seedPhrase);
  if (m_generatedAccount.address.empty()) {
    kStateLog.error("unable to create an account from the provided seed phrase");
    closeAddAccountPopup();
    return false;
  }
  return true;
}

bool Module::isChecksumValidForAddress(const QString& address) {
  return m_walletAccountService->isChecksumValidForAddress(address.toStdString());
}

std::int64_t Module::remainingAccountCapacity() { return m_walletAccountService->remainingAccountCapacity(); }

std::int64_t Module::remainingKeypairCapacity() { return m_walletAccountService->remainingKeypairCapacity(); }

std::int64_t Module::remainingWatchOnlyAccountCapacity() {
  return m_walletAccountService->remainingWatchOnlyAccountCapacity();
}

}  // namespace add_account
