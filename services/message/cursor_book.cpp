/*
 * Tracks for each chat which cursor is current and which page request is out. request() marks the
 * cursor pending and calls the start callback, or parks the limit in m_deferred while a dropped
 * cursor's page is still out. finish() has to be called for each page that comes back, since it
 * alone frees the chat's place in m_inFlight and starts the parked request.
 */
#include "services/message/cursor_book.h"

#include <utility>
#include <vector>

namespace message {

CursorBook::CursorBook(Start start) : m_start(std::move(start)) {}

std::shared_ptr<MessageCursor> CursorBook::cursorFor(const std::string& chatId) {
  // A new chat gets a null entry here, which the next line fills; so pending() and ended() can
  // dereference what they find.
  auto& cursor = m_cursors[chatId];
  if (!cursor) cursor = std::make_shared<MessageCursor>();
  return cursor;
}

bool CursorBook::contains(const std::string& chatId) const { return m_cursors.contains(chatId); }

bool CursorBook::pending(const std::string& chatId) const {
  const auto cursor = m_cursors.find(chatId);
  return cursor != m_cursors.end() && cursor->second->pending();
}

bool CursorBook::ended(const std::string& chatId) const {
  const auto cursor = m_cursors.find(chatId);
  return cursor != m_cursors.end() && cursor->second->exhausted() && !cursor->second->pending();
}

bool CursorBook::request(const std::string& chatId, std::int64_t limit) {
  const auto cursor = cursorFor(chatId);
  if (cursor->pending()) return true;
  if (cursor->exhausted()) return false;
  // Set before the page is started or parked, so a repeated request returns at the first check and
  // starts no second page.
  cursor->setPending(true);
  // Not pending, so a page in flight for this chat is one of a dropped cursor.
  if (m_inFlight.contains(chatId)) {
    m_deferred[chatId] = limit;
    return true;
  }
  start(chatId, cursor, limit);
  return true;
}

void CursorBook::start(const std::string& chatId, const std::shared_ptr<MessageCursor>& cursor, std::int64_t limit) {
  // Recorded before the callback runs, so that a result arriving during the call finds its flight.
  m_inFlight[chatId] = Flight{cursor, {}};
  m_start(chatId, cursor->value(), limit);
}

void CursorBook::note(const std::string& chatId, const std::string& messageId, LateChange change, std::string by) {
  const auto flight = m_inFlight.find(chatId);
  if (flight != m_inFlight.end()) flight->second.late[messageId] = LateNote{change, std::move(by)};
}

CursorBook::Landing CursorBook::finish(const std::string& chatId) {
  auto flight = m_inFlight.find(chatId);
  if (flight == m_inFlight.end()) return {};
  Flight asked = std::move(flight->second);
  m_inFlight.erase(flight);
  auto current = m_cursors.find(chatId);
  // Compares pointers, not cursor texts: a recreated cursor may hold the same empty text. The
  // flight's shared pointer keeps the old cursor alive, so a new one cannot take its address.
  if (current != m_cursors.end() && current->second == asked.cursor) return {std::move(asked.cursor), std::move(asked.late)};
  // A stale page: the chat's new cursor may be waiting for its own.
  if (auto deferred = m_deferred.find(chatId); deferred != m_deferred.end()) {
    const std::int64_t limit = deferred->second;
    m_deferred.erase(deferred);
    if (current != m_cursors.end() && current->second->pending()) start(chatId, current->second, limit);
  }
  return {};
}

void CursorBook::erase(const std::string& chatId) { m_cursors.erase(chatId); }

void CursorBook::eraseWithPrefix(std::string_view prefix) {
  // Collected first, because erasing inside the loop would invalidate its iterator.
  std::vector<std::string> dropped;
  for (const auto& [chatId, cursor] : m_cursors)
    if (std::string_view(chatId).starts_with(prefix)) dropped.push_back(chatId);
  for (const auto& chatId : dropped) m_cursors.erase(chatId);
}

void CursorBook::clear() { m_cursors.clear(); }

void CursorBook::restart(const std::string& chatId, std::int64_t limit) {
  // Has to be read before the erase, after which pending() is false.
  const bool waited = pending(chatId);
  erase(chatId);
  if (waited) request(chatId, limit);
}

void CursorBook::restartAll(std::int64_t limit) {
  std::vector<std::string> waited;
  for (const auto& [chatId, cursor] : m_cursors)
    if (cursor->pending()) waited.push_back(chatId);
  clear();
  for (const auto& chatId : waited) request(chatId, limit);
}

}  // namespace message
