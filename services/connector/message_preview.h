// The start of a dapp's message for a log line: at most its first 201 bytes, cut back
// to the last whole UTF-8 character, with control characters written as escapes
// (\n, \t, \u001b ...), so that a log line never ends inside a character and a dapp
// cannot start a new line or send terminal codes through it.
#pragma once

#include <string>
#include <string_view>

namespace connector {

inline constexpr std::size_t kMessagePreviewBytes = 201;

std::string messagePreview(std::string_view message);

}  // namespace connector
