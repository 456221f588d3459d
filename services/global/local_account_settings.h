// Two per-profile values kept on the local disk (QML: localAccountSettings): the
// user's answer about keeping the login secret in the system's credential store,
// and whether the profile was made by the onboarding flow just run. One INI file
// per profile in the data folder's "qt" folder, named after the profile's name
// made safe as a file name (see safeSettingsFileName). No file is open until a
// profile is chosen.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"
#include "services/global/settings_file.h"

namespace global {

class LocalAccountSettings : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString storeToKeychainValue READ getStoreToKeychainValue WRITE setStoreToKeychainValue NOTIFY
                 storeToKeychainValueChanged)
  Q_PROPERTY(bool freshProfile READ isFreshProfile NOTIFY freshProfileChanged)

 public:
  LocalAccountSettings(QString settingsFileDir, bool testMode, QObject* parent = nullptr);

  // Opens the file of the profile with this name. When the open file belongs to
  // the same profile (same key UID) under another name, the profile was renamed:
  // its store is written out and the file renamed, unless a file of the new name
  // already exists (that one is never replaced; it is opened as it is).
  void setFileName(const QString& fileName, const QString& keyUid);
  QString fileName() const { return m_file.fileName(); }

  void setFreshProfile(bool value);

 signals:
  void storeToKeychainValueChanged();
  void freshProfileChanged();

 public slots:
  QString getStoreToKeychainValue() const;
  void setStoreToKeychainValue(const QString& value);
  bool isFreshProfile() const;

 private:
  QString m_settingsFileDir;
  bool m_testMode;
  QString m_currentFileName;
  QString m_keyUid;
  SettingsFile m_file;
};

}  // namespace global
