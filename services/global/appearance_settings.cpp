/*
 * Passes the appearance through kept() both before it is stored and after it is read back, over
 * one settings file.
 */
#include "services/global/appearance_settings.h"

namespace global {

namespace {
const QString kAppearanceKey = QStringLiteral("global/appearance");
const QString kSystem = QStringLiteral("system");

QString kept(const QString& value) {
  return value == QLatin1String("light") || value == QLatin1String("dark") ? value : kSystem;
}
}  // namespace

AppearanceSettings::AppearanceSettings(const QString& filePath, QObject* parent) : BridgeObject(parent) {
  if (!filePath.isEmpty()) m_file.replace(filePath);
}

QString AppearanceSettings::getAppearance() const {
  BRIDGE_SLOT { return kept(m_file.value(kAppearanceKey, kSystem).toString()); };
}

// The comparison comes after normalising: with "system" in force, setting "blue" becomes "system"
// and neither writes nor signals.
void AppearanceSettings::setAppearance(const QString& value) {
  BRIDGE_SLOT {
    const QString chosen = kept(value);
    if (chosen == getAppearance() || !m_file.isOpen()) return;
    m_file.setValue(kAppearanceKey, chosen);
    emit appearanceChanged();
  };
}

}  // namespace global
