/*
 * Sets up a main module with community, contacts and token services on top of the window fixture,
 * for tests about community sections. SetUp builds the services, starts the module with a
 * recording chat section for the user and then emits the loaded events. After that, tests send
 * community events with emitCommunity and read the results from the model's ids or from the list
 * of section and chat pairs the module asked to open.
 */
#include "community_sections_fixture.h"

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/section_model.h"
#include "records/communities/community_event_args.h"
#include "records/notifications/notification_details.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "records/notifications/notification_events.h"

namespace main_module_test {

// Builds a community the user has joined. The optional channel takes its id from the community:
// "0xc" gives "0xc-general".
records::communities::CommunityDto communityDto(const std::string& id, const std::string& name, bool withChannel) {
  records::communities::CommunityDto c;
  c.id = id;
  c.name = name;
  c.joined = true;
  c.isMember = true;
  if (withChannel) {
    records::messages::ChatDto general;
    general.id = id + "-general";
    general.name = "general";
    c.chats.push_back(general);
  }
  return c;
}

CommunitySectionsTest::CommunitySectionsTest(std::shared_ptr<ThreadPool> pool) : m_pool(std::move(pool)) {}

CommunitySectionsTest::~CommunitySectionsTest() = default;

// The order matters: the base sets up first, and the token service needs the community service as
// well as the settings and wallet account from services(). The chat section is added before the
// loaded events go out.
void CommunitySectionsTest::SetUp() {
  WindowTest::SetUp();
  m_community = std::make_shared<community::Service>(m_events, m_pool, nullptr, nullptr, nullptr);
  m_contacts = std::make_shared<contacts::Service>(m_events, m_pool, nullptr, nullptr);
  main_module::Services s = services();
  m_communityTokens = std::make_shared<community_tokens::Service>(
      m_events, m_pool, nullptr, nullptr, nullptr, s.settings, s.walletAccount, nullptr, m_community, nullptr);
  s.community = m_community;
  s.contacts = m_contacts;
  s.communityTokens = m_communityTokens;
  addServices(s);
  start({}, s).addChatSectionModule(kUserKey, std::make_unique<RecordingChatSection>(&m_sectionCalls));
  emitLoaded();
  // Registered after loading, so openings requested during startup are not recorded. An entry
  // reads "section|chat".
  m_events->on(notifications::kMakeSectionChatActive, [this](const Args& args) {
    const auto& a = dynamic_cast<const notifications::ActiveSectionChatArgs&>(args);
    m_opened << a.sectionId + "|" + a.chatId;
  });
}

// The pool is shut down before anything it may work for is released, and the module goes before
// the fixture gives up its services.
void CommunitySectionsTest::TearDown() {
  if (m_pool) m_pool->shutdown();
  m_module.reset();
  m_community.reset();
  m_contacts.reset();
  m_communityTokens.reset();
  WindowTest::TearDown();
}

void CommunitySectionsTest::emitCommunity(const char* event, const records::communities::CommunityDto& community,
                                          bool userInitiated) {
  records::communities::CommunityArgs args;
  // The community and its id are both filled from the same record, so handlers reading either one
  // agree.
  args.community = community;
  args.communityId = community.id;
  args.fromUserAction = userInitiated;
  m_events->emitEvent(event, args);
}

// Ids come in row order, so tests can check position as well as presence.
QStringList CommunitySectionsTest::ids() {
  QStringList out;
  for (const auto& item : model().items()) out << item.id;
  return out;
}

}  // namespace main_module_test
