// The messages module's side of the event bus and the services: follows the events of
// its chat under one handler identity of its own and passes them to the module, and
// carries the module's requests to the messages service with the chat's id. Also keeps
// the state of a jump to a message: the message searched for and the page factor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/chat_section/chat_content/content_services.h"

class EventEmitter;

namespace chat_content::messages {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string sectionId, std::string chatId,
             bool belongsToCommunity, std::shared_ptr<ContentServices> services);
  ~Controller();

  // Subscribes the module's 35 handlers, in their fixed order.
  void init();
  // Drops every handler at once.
  void disconnect();
  std::size_t subscriptionCount() const { return m_subscriptions.size(); }

  const std::string& sectionId() const { return m_sectionId; }
  const std::string& chatId() const { return m_chatId; }
  bool belongsToCommunity() const { return m_belongsToCommunity; }
  ContentServices& services() const { return *m_services; }
  EventEmitter& events() const { return m_subscriptions.events(); }

  const std::string& searchedMessageId() const { return m_searchedMessageId; }
  void setSearchedMessageId(const std::string& id) { m_searchedMessageId = id; }
  std::int64_t loadMorePageFactor() const { return m_loadMorePageFactor; }
  void setLoadMorePageFactor(std::int64_t factor) { m_loadMorePageFactor = factor; }

  // The next older page: 20 times the page factor (the service asks for at most 40).
  bool loadMoreMessages();
  // Refused at once when a text is empty: the failure event then undoes the shown change.
  void addReaction(const std::string& messageId, const std::string& emoji);
  void removeReaction(const std::string& messageId, const std::string& emoji, const std::string& reactionId);
  bool amIChatAdmin() const;

 private:
  AccessInterface* m_delegate;
  std::string m_sectionId;
  std::string m_chatId;
  bool m_belongsToCommunity;
  std::string m_searchedMessageId;
  std::int64_t m_loadMorePageFactor = 1;
  std::shared_ptr<ContentServices> m_services;
  EventSubscriptions m_subscriptions;
};

}  // namespace chat_content::messages
