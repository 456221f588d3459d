// The showcase the profile page saves, decoded from the JSON text QML sends:
// {"communities", "accounts", "collectibles", "assets": [{"showcaseKey": text,
// "showcaseVisibility": 0 to 3, "showcasePosition": integer}], "socialLinks": [{"url",
// "text", "showcaseVisibility", "showcasePosition"}]}, and turned into the backend's
// preference records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/profile/profile_showcase_preferences.h"

namespace profile_section::profile {

// Raises ValueError for anything that cannot be saved as it is: a text that is no JSON
// object, a list that is neither an array nor null, an entry that is no object or has a
// member of the wrong kind, a visibility outside 0 to 3, a collectible key that is not
// "<chain>+<contract>+<token>", an asset key with more than one "+", a chain id that is
// not a decimal number. A whole save fails rather than losing entries quietly.
// An asset key without "+" is a token symbol, whatever its length.
struct ShowcaseToSave {
  records::profile::ProfileShowcasePreferencesDto preferences;
  // The accounts shown to anybody, in entry order.
  std::vector<std::string> shownAddresses;
};
ShowcaseToSave decodeShowcaseToSave(std::string_view text);

}  // namespace profile_section::profile
