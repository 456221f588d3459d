// The visual identity of a chat key, computed by the backend (emoji hash, colour
// id), and the plain text of an HTML fragment. None of them fails towards callers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace global {

// The emoji hash of an uncompressed key as a JSON array text; "[]" when there is none.
std::string emojiHashOf(std::string_view publicKey);
// The colour id of an uncompressed key; 0 when there is none.
std::int64_t colorIdOf(std::string_view publicKey);
// What Qt makes of the text read as HTML: tags dropped, entities decoded.
std::string htmlToPlainText(std::string_view html);

}  // namespace global
