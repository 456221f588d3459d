/*
 * Turns the backend's settings JSON into records, without keeping any state between calls. Text is
 * first parsed into a tree and then handed to the tree reader, which walks four tables pairing a
 * JSON key with a member pointer, one table per kind of value. Members that need a rule of their
 * own (the name list, the nested objects, the timestamp and the unfurling mode) are handled after
 * the tables. The small helpers write a field only when the value fits, so defaults set by the
 * records survive anything else.
 */
#include "records/settings/settings_dto.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

#include "core/json/json_tree.h"
#include "core/utils/timestamp.h"

namespace records::settings {

namespace {

using nlohmann::ordered_json;
using S = SettingsDto;

// The record's keys by the JSON kind each accepts; a member of another kind
// keeps the field's default.
constexpr std::pair<const char*, std::string S::*> kTexts[] = {
    {"address", &S::address},
    {"backup-path", &S::backupPath},
    {"currency", &S::currency},
    {"dapps-address", &S::dappsAddress},
    {"eip1581-address", &S::eip1581Address},
    {"installation-id", &S::installationId},
    {"display-name", &S::displayName},
    {"bio", &S::bio},
    {"preferred-name", &S::preferredName},
    {"key-uid", &S::keyUid},
    {"mnemonic", &S::mnemonic},
    {"name", &S::name},
    {"photo-path", &S::photoPath},
    {"public-key", &S::publicKey},
    {"wallet-root-address", &S::walletRootAddress},
    {"fleet", &S::fleet},
};

// Only a JSON true or false counts here; a 1 or the text "true" leaves the flag false. The
// question mark is part of the key where it appears, so it must match exactly.
constexpr std::pair<const char*, bool S::*> kFlags[] = {
    {"messages-backup-enabled?", &S::messagesBackupEnabled},
    {"link-preview-request-enabled", &S::linkPreviewRequestEnabled},
    {"messages-from-contacts-only", &S::messagesFromContactsOnly},
    {"syncing-on-mobile-network?", &S::syncingOnMobileNetwork},
    {"preview-privacy?", &S::previewPrivacy},
    {"send-push-notifications?", &S::sendPushNotifications},
    {"remote-push-notifications-enabled?", &S::remotePushNotificationsEnabled},
    {"push-notifications-from-contacts-only?", &S::pushNotificationsFromContactsOnly},
    {"push-notifications-block-mentions?", &S::pushNotificationsBlockMentions},
    {"push-notifications-server-enabled?", &S::pushNotificationsServerEnabled},
    {"use-mailservers?", &S::useMailservers},
    {"send-status-updates?", &S::sendStatusUpdates},
    {"zephel-bloom-filter-mode", &S::zephelBloomFilterMode},
    {"test-networks-enabled?", &S::testNetworksEnabled},
    {"profile-migration-needed", &S::profileMigrationNeeded},
    {"auto-apply-keypair-migrations", &S::autoApplyKeypairMigrations},
    {"token-group-by-community?", &S::tokenGroupByCommunity},
    {"show-community-asset-when-sending-tokens?", &S::showCommunityAssetWhenSendingTokens},
    {"display-assets-below-balance?", &S::displayAssetsBelowBalance},
    {"collectible-group-by-community?", &S::collectibleGroupByCommunity},
    {"collectible-group-by-collection?", &S::collectibleGroupByCollection},
    {"auto-refresh-tokens-enabled", &S::autoRefreshTokensEnabled},
    {"thirdparty_services_enabled", &S::thirdpartyServicesEnabled},
};

// Read through readInteger, so a quoted number such as "5" leaves the field at 0.
constexpr std::pair<const char*, std::int64_t S::*> kIntegers[] = {
    {"latest-derived-path", &S::latestDerivedPath},
    {"default-sync-period", &S::defaultSyncPeriod},
    {"appearance", &S::appearance},
    {"display-assets-below-balance-threshold", &S::displayAssetsBelowBalanceThreshold},
};

// Taken whatever their kind, a JSON null included, and stored as text.
constexpr std::pair<const char*, RawJson S::*> kRawValues[] = {
    {"node-config", &S::nodeConfig},
    {"gifs/recent-gifs", &S::recentGifs},
    {"gifs/favorite-gifs", &S::favoriteGifs},
};

// The result points into the given tree, so it is valid only while that tree lives unchanged. A
// key holding a JSON null gives a pointer to that null, not nullptr.
const ordered_json* member(const ordered_json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void readText(const ordered_json& object, const char* key, std::string& field) {
  if (const ordered_json* value = member(object, key); value && value->is_string()) field = value->get<std::string>();
}

// JSON integers of the 64-bit range only: a float such as 2.5 is another kind, and so
// is an unsigned value above INT64_MAX (it would read as a negative number).
bool readInteger(const ordered_json& object, const char* key, std::int64_t& field) {
  // The result tells whether the field was written; on false it keeps its earlier value.
  const ordered_json* value = member(object, key);
  if (!value || !value->is_number_integer()) return false;
  // The library also counts unsigned values as integers, so they are split off here to check the
  // upper bound before the cast. 9223372036854775807 passes, while 9223372036854775808 is refused.
  if (value->is_number_unsigned()) {
    const auto wide = value->get<std::uint64_t>();
    if (wide > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    field = static_cast<std::int64_t>(wide);
  } else {
    field = value->get<std::int64_t>();
  }
  return true;
}

}  // namespace

PinnedMailservers toPinnedMailservers(const ordered_json& node) {
  PinnedMailservers pinned;
  readText(node, "keltis.prod", pinned.keltisProd);
  readText(node, "zephel.sandbox", pinned.zephelSandbox);
  readText(node, "zephel.test", pinned.zephelTest);
  readText(node, "veltrix.test", pinned.veltrixTest);
  readText(node, "veltrix.prod", pinned.veltrixProd);
  readText(node, "veltrix.staging", pinned.veltrixStaging);
  return pinned;
}

CurrentUserStatus toCurrentUserStatus(const ordered_json& node) {
  CurrentUserStatus status;
  std::int64_t type = 0;
  // The range is checked on the wide integer, before narrowing: 260 cast straight to eight bits
  // would become 4 and pass for a valid status.
  if (readInteger(node, "statusType", type) && type >= 0 && type <= 4) status.statusType = static_cast<std::uint8_t>(type);
  readInteger(node, "clock", status.clock);
  readText(node, "text", status.text);
  return status;
}

// Each step fills fields of its own, so the order of the steps does not matter. A new plain
// setting needs just a row in the table of its kind.
SettingsDto toSettingsDto(const ordered_json& node) {
  SettingsDto settings;
  for (const auto& [key, field] : kTexts) readText(node, key, settings.*field);
  for (const auto& [key, field] : kFlags)
    if (const ordered_json* value = member(node, key); value && value->is_boolean()) settings.*field = value->get<bool>();
  for (const auto& [key, field] : kIntegers) readInteger(node, key, settings.*field);
  for (const auto& [key, field] : kRawValues)
    if (const ordered_json* value = member(node, key)) settings.*field = records::dumpText(*value);

  // An element that is not a string becomes an empty name instead of being dropped, so count and
  // positions match the array: ["a", 5] gives "a" and "".
  if (const ordered_json* value = member(node, "usernames"); value && value->is_array()) {
    for (const ordered_json& element : *value)
      settings.usernames.push_back(element.is_string() ? element.get<std::string>() : std::string());
  }
  if (const ordered_json* value = member(node, "pinned-mailservers")) settings.pinnedMailservers = toPinnedMailservers(*value);
  if (const ordered_json* value = member(node, "current-user-status")) settings.currentUserStatus = toCurrentUserStatus(*value);

  // Unlike the table fields, this one is assigned even when the key is missing; parseTimestamp
  // then gets the empty text.
  std::string lastTokensUpdate;
  readText(node, "last-tokens-update", lastTokensUpdate);
  settings.lastTokensUpdate = parseTimestamp(lastTokensUpdate);

  // Zero lies outside the enum, so a missing or unreadable mode fails the range check below and
  // ends as Prompt, just as a 7 does; 2 gives EnableAll.
  std::int64_t mode = 0;
  readInteger(node, "url-unfurling-mode", mode);
  settings.urlUnfurlingMode = mode >= 1 && mode <= 3 ? static_cast<UrlUnfurlingMode>(mode) : UrlUnfurlingMode::Prompt;
  return settings;
}

SettingsDto toSettingsDto(std::string_view jsonText) {
  // A text that does not read gives the defaults, as an object without members.
  ordered_json node;
  try {
    node = records::treeFromText(jsonText);
  } catch (const records::ReaderError&) {
    // A default-constructed tree is a JSON null, in which member finds nothing. Its type selects
    // the tree overload, so this does not call itself again. Only ReaderError is caught.
    return toSettingsDto(ordered_json());
  }
  return toSettingsDto(node);
}

SettingsFieldDto toSettingsFieldDto(const ordered_json& node) {
  SettingsFieldDto field;
  readText(node, "name", field.name);
  // Left unset when the key is missing, so a caller can tell that from a setting changed to null.
  if (const ordered_json* value = member(node, "value")) field.value = records::dumpText(*value);
  return field;
}

}  // namespace records::settings
