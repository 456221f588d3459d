/*
 * Builds and reads share links for the host that sharedLinkHost takes from the environment on
 * every call. Both directions start from prefix(), so a link is read only under the host setting
 * it was written with. readSharedLink cuts the text at "#" and then at the first "/", checks the
 * pieces, and leaves through refuse at the first failure.
 */
#include "platform/common/shared_link.h"

#include "platform/common/base64url.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kKinds{"c", "cc", "u", "m"};

std::string prefix() { return "https://" + sharedLinkHost() + "/"; }

std::optional<SharedLink> refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}

}  // namespace

std::string sharedLinkHost() {
  const char* host = std::getenv("VELTRIX_WEB_HOST");
  return host && *host ? host : "veltrix.invalid";
}

// readSharedLink takes the result back only if the kind is in kKinds, the key is alphanumeric and
// the text fits kMaxSharedLinkText.
std::string sharedLinkText(const SharedLink& link) {
  std::string text = prefix() + link.kind + "/";
  if (link.data.is_object() && !link.data.empty()) text += base64Url(link.data.dump());
  if (!link.key.empty()) text += "#" + link.key;
  return text;
}

bool looksLikeSharedLink(std::string_view text) { return text.starts_with(prefix()); }

std::optional<SharedLink> readSharedLink(std::string_view text, std::string* why) {
  if (text.size() > kMaxSharedLinkText) return refuse(why, "link too long");
  if (!looksLikeSharedLink(text)) return refuse(why, "not a link of the web host");
  std::string_view rest = text.substr(prefix().size());
  const auto hash = rest.find('#');
  std::string_view key = hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
  // For "c/#abc" the key is "abc" and rest becomes "c/"; without "#" the npos count keeps rest
  // whole.
  rest = rest.substr(0, hash);
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return refuse(why, "no data part");
  const std::string_view kind = rest.substr(0, slash);
  if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end()) return refuse(why, "unknown link kind");
  if (!std::all_of(key.begin(), key.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }))
    return refuse(why, "malformed key");

  SharedLink link{std::string(kind), nlohmann::ordered_json::object(), std::string(key)};
  const std::string_view encoded = rest.substr(slash + 1);
  if (!encoded.empty()) {
    const auto bytes = fromBase64Url(encoded);
    if (!bytes) return refuse(why, "malformed data");
    auto data = nlohmann::ordered_json::parse(*bytes, nullptr, false);
    // Malformed JSON parses to a discarded value and is refused here just as an array is.
    if (!data.is_object()) return refuse(why, "data is not an object");
    link.data = std::move(data);
  }
  return link;
}

}  // namespace platform
