// Test entry: one QGuiApplication (offscreen unless a display is asked for) for the
// whole run, so that QObjects, the event loop and QML engines work in every test.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "tests/support/environment.h"

int main(int argc, char** argv) {
  // The names tests change are in place before any thread starts (see environment.h).
  test_env::putChangedNames();
  // Headless, and the local backend's simulated delays off, unless a run asks otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VELTRIX_STANDIN_SPEED")) test_env::set("VELTRIX_STANDIN_SPEED", "0");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new test_env::RestoreAfterEachTest);
  return RUN_ALL_TESTS();
}
