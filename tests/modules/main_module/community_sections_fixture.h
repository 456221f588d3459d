// The main module with the community service beside the window's services, the
// personal chats section stood in for, the chat data loaded, and every
// "makeSectionChatActive" recorded as "section|chat".
#pragma once

#include <QStringList>
#include <memory>
#include <string>

#include "records/communities/community_dto.h"
#include "window_links_fixture.h"

class ThreadPool;
namespace community {
class Service;
}

namespace main_module_test {

// A joined community with, unless told otherwise, one channel "<id>-general".
records::communities::CommunityDto communityDto(const std::string& id, const std::string& name,
                                                bool withChannel = true);

class CommunitySectionsTest : public WindowTest {
 protected:
  // With a pool the community service's background tasks run on the fake backend.
  explicit CommunitySectionsTest(std::shared_ptr<ThreadPool> pool = nullptr);
  ~CommunitySectionsTest() override;
  void SetUp() override;
  void TearDown() override;

  // Services a test adds to the window's before it starts.
  virtual void addServices(main_module::Services&) {}
  void emitCommunity(const char* event, const records::communities::CommunityDto& community,
                     bool userInitiated = false);
  QStringList ids();

  QStringList m_opened;
  std::shared_ptr<ThreadPool> m_pool;
  std::shared_ptr<community::Service> m_community;
  std::shared_ptr<contacts::Service> m_contacts;
  std::shared_ptr<community_tokens::Service> m_communityTokens;
};

}  // namespace main_module_test
