// The root context that start-up sets: the names the interface reads, in their order,
// with the values given.
#include "app/startup/root_context.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <string>
#include <vector>

#include "services/global/qml_engine.h"

namespace {

TEST(StartupRootContext, TheNamesComeInTheirOrderAndTheWindowsOwnLast) {
  std::vector<std::string> names;
  // The observer writes into the local list by reference, so it is taken out again right after the
  // call, before the list can go out of scope.
  global::setContextPropertyObserver([&](const char* name) { names.emplace_back(name); });
  QObject guard;
  QObject signalsManager;
  QObject featureFlags;
  // Values are matched to names by position: the fourth, true, becomes fleetSelectionEnabled and
  // the last, false, webPagesCanOpen. Different values for these two let the checks below notice a
  // swap.
  setStartupRootContext({"/data/ui-scale", QVariant::fromValue(&guard), QVariant(QStringLiteral("0")), true,
                         QVariant::fromValue(&signalsManager), QVariant(true), &featureFlags, false});
  global::setContextPropertyObserver({});

  // Comparing the whole list catches a missing, additional or reordered name.
  EXPECT_EQ(names, (std::vector<std::string>{"uiScaleFilePath", "singleInstance", "isExperimental",
                                             "fleetSelectionEnabled", "signals", "production",
                                             "featureFlagsRootContextProperty", "webPagesCanOpen"}));
  QQmlContext* context = global::getEngine().rootContext();
  EXPECT_EQ(context->contextProperty("uiScaleFilePath").toString(), "/data/ui-scale");
  EXPECT_EQ(context->contextProperty("singleInstance").value<QObject*>(), &guard);
  EXPECT_EQ(context->contextProperty("isExperimental").toString(), "0");
  EXPECT_EQ(context->contextProperty("fleetSelectionEnabled"), QVariant(true));
  EXPECT_EQ(context->contextProperty("signals").value<QObject*>(), &signalsManager);
  EXPECT_EQ(context->contextProperty("production"), QVariant(true));
  EXPECT_EQ(context->contextProperty("featureFlagsRootContextProperty").value<QObject*>(), &featureFlags);
  EXPECT_EQ(context->contextProperty("webPagesCanOpen"), QVariant(false));
  // The context keeps plain pointers to the three local objects and does not own them, so the
  // engine has to go while they are still alive.
  global::destroyEngine();
}

}  // namespace
