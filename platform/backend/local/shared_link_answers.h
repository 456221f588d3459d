// What a shared link reads to, for the methods beside the link readers: the answer of
// the shared-link parse ({"community"}, {"community","channel"} or {"contact"}), or none
// when the text is no readable shared link.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

std::optional<nlohmann::ordered_json> sharedLinkAnswer(MethodContext& c, const std::string& url);

}  // namespace local_backend
