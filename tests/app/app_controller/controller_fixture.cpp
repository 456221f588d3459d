/*
 * Builds the surroundings of a controller test from the bottom up: process state, fake backend
 * with default replies, foundation, and last the handler that collects Qt's messages in a shared
 * list. Tests script their own replies after SetUp and before the step that asks for them.
 * TearDown runs leftover queued calls first, then destroys the QML engine before the foundation.
 */
#include "controller_fixture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QResource>
#include <mutex>
#include <sstream>

#include "core/config/environment.h"
#include "app/foundation/app_foundation.h"
#include "core/config/process_state.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/qml_engine.h"

namespace controller_test {

namespace {

// Qt may call the message handler from any thread, so each access to the list takes this lock.
std::mutex g_problemsLock;
QStringList g_problems;

void recordQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  std::lock_guard lock(g_problemsLock);
  g_problems.append(message);
}

}  // namespace

void startProcessState(const std::string& dataDir, std::vector<std::string> extraArguments) {
  std::vector<std::string> arguments{"-d=" + dataDir};
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  std::ostringstream out;
  startup::releaseProcessState();
  startup::initProcessState(arguments, config::MapEnvironment({}, "/tmp"), {"veltrix", out});
}

void ControllerTest::SetUp() {
  ASSERT_TRUE(m_temp.isValid());
  m_dataDir = m_temp.path().toStdString() + "/profile";
  startProcessState(m_dataDir);
  fake_backend::reset();
  fake_backend::script("settings_getSettings", "{}");
  fake_backend::script("newsfeed_enabled", "true");
  fake_backend::script("newsfeed_notificationsEnabled", "false");
  fake_backend::script("newsfeed_rSSEnabled", "false");
  fake_backend::script("settings_saveSetting", "null");
  // Static, so the resource file is registered once per process; later tests only check the
  // remembered result.
  static const bool resources =
      QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
  ASSERT_TRUE(resources);
  m_foundation = newAppFoundation();
  {
    // Cleared before the handler is installed, so each test starts with an empty list.
    std::lock_guard lock(g_problemsLock);
    g_problems.clear();
  }
  qInstallMessageHandler(recordQtMessage);
}

void ControllerTest::TearDown() {
  processEvents();
  qInstallMessageHandler(nullptr);
  global::destroyEngine();
  deleteAppFoundation(*m_foundation);
  m_foundation.reset();
}

void ControllerTest::processEvents() {
  // Several rounds, because a queued call may queue another.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QStringList ControllerTest::qtProblems() {
  std::lock_guard lock(g_problemsLock);
  return g_problems;
}

void ControllerTest::scriptLoggedIn(const std::string& accountJson, const std::string& settingsJson) {
  fake_backend::scriptExport("GetActiveAccount", accountJson);
  fake_backend::script("settings_getSettings", settingsJson);
}

}  // namespace controller_test
