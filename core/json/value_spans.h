// Where the values of a JSON text end, found without the reader and its depth limit:
// for texts whose reading failed on a value nested too deep, so that the values around
// it can be read on their own.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace records {

// The reader's error for a value nested past its depth limit.
inline constexpr std::string_view kTooDeep =
    "max depth of nested structure reached, please set `nestedDepthLimit` to override";

// The brackets still open are kept on the heap, so no nesting costs the call stack.
// Strings, comments and a closing list's or object's one trailing comma are passed over
// as the reader passes over them, so that a bracket inside a string or a comment closes
// nothing. The texts between are not checked here; the reader checks each one it is given.
class ValueSpans {
 public:
  static constexpr std::size_t kNone = std::string_view::npos;

  explicit ValueSpans(std::string_view text) : m_text(text) {}

  // Past the blanks and comments from `at`, as the reader skips them: "//" up to the end
  // of its line, "/*" up to the next "*/". kNone where a "/*" is never closed, which the
  // reader fails on too.
  std::size_t blanksFrom(std::size_t at) const {
    while (at < m_text.size()) {
      const char c = m_text[at];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++at;
        continue;
      }
      if (c != '/') break;
      const std::size_t end = endOfComment(at);
      if (end == at) break;
      if (end == kNone) return kNone;
      at = end;
    }
    return at;
  }

  // The end of the value that starts at `at` (after blanks); kNone where none ends.
  std::size_t endOfValue(std::size_t at) const {
    at = blanksFrom(at);
    if (at >= m_text.size()) return kNone;
    const char first = m_text[at];
    if (first == '"') return endOfString(at);
    if (first != '{' && first != '[') {
      std::size_t end = at;
      while (end < m_text.size() && std::string_view(",:]} \t\r\n\"{[/").find(m_text[end]) == std::string_view::npos) ++end;
      return end;
    }
    std::vector<char> closers;
    for (std::size_t i = at; i < m_text.size();) {
      const char c = m_text[i];
      if (c == '"') {
        i = endOfString(i);
        if (i == kNone) return kNone;
        continue;
      }
      // A bracket inside a comment closes nothing.
      if (c == '/') {
        const std::size_t end = endOfComment(i);
        if (end == kNone) return kNone;
        if (end != i) {
          i = end;
          continue;
        }
      }
      if (c == '{' || c == '[') {
        closers.push_back(c == '{' ? '}' : ']');
      } else if (c == '}' || c == ']') {
        if (closers.empty() || closers.back() != c) return kNone;
        closers.pop_back();
        if (closers.empty()) return i + 1;
      }
      ++i;
    }
    return kNone;
  }

  // Calls each(name text with its quotes, value text) for the members of the object
  // at `at`; the end of the object, or kNone where it is not one.
  template <class F>
  std::size_t members(std::size_t at, F&& each) const {
    return entries(at, '{', '}', [&](std::size_t& i) {
      if (i >= m_text.size() || m_text[i] != '"') return false;
      const std::size_t nameEnd = endOfString(i);
      if (nameEnd == kNone) return false;
      const std::string_view name = m_text.substr(i, nameEnd - i);
      i = blanksFrom(nameEnd);
      if (i >= m_text.size() || m_text[i] != ':') return false;
      const std::size_t start = blanksFrom(i + 1);
      const std::size_t end = endOfValue(start);
      if (end == kNone) return false;
      each(name, m_text.substr(start, end - start));
      i = end;
      return true;
    });
  }

  // Calls each(element text) for the elements of the list at `at`; as members.
  template <class F>
  std::size_t elements(std::size_t at, F&& each) const {
    return entries(at, '[', ']', [&](std::size_t& i) {
      const std::size_t end = endOfValue(i);
      if (end == kNone) return false;
      each(m_text.substr(i, end - i));
      i = end;
      return true;
    });
  }

 private:
  // The end of the comment that starts at `at`: `at` itself where none starts there, kNone
  // where a block comment is never closed. A line comment ends before its line break.
  std::size_t endOfComment(std::size_t at) const {
    if (at + 1 >= m_text.size() || m_text[at] != '/') return at;
    if (m_text[at + 1] == '/') {
      const std::size_t end = m_text.find_first_of("\n\r", at + 2);
      return end == std::string_view::npos ? m_text.size() : end;
    }
    if (m_text[at + 1] != '*') return at;
    const std::size_t close = m_text.find("*/", at + 2);
    return close == std::string_view::npos ? kNone : close + 2;
  }

  std::size_t endOfString(std::size_t at) const {
    for (std::size_t i = at + 1; i < m_text.size(); ++i) {
      if (m_text[i] == '\\')
        ++i;
      else if (m_text[i] == '"')
        return i + 1;
    }
    return kNone;
  }

  template <class F>
  std::size_t entries(std::size_t at, char open, char close, F&& entry) const {
    std::size_t i = blanksFrom(at);
    if (i >= m_text.size() || m_text[i] != open) return kNone;
    i = blanksFrom(i + 1);
    if (i < m_text.size() && m_text[i] == close) return i + 1;
    while (true) {
      if (!entry(i)) return kNone;
      i = blanksFrom(i);
      if (i >= m_text.size()) return kNone;
      if (m_text[i] == close) return i + 1;
      if (m_text[i] != ',') return kNone;
      i = blanksFrom(i + 1);
      // One comma before the closing bracket is allowed, as the reader allows it.
      if (i < m_text.size() && m_text[i] == close) return i + 1;
    }
  }

  std::string_view m_text;
};

}  // namespace records
