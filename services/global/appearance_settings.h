// The window's colours as the installation keeps them (QML: appearanceSettings):
// "system" (the platform's light or dark), "light" or "dark". Stored beside the
// installation's other preferences, in the data folder's "qt/global" file, key
// "global/appearance", so that the login screens show the chosen colours too.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"
#include "services/global/settings_file.h"

namespace global {

class AppearanceSettings : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString appearance READ getAppearance WRITE setAppearance NOTIFY appearanceChanged FINAL)

 public:
  // Opens the store at filePath at once (none for an empty path: "system", and nothing kept).
  explicit AppearanceSettings(const QString& filePath, QObject* parent = nullptr);

 signals:
  void appearanceChanged();

 public slots:
  // "system" for anything stored but the three choices.
  QString getAppearance() const;
  // Any other text than the three is kept as "system"; the kept value again says nothing.
  void setAppearance(const QString& value);

 private:
  SettingsFile m_file;
};

}  // namespace global
