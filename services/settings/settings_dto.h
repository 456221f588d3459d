// The backend's settings of the logged-in profile, as far as the program reads
// them so far.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// The user's online status as the interface shows it.
struct CurrentUserStatus {
  int statusType = 0;
  std::int64_t clock = 0;
  std::string text;
};

struct SettingsDto {
  std::string publicKey;                // "public-key"
  std::string keyUid;                   // "key-uid"
  std::string name;                     // "name"
  std::string displayName;              // "display-name"
  std::string preferredName;            // "preferred-name"
  CurrentUserStatus currentUserStatus;  // "current-user-status"
  std::string backupPath;               // "backup-path"
  bool syncingOnMobileNetwork = false;  // "syncing-on-mobile-network?"
};

// Reads the settings object of "settings_getSettings"; missing keys keep their
// defaults. Throws ValueError for a value that is not a JSON object.
SettingsDto readSettingsDto(std::string_view json);

}  // namespace settings
