// One table of paging cursors (a chat's message pages, or its pinned-message
// pages) and the page requests under way for it. A chat has at most one page
// request in flight: when its cursor is dropped meanwhile (a reload, a backup, an
// import, a cleared history), the page that comes back belongs to no cursor and is
// ignored, and a page asked for by the chat's new cursor is started once that stale
// page is in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "services/message/message_cursor.h"

namespace message {

class CursorBook {
 public:
  // Starts the backend request of one page.
  using Start = std::function<void(const std::string& chatId, const std::string& msgCursor, std::int64_t limit)>;

  explicit CursorBook(Start start);

  // The chat's cursor, created empty on first use. Changes through it are the table's.
  std::shared_ptr<MessageCursor> cursorFor(const std::string& chatId);
  bool contains(const std::string& chatId) const;
  // Whether the chat's cursor waits for a page.
  bool pending(const std::string& chatId) const;
  std::size_t size() const { return m_cursors.size(); }

  // Asks for the chat's next page from its cursor; false when the history is
  // exhausted, true when a page is under way (started now or before).
  bool request(const std::string& chatId, std::int64_t limit);

  // The cursor a page result of the chat is for, no longer in flight; none when
  // that cursor was dropped while the page was under way.
  std::shared_ptr<MessageCursor> finish(const std::string& chatId);

  void erase(const std::string& chatId);
  // Drops every chat whose id begins with the prefix (all of them for "").
  void eraseWithPrefix(std::string_view prefix);
  void clear();

 private:
  void start(const std::string& chatId, const std::shared_ptr<MessageCursor>& cursor, std::int64_t limit);

  Start m_start;
  std::unordered_map<std::string, std::shared_ptr<MessageCursor>> m_cursors;
  // The cursor whose page is under way, per chat; kept when the cursor is dropped.
  std::unordered_map<std::string, std::shared_ptr<MessageCursor>> m_inFlight;
  // Pages asked for by a chat's new cursor while the old one's page was under way.
  std::unordered_map<std::string, std::int64_t> m_deferred;
};

}  // namespace message
