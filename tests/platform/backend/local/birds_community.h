// The request that makes "Birds", a community of the user's own, as the community
// creation dialog sends it: for the tests that need a community with a name, a
// description and a colour to share.
#pragma once

#include <nlohmann/json.hpp>

namespace local_backend_test {

inline nlohmann::ordered_json birdsCommunityRequest() {
  using json = nlohmann::ordered_json;
  return {{"Membership", 1},   {"name", "Birds"},      {"description", "All about birds"},
          {"introMessage", ""}, {"outroMessage", ""},   {"ensOnly", false},
          {"color", "#88B0FF"}, {"tags", json::array()}, {"image", ""},
          {"imageAx", 0},       {"imageAy", 0},         {"imageBx", 0},
          {"imageBy", 0},       {"historyArchiveSupportEnabled", false},
          {"pinMessageAllMembersEnabled", false},
          {"banner", {{"imagePath", ""}, {"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}}}};
}

}  // namespace local_backend_test
