// The chat content module's side of the event bus: follows the pinned messages, mute
// state, contacts and chat changes of its chat under one handler identity of its own
// and passes them to the module.
#pragma once

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/chat_section/chat_content/content_services.h"

class EventEmitter;

namespace chat_content {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string sectionId, std::string chatId,
             bool belongsToCommunity, bool isUsersListAvailable, std::shared_ptr<ContentServices> services);
  ~Controller();

  // Subscribes the handlers in their fixed order: 21, and 25 for a one-to-one chat.
  void init();
  void disconnect();
  std::size_t subscriptionCount() const { return m_subscriptions.size(); }

  const std::string& sectionId() const { return m_sectionId; }
  const std::string& chatId() const { return m_chatId; }
  bool belongsToCommunity() const { return m_belongsToCommunity; }
  bool isUsersListAvailable() const { return m_isUsersListAvailable; }
  ContentServices& services() const { return *m_services; }
  std::shared_ptr<EventEmitter> eventsPtr() const { return m_events; }

 private:
  AccessInterface* m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::string m_sectionId;
  std::string m_chatId;
  bool m_belongsToCommunity;
  bool m_isUsersListAvailable;
  std::shared_ptr<ContentServices> m_services;
  EventSubscriptions m_subscriptions;
};

}  // namespace chat_content
