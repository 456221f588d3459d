/*
 * Reads and writes both values through one SettingsFile, which setFileName points at a profile's
 * file; the order there is close, rename, then open. While no file is open the setters return
 * without storing or signalling. Getters ask the file on each call, so the class holds no copy of
 * a value.
 */
#include "services/global/local_account_settings.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace global {

namespace {
const QString kStoreToKeychain = QStringLiteral("storeToKeychain");
const QString kFreshProfile = QStringLiteral("freshProfile");
const QString kNotNow = QStringLiteral("notNow");
}  // namespace

LocalAccountSettings::LocalAccountSettings(QString settingsFileDir, bool testMode, QObject* parent)
    : BridgeObject(parent), m_settingsFileDir(std::move(settingsFileDir)), m_testMode(testMode) {}

void LocalAccountSettings::setFileName(const QString& fileName, const QString& keyUid) {
  if (m_settingsFileDir.isEmpty()) return;  // no data folder: no file
  const QString name = safeSettingsFileName(fileName);
  const QDir folder(m_settingsFileDir);
  const QString newPath = folder.filePath(name);
  // Two profiles without a key UID would compare equal, hence the emptiness check. With name a and
  // UID 0x1 open, a call giving b and 0x1 is a rename; b and 0x2 just switches files.
  const bool renamed = m_file.isOpen() && !keyUid.isEmpty() && keyUid == m_keyUid && name != m_currentFileName;
  const QString oldPath = folder.filePath(m_currentFileName);
  m_file.close();  // writes the old store out before its file moves
  if (renamed && QFile::exists(oldPath) && !QFile::exists(newPath)) QFile::rename(oldPath, newPath);
  m_currentFileName = name;
  m_keyUid = keyUid;
  m_file.replace(newPath);
}

QString LocalAccountSettings::getStoreToKeychainValue() const {
  // Test mode answers notNow whatever is stored, although the setter still writes.
  BRIDGE_SLOT {
    if (!m_file.isOpen() || m_testMode) return kNotNow;
    return m_file.value(kStoreToKeychain, QString()).toString();
  };
}

void LocalAccountSettings::setStoreToKeychainValue(const QString& value) {
  BRIDGE_SLOT {
    if (!m_file.isOpen()) return;
    m_file.setValue(kStoreToKeychain, value);
    emit storeToKeychainValueChanged();
  };
}

bool LocalAccountSettings::isFreshProfile() const {
  BRIDGE_SLOT { return m_file.value(kFreshProfile, false).toBool(); };
}

void LocalAccountSettings::setFreshProfile(bool value) {
  if (!m_file.isOpen()) return;
  m_file.setValue(kFreshProfile, value);
  emit freshProfileChanged();
}

}  // namespace global
