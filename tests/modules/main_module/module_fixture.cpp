/*
 * Gives each test a main module on its own temporary data folder, with checks of which section is
 * active. SetUp prepares process state, account settings and the event emitter, and start() then
 * builds and loads the module and returns once its view is published. The reading helpers go
 * through m_module, so they need start() first. Since start() drops the process-wide settings
 * object and fetches it again, a section stored before it has to come back from the file.
 */
#include "module_fixture.h"

#include <sstream>
#include <utility>

#include "core/config/environment.h"
#include "tests/core/tasks/run_events.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"

namespace main_module_test {

void ModuleTest::SetUp() {
  ASSERT_TRUE(m_temp.isValid());
  std::ostringstream out;
  // Process state outlives a single test, so any earlier state goes before the new folder is set.
  startup::releaseProcessState();
  startup::initProcessState({"-d=" + m_temp.path().toStdString() + "/data"}, config::MapEnvironment({}, "/tmp"),
                            {"veltrix", out});
  global::destroyLocalAccountSensitiveSettings();
  settings()->setFileName("0x04ab");
  m_events = std::make_shared<EventEmitter>();
}

void ModuleTest::TearDown() {
  // The module goes first, while the global objects still exist.
  m_module.reset();
  global::destroyUserProfile();
  global::destroyLocalAccountSensitiveSettings();
  global::destroyEngine();
}

global::LocalAccountSensitiveSettings* ModuleTest::settings() { return global::getLocalAccountSensitiveSettings(); }

main_module::Module& ModuleTest::start(const QString& stored, main_module::Services services) {
  m_module.reset();
  // Only a null string, the default, keeps the stored section; an empty one is written.
  if (!stored.isNull()) settings()->setActiveSection(stored);
  global::destroyLocalAccountSensitiveSettings();
  settings()->setFileName("0x04ab");
  m_module = std::make_unique<main_module::Module>(m_delegate, m_events, nullptr, std::move(services));
  m_module->load();
  // The window gets the view a turn after load; the chat sections wait for it.
  EXPECT_TRUE(runEventsUntil([&] { return m_module->viewPublished(); }));
  return *m_module;
}

bridge::SectionModel& ModuleTest::model() { return m_module->view()->viewModel(); }

QString ModuleTest::viewActiveId() { return m_module->view()->activeSectionDetails().getId(); }

QStringList ModuleTest::activeRows() {
  QStringList ids;
  for (const bridge::SectionItem& item : model().items())
    if (item.active) ids << item.id;
  return ids;
}

void ModuleTest::expectActive(const QString& id, const QString& stored) {
  EXPECT_EQ(m_module->getActiveSectionId(), id);
  EXPECT_EQ(viewActiveId(), id);
  // Comparing the whole list fails on a second active row as well as on none.
  EXPECT_EQ(activeRows(), QStringList{id});
  EXPECT_EQ(settings()->getActiveSection(), stored);
}

}  // namespace main_module_test
