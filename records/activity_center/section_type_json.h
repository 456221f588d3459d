// The section kind of a notification's message, as the activity center's message
// details carry it.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace activity_center {

// The section kinds of a one-to-one or group chat and of a community's chat.
inline constexpr std::uint8_t kPersonalSectionType = 1;
inline constexpr std::uint8_t kCommunitySectionType = 2;

// "community" for a community's chat, "personal" for every other kind.
nlohmann::ordered_json sectionTypeToJson(std::uint8_t kind);

}  // namespace activity_center
