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

// Reads leniently: a text that is JSON but no object saves empty lists, an entry that is
// no object reads as one with empty texts, visibility ToNoOne and position 0, a member of
// the wrong kind as its empty value, and a visibility outside 0 to 3 as ToNoOne. Raises
// ValueError for a text that is not JSON, a list that is neither an array nor null, and a
// combined id whose chain id is not a decimal number: such a text saves nothing.
// A collectible key that is not "<chain>+<contract>+<token>", or an asset key that is no
// symbol and not "<chain>+<contract>", leaves only its entry out, and `leftOut` says why
// each entry was dropped. An asset key of three bytes is a token symbol, and so is any
// other key without "+": listed tokens are known by their symbols, which are not all
// three letters long.
struct ShowcaseToSave {
  records::profile::ProfileShowcasePreferencesDto preferences;
  // The accounts shown to anybody, in entry order.
  std::vector<std::string> shownAddresses;
  // One text per entry left out, in entry order.
  std::vector<std::string> leftOut;
};
ShowcaseToSave decodeShowcaseToSave(std::string_view text);

}  // namespace profile_section::profile
