/*
 * Forwards what QML asks of the privacy page to the module, turning Qt strings and numbers into
 * standard ones and back. Results that come later reach QML as signals of this view, which the
 * module emits. The two switches share one setter that signals by itself, while the link-preview
 * mode waits for the settings service's event.
 */
#include "modules/profile_section/privacy/view.h"

#include "modules/profile_section/privacy/module.h"
#include "platform/common/secret_memory.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::privacy {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// Runs inside the module's constructor, through makeView, so it only stores the reference.
// makeView passes no parent: the module's unique_ptr is the owner.
View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

void View::load() { m_delegate.viewDidLoad(); }

// The outcome comes by passwordChanged, which can fire before this returns: without a privacy
// service the module reports the failure at once.
void View::changePassword(const QString& password, const QString& newPassword, bool rekey) {
  BRIDGE_SLOT { m_delegate.changePassword(password.toStdString(), newPassword.toStdString(), rekey); };
}

bool View::isProfileMigratedToDEKEncryption() const {
  BRIDGE_SLOT { return m_delegate.isProfileMigratedToDEKEncryption(); };
}

QString View::getBiometricCredentialForStorage(const QString& keyUid, const QString& password) const {
  BRIDGE_SLOT { return qs(m_delegate.getBiometricCredentialForStorage(keyUid.toStdString(), password.toStdString())); };
}

void View::setBiometricPreferenceNotNow() {
  BRIDGE_SLOT { m_delegate.setBiometricPreferenceNotNow(); };
}

bool View::isMnemonicBackedUp() const {
  BRIDGE_SLOT { return m_delegate.isMnemonicBackedUp(); };
}

QString View::getMnemonic() const {
  BRIDGE_SLOT { return qs(m_delegate.getMnemonic()); };
}

void View::removeMnemonic() {
  BRIDGE_SLOT { m_delegate.removeMnemonic(); };
}

void View::mnemonicWasShown() {
  BRIDGE_SLOT { m_delegate.mnemonicWasShown(); };
}

bool View::getMessagesFromContactsOnly() const {
  BRIDGE_SLOT { return m_delegate.getMessagesFromContactsOnly(); };
}

void View::setSwitch(bool value, bool (Module::*get)() const, bool (Module::*save)(bool), void (View::*changed)()) {
  // Compares with the kept value first, so that a QML binding writing back what it just read ends
  // here. With false kept, writing true saves, then signals, and QML reads the getter again;
  // signalling before the save would show the old value.
  if (value == (m_delegate.*get)()) return;
  (m_delegate.*save)(value);
  emit(this->*changed)();
}

void View::setMessagesFromContactsOnly(bool value) {
  BRIDGE_SLOT {
    setSwitch(value, &Module::getMessagesFromContactsOnly, &Module::saveMessagesFromContactsOnly,
              &View::messagesFromContactsOnlyChanged);
  };
}

bool View::getSyncingOnMobileNetwork() const {
  BRIDGE_SLOT { return m_delegate.getSyncingOnMobileNetwork(); };
}

// The module subscribes to no event for this switch, so the signal from setSwitch is the one that
// makes QML read it again.
void View::setSyncingOnMobileNetwork(bool value) {
  BRIDGE_SLOT {
    setSwitch(value, &Module::getSyncingOnMobileNetwork, &Module::saveSyncingOnMobileNetwork,
              &View::syncingOnMobileNetworkChanged);
  };
}

qlonglong View::getUrlUnfurlingMode() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.urlUnfurlingMode()); };
}

void View::setUrlUnfurlingMode(qlonglong mode) {
  BRIDGE_SLOT { m_delegate.setUrlUnfurlingMode(mode); };
}

qlonglong View::getPasswordStrengthScore(const QString& password) const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.getPasswordStrengthScore(password.toStdString())); };
}

QString View::startKeepingLogin(const QString& password) {
  // The password's copy has a name so that it can be wiped after the module has used it; the
  // outcome is stored first because the wipe has to come between the call and the return.
  BRIDGE_SLOT {
    std::string typed = password.toStdString();
    const QString outcome = qs(m_delegate.startKeepingLogin(typed));
    platform::wipeSecret(typed);
    return outcome;
  };
}

}  // namespace profile_section::privacy
