// The privacy page of the settings section: the password change (through the privacy
// service, answered by "passwordChanged"), the recovery phrase, the credential kept in
// the system keychain, and three backend settings (messages from contacts only,
// syncing on mobile networks, link previews). Its load subscribes the page's four
// events and reports `privacyModuleDidLoad` to the section.
//
// After a change that succeeded, a credential the user keeps in the keychain would
// still hold the old password: the view then asks the window to store the new one,
// or to delete the old one when no new credential can be made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/page_module.h"
#include "modules/profile_section/privacy/view.h"

class EventEmitter;
namespace accounts { class Service; }
namespace general { class Service; }
namespace privacy { class Service; }
namespace settings { class Service; }

namespace profile_section::privacy {

class Module : public PageModule<Module, View> {
 public:
  // Any service may be absent: what needs it then answers as nothing is set (false,
  // "", 0, link previews "ask") and changes nothing.
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<settings::Service> settingsService, std::shared_ptr<::privacy::Service> privacyService,
         std::shared_ptr<general::Service> generalService, std::shared_ptr<accounts::Service> accountsService);
  ~Module() override;

  bool isMnemonicBackedUp() const;
  // Starts the change; the view's passwordChanged tells how it ended.
  void changePassword(const std::string& password, const std::string& newPassword, bool rekey);
  std::string getBiometricCredentialForStorage(const std::string& keyUid, const std::string& password) const;
  void setBiometricPreferenceNotNow();
  // Keeps the login of the logged-in profile in the keychain once the password is
  // checked; "" when kept, else "invalid password", "no keychain", "card profile" or
  // "not kept".
  std::string startKeepingLogin(const std::string& password);
  bool isProfileMigratedToDEKEncryption() const;
  std::string getMnemonic() const;
  void removeMnemonic();
  void mnemonicWasShown();
  void onPasswordChanged(bool success, const std::string& errorMsg);
  bool getMessagesFromContactsOnly() const;
  bool saveMessagesFromContactsOnly(bool value);
  bool getSyncingOnMobileNetwork() const;
  bool saveSyncingOnMobileNetwork(bool value);
  std::int64_t urlUnfurlingMode() const;
  // Saves the mode that `value` names (1 to 3; any other number names 1) unless `value`
  // is the current mode; a failed save is logged and leaves the mode as it was.
  void setUrlUnfurlingMode(std::int64_t value);
  std::int64_t getPasswordStrengthScore(const std::string& password) const;

 protected:
  void subscribe() override;
  void unsubscribe() override;

 private:
  // Whether the user keeps a login credential in the keychain.
  static bool keepsKeychainCredential();
  void refreshKeychainCredential(const std::string& newPassword);
  // Hands the credential made from `password` to the window's keychain; true when it
  // is kept there.
  bool keepKeychainCredential(const std::string& password);
  // Saves a backend switch through the settings service; logs `failure` when it fails.
  bool saveFlag(bool (settings::Service::*save)(bool), bool value, const char* failure);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<::privacy::Service> m_privacyService;
  std::shared_ptr<general::Service> m_generalService;
  std::shared_ptr<accounts::Service> m_accountsService;
  // The running change's new password, kept only while a keychain credential waits
  // for it; wiped when the change ends.
  std::string m_pendingNewPassword;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::privacy
