// The locally stored settings of one profile (QML: localAccountSettings), in an
// INI file under the data folder named after the profile's key UID.
#pragma once

#include <QObject>
#include <QString>

#include "services/global/settings_file.h"

namespace global {

class LocalAccountSettings : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool freshProfile READ getFreshProfile NOTIFY freshProfileChanged)

 public:
  explicit LocalAccountSettings(QString rootDirectory, QObject* parent = nullptr);

  // Points the object at the profile's file.
  void setAccount(const QString& keyUid);
  QString fileName() const { return m_file.fileName(); }

  // A profile made in this run; the interface greets it once.
  bool getFreshProfile() const;
  void setFreshProfile(bool value);

 signals:
  void freshProfileChanged();

 private:
  QString m_rootDirectory;
  SettingsFile m_file;
};

}  // namespace global
