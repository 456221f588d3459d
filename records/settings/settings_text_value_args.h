// The argument of the settings events that carry one new text value, such as
// "displayNameUpdated" (the new display name).
#pragma once

#include <string>
#include <utility>

#include "core/events/args.h"

namespace records::settings {

inline constexpr const char* kDisplayNameUpdatedEvent = "displayNameUpdated";

struct SettingsTextValueArgs : Args {
  explicit SettingsTextValueArgs(std::string text) : value(std::move(text)) {}
  std::string value;
};

}  // namespace records::settings
