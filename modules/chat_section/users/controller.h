// The members list's link to the event bus and the services: it follows the contact and
// chat-member events under one handler identity (a single disconnect ends them all) and
// passes each to its module, and it holds the ids the module reads its members by.
#pragma once

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "core/utils/uuid.h"

class EventEmitter;

namespace users {

class AccessInterface;
class UsersServices;

class Controller {
 public:
  Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string sectionId,
             std::string chatId, bool belongsToCommunity, bool isUsersListAvailable,
             std::shared_ptr<UsersServices> services);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the four contact events, and with a users list the eleven others; the
  // member events only for this controller's chat.
  void init();
  // Removes every handler at once; a handler of an emission already running that has
  // not run yet does nothing.
  void disconnect();

  const std::string& sectionId() const { return m_sectionId; }
  const std::string& chatId() const { return m_chatId; }
  bool belongsToCommunity() const { return m_belongsToCommunity; }
  bool isUsersListAvailable() const { return m_isUsersListAvailable; }
  UsersServices& services() const { return *m_services; }
  const Uuid& handlerId() const { return m_handlerId; }

 private:
  template <class A, class Body>
  void subscribe(Event<A> event, Body body);

  AccessInterface* m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  Uuid m_handlerId;
  std::string m_sectionId;
  std::string m_chatId;
  bool m_belongsToCommunity;
  bool m_isUsersListAvailable;
  std::shared_ptr<UsersServices> m_services;
  // Cleared by disconnect: the bus runs an emission's handlers from a snapshot, so a
  // handler removed while it runs is still called once.
  std::shared_ptr<bool> m_connected = std::make_shared<bool>(false);
  EventSubscriptions m_subscriptions;
};

}  // namespace users
