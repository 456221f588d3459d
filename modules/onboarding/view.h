// The onboarding screens' face to QML (QML: onboardingModule).
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace onboarding {

class View : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit View(QObject* parent = nullptr) : BridgeObject(parent) {}

 signals:
  // The logged-in window may be shown.
  void appShellReady();
  void accountLoginError(const QString& error, bool wrongPassword);
};

}  // namespace onboarding
