// The root context properties that start-up sets before the window exists. The
// interface finds them under these names; they are set in this order.
#pragma once

#include <QString>
#include <QVariant>

class QObject;

struct StartupRootContext {
  QString uiScaleFilePath;
  QVariant singleInstance;  // the single-instance guard
  QVariant isExperimental;  // the text "1" or "0"
  bool fleetSelectionEnabled = false;
  QVariant signalsManager;  // published as "signals"
  QVariant production;
  QObject* featureFlags = nullptr;
  bool webPagesCanOpen = false;
};

// uiScaleFilePath, singleInstance, isExperimental, fleetSelectionEnabled, signals,
// production, featureFlagsRootContextProperty, then webPagesCanOpen, which only the
// browser's pages read.
void setStartupRootContext(const StartupRootContext& context);
