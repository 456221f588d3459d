// The events of the settings: each one's name and the record its handlers get. The
// settings service emits them when a setting changes, here or on another device.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/settings/settings_event_args.h"

namespace records::settings {

inline constexpr Event<SettingsTextValueArgs> kDisplayNameUpdated{"displayNameUpdated"};
inline constexpr Event<SettingsTextValueArgs> kBioUpdated{"bioUpdated"};
inline constexpr Event<SettingsTextValueArgs> kCurrencyUpdated{"currencyUpdated"};
inline constexpr Event<CurrentUserStatusArgs> kCurrentUserStatusUpdated{"currentUserStatusUpdated"};
inline constexpr Event<Args> kMnemonicRemoved{"mnemonicRemoved"};
inline constexpr Event<SettingsBoolValueArgs> kProfileMigrationNeededUpdated{"profileMigrationNeededUpdated"};
inline constexpr Event<SettingsBoolValueArgs> kAutoApplyKeypairMigrationsUpdated{"autoApplyKeypairMigrationsUpdated"};
inline constexpr Event<SettingsBoolValueArgs> kAutoRefreshTokensUpdated{"autoRefreshTokensUpdated"};
inline constexpr Event<UrlUnfurlingModeArgs> kUrlUnfurlingModeUpdated{"urlUnfurlingModeUpdated"};
inline constexpr Event<Args> kMessagesFromContactsOnlyUpdated{"messagesFromContactsOnlyUpdated"};
// The use of history nodes changed by a setting the backend restored or synced.
inline constexpr Event<Args> kUseMailserversUpdated{"useMailserversUpdated"};
inline constexpr Event<Args> kShowCommunityAssetWhenSendingTokensUpdated{"showCommunityAssetWhenSendingTokensUpdated"};
inline constexpr Event<Args> kDisplayAssetsBelowBalanceUpdated{"displayAssetsBelowBalanceUpdated"};
inline constexpr Event<Args> kDisplayAssetsBelowBalanceThresholdUpdated{"displayAssetsBelowBalanceThresholdUpdated"};
inline constexpr Event<SettingsBoolValueArgs> kNetworkModeUpdated{"networkModeUpdated"};

}  // namespace records::settings
