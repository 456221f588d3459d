// What a chat key looks like to people, derived from the key alone: a three-word
// alias, a 14-emoji hash and a colour id 0 to 11.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keykit {

// Each takes the 65-byte uncompressed key (04 ‖ X ‖ Y).
std::string aliasOf(std::span<const std::uint8_t> key);
std::vector<std::string> emojiHashOf(std::span<const std::uint8_t> key);
int colorIdOf(std::span<const std::uint8_t> key);
// True when the text is three words of the alias lists: adjective, adjective, animal.
bool isAlias(std::string_view text);

}  // namespace keykit
