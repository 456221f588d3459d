// Argument record of the task that saves the user's profile showcase.
#pragma once

#include <memory>

#include "core/tasks/task_arg.h"
#include "records/profile/profile_showcase_preferences.h"

namespace records::profile {

// The preferences travel as a nested record with its own "$type"; none is null.
struct SaveProfileShowcasePreferencesTaskArg : QObjectTaskArg {
  std::shared_ptr<ProfileShowcasePreferencesDto> preferences;
};

constexpr auto recordFields(Of<SaveProfileShowcasePreferencesTaskArg>) {
  using R = SaveProfileShowcasePreferencesTaskArg;
  return table<R>("SaveProfileShowcasePreferencesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("preferences", &R::preferences));
}

}  // namespace records::profile
