// Subscribes the activity center module to the service's events and passes the
// module's requests on to the services.
#pragma once

#include <memory>
#include <string>

class EventEmitter;
class EventSubscriptions;
namespace activity_center {
class Service;
}
namespace chat {
class Service;
}
namespace community {
class Service;
}
namespace contacts {
class Service;
}
namespace message {
class Service;
}

namespace activity_center {

class Module;

class Controller {
 public:
  Controller(Module& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<Service> activityCenterService,
             std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<message::Service> messageService,
             std::shared_ptr<chat::Service> chatService, std::shared_ptr<community::Service> communityService);
  ~Controller();

  // The handlers, in the order the module relies on: the first page waits for the chats.
  void init();
  // Stops every handler from reaching the module.
  void release();

  EventEmitter& events() const { return *m_events; }
  Service& activityCenter() const { return *m_activityCenterService; }
  const std::shared_ptr<contacts::Service>& contacts() const { return m_contactsService; }
  const std::shared_ptr<message::Service>& messages() const { return m_messageService; }
  const std::shared_ptr<chat::Service>& chats() const { return m_chatService; }
  const std::shared_ptr<community::Service>& communities() const { return m_communityService; }

  // Enables another installation of the profile and syncs with it; the notifications
  // of the reply reach the service, failures are logged.
  void enableInstallationAndSync(const std::string& installationId);

 private:
  Module& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<Service> m_activityCenterService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<message::Service> m_messageService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<community::Service> m_communityService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace activity_center
