#include "qml_bridge/bridge_object.h"

#include "qml_bridge/object_registry.h"

// Made by the build for the Veltrix.Chat module (src_lib/CMakeLists.txt).
void qml_register_types_Veltrix_Chat();

namespace bridge {

namespace {
// Every engine of the process knows Veltrix.Chat: whatever shows a bridge object to QML
// links this file, so the module is registered before any engine reads a view.
void registerChatTypes() { qml_register_types_Veltrix_Chat(); }
}  // namespace
Q_CONSTRUCTOR_FUNCTION(registerChatTypes)

BridgeObject::BridgeObject(QObject* parent) : QObject(parent) { detail::enrolBridgeObject(this); }

BridgeObject::~BridgeObject() { detail::withdrawBridgeObject(this); }

}  // namespace bridge
