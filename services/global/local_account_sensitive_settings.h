// The locally stored settings of one profile that only its user may see (QML:
// localAccountSensitiveSettings), in an INI file under the data folder named after
// the profile's public key.
#pragma once

#include <QObject>
#include <QString>

#include "services/global/settings_file.h"

namespace global {

class LocalAccountSensitiveSettings : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString localBackupChosenPath READ getLocalBackupChosenPath WRITE setLocalBackupChosenPath NOTIFY
                 localBackupChosenPathChanged)

 public:
  explicit LocalAccountSensitiveSettings(QString rootDirectory, QObject* parent = nullptr);

  const QString& rootDirectory() const { return m_rootDirectory; }
  // Flushes the current file, then uses the INI file at the root directory joined
  // with the profile's public key.
  void setPublicKey(const QString& publicKey);
  QString fileName() const { return m_file.fileName(); }

  // The folder the user chose for local backups; empty when none was chosen.
  QString getLocalBackupChosenPath() const;
  void setLocalBackupChosenPath(const QString& path);

 signals:
  void localBackupChosenPathChanged();

 private:
  QString m_rootDirectory;
  SettingsFile m_file;
};

}  // namespace global
