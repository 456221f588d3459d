// The longest message text the program sends and the local backend keeps, from any
// side: the user's composer and edits, and texts of simulated peers. Counted in
// UTF-16 units, as the interface counts the typed text.
//
// 10,000 units are far more than anyone types in one message, and they stay small
// everywhere a text goes: at most 30,000 UTF-8 bytes, and at most 60,000 bytes once
// written as JSON with every unit escaped, well inside the 1 MiB action text that
// another profile's backend reads from a relay file. Longer texts stalled the window
// for seconds when a peer's copy came back and grew the stored row to many times the
// text.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

inline constexpr std::size_t kMaxMessageText = 10000;

// The length of a UTF-8 text in UTF-16 units: a sequence of four bytes counts two.
// Ill-formed bytes count roughly: a stray continuation byte counts none.
inline std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char ch : utf8) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80 || byte >= 0xC0) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

}  // namespace platform
