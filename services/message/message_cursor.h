// The paging state of one chat's message list or pinned-message list: the
// backend's cursor of the next, older page, whether a page is under way and
// whether the backend has no older page left. Cursor texts compare as bytes, and
// the text of a single message (cursorValueOf) sorts by age.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace message {

class MessageCursor {
 public:
  const std::string& value() const { return m_value; }
  bool pending() const { return m_pending; }
  bool exhausted() const { return m_exhausted; }

  void setPending(bool pending) { m_pending = pending; }
  void setExhausted(bool exhausted) { m_exhausted = exhausted; }

  // The cursor of a received page: an empty text, or the one already held, closes
  // the list (exhausted); another text replaces the value. Either way the page is
  // no longer pending.
  void setValue(const std::string& value);
  // The list let go of its messages older than the one of `value`: the next page
  // starts there, and the history has more to give.
  void resumeAt(std::string value) {
    m_value = std::move(value);
    m_exhausted = false;
  }

  // Whether this cursor sorts before `value`, byte by byte (a proper prefix first).
  bool isOlderThan(std::string_view value) const;

 private:
  std::string m_value;
  bool m_pending = false;
  bool m_exhausted = false;
};

// The cursor text of one message: its clock in decimal, left-padded with "0" to 64
// characters ("-" first for a negative clock), then its id.
std::string cursorValueOf(std::string_view id, std::int64_t clock);

}  // namespace message
