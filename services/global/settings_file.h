// The current settings file of a locally stored settings object: INI format,
// replaced when the object is pointed at another profile.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace global {

class SettingsFile {
 public:
  SettingsFile();
  ~SettingsFile();

  // Flushes the current file to disk, then replaces it by the INI file at path.
  void replace(const QString& path);
  bool isOpen() const { return m_settings != nullptr; }
  QString fileName() const;

  // Without a file, reads give the default and writes are dropped.
  QVariant value(const QString& key, const QVariant& defaultValue = {}) const;
  void setValue(const QString& key, const QVariant& value);

 private:
  std::unique_ptr<QSettings> m_settings;
};

}  // namespace global
