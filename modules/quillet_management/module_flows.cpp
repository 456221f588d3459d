// The first half of every card flow: the check, the flow state the answer needs, and
// the one request to the card or the one background task.
#include "core/log/log.h"
#include "modules/quillet_management/controller.h"
#include "modules/quillet_management/module.h"
#include "modules/quillet_management/view.h"
#include "records/accounts/generated_account_dto.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/quillet/random_puk.h"
#include "services/quillet/service.h"

namespace quillet_management {

namespace {

// Must stay the same path as the root in the account preparation, which puts it back in front of
// each derived relative path: "0/1" answers for m/44'/60'/0'/0/1. A key exported at another root
// would fill in the wrong addresses.
constexpr const char* kWalletRootPath = "m/44'/60'/0'";

std::string viewText(const QString& text) { return text.toStdString(); }

// Without a profile the text is empty, which no derived, non-empty key uid equals.
std::string profileKeyUid() {
  const auto* profile = global::getUserProfile();
  return profile ? profile->getKeyUid().toStdString() : std::string();
}

bool profileOnCard() {
  const auto* profile = global::getUserProfile();
  return profile && profile->getMigratedToColdWallet();
}

}  // namespace

void Module::stopQuilletAction() { m_controller->stopQuillet(); }

// Leaves m_flow alone, and the metadata handler does not look at it, so the card can be read
// without changing which flow is current.
void Module::startGetMetadata(const std::string& pin, const std::string& pairingPassword) {
  m_controller->getQuilletMetadata(pin, pairingPassword);
}

// A factory reset needs no pairing: the card forgets them all.
void Module::startFactoryReset(const std::string& quilletUid) { m_controller->factoryResetQuillet(quilletUid, ""); }

void Module::startChangeQuilletPIN(const std::string& currentPin, const std::string& newPin,
                                   const std::string& pairingPassword) {
  // The flow is set before the request because the answer handler drops an answer whose flow is
  // not the current one.
  m_flow = Flow::ChangingQuilletPIN;
  // Both uids are the ones the last card status report put into the view, so the request concerns
  // the card reported last.
  m_controller->changeQuilletPin(viewText(m_view->getKeyUid()), currentPin, newPin, viewText(m_view->getQuilletUid()),
                                 pairingPassword);
}

void Module::startChangeQuilletPUK(const std::string& currentPin, const std::string& newPuk,
                                   const std::string& pairingPassword) {
  m_flow = Flow::ChangingQuilletPUK;
  m_controller->changeQuilletPuk(viewText(m_view->getKeyUid()), currentPin, newPuk, viewText(m_view->getQuilletUid()),
                                 pairingPassword);
}

void Module::startUnblockQuilletUsingPuk(const std::string& newPin, const std::string& puk,
                                         const std::string& pairingPassword) {
  m_flow = Flow::UnblockingQuillet;
  // The controller takes the PUK before the new PIN, the reverse of this method's own parameters.
  // All are plain strings, so the compiler would not notice a swap.
  m_controller->unblockQuilletUsingPuk(viewText(m_view->getKeyUid()), puk, newPin, viewText(m_view->getQuilletUid()),
                                       pairingPassword);
}

void Module::startRenameQuillet(const std::string& currentPin, const std::string& newName,
                                const std::string& metadataAccountsJson, const std::string& pairingPassword) {
  // Set before the parse, since emitError picks its signal by the running flow and a bad text must
  // reach the rename dialog.
  m_flow = Flow::RenamingQuillet;
  const auto metadata = parseMetadataAccountsPaths(metadataAccountsJson);
  // Only a text that is no JSON stops here. Valid JSON that is no array gives no paths and no
  // error, and array entries without a "path" text are skipped:
  // [{"path":"m/44'/60'/0'/0/0"},{"name":"a"}] sends one path.
  if (!metadata.error.empty()) {
    emitError(metadata.error);
    return;
  }
  m_controller->storeQuilletMetadata(currentPin, newName, metadata.paths, pairingPassword);
}

void Module::startUnblockQuilletUsingRecoveryPhrase(const std::string& newPin, const std::string& seedPhrase,
                                                    const std::string& metadataName,
                                                    const std::string& metadataAccountsJson) {
  m_flow = Flow::UnblockingQuilletWithRecoveryPhrase;
  m_quilletUid = viewText(m_view->getQuilletUid());
  const auto metadata = parseMetadataAccountsPaths(metadataAccountsJson);
  if (!metadata.error.empty()) {
    emitError(metadata.error);
    return;
  }
  // Recovery gives the card a newly generated PUK along with the new PIN. The paths come from the
  // caller's metadata, so name and accounts are sent in the same request as the phrase.
  m_controller->recoverQuillet(newPin, quillet::generateRandomPUK(), seedPhrase, metadataName, metadata.paths,
                               m_quilletUid, "");
}

void Module::startAsyncLogin(const std::string& keyUid, const std::string& pin, bool generateXPub,
                             const std::string& pairingPassword) {
  m_flow = Flow::AsyncLogin;
  m_keyUid = keyUid;
  // An empty path means no extended public key is requested. With one, the answer handler derives
  // the first wallet account from it and puts that into the exported keys.
  m_controller->quilletService()->asyncLogin(keyUid, pin, generateXPub ? kWalletRootPath : "", true, pairingPassword);
}

void Module::startImportingKeyPair(const std::string& pin, const std::string& seedPhrase,
                                   const std::string& metadataName, const std::string& metadataAccounts) {
  m_flow = Flow::ImportingKeyPair;
  loadKeyPairToQuillet(pin, seedPhrase, metadataName, metadataAccounts);
}

void Module::startMigratingNonProfileKeypairToQuillet(const std::string& password, const std::string& pin,
                                                      const std::string& seedPhrase) {
  m_flow = Flow::MigratingNonProfileKeypairToQuillet;
  // Held until the card has loaded the phrase; only then does the load handler pass it to the
  // migration of the app's keypair.
  m_password = password;
  // Needed here just to look up the stored name and account paths. loadKeyPairToQuillet derives
  // the uid again, keeps it in m_keyUid and reports an empty one.
  const std::string keyUid = m_controller->getKeyUidForSeedPhrase(seedPhrase);
  loadKeyPairToQuillet(pin, seedPhrase, getKeyPairNameForKeyUid(keyUid), getKeyPairAccountPathsJsonForKeyUid(keyUid));
}

void Module::startMigratingProfileKeypairToQuillet(const std::string& password, const std::string& pin,
                                                   const std::string& seedPhrase) {
  m_flow = Flow::MigratingProfileKeypairToQuillet;
  m_password = password;
  // Kept beyond the card request because the conversion after it derives the encryption public key
  // from the phrase.
  m_seedPhrase = seedPhrase;
  const std::string keyUid = m_controller->getKeyUidForSeedPhrase(seedPhrase);
  loadKeyPairToQuillet(pin, seedPhrase, getKeyPairNameForKeyUid(keyUid), getKeyPairAccountPathsJsonForKeyUid(keyUid));
}

// Everything that can fail in the app comes before the card request: key uid, extended public key,
// accounts. A bad phrase or accounts text thus ends in an error with nothing sent to the card. The
// three members filled on the way are what addKeyPairStoredOnQuillet later stores.
void Module::loadKeyPairToQuillet(const std::string& pin, const std::string& seedPhrase, const std::string& keyPairName,
                                  const std::string& accountsJson) {
  m_keyPairName = keyPairName;
  m_keyUid = m_controller->getKeyUidForSeedPhrase(seedPhrase);
  if (m_keyUid.empty()) {
    emitError("failed to get key uid for seed phrase");
    return;
  }
  m_extendedPublicKey = m_controller->deriveExtendedPublicKeyAtPath(seedPhrase, "", kWalletRootPath);
  if (m_extendedPublicKey.empty()) {
    emitError("failed to derive extended public key");
    return;
  }
  // An empty accounts text counts as success and leaves no accounts, so the card then gets an
  // empty path list.
  if (!prepareAccountsData(m_extendedPublicKey, accountsJson)) {
    emitError("failed to prepare accounts data");
    return;
  }
  std::vector<std::string> paths;
  paths.reserve(m_accountsData.size());
  // These are the full paths from the accounts text, in its order, not the relative ones used for
  // the derivation.
  for (const auto& account : m_accountsData) paths.push_back(account.path);
  m_controller->loadKeyPair(pin, quillet::generateRandomPUK(), seedPhrase, keyPairName, paths, "");
}

void Module::startMigratingProfileKeypairUsingExistingQuillet(const std::string& password, const std::string& pin,
                                                              const std::string& seedPhrase,
                                                              const std::string& pairingPassword) {
  m_flow = Flow::MigratingProfileKeypairUsingExistingQuillet;
  m_password = password;
  m_seedPhrase = seedPhrase;
  const std::string keyUid = m_controller->getKeyUidForSeedPhrase(seedPhrase);
  // Compares the phrase with the profile before the card is used. Whether the card holds the same
  // keypair is checked in the login handler.
  if (keyUid != profileKeyUid()) {
    emitError("provided seed phrase doesn't match the profile key pair");
    return;
  }
  m_keyUid = keyUid;
  m_controller->quilletService()->asyncLogin(keyUid, pin, "", false, pairingPassword);
}

void Module::startAddingKeyPairToVeltrixFromQuillet(const std::string& pin, const std::string& keyUid,
                                                    const std::string& metadataName,
                                                    const std::string& metadataAccounts,
                                                    const std::string& pairingPassword) {
  m_flow = Flow::AddingKeyPairFromQuillet;
  m_keyUid = keyUid;
  m_keyPairName = metadataName;
  // Only kept for now: the accounts can be completed once the card has returned its extended
  // public key, and the handler parses the text then.
  m_metadataAccounts = metadataAccounts;
  m_controller->exportExtendedPublicKey(m_keyUid, kWalletRootPath, pin, pairingPassword);
}

void Module::startStopUsingQuilletForKeyPair(const std::string& keyUid, const std::string& seedPhrase,
                                             const std::string& newPassword) {
  m_flow = Flow::StoppingQuilletForKeyPair;
  // The migration's answer names a keypair, and its handler reports success only if that is this
  // one.
  m_keyUid = keyUid;
  m_seedPhrase = seedPhrase;
  m_password = newPassword;
  // A profile on a card has the encryption key as its password, which goes unhashed.
  m_controller->migrateNonProfileColdWalletKeypairToApp(keyUid, seedPhrase, newPassword, !profileOnCard());
}

void Module::startStopUsingQuilletForProfileKeyPair(const std::string& seedPhrase, const std::string& newPassword) {
  m_flow = Flow::StoppingQuilletForProfileKeyPair;
  m_seedPhrase = seedPhrase;
  m_password = newPassword;
  const auto generated = m_controller->createAccountFromMnemonic(seedPhrase);
  const std::string encryptionPublicKey = generated.derivedAccounts.encryption.publicKey;
  // Checked before the keychain setting is touched, so a phrase that yields no key leaves the
  // setting as it was.
  if (encryptionPublicKey.empty()) {
    emitError("failed to derive encryption public key from seed phrase");
    return;
  }
  m_controller->setStoreToKeychainValueNotNow();
  // The answer arrives in onConvertingProfileKeypairFinished, which also serves the opposite
  // conversion and tells the two apart by m_flow.
  m_controller->convertQuilletProfileKeypairToRegular(seedPhrase, encryptionPublicKey, newPassword);
}

}  // namespace quillet_management
