/*
 * Publishes the start-up values to QML by passing each field of the struct to
 * global::setContextProperty under a fixed name.
 */
#include "app/startup/root_context.h"

#include "services/global/qml_engine.h"

void setStartupRootContext(const StartupRootContext& context) {
  global::setContextProperty("uiScaleFilePath", context.uiScaleFilePath);
  global::setContextProperty("singleInstance", context.singleInstance);
  global::setContextProperty("isExperimental", context.isExperimental);
  global::setContextProperty("fleetSelectionEnabled", context.fleetSelectionEnabled);
  global::setContextProperty("signals", context.signalsManager);
  global::setContextProperty("production", context.production);
  // The variant holds a bare pointer and does not own the object, which must outlive its use in
  // QML.
  global::setContextProperty("featureFlagsRootContextProperty", QVariant::fromValue(context.featureFlags));
  global::setContextProperty("webPagesCanOpen", context.webPagesCanOpen);
}
