/*
 * Turns the JSON text of the backend's settings into a SettingsDto in one pass and keeps no state.
 * The text must parse to an object; each field is then looked up by its key, with a fallback for a
 * missing one.
 */
#include "services/settings/settings_dto.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "services/global/json_member.h"

namespace settings {

SettingsDto readSettingsDto(std::string_view json) {
  // The false argument turns parse exceptions off: broken text yields a discarded value, which is
  // not an object and so ends in the same ValueError as valid JSON like [].
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (!root.is_object()) throw ValueError("the settings are not a JSON object");
  SettingsDto settings;
  settings.publicKey = global::jsonMember<std::string>(root, "public-key", "");
  settings.keyUid = global::jsonMember<std::string>(root, "key-uid", "");
  settings.name = global::jsonMember<std::string>(root, "name", "");
  settings.displayName = global::jsonMember<std::string>(root, "display-name", "");
  settings.preferredName = global::jsonMember<std::string>(root, "preferred-name", "");
  settings.backupPath = global::jsonMember<std::string>(root, "backup-path", "");
  settings.syncingOnMobileNetwork = global::jsonMember<bool>(root, "syncing-on-mobile-network?", false);
  // A status that is missing or not an object is skipped, which leaves the struct's defaults.
  if (const auto it = root.find("current-user-status"); it != root.end() && it->is_object()) {
    settings.currentUserStatus.statusType = global::jsonMember<int>(*it, "statusType", 0);
    settings.currentUserStatus.clock = global::jsonMember<std::int64_t>(*it, "clock", 0);
    settings.currentUserStatus.text = global::jsonMember<std::string>(*it, "text", "");
  }
  return settings;
}

}  // namespace settings
