// The main module and the app search: made with the main module when the chat,
// community, contacts and messages services are there, handed to QML by the main view
// from the start, loaded before the window reports itself loaded, followed by the
// user's place and left chats, and gone with the main module's destroy.
#include <gtest/gtest.h>

#include <memory>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/app_search/controller.h"
#include "modules/app_search/module.h"
#include "modules/app_search/view.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/module.h"
#include "modules/main_module/view.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/message/service.h"
#include "tests/modules/main_module/module_fixture.h"

namespace {

using namespace main_module_test;

class AppSearchWiring : public ModuleTest {
 protected:
  void TearDown() override {
    if (m_module) m_module->destroy();
    m_pool->shutdown();
    ModuleTest::TearDown();
    global::destroyUserProfile();
  }
  main_module::Services services() {
    main_module::Services s;
    s.contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
    s.chat = std::make_shared<chat::Service>(m_events, m_pool, s.contacts);
    s.community = std::make_shared<community::Service>(m_events, m_pool, s.chat, nullptr, nullptr);
    s.messages = std::make_shared<message::Service>(m_events, m_pool, s.chat, s.contacts, nullptr, nullptr, nullptr);
    return s;
  }
  std::shared_ptr<ThreadPool> m_pool = std::make_shared<ThreadPool>(1);
};

TEST_F(AppSearchWiring, TheMainViewHandsOutTheAppSearchWhichLoadsWithTheWindow) {
  main_module::Module& module = start({}, services());
  ASSERT_NE(module.appSearch(), nullptr);
  EXPECT_EQ(module.view()->getAppSearchModule().value<QObject*>(), module.appSearch()->view());
  EXPECT_TRUE(module.appSearch()->isLoaded());
  EXPECT_EQ(m_delegate.postOnboarding, 1);

  module.onActiveChatChange("K1", "K1-a");
  EXPECT_EQ(module.appSearch()->controller().activeChatId, "K1-a");
  module.appSearch()->setSearchLocation("K1", "K1-a");
  records::chat::ChatArgs left;
  left.chatId = "K1-a";
  m_events->emitEvent(records::chat::kChannelLeft, left);
  EXPECT_EQ(module.appSearch()->controller().searchLocation, "K1");
  EXPECT_EQ(module.appSearch()->controller().searchSubLocation, "");

  module.destroy();
  EXPECT_EQ(module.appSearch(), nullptr);
  EXPECT_FALSE(module.getAppSearchModule().isValid());
}

TEST_F(AppSearchWiring, WithoutItsServicesThereIsNoAppSearch) {
  main_module::Module& module = start();
  EXPECT_EQ(module.appSearch(), nullptr);
  EXPECT_FALSE(module.view()->getAppSearchModule().isValid());
  EXPECT_EQ(m_delegate.postOnboarding, 1);
}

// The app search's current place is the open chat of the section shown: a chat opened
// there, and a section's remembered chat when the section is shown again. A chat
// opened in a section not shown does not move it.
TEST_F(AppSearchWiring, TheAppSearchFollowsTheOpenChatOfTheShownSection) {
  fake_backend::reset();
  const QString me = "0x04aa";
  global::getUserProfile()->setFixedData("ada", "0xkeyuid", me, false, false);
  main_module::Module& module = start({}, services());
  for (const char* name : {"activeChatsLoaded", "communityDataLoaded", "contactsLoaded"}) m_events->emitEvent(name, Args());
  chat_section::Module* personal = module.personalChatSection();
  ASSERT_NE(personal, nullptr);
  for (const char* id : {"0xa", "0xb"}) {
    records::messages::ChatDto chat;
    chat.id = id;
    chat.name = std::string("group ") + id;
    chat.chatType = records::messages::ChatType::PrivateGroupChat;
    chat.active = true;
    personal->addOrUpdateChat(chat, false, false, true, false);
  }
  const app_search::Controller& search = module.appSearch()->controller();

  module.setActiveSectionById(me);
  personal->setActiveItem("0xa");
  EXPECT_EQ(search.activeSectionId, me);
  EXPECT_EQ(search.activeChatId, "0xa");

  module.setActiveSectionById("browser");
  personal->setActiveItem("0xb");
  EXPECT_EQ(search.activeChatId, "0xa") << "the messages are not shown";

  module.setActiveSectionById(me);
  EXPECT_EQ(search.activeSectionId, me);
  EXPECT_EQ(search.activeChatId, "0xb");
}

}  // namespace
