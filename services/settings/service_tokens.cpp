// The wallet's token display settings: four switches and a threshold kept in the
// settings record, and the backend's time of the last token update.
#include <nlohmann/json.hpp>

#include <exception>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"
#include "core/utils/timestamp.h"
#include "services/settings/service.h"
#include "records/settings/settings_events.h"

namespace settings {

namespace {

const vlog::Logger kLog{"settings-service"};

// Saves, then keeps the value only when the backend took it.
template <class T>
bool saveAndKeep(Service& service, const char* key, T& held, T value) {
  // The overload of saveSetting follows T, which must deduce to the same type from held and value,
  // so a bool setting reaches the bool overload. held refers to a field of the service's own
  // record and is written only past this return.
  if (!service.saveSetting(key, value)) return false;
  held = value;
  return true;
}

}  // namespace

bool Service::saveTokenGroupByCommunity(bool value) {
  return saveAndKeep(*this, "token-group-by-community?", m_settings.tokenGroupByCommunity, value);
}

bool Service::saveAutoApplyKeypairMigrations(bool value) {
  // A refused save returns here, before the event, so listeners hear only of values the backend
  // took. The record is already updated when the event goes out, so a handler that reads
  // autoApplyKeypairMigrations() gets the new value.
  if (!saveAndKeep(*this, "auto-apply-keypair-migrations", m_settings.autoApplyKeypairMigrations, value)) return false;
  records::settings::SettingsBoolValueArgs args;
  args.value = value;
  m_events->emitEvent(records::settings::kAutoApplyKeypairMigrationsUpdated, args);
  return true;
}

bool Service::saveShowCommunityAssetWhenSendingTokens(bool value) {
  return saveAndKeep(*this, "show-community-asset-when-sending-tokens?",
                     m_settings.showCommunityAssetWhenSendingTokens, value);
}

bool Service::saveDisplayAssetsBelowBalance(bool value) {
  // The save goes out even when the value equals the held one; only the announcement depends on a
  // difference.
  if (!saveSetting("display-assets-below-balance?", value)) return false;
  keepDisplayAssetsBelowBalance(value);
  return true;
}

bool Service::saveDisplayAssetsBelowBalanceThreshold(std::int64_t value) {
  if (!saveSetting("display-assets-below-balance-threshold", value)) return false;
  keepDisplayAssetsBelowBalanceThreshold(value);
  return true;
}

void Service::keepDisplayAssetsBelowBalance(bool value) {
  // With false held, saving true stores it and emits once; a later synced report of true ends
  // here. The check must come before the assignment, which would otherwise make both sides equal
  // and silence every event.
  if (m_settings.displayAssetsBelowBalance == value) return;
  m_settings.displayAssetsBelowBalance = value;
  m_events->emitEvent(records::settings::kDisplayAssetsBelowBalanceUpdated, Args());
}

void Service::keepDisplayAssetsBelowBalanceThreshold(std::int64_t value) {
  if (m_settings.displayAssetsBelowBalanceThreshold == value) return;
  m_settings.displayAssetsBelowBalanceThreshold = value;
  // The event carries no threshold, so handlers have to read it from the service. That is why the
  // field is assigned first.
  m_events->emitEvent(records::settings::kDisplayAssetsBelowBalanceThresholdUpdated, Args());
}

bool Service::saveAutoRefreshTokensEnabled(bool value) {
  return saveAndKeep(*this, "auto-refresh-tokens-enabled", m_settings.autoRefreshTokensEnabled, value);
}

std::int64_t Service::getLastTokensUpdate() {
  try {
    const auto reply = callPrivateRPC("settings_lastTokensUpdate", nlohmann::ordered_json::array());
    // A result that is not a string, such as null, becomes empty text instead of making get throw,
    // so it goes through the parser and not through the error log.
    const std::string text = reply.result.is_string() ? reply.result.get<std::string>() : std::string();
    // Assigned only after both the call and the parse have returned, so an exception from either
    // leaves the earlier time for the final return.
    m_settings.lastTokensUpdate = parseTimestamp(text);
  } catch (const std::exception& error) {
    kLog.error("fetching lastTokensUpdate: ",
               {{"errName", exceptionTypeName(error)}, {"errDesription", std::string(error.what())}});
  }
  return m_settings.lastTokensUpdate;
}

}  // namespace settings
