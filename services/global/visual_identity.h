// A chat key's visual identity as the backend computes it: the emoji hash shown
// beside a user and the colour id of the user's name. Neither ever fails towards
// its caller: each failure is one ERR line and the empty answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace global {

// The emoji hash of an uncompressed public key as a JSON array text,
// ["😀", "🐙", ...] (elements separated by a comma and a blank); "[]" when there is none.
std::string emojiHashOf(std::string_view publicKey);

// The colour id of an uncompressed public key; 0 when there is none.
std::int64_t colorIdOf(std::string_view publicKey);

}  // namespace global
