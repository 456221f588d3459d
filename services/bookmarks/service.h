// The bookmarks service: the browser's bookmarks, which the backend keeps with the
// profile and shares with its other devices. The service reads the backend's list once
// (a failed read is tried again on the next ask), stores, updates and deletes through
// the backend, and keeps a cache by url. Changes from other devices arrive with
// "messages.new" and are announced as "bookmarkAdded", "bookmarkUpdated" and
// "bookmarkRemoved"; its own operations answer their caller and announce nothing.
// Main thread only; every failure is caught and logged.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "records/browser/bookmark_dto.h"

class EventEmitter;
namespace signal_records { struct MessageSignal; }

namespace bookmarks {

// A store or update: the bookmark as cached, or the failure's text (empty when nothing
// was sent).
struct BookmarkResult {
  bool ok = false;
  records::browser::BookmarkDto bookmark;
  std::string error;
};

class Service {
 public:
  explicit Service(std::shared_ptr<EventEmitter> events);

  // Follows "messages.new" for the bookmarks of other devices.
  void init();

  // The cached bookmarks, after the backend's list has been read once; in no set order.
  std::vector<records::browser::BookmarkDto> getBookmarks();
  // A blank url stores nothing and fails with an empty text.
  BookmarkResult storeBookmark(const std::string& url, const std::string& name);
  // Only a cached bookmark is updated; the new entry's icon comes from the reply alone.
  BookmarkResult updateBookmark(const std::string& oldUrl, const std::string& newUrl, const std::string& newName);
  // False for a bookmark not cached and when the backend refuses.
  bool deleteBookmark(const std::string& url);
  // Whether the backend's list has been read.
  bool bookmarksFetched() const { return m_bookmarksFetched; }

 private:
  void onMessagesNew(const signal_records::MessageSignal& signal);
  // Puts a fresh record under url and fills what only the backend knows from its reply.
  const records::browser::BookmarkDto& cacheFromReply(const std::string& url, const std::string& name,
                                                      const nlohmann::ordered_json& reply);

  std::unordered_map<std::string, records::browser::BookmarkDto> m_bookmarks;
  bool m_bookmarksFetched = false;
  std::shared_ptr<EventEmitter> m_events;
  EventSubscriptions m_subscriptions;
};

}  // namespace bookmarks
