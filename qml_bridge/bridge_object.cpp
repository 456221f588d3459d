#include "qml_bridge/bridge_object.h"

#include "qml_bridge/object_registry.h"

namespace bridge {

BridgeObject::BridgeObject(QObject* parent) : QObject(parent) { detail::enrolBridgeObject(this); }

BridgeObject::~BridgeObject() { detail::withdrawBridgeObject(this); }

}  // namespace bridge
