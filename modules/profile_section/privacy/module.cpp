#include "modules/profile_section/privacy/module.h"

#include <utility>
#include <vector>

#include <QString>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "platform/common/secret_memory.h"
#include "records/privacy/privacy_events.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "services/accounts/service.h"
#include "services/general/service.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/keychain_credential/biometric_credential.h"
#include "services/keychain_credential/kept_logins.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"

namespace profile_section::privacy {

namespace {

constexpr vlog::Logger kLog("");
constexpr vlog::Logger kPrivacyLog("privacy-service");
const QString kStore = QStringLiteral("store");
const QString kNotNow = QStringLiteral("notNow");

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<settings::Service> settingsService, std::shared_ptr<::privacy::Service> privacyService,
               std::shared_ptr<general::Service> generalService, std::shared_ptr<accounts::Service> accountsService)
    : PageModule(delegate, &AccessInterface::privacyModuleDidLoad),
      m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_privacyService(std::move(privacyService)),
      m_generalService(std::move(generalService)),
      m_accountsService(std::move(accountsService)) {
  makeView();
  // The window's keychain keeps the credential the page hands over and deletes it when
  // the user stops keeping it; the credential never passes through QML.
  keychain_credential::KeptLogins* kept = keychain_credential::keptLogins();
  QObject::connect(view(), &View::saveBiometricsRequested, kept,
                   [kept](const QString& account, const QString& credential) {
                     kept->keep(account.toStdString(), credential.toStdString());
                   });
  QObject::connect(view(), &View::deleteBiometricsRequested, kept,
                   [kept](const QString& account) { kept->forget(account.toStdString()); });
}

Module::~Module() { platform::wipeSecret(m_pendingNewPassword); }

void Module::subscribe() {
  if (!m_events || m_subscriptions) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(records::settings::kMnemonicRemoved, [this](const Args&) {
    if (view()) emit view()->mnemonicBackedUpChanged();
  });
  m_subscriptions->on(records::privacy::kPasswordChanged, [this](const records::privacy::PasswordChangedArgs& args) {
    onPasswordChanged(args.success, args.errorMsg);
  });
  m_subscriptions->on(records::settings::kUrlUnfurlingModeUpdated, [this](const Args&) {
    if (view()) emit view()->urlUnfurlingModeChanged();
  });
  m_subscriptions->on(records::settings::kMessagesFromContactsOnlyUpdated, [this](const Args&) {
    if (view()) emit view()->messagesFromContactsOnlyChanged();
  });
}

void Module::unsubscribe() { m_subscriptions.reset(); }

bool Module::isMnemonicBackedUp() const { return !m_privacyService || m_privacyService->isMnemonicBackedUp(); }

bool Module::keepsKeychainCredential() {
  return global::getLocalAccountSettings()->getStoreToKeychainValue() == kStore;
}

void Module::changePassword(const std::string& password, const std::string& newPassword, bool rekey) {
  if (!m_privacyService) {
    onPasswordChanged(false, "the password cannot be changed now");
    return;
  }
  // A change refused because another runs must not touch what that one keeps.
  if (!m_privacyService->isPasswordChangeRunning() && keepsKeychainCredential()) {
    platform::wipeSecret(m_pendingNewPassword);
    m_pendingNewPassword = newPassword;
  }
  m_privacyService->changePassword(password, newPassword, rekey);
}

void Module::onPasswordChanged(bool success, const std::string& errorMsg) {
  // The refusal of a second change arrives while the first one still runs.
  if (m_privacyService && m_privacyService->isPasswordChangeRunning()) {
    if (view()) emit view()->passwordChanged(success, qs(errorMsg));
    return;
  }
  std::string newPassword = std::exchange(m_pendingNewPassword, std::string());
  if (view()) emit view()->passwordChanged(success, qs(errorMsg));
  if (success && !newPassword.empty()) refreshKeychainCredential(newPassword);
  platform::wipeSecret(newPassword);
}

void Module::refreshKeychainCredential(const std::string& newPassword) {
  if (!keepsKeychainCredential() || !m_accountsService || !view()) return;
  if (keepKeychainCredential(newPassword)) return;
  kPrivacyLog.error("the keychain credential could not be renewed after the password change; it is deleted");
  emit view()->deleteBiometricsRequested(qs(m_accountsService->loggedInAccount().keyUid));
}

bool Module::keepKeychainCredential(const std::string& password) {
  if (!m_accountsService || !view()) return false;
  const std::string keyUid = m_accountsService->loggedInAccount().keyUid;
  if (keyUid.empty()) return false;
  // The same credential as the one the login screen's choice keeps: the password, or
  // the exported data-encryption key of a profile encrypted under one.
  std::string credential = keychain_credential::prepareBiometricCredential(keyUid, password);
  if (credential.empty()) return false;
  QString text = qs(credential);
  platform::wipeSecret(credential);
  emit view()->saveBiometricsRequested(qs(keyUid), text);
  platform::wipeSecret(text);
  return keepsKeychainCredential() && keychain_credential::keptLogins()->isKept(qs(keyUid));
}

std::string Module::startKeepingLogin(const std::string& password) {
  if (!keychain_credential::keptLogins()->isAvailable()) return "no keychain";
  // A card profile's login is its card's PIN, kept when the profile is set up from the
  // card; it has no password to check here.
  if (global::getUserProfile()->getMigratedToColdWallet()) return "card profile";
  if (!m_accountsService || password.empty() || !m_accountsService->verifyPassword(password))
    return "invalid password";
  if (keepKeychainCredential(password)) return {};
  kPrivacyLog.error("the login could not be kept in the keychain");
  return "not kept";
}

std::string Module::getBiometricCredentialForStorage(const std::string& keyUid, const std::string& password) const {
  return keychain_credential::prepareBiometricCredential(keyUid, password);
}

void Module::setBiometricPreferenceNotNow() {
  // A credential kept until now would stay in the keychain after the user declined it:
  // the window deletes it for the profile.
  const bool wasKept = keepsKeychainCredential();
  global::getLocalAccountSettings()->setStoreToKeychainValue(kNotNow);
  if (!wasKept || !view()) return;
  const std::string keyUid = m_accountsService ? m_accountsService->loggedInAccount().keyUid
                                               : global::getUserProfile()->getKeyUid().toStdString();
  if (!keyUid.empty()) emit view()->deleteBiometricsRequested(qs(keyUid));
}

bool Module::isProfileMigratedToDEKEncryption() const {
  return m_privacyService && m_privacyService->isProfileMigratedToDEKEncryption();
}

std::string Module::getMnemonic() const { return m_privacyService ? m_privacyService->getMnemonic() : std::string(); }

// The page learns of the removal from "mnemonicRemoved"; the service logs a refusal.
void Module::removeMnemonic() {
  if (m_privacyService) m_privacyService->removeMnemonic();
}

void Module::mnemonicWasShown() {
  if (m_settingsService) m_settingsService->mnemonicWasShown();
}

bool Module::getMessagesFromContactsOnly() const {
  return m_settingsService && m_settingsService->settings().messagesFromContactsOnly;
}

bool Module::saveFlag(bool (settings::Service::*save)(bool), bool value, const char* failure) {
  if (m_settingsService && (m_settingsService.get()->*save)(value)) return true;
  kLog.error(failure);
  return false;
}

bool Module::saveMessagesFromContactsOnly(bool value) {
  return saveFlag(&settings::Service::setMessagesFromContactsOnly, value,
                  "an error occurred while saving messages from contacts only flag");
}

bool Module::getSyncingOnMobileNetwork() const {
  return m_settingsService && m_settingsService->settings().syncingOnMobileNetwork;
}

bool Module::saveSyncingOnMobileNetwork(bool value) {
  return saveFlag(&settings::Service::setSyncingOnMobileNetwork, value,
                  "an error occurred while saving syncing on mobile network flag");
}

std::int64_t Module::urlUnfurlingMode() const {
  if (!m_settingsService) return static_cast<std::int64_t>(records::settings::UrlUnfurlingMode::Prompt);
  return static_cast<std::int64_t>(m_settingsService->settings().urlUnfurlingMode);
}

void Module::setUrlUnfurlingMode(std::int64_t value) {
  if (!m_settingsService) return;
  // The number as written is compared: the mode kept already sends nothing. Only the
  // three modes are stored; any other number stands for the first one, and is saved as
  // that also when the first one is kept.
  using records::settings::UrlUnfurlingMode;
  if (value == static_cast<std::int64_t>(m_settingsService->settings().urlUnfurlingMode)) return;
  const UrlUnfurlingMode mode = value >= 1 && value <= 3 ? static_cast<UrlUnfurlingMode>(value) : UrlUnfurlingMode::Prompt;
  // A kept mode is announced by the settings service, which the page follows.
  if (!m_settingsService->setUrlUnfurlingMode(mode))
    kLog.error("failed to save url unfurling mode setting", {{"value", value}});
}

std::int64_t Module::getPasswordStrengthScore(const std::string& password) const {
  if (!m_generalService) return 0;
  const std::string userName = global::getUserProfile()->getUsername().toStdString();
  return m_generalService->getPasswordStrengthScore(password, {userName});
}

}  // namespace profile_section::privacy
