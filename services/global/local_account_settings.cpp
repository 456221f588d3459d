#include "services/global/local_account_settings.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace global {

namespace {
const QString kStoreToKeychain = QStringLiteral("storeToKeychain");
const QString kFreshProfile = QStringLiteral("freshProfile");
const QString kNotNow = QStringLiteral("notNow");
constexpr qsizetype kMaxFileNameBytes = 200;

bool mustEncode(const QByteArray& bytes, qsizetype i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x20 || c == 0x7f || c == '%' || c == '/' || c == '\\') return true;
  if (c != '.') return false;
  return i == 0 || bytes[i - 1] == '.' || (i + 1 < bytes.size() && bytes[i + 1] == '.');
}
}  // namespace

QString safeSettingsFileName(const QString& name) {
  const QByteArray bytes = name.toUtf8();
  if (bytes.isEmpty()) return QStringLiteral("%00");
  QByteArray out;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    QByteArray piece;
    if (mustEncode(bytes, i)) {
      piece = "%" + QByteArray::number(static_cast<unsigned char>(bytes[i]), 16).toUpper().rightJustified(2, '0');
    } else {
      // A whole UTF-8 character, so the cap never splits one.
      qsizetype end = i + 1;
      while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
      piece = bytes.mid(i, end - i);
      i = end - 1;
    }
    if (out.size() + piece.size() > kMaxFileNameBytes) break;
    out += piece;
  }
  return QString::fromUtf8(out);
}

LocalAccountSettings::LocalAccountSettings(QString settingsFileDir, bool testMode, QObject* parent)
    : BridgeObject(parent), m_settingsFileDir(std::move(settingsFileDir)), m_testMode(testMode) {}

void LocalAccountSettings::setFileName(const QString& fileName, const QString& keyUid) {
  if (m_settingsFileDir.isEmpty()) return;  // no data folder: no file
  const QString name = safeSettingsFileName(fileName);
  const QDir folder(m_settingsFileDir);
  const QString newPath = folder.filePath(name);
  const bool renamed = m_file.isOpen() && !keyUid.isEmpty() && keyUid == m_keyUid && name != m_currentFileName;
  const QString oldPath = folder.filePath(m_currentFileName);
  m_file.close();  // writes the old store out before its file moves
  if (renamed && QFile::exists(oldPath) && !QFile::exists(newPath)) QFile::rename(oldPath, newPath);
  m_currentFileName = name;
  m_keyUid = keyUid;
  m_file.replace(newPath);
}

QString LocalAccountSettings::getStoreToKeychainValue() const {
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
