#include "qml_bridge/bridge_object.h"

#include "qml_bridge/object_registry.h"

// Made by the build for the Veltrix.Chat module (src_lib/CMakeLists.txt).
void qml_register_types_Veltrix_Chat();

namespace bridge {

namespace {
// Every engine of the process knows Veltrix.Chat: whatever shows a bridge object to QML
// links this file, and with it the module's registration, which Qt keeps until an engine
// first imports the module and registers the types then, on the thread that reads the
// document. Registering them all when the process starts held its main thread for about
// a millisecond before main, ahead of the window's first frame.
[[maybe_unused]] __attribute__((used)) void (*const kChatTypesRegistration)() = &qml_register_types_Veltrix_Chat;
}  // namespace

BridgeObject::BridgeObject(QObject* parent) : QObject(parent) { detail::enrolBridgeObject(this); }

BridgeObject::~BridgeObject() { detail::withdrawBridgeObject(this); }

}  // namespace bridge
