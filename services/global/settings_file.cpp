#include "services/global/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace global {

namespace {
constexpr QFile::Permissions kOwnerOnlyFolder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
constexpr QFile::Permissions kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}  // namespace

SettingsFile::SettingsFile() = default;

SettingsFile::~SettingsFile() { close(); }

void SettingsFile::replace(const QString& path) {
  close();
  const QString folder = QFileInfo(path).absolutePath();
  if (!QFileInfo::exists(folder)) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, kOwnerOnlyFolder);
  }
  m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void SettingsFile::close() {
  if (m_settings) m_settings->sync();
  m_settings.reset();
}

QString SettingsFile::fileName() const { return m_settings ? m_settings->fileName() : QString(); }

QVariant SettingsFile::value(const QString& key, const QVariant& defaultValue) const {
  return m_settings ? m_settings->value(key, defaultValue) : defaultValue;
}

void SettingsFile::synced() {
  m_settings->sync();
  const QString path = m_settings->fileName();
  if (QFile::permissions(path) != kOwnerOnlyFile) QFile::setPermissions(path, kOwnerOnlyFile);
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
  if (!m_settings) return;
  m_settings->setValue(key, value);
  synced();
}

void SettingsFile::remove(const QString& key) {
  if (!m_settings) return;
  m_settings->remove(key);
  synced();
}

QVariant SettingsFile::groupValue(const QString& group, const QString& key, const QVariant& defaultValue) const {
  if (!m_settings) return defaultValue;
  m_settings->beginGroup(group);
  QVariant value = m_settings->value(key, defaultValue);
  m_settings->endGroup();
  return value;
}

void SettingsFile::setGroupValue(const QString& group, const QString& key, const QVariant& value) {
  if (!m_settings) return;
  m_settings->beginGroup(group);
  m_settings->setValue(key, value);
  m_settings->endGroup();
  synced();
}

void SettingsFile::removeGroupValue(const QString& group, const QString& key) {
  if (!m_settings) return;
  m_settings->beginGroup(group);
  m_settings->remove(key);
  m_settings->endGroup();
  synced();
}

}  // namespace global
