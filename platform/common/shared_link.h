// The web links that share a community, a channel, a user or a message:
//   https://<web host>/<kind>/<base64url of a JSON object>#<key>
// where kind is "c" (community), "cc" (channel), "u" (user) or "m" (message) and the
// key after "#" is the compressed chat key of the community or user (a message link
// has none). The short form leaves the data empty ("…/c/#<key>"): the reader then
// knows the key and nothing else. Links come from outside (pasted, received), so
// reading refuses anything not of this form rather than guessing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The longest link text read; a longer text is no link.
inline constexpr std::size_t kMaxSharedLinkText = 4096;

struct SharedLink {
  std::string kind;             // "c", "cc", "u" or "m"
  nlohmann::ordered_json data;  // always an object, empty for the short form
  std::string key;              // the text after "#", empty when there is none
};

// The host of the links: VELTRIX_WEB_HOST, "veltrix.invalid" when unset or empty.
std::string sharedLinkHost();

// The link of the parts; an empty data object gives the short form.
std::string sharedLinkText(const SharedLink& link);

// Whether the text starts like a link of the host ("https://<host>/"), whatever follows.
bool looksLikeSharedLink(std::string_view text);

// Reads a link of the form above, or nullopt with the reason in `why` when given.
std::optional<SharedLink> readSharedLink(std::string_view text, std::string* why = nullptr);

}  // namespace platform
