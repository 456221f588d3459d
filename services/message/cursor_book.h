// One table of paging cursors (a chat's message pages, or its pinned-message
// pages) and the page requests under way for it. A chat has at most one page
// request in flight: when its cursor is dropped meanwhile (a reload, a backup, an
// import, a cleared history), the page that comes back belongs to no cursor and is
// ignored, and a page asked for by the chat's new cursor is started once that stale
// page is in. What becomes of single messages while a page is under way is noted
// with it: the page was read at some moment after it was asked and may not show it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "services/message/message_cursor.h"

namespace message {

// What became of one message after a page of its chat was asked.
enum class LateChange {
  Removed,   // deleted for everyone: the list keeps it as a deleted message
  Deleted,   // gone from the list
  Pinned,
  Unpinned,
};

struct LateNote {
  LateChange change = LateChange::Removed;
  std::string by;  // who removed or pinned it
};

// The last note of each message of the chat, by message id.
using LateNotes = std::unordered_map<std::string, LateNote>;

class CursorBook {
 public:
  // Starts the backend request of one page.
  using Start = std::function<void(const std::string& chatId, const std::string& msgCursor, std::int64_t limit)>;

  // A page result handed back to its cursor: none when that cursor was dropped while
  // the page was under way. The notes are those made while it was.
  struct Landing {
    std::shared_ptr<MessageCursor> cursor;
    LateNotes late;
  };

  explicit CursorBook(Start start);

  // The chat's cursor, created empty on first use. Changes through it are the table's.
  std::shared_ptr<MessageCursor> cursorFor(const std::string& chatId);
  bool contains(const std::string& chatId) const;
  // Whether the chat's cursor waits for a page.
  bool pending(const std::string& chatId) const;
  // Whether the chat's cursor knows that no older page is left, with none under way.
  bool ended(const std::string& chatId) const;
  // Whether a page of the chat is in flight, also one of a dropped cursor.
  bool underWay(const std::string& chatId) const { return m_inFlight.contains(chatId); }
  std::size_t size() const { return m_cursors.size(); }

  // Asks for the chat's next page from its cursor; false when the history is
  // exhausted, true when a page is under way (started now or before).
  bool request(const std::string& chatId, std::int64_t limit);

  // Notes what became of one message of the chat, when a page of it is in flight;
  // a later note of the same message replaces the earlier one.
  void note(const std::string& chatId, const std::string& messageId, LateChange change, std::string by = {});

  // The cursor a page result of the chat is for, no longer in flight.
  Landing finish(const std::string& chatId);

  void erase(const std::string& chatId);
  // Drops every chat whose id begins with the prefix (all of them for "").
  void eraseWithPrefix(std::string_view prefix);
  void clear();
  // Drop the chat's cursor (every cursor) as erase and clear do. A chat whose cursor
  // waited for a page asks for its newest page instead, started once the old page is
  // in, so that whoever waited for that page is answered with what the chat holds now.
  void restart(const std::string& chatId, std::int64_t limit);
  void restartAll(std::int64_t limit);

 private:
  struct Flight {
    std::shared_ptr<MessageCursor> cursor;
    LateNotes late;
  };

  void start(const std::string& chatId, const std::shared_ptr<MessageCursor>& cursor, std::int64_t limit);

  Start m_start;
  std::unordered_map<std::string, std::shared_ptr<MessageCursor>> m_cursors;
  // The page under way, per chat; kept when the cursor is dropped.
  std::unordered_map<std::string, Flight> m_inFlight;
  // Pages asked for by a chat's new cursor while the old one's page was under way.
  std::unordered_map<std::string, std::int64_t> m_deferred;
};

}  // namespace message
