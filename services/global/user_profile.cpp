/*
 * Holds the logged-in user's identity and hands it to QML through properties. setFixedData fills
 * the base values silently, so it belongs before QML first reads them; the other setters compare,
 * store and emit. One signal can serve several properties, because some getters combine fields or
 * share one.
 */
#include "services/global/user_profile.h"

#include "qml_bridge/set_if_changed.h"
#include "services/global/key_conversions.h"
#include "services/global/local_account_settings.h"

namespace global {

UserProfile::UserProfile(LocalAccountSettings* localAccountSettings, QObject* parent)
    : BridgeObject(parent), m_localAccountSettings(localAccountSettings) {}

// Emits nothing, even for the cold wallet flag, which has a signal of its own. Bindings that have
// already read a value are not told of a new one.
void UserProfile::setFixedData(const QString& username, const QString& keyUid, const QString& pubKey,
                               bool migratedToColdWallet, bool migratedToDEKEncryption) {
  m_username = username;
  m_keyUid = keyUid;
  m_pubKey = pubKey;
  m_migratedToColdWallet = migratedToColdWallet;
  m_migratedToDEKEncryption = migratedToDEKEncryption;
}

// nameChanged also refreshes name and usesDefaultName, which are worked out from this field.
void UserProfile::setDisplayName(const QString& value) {
  if (bridge::setIfChanged(m_displayName, value)) emit nameChanged();
}
void UserProfile::setPreferredName(const QString& value) {
  if (bridge::setIfChanged(m_preferredName, value)) emit nameChanged();
}
// imageChanged covers icon as well, since getIcon returns this same field.
void UserProfile::setThumbnailImage(const QString& value) {
  if (bridge::setIfChanged(m_thumbnailImage, value)) emit imageChanged();
}
void UserProfile::setLargeImage(const QString& value) {
  if (bridge::setIfChanged(m_largeImage, value)) emit largeImageChanged();
}
void UserProfile::setCurrentUserStatus(qlonglong value) {
  if (bridge::setIfChanged(m_currentUserStatus, value)) emit currentUserStatusChanged();
}
void UserProfile::setMigratedToColdWallet(bool value) {
  if (bridge::setIfChanged(m_migratedToColdWallet, value)) emit migratedToColdWalletChanged();
}

QString UserProfile::getKeyUid() const {
  BRIDGE_SLOT { return m_keyUid; };
}
QString UserProfile::getPubKey() const {
  BRIDGE_SLOT { return m_pubKey; };
}
// Converted anew from the public key at each read; no compressed copy is stored that could fall
// out of step with it.
QString UserProfile::getCompressedPubKey() const {
  BRIDGE_SLOT { return QString::fromStdString(toCompressedPk(m_pubKey.toStdString())); };
}
bool UserProfile::getMigratedToColdWallet() const {
  BRIDGE_SLOT { return m_migratedToColdWallet; };
}
bool UserProfile::getMigratedToDEKEncryption() const {
  BRIDGE_SLOT { return m_migratedToDEKEncryption; };
}
bool UserProfile::getUsingBiometricLogin() const {
  BRIDGE_SLOT { return false; };
}
QString UserProfile::getUsername() const {
  BRIDGE_SLOT { return m_username; };
}
QString UserProfile::getPreferredName() const {
  BRIDGE_SLOT { return m_preferredName; };
}
QString UserProfile::getDisplayName() const {
  BRIDGE_SLOT { return m_displayName; };
}
// True when getName has nothing but the username to fall back on.
bool UserProfile::usesDefaultName() const {
  BRIDGE_SLOT { return m_displayName.isEmpty() && m_preferredName.isEmpty(); };
}
// The preferred name comes first, then the display name, then the username. With username "u1" and
// display name "Ann" the result is "Ann", until a preferred name is set.
QString UserProfile::getName() const {
  BRIDGE_SLOT {
    if (!m_preferredName.isEmpty()) return m_preferredName;
    return m_displayName.isEmpty() ? m_username : m_displayName;
  };
}
QString UserProfile::getThumbnailImage() const {
  BRIDGE_SLOT { return m_thumbnailImage; };
}
QString UserProfile::getIcon() const {
  BRIDGE_SLOT { return m_thumbnailImage; };
}
QString UserProfile::getLargeImage() const {
  BRIDGE_SLOT { return m_largeImage; };
}
qlonglong UserProfile::getCurrentUserStatus() const {
  BRIDGE_SLOT { return m_currentUserStatus; };
}

}  // namespace global
