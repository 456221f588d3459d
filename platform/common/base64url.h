// Base64url without padding, for texts that travel inside links and connection
// strings. Reading is strict: only the alphabet, no length that leaves a lone
// character over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string base64Url(std::string_view bytes);
std::optional<std::string> fromBase64Url(std::string_view text);

}  // namespace platform
