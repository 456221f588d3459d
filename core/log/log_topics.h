// The log topic registry: every topic of the program with its per-output filter
// settings, consulted by each log statement before anything is formatted.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/log/log.h"

namespace vlog {

// Per-topic filter settings, one pair per output. A state of 0 or 2 lets the
// topic through to that output, 1 or 3 suppresses it; a level of 0 means "no
// override, the output's runtime level applies".
struct LogTopicSettings {
  std::uint8_t consoleState = 0;
  std::uint8_t consoleLevel = 0;
  std::uint8_t fileState = 0;
  std::uint8_t fileLevel = 0;
};

// The program's topics, in registration order.
inline constexpr std::array<std::string_view, 75> kLogTopics = {
    "rpc-accounts", "signals-manager", "settings-service", "rpc", "contacts-service",
    "chat-service", "task-threadpool", "token-service", "accounts-service",
    "wallet-account-service", "messages-service", "activity-center-service",
    "general-app-service", "quilletV2-service", "community-service", "transaction-service",
    "privacy-service", "profile-service", "stickers-service", "advanced-app-service",
    "saved-address-service", "following-address-service", "devices-service", "gif-service",
    "ens-service", "community-tokens-service", "notifications-manager", "messages-module",
    "shared-urls-app-service", "mailservers-service", "mailserver", "chat-section-module",
    "network-service", "wallet-connect-service", "wallet-connect-controller",
    "connector-service", "collectible-service", "following-addresses-module", "ramp-service",
    "wallet-send-module", "rpc-general", "add-account-module-state-factory",
    "keypair-import-module-state-factory", "wallet-section-module", "shared-keypairs",
    "wallet-add-account-controller", "bookmarks-service", "dapp-permissions-service",
    "profile-section-profile-module", "profile-section-contacts-module", "rpc-privacy",
    "keychain-credential", "about-service", "profile-section-advanced-module-controller",
    "profile-section-advanced-module", "node-config-service", "rpc-node-config",
    "profile-section-orvane-network-module", "profile-section-ens-usernames-module-controller",
    "profile-section-ens-usernames-module", "node-service", "profile-section-wallet-module",
    "app-search-module-controller", "network-connection-service", "market-service",
    "app-controller", "quillet-management-module-controller", "onboarding-controller",
    "rpc-node", "log-cleanup", "main-module-controller", "signing-module", "qt", "veltrix-app",
    "connector-controller"};

// Registers every topic of kLogTopics with its own (zeroed) settings record.
// Runs once at process initialisation on the main thread.
void registerLogTopics();

// Puts one topic into the registry; a name already present gets the new record
// (the last registration wins). Throws std::logic_error off the main thread.
void registerLogTopic(std::string_view name, const LogTopicSettings* settings);

// The registered record of a topic, or null. Unregistered topics log with
// zeroed settings.
const LogTopicSettings* findLogTopic(std::string_view name);

// Whether any registered topic has a non-zero setting. While none has (the normal
// case), statements skip the registry lookup altogether.
bool anyLogTopicOverride();

// The filter rule for one output: the topic's state must let the line through and
// the level must be at least the topic's level when non-zero, else the runtime level.
constexpr bool topicLetsThrough(Level level, std::uint8_t state, std::uint8_t topicLevel,
                                Level runtimeLevel) {
  if (state == 1 || state == 3) return false;
  const auto effective = topicLevel != 0 ? topicLevel : static_cast<std::uint8_t>(runtimeLevel);
  return static_cast<std::uint8_t>(level) >= effective;
}

}  // namespace vlog
