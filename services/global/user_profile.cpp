#include "services/global/user_profile.h"

namespace global {

namespace {
// Stores the value and tells whether it changed.
template <class T>
bool update(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void UserProfile::setFixedData(const QString& username, const QString& keyUid, const QString& pubKey,
                               bool migratedToColdWallet, bool migratedToDEKEncryption) {
  m_username = username;
  m_keyUid = keyUid;
  m_pubKey = pubKey;
  m_migratedToColdWallet = migratedToColdWallet;
  m_migratedToDEKEncryption = migratedToDEKEncryption;
}

void UserProfile::setDisplayName(const QString& value) {
  if (update(m_displayName, value)) emit nameChanged();
}

void UserProfile::setPreferredName(const QString& value) {
  if (update(m_preferredName, value)) emit nameChanged();
}

void UserProfile::setThumbnailImage(const QString& value) {
  if (update(m_thumbnailImage, value)) emit imageChanged();
}

void UserProfile::setLargeImage(const QString& value) {
  if (update(m_largeImage, value)) emit largeImageChanged();
}

void UserProfile::setCurrentUserStatus(int value) {
  if (update(m_currentUserStatus, value)) emit currentUserStatusChanged();
}

}  // namespace global
