// The store of a locally kept settings object: a QSettings file in INI format under
// the data folder's "qt" folder (never QSettings' default location). The folder is
// made owner-only (0700) and the file owner read/write; every write is synced to
// disk at once. Without an open file, reads give the default and writes are dropped.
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
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Writes the current file out, then opens the INI file at path (created on the
  // first write), making its folder if needed.
  void replace(const QString& path);
  // Writes the current file out and closes it.
  void close();
  bool isOpen() const { return m_settings != nullptr; }
  QString fileName() const;

  QVariant value(const QString& key, const QVariant& defaultValue = {}) const;
  void setValue(const QString& key, const QVariant& value);
  void remove(const QString& key);
  // The same inside a group (the group is left again before returning).
  QVariant groupValue(const QString& group, const QString& key, const QVariant& defaultValue = {}) const;
  void setGroupValue(const QString& group, const QString& key, const QVariant& value);
  void removeGroupValue(const QString& group, const QString& key);

 private:
  void synced();

  std::unique_ptr<QSettings> m_settings;
};

}  // namespace global
