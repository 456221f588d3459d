// The app search's controller: where the user is, where the next search runs, the
// last search's term and number, what each hit opens, and the services the module
// reads. It follows the events that keep the quick chat list up to date and hands
// the found messages to the module.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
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

  // Numbers a new search and answers its number; the search before is no longer awaited.
  // The number, not the question, tells the answers apart: a search asked again after
  // another asks the same as its earlier self, whose late answer must not show.
  std::int64_t startSearch();
  // No search awaits an answer any more (an empty term, or a search answered at once).
  void stopAwaiting() { m_awaiting = false; }
  // Whether an answer with that number is the one awaited (an answer without a number
  // never is); taking it ends the wait.
  bool takesAnswer(std::optional<std::int64_t> searchNumber);
  std::int64_t latestSearch() const { return m_latestSearch; }

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<community::Service> m_communityService;
  std::shared_ptr<message::Service> m_messagesService;
  std::int64_t m_latestSearch = 0;
  bool m_awaiting = false;
  EventSubscriptions m_subscriptions;
};

}  // namespace app_search
