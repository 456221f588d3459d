// The backend's plan for the links of a typed text: which URLs it found, whether
// each may be unfurled and whether it is one of the program's own shared links.
// The readers take the backend's reply as it came and never fail on the shape of
// one entry; only an object without "urls" raises.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace records::messages {

// Sent by the backend as a number; any number outside 0 to 3 reads as Forbidden.
enum class UrlUnfurlingPermission : std::uint8_t {
  Allowed = 0,
  AllowedWithConsent = 1,
  Forbidden = 2,
  NotSupported = 3,
};

struct UrlUnfurlingMetadata {
  std::string url;
  UrlUnfurlingPermission permission = UrlUnfurlingPermission::Allowed;
  bool isVeltrixSharedURL = false;
};

struct UrlUnfurlingPlan {
  std::vector<std::shared_ptr<UrlUnfurlingMetadata>> urls;
};

// One entry per element of "urls", in order. A node that is not an object, or
// "urls" that is not an array, gives an empty plan after a warning; an object
// without "urls" raises the JSON library's key-not-found error.
std::shared_ptr<UrlUnfurlingPlan> toUrlUnfurlingPlan(const nlohmann::ordered_json& node);
// An element that is not an object gives the default entry after a warning.
std::shared_ptr<UrlUnfurlingMetadata> toUrlUnfurlingMetadata(const nlohmann::ordered_json& node);

}  // namespace records::messages
