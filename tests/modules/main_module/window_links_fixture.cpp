/*
 * Builds the started main module that tests of links, toasts and app-wide actions work on. SetUp
 * resets the fake backend and fixes the logged-in user, and startLoaded then starts the module
 * with a set of services, adds the recording section under the user's key and emits the loaded
 * events.
 */
#include "window_links_fixture.h"

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/general/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

namespace main_module_test {

void WindowTest::SetUp() {
  ModuleTest::SetUp();
  fake_backend::reset();
  global::getUserProfile()->setFixedData("ada", "0xkeyuid", kUserKey, false, false);
}

main_module::Services WindowTest::services() {
  main_module::Services s;
  s.settings = std::make_shared<settings::Service>(m_events);
  s.general = std::make_shared<general::Service>(m_events, nullptr);
  s.sharedUrls = std::make_shared<shared_urls::Service>(m_events);
  // Takes the settings service made above, so both share one instance and s.settings has to be set
  // first.
  s.walletAccount =
      std::make_shared<wallet_account::Service>(m_events, nullptr, s.settings, nullptr, nullptr, nullptr, nullptr);
  return s;
}

void WindowTest::emitLoaded() {
  for (const char* name : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"})
    m_events->emitEvent(name, Args());
}

main_module::Module& WindowTest::startLoaded(const QString& stored) { return startLoaded(stored, services()); }

main_module::Module& WindowTest::startLoaded(const QString& stored, main_module::Services services) {
  main_module::Module& module = start(stored, std::move(services));
  module.addChatSectionModule(
      kUserKey, std::make_unique<RecordingChatSection>(&m_sectionCalls, QStringList{"chat-1", "group-7"}));
  emitLoaded();
  // Drops what the section recorded during loading, so a test reads only the calls its own action
  // caused.
  m_sectionCalls.clear();
  return module;
}

}  // namespace main_module_test
