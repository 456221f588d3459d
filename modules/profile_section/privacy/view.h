// The privacy page's face to QML (QML: profileSectionModule.privacyModule). Every
// getter asks the module, which reads the services' caches; nothing is copied here.
// No slot raises: a failure is logged and shows as the value that stayed.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section::privacy {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool mnemonicBackedUp READ isMnemonicBackedUp NOTIFY mnemonicBackedUpChanged FINAL)
  Q_PROPERTY(bool messagesFromContactsOnly READ getMessagesFromContactsOnly WRITE setMessagesFromContactsOnly NOTIFY
                 messagesFromContactsOnlyChanged FINAL)
  Q_PROPERTY(bool syncingOnMobileNetwork READ getSyncingOnMobileNetwork WRITE setSyncingOnMobileNetwork NOTIFY
                 syncingOnMobileNetworkChanged FINAL)
  Q_PROPERTY(qlonglong urlUnfurlingMode READ getUrlUnfurlingMode WRITE setUrlUnfurlingMode NOTIFY
                 urlUnfurlingModeChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

  // Tells the module that its view is there.
  void load();

 signals:
  // How a password change ended; `errorMsg` is empty on success.
  void passwordChanged(bool success, const QString& errorMsg);
  void mnemonicBackedUpChanged();
  void messagesFromContactsOnlyChanged();
  void syncingOnMobileNetworkChanged();
  void urlUnfurlingModeChanged();
  // After a password change, or when the user starts keeping the login: the window
  // stores this credential for the profile in the system keychain (in place of the
  // old one; a secret: the window never shows it).
  void saveBiometricsRequested(const QString& account, const QString& credential);
  // After a password change whose new credential could not be made, or when the user
  // stops keeping the login: the window deletes the profile's credential from the
  // keychain.
  void deleteBiometricsRequested(const QString& account);

 public slots:
  void changePassword(const QString& password, const QString& newPassword, bool rekey);
  bool isProfileMigratedToDEKEncryption() const;
  // "" when no credential could be made.
  QString getBiometricCredentialForStorage(const QString& keyUid, const QString& password) const;
  void setBiometricPreferenceNotNow();
  bool isMnemonicBackedUp() const;
  QString getMnemonic() const;
  void removeMnemonic();
  // Marks the phrase as shown in the backend; a failure is logged only.
  void mnemonicWasShown();
  bool getMessagesFromContactsOnly() const;
  // Saves a changed value; the change signal follows either way, so that the page
  // shows the value kept (the old one after a failed save).
  void setMessagesFromContactsOnly(bool value);
  bool getSyncingOnMobileNetwork() const;
  void setSyncingOnMobileNetwork(bool value);
  qlonglong getUrlUnfurlingMode() const;
  // Saves a number other than the mode kept; one outside 1 to 3 is saved as 1. The change signal
  // follows the kept mode, whoever changed it; a failed save only logs.
  void setUrlUnfurlingMode(qlonglong mode);
  // The backend's score of the candidate, 0 to 4; 0 when it cannot say.
  qlonglong getPasswordStrengthScore(const QString& password) const;
  // Starts keeping the login in the system keychain after checking the password: ""
  // when kept, else "invalid password", "no keychain", "card profile" or "not kept".
  QString startKeepingLogin(const QString& password);

 private:
  // A switch's setter: a changed value is saved, then the change signal tells QML to
  // read the value kept; the current value does nothing.
  void setSwitch(bool value, bool (Module::*get)() const, bool (Module::*save)(bool), void (View::*changed)());

  Module& m_delegate;
};

}  // namespace profile_section::privacy
