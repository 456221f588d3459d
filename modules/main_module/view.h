// The logged-in window's face to QML (QML: mainModule).
#pragma once

#include "qml_bridge/bridge_object.h"

namespace main_module {

class View : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit View(QObject* parent = nullptr) : BridgeObject(parent) {}
};

}  // namespace main_module
