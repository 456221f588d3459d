// The app search's controller: where the user is, where the next search runs, the
// last search's term and number, what each hit opens, and the services the module
// reads. It follows the events that keep the quick chat list up to date and hands
// the found messages to the module.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/events/event_subscriptions.h"

class EventEmitter;
namespace chat { class Service; }
namespace community { class Service; }
namespace contacts { class Service; }
namespace message { class Service; }

namespace app_search {

class AccessInterface;

// What a hit opens: a section, and within it a chat and a message when not empty.
struct ResultItemDetails {
  QString sectionId;
  QString chatId;
  QString messageId;
};

// The question of one search as the backend receives it; an answer is taken only
// when it answers the latest search's question.
struct SearchQuestion {
  std::uint64_t number = 0;
  std::string searchTerm;
  std::vector<std::string> communityIds;
  std::vector<std::string> chatIds;
};

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
             std::shared_ptr<community::Service> communityService, std::shared_ptr<message::Service> messagesService);
  ~Controller();

  void init();
  // No more events reach the module.
  void release() { m_subscriptions.disconnectAll(); }

  EventEmitter& events() const { return *m_events; }
  contacts::Service& contacts() const { return *m_contactsService; }
  chat::Service& chats() const { return *m_chatService; }
  community::Service& communities() const { return *m_communityService; }
  message::Service& messages() const { return *m_messagesService; }

  QString activeSectionId;
  QString activeChatId;
  QString searchLocation;
  QString searchSubLocation;
  QString searchTerm;
  QHash<QString, ResultItemDetails> resultItems;

  void addResultItemDetails(const QString& itemId, const QString& sectionId, const QString& chatId,
                            const QString& messageId) {
    resultItems.insert(itemId, ResultItemDetails{sectionId, chatId, messageId});
  }

  // Numbers a new search; the question of the one before is no longer awaited.
  const SearchQuestion& startSearch(std::string searchTerm, std::vector<std::string> communityIds,
                                    std::vector<std::string> chatIds);
  // No search awaits an answer any more (an empty term, or a search answered at once).
  void stopAwaiting() { m_awaiting = false; }
  // Whether an answer to that question is the one awaited; taking it ends the wait.
  bool takesAnswer(const std::string& searchTerm, const std::vector<std::string>& communityIds,
                   const std::vector<std::string>& chatIds);
  const SearchQuestion& latestSearch() const { return m_latest; }

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<community::Service> m_communityService;
  std::shared_ptr<message::Service> m_messagesService;
  SearchQuestion m_latest;
  bool m_awaiting = false;
  EventSubscriptions m_subscriptions;
};

}  // namespace app_search
