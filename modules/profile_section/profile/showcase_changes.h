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

// Raises ValueError for a showcase whose shape is wrong: a text that is no JSON
// object, a list that is neither an array nor null, an entry that is no object or has a
// member of the wrong kind, a visibility outside 0 to 3, a chain id that is not a
// decimal number. Such a text saves nothing.
// A collectible key that is not "<chain>+<contract>+<token>", or an asset key with more
// than one "+", leaves only its entry out: the rest can still be saved, and `leftOut`
// says why each entry was dropped. An asset key without "+" is a token symbol, whatever
// its length.
struct ShowcaseToSave {
  records::profile::ProfileShowcasePreferencesDto preferences;
  // The accounts shown to anybody, in entry order.
  std::vector<std::string> shownAddresses;
  // One text per entry left out, in entry order.
  std::vector<std::string> leftOut;
};
ShowcaseToSave decodeShowcaseToSave(std::string_view text);

}  // namespace profile_section::profile
