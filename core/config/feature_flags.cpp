#include "core/config/feature_flags.h"

#include "core/config/environment.h"

namespace config {

namespace {

// A flag is off exactly when its variable holds the single character "0".
bool readFlag(const Environment& environment, const char* variable) {
  return environment.valueOr(variable, "1") != "0";
}

}  // namespace

FeatureFlagValues readFeatureFlags(const Environment& environment) {
  FeatureFlagValues values;
  values.sendViaPersonalChatEnabled = readFlag(environment, "FLAG_SEND_VIA_PERSONAL_CHAT_ENABLED");
  values.paymentRequestEnabled = readFlag(environment, "FLAG_PAYMENT_REQUEST_ENABLED");
  values.marketEnabled = readFlag(environment, "FLAG_MARKET_ENABLED");
  values.homePageEnabled = readFlag(environment, "FLAG_HOMEPAGE_ENABLED");
  values.localBackupEnabled = readFlag(environment, "FLAG_LOCAL_BACKUP_ENABLED");
  values.privacyModeFeatureEnabled = readFlag(environment, "FLAG_PRIVACY_MODE_FEATURE_ENABLED");
  values.messageLinkSharingEnabled = readFlag(environment, "FLAG_MESSAGE_LINK_SHARING_ENABLED");
  values.veltrixSupportBotEnabled = readFlag(environment, "FLAG_VELTRIX_SUPPORT_BOT_ENABLED");
  return values;
}

}  // namespace config

FeatureFlags::FeatureFlags(const config::FeatureFlagValues& values, QObject* parent)
    : QObject(parent), m_values(values) {}
