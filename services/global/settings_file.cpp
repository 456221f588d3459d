#include "services/global/settings_file.h"

#include <QSettings>

namespace global {

SettingsFile::SettingsFile() = default;

SettingsFile::~SettingsFile() = default;

void SettingsFile::replace(const QString& path) {
  if (m_settings) m_settings->sync();
  m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString SettingsFile::fileName() const { return m_settings ? m_settings->fileName() : QString(); }

QVariant SettingsFile::value(const QString& key, const QVariant& defaultValue) const {
  return m_settings ? m_settings->value(key, defaultValue) : defaultValue;
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
  if (m_settings) m_settings->setValue(key, value);
}

}  // namespace global
