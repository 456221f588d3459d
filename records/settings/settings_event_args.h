// Event arguments of the settings service's changes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/events/args.h"
#include "records/settings/settings_dto.h"

namespace records::settings {

// One new text value, such as the new display name of "displayNameUpdated".
struct SettingsTextValueArgs : Args {
  SettingsTextValueArgs() = default;
  explicit SettingsTextValueArgs(std::string text) : value(std::move(text)) {}
  std::string value;
};

struct SettingsBoolValueArgs : Args {
  bool value = false;
};

struct UrlUnfurlingModeArgs : Args {
  UrlUnfurlingMode value = UrlUnfurlingMode::Prompt;
};

struct CurrentUserStatusArgs : Args {
  std::int64_t statusType = 0;
  std::string text;
};

}  // namespace records::settings
