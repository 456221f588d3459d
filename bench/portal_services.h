// What the portal's benchmarks build the communities module on: a main module that has
// no sections, and the community service with the chat and contact services it needs,
// all on one event bus and task pool, released in the order they were made.
#pragma once

#include <memory>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/io_interface.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"

namespace bench {

class NoSections : public main_module::AccessInterface {
 public:
  QString getActiveSectionId() const override { return {}; }
  void setActiveSectionById(const QString&) override {}
  void setCommunityIdToSpectate(const QString&, const QString&) override {}
  void updateRequestToJoinState(const QString&, int) override {}
  void communitiesModuleDidLoad() override {}
};

struct PortalServices {
  explicit PortalServices(int threads)
      : pool(std::make_shared<ThreadPool>(threads)),
        contacts(std::make_shared<contacts::Service>(events, pool, nullptr, nullptr)),
        chats(std::make_shared<chat::Service>(events, pool, contacts)),
        community(std::make_shared<community::Service>(events, pool, chats, nullptr, nullptr)) {}
  ~PortalServices() {
    community->destroy();
    chats->destroy();
    contacts->destroy();
    pool->shutdown();
  }
  PortalServices(const PortalServices&) = delete;
  PortalServices& operator=(const PortalServices&) = delete;

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool;
  NoSections sections;
  std::shared_ptr<contacts::Service> contacts;
  std::shared_ptr<chat::Service> chats;
  std::shared_ptr<community::Service> community;
};

}  // namespace bench
