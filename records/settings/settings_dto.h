// The backend's settings of the logged-in profile: the object answered by
// "settings_getSettings" and carried in the "settings" member of the node signals,
// plus the values the settings service caches beside it. One changed setting of a
// backend signal is a SettingsFieldDto.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records::settings {

// The history node pinned for each messaging fleet.
struct PinnedMailservers {
  std::string keltisProd;     // "keltis.prod"
  std::string zephelSandbox;  // "zephel.sandbox"
  std::string zephelTest;     // "zephel.test"
  std::string veltrixTest;    // "veltrix.test"
  std::string veltrixProd;    // "veltrix.prod"
  std::string veltrixStaging; // "veltrix.staging"
};

// The user's online status.
struct CurrentUserStatus {
  std::uint8_t statusType = 0;  // 0 to 4; anything else reads as 0
  std::int64_t clock = 0;
  std::string text;
};

// A JSON value kept without being read: nothing when the key was missing,
// otherwise the value's compact JSON text ("null" for a JSON null).
using RawJson = std::optional<std::string>;

enum class UrlUnfurlingMode : std::int64_t { Prompt = 1, EnableAll = 2, DisableAll = 3 };

struct SettingsDto {
  std::string address;                       // "address"
  std::string backupPath;                    // "backup-path"
  bool messagesBackupEnabled = false;        // "messages-backup-enabled?"
  std::string currency;                      // "currency"
  std::string dappsAddress;                  // "dapps-address"
  std::string eip1581Address;                // "eip1581-address"
  std::string installationId;                // "installation-id"
  std::string displayName;                   // "display-name"
  std::string bio;                           // "bio"
  std::string preferredName;                 // "preferred-name"
  std::vector<std::string> usernames;        // "usernames"
  std::string keyUid;                        // "key-uid"
  std::int64_t latestDerivedPath = 0;        // "latest-derived-path"
  bool linkPreviewRequestEnabled = false;    // "link-preview-request-enabled"
  bool messagesFromContactsOnly = false;     // "messages-from-contacts-only"
  bool syncingOnMobileNetwork = false;       // "syncing-on-mobile-network?"
  std::string mnemonic;                      // "mnemonic": a secret, never logged
  std::string name;                          // "name"
  std::string photoPath;                     // "photo-path"
  PinnedMailservers pinnedMailservers;       // "pinned-mailservers"
  bool previewPrivacy = false;               // "preview-privacy?"
  std::string publicKey;                     // "public-key"
  std::int64_t defaultSyncPeriod = 0;        // "default-sync-period"
  bool sendPushNotifications = false;        // "send-push-notifications?"
  bool remotePushNotificationsEnabled = false;       // "remote-push-notifications-enabled?"
  bool pushNotificationsFromContactsOnly = false;    // "push-notifications-from-contacts-only?"
  bool pushNotificationsBlockMentions = false;       // "push-notifications-block-mentions?"
  bool pushNotificationsServerEnabled = false;       // "push-notifications-server-enabled?"
  std::int64_t appearance = 0;               // "appearance"
  bool useMailservers = false;               // "use-mailservers?"
  std::string walletRootAddress;             // "wallet-root-address"
  bool sendStatusUpdates = false;            // "send-status-updates?"
  std::string fleet;                         // "fleet"
  CurrentUserStatus currentUserStatus;       // "current-user-status"
  RawJson nodeConfig;                        // "node-config"
  bool zephelBloomFilterMode = false;        // "zephel-bloom-filter-mode"
  RawJson recentGifs;                        // "gifs/recent-gifs"
  RawJson favoriteGifs;                      // "gifs/favorite-gifs"
  bool testNetworksEnabled = false;          // "test-networks-enabled?"

  // Cached by the settings service after loading; the reader leaves them alone.
  bool newsFeedEnabled = false;
  bool newsNotificationsEnabled = false;
  bool newsRSSEnabled = false;
  bool notifSettingAllowNotifications = false;
  std::string notifSettingOneToOneChats;
  std::string notifSettingGroupChats;
  std::string notifSettingPersonalMentions;
  std::string notifSettingGlobalMentions;
  std::string notifSettingAllMessages;
  std::string notifSettingContactRequests;
  bool notificationSoundsEnabled = false;
  std::int64_t volume = 0;
  std::int64_t notificationMessagePreview = 0;

  bool profileMigrationNeeded = false;               // "profile-migration-needed"
  bool autoApplyKeypairMigrations = false;           // "auto-apply-keypair-migrations"
  bool tokenGroupByCommunity = false;                // "token-group-by-community?"
  bool showCommunityAssetWhenSendingTokens = false;  // "show-community-asset-when-sending-tokens?"
  bool displayAssetsBelowBalance = false;            // "display-assets-below-balance?"
  std::int64_t displayAssetsBelowBalanceThreshold = 0;  // "display-assets-below-balance-threshold"
  bool collectibleGroupByCommunity = false;          // "collectible-group-by-community?"
  bool collectibleGroupByCollection = false;         // "collectible-group-by-collection?"
  UrlUnfurlingMode urlUnfurlingMode = UrlUnfurlingMode::Prompt;  // "url-unfurling-mode"
  bool autoRefreshTokensEnabled = false;             // "auto-refresh-tokens-enabled"
  std::int64_t lastTokensUpdate = 0;                 // "last-tokens-update", seconds since 1970
  bool thirdpartyServicesEnabled = false;            // "thirdparty_services_enabled"

  // The move assignment: target takes every field of source, the cached ones too,
  // taking over its storage.
  static void sink(SettingsDto& target, SettingsDto&& source) { target = std::move(source); }
};

// One changed setting from a backend signal.
struct SettingsFieldDto {
  std::string name;
  RawJson value;  // the member's JSON value itself, of any kind
};

// Never fail: a member of another kind, a missing member or a value that is not
// an object leaves the defaults.
SettingsDto toSettingsDto(const nlohmann::ordered_json& node);
SettingsDto toSettingsDto(std::string_view jsonText);
// The same reader under the name the signal decoders use.
inline SettingsDto readSettingsDto(std::string_view jsonText) { return toSettingsDto(jsonText); }
PinnedMailservers toPinnedMailservers(const nlohmann::ordered_json& node);
CurrentUserStatus toCurrentUserStatus(const nlohmann::ordered_json& node);
SettingsFieldDto toSettingsFieldDto(const nlohmann::ordered_json& node);

}  // namespace records::settings
