// Event arguments of the settings service's changes.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/args.h"
#include "records/settings/settings_dto.h"

namespace records::settings {

struct SettingsTextValueArgs : Args {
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

inline constexpr const char* kUrlUnfurlingModeUpdatedEvent = "urlUnfurlingModeUpdated";

}  // namespace records::settings
