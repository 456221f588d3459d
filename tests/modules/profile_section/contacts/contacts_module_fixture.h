// The contacts page's module over the fake backend with the real contacts, chat and
// network services: the user, Echo (mutual) and Nova (her request waiting) loaded from
// a scripted contacts list, the module made and loaded, and its list of people under
// Qt's model tester from the start.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <memory>
#include <string>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/main_module_events.h"
#include "modules/profile_section/contacts/delegate.h"
#include "modules/profile_section/contacts/module.h"
#include "modules/profile_section/contacts/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/user_model.h"
#include "records/contacts/contact_events.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "tests/core/tasks/run_events.h"

namespace contacts_module_test {

// Gives each test a contacts module on real services whose backend replies are scripted. SetUp
// scripts the replies first, lets the contacts service load through the emitter, and only then
// makes the module, so the module starts with the contacts already in the service. Tests act
// through view() or the emitter and read the outcome back through model(), rowOf() and roleOf().
// TearDown takes things apart in order: tester, module, contacts service, pool, backend.
inline const std::string kSelf = "0x04" + std::string(128, 'a');
inline const std::string kEcho = "0x04" + std::string(128, 'e');
inline const std::string kNova = "0x04" + std::string(128, 'b');
inline const std::string kOrion = "0x04" + std::string(128, 'c');

// The rest is raw JSON members without a leading comma, and may be empty. The alias takes the two
// characters after "0x04", so kEcho gives "Alias ee"; an id shorter than four characters makes
// substr throw.
inline std::string contactJson(const std::string& id, const std::string& rest) {
  return R"({"id":")" + id + R"(","alias":"Alias )" + id.substr(4, 2) + R"(","colorId":1,"compressedKey":"zQ3x")" +
         (rest.empty() ? "" : "," + rest) + "}";
}

struct LoadRecorder : profile_contacts::Delegate {
  int loads = 0;
  void contactsModuleDidLoad() override { ++loads; }
};

class ContactsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString(kSelf), false, false);
    // The list also holds the user's own key, so that tests can see it kept out of the rows.
    fake_backend::script("zephelext_contacts",
                         "[" + contactJson(kEcho, R"("displayName":"Echo","added":true,"hasAddedUs":true,"contactRequestState":1)") +
                             "," + contactJson(kNova, R"("displayName":"Nova","hasAddedUs":true,"contactRequestState":3)") +
                             "," + contactJson(kSelf, R"("added":true)") + "]");
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true},
                             {"chainId":10,"isTest":false,"isActive":true,"enabled":false}])");
    m_network->fetchNetworks();
    bool loaded = false;
    const Uuid id = m_events->onWithUUID(records::contacts::kContactsLoaded, [&loaded](const Args&) { loaded = true; });
    m_contacts->init();
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }));
    // The handler writes to a local of SetUp and tests emit kContactsLoaded again, so it has to be
    // gone before this function returns.
    m_events->disconnect(id);
    makeModule();
  }
  void TearDown() override {
    // The tester watches a model reached through the module's view, so it goes before the module.
    m_tester.reset();
    // A failed wait in SetUp returns before makeModule and TearDown still runs, so there may be no
    // module here.
    if (m_module) m_module->destroy();
    m_module.reset();
    m_contacts->destroy();
    m_pool->shutdown();
    fake_backend::reset();
  }

  // The module loaded and, unless told otherwise, the main view's load announced, as
  // the main module does once its sections are in.
  void makeModule(bool mainLoaded = true) {
    // On a repeated call the new module is constructed before the assignment deletes the old one.
    // The caller therefore resets the tester and calls destroy() on the old module first.
    m_module = std::make_unique<profile_contacts::Module>(&m_delegate, m_events, m_contacts, m_chat, m_network);
    // Attached before load(), so the very first rows are checked too; a broken model rule ends the
    // process.
    m_tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_module->load();
    if (mainLoaded) m_events->emitEvent(main_module::kMainLoaded, Args());
  }

  profile_contacts::View& view() const { return *m_module->view(); }
  bridge::UserModel& model() const { return m_module->view()->contactsModel(); }
  // The row of the key, or -1.
  int rowOf(const std::string& key) const {
    const auto& items = model().items();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]->pubKey == QString::fromStdString(key)) return int(i);
    return -1;
  }
  // A key without a row passes -1 on as the row.
  QVariant roleOf(const std::string& key, const char* role) const { return model().roleValue(rowOf(key), role); }

  // Members are constructed in this order, and each service takes the ones above it: the chat
  // service needs m_contacts, which needs the emitter and the pool.
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<contacts::Service> m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> m_chat = std::make_shared<chat::Service>(m_events, m_pool, m_contacts);
  std::shared_ptr<network::Service> m_network = std::make_shared<network::Service>(m_events, nullptr);
  LoadRecorder m_delegate;
  std::unique_ptr<profile_contacts::Module> m_module;
  std::unique_ptr<QAbstractItemModelTester> m_tester;
};

}  // namespace contacts_module_test
