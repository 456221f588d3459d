// Reads one string member of a JSON text's top-level object without building a
// tree: nested objects and arrays never decide, whatever keys they hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TopLevelMember {
  // The member's string value; empty when the root is not an object or the member
  // is absent or not a string.
  std::optional<std::string> value;
  // Whether the text was read to its end as one valid JSON value (only known when
  // the whole text was checked).
  bool valid = false;
  // Offset from 0 of the byte where the text stopped being valid JSON (its length
  // when it ends too early).
  std::size_t errorByte = 0;
};

// With checkWhole false the reading stops as soon as the member has been found
// (or can no longer be found); `valid` is then meaningful only when the end was
// reached. With checkWhole true the whole text is checked.
TopLevelMember readTopLevelString(std::string_view json, std::string_view key, bool checkWhole);
