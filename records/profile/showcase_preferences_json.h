// The user's showcase preferences as the backend stores them: read leniently from a
// reply (a member of the wrong kind keeps its default), written for a save with the
// members in the backend's order and the visibility as its number.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "records/profile/profile_showcase_preferences.h"

namespace records::profile {

// From the "result" object of a load: each of the six lists must be present, null
// (empty) or an array; raises ValueError naming the list otherwise. An element that is
// no object reads as a record of defaults; a visibility outside 0 to 3 as ToNoOne.
ProfileShowcasePreferencesDto readShowcasePreferences(const nlohmann::ordered_json& result);

// {"communities", "accounts", "collectibles", "verifiedTokens", "unverifiedTokens",
// "socialLinks"}, each an array in list order; empty entries are left out.
nlohmann::ordered_json writeShowcasePreferences(const ProfileShowcasePreferencesDto& preferences);

}  // namespace records::profile
