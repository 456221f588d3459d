// The profile service's showcase events and their argument records.
#pragma once

#include <memory>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/profile/profile_showcase_preferences.h"

namespace records::profile {

struct ProfileShowcasePreferencesArgs : Args {
  std::shared_ptr<ProfileShowcasePreferencesDto> preferences = std::make_shared<ProfileShowcasePreferencesDto>();
};

inline constexpr Event<ProfileShowcasePreferencesArgs> kProfileShowcasePreferencesLoaded{
    "profileShowcasePreferencesLoaded"};
// A load that the backend refused or whose reply did not read: the lists are unchanged.
inline constexpr Event<Args> kProfileShowcasePreferencesLoadFailed{"profileShowcasePreferencesLoadFailed"};
inline constexpr Event<Args> kProfileShowcasePreferencesSaveSucceeded{"profileShowcasePreferencesSaveSucceeded"};
inline constexpr Event<Args> kProfileShowcasePreferencesSaveFailed{"profileShowcasePreferencesSaveFailed"};

}  // namespace records::profile
