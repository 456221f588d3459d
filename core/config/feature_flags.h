// Feature flags: whole features of the interface switched on or off for a run.
// Eight come from the environment ("FLAG_<NAME>", off only for the text "0"),
// six are always on in this build. Read once at start-up; QML sees them as the
// constant properties of one FeatureFlags object.
#pragma once

#include <QObject>

namespace config {

class Environment;

// The eight flags that the environment can turn off; every one defaults to on.
struct FeatureFlagValues {
  bool sendViaPersonalChatEnabled = true;  // FLAG_SEND_VIA_PERSONAL_CHAT_ENABLED
  bool paymentRequestEnabled = true;       // FLAG_PAYMENT_REQUEST_ENABLED
  bool marketEnabled = true;               // FLAG_MARKET_ENABLED
  bool homePageEnabled = true;             // FLAG_HOMEPAGE_ENABLED
  bool localBackupEnabled = true;          // FLAG_LOCAL_BACKUP_ENABLED
  bool privacyModeFeatureEnabled = true;   // FLAG_PRIVACY_MODE_FEATURE_ENABLED
  bool messageLinkSharingEnabled = true;   // FLAG_MESSAGE_LINK_SHARING_ENABLED
  bool veltrixSupportBotEnabled = true;    // FLAG_VELTRIX_SUPPORT_BOT_ENABLED
};

FeatureFlagValues readFeatureFlags(const Environment& environment);

}  // namespace config

class FeatureFlags : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool dappsEnabled READ getDappsEnabled CONSTANT)
  Q_PROPERTY(bool browserEnabled READ getBrowserEnabled CONSTANT)
  Q_PROPERTY(bool swapEnabled READ getSwapEnabled CONSTANT)
  Q_PROPERTY(bool connectorEnabled READ getConnectorEnabled CONSTANT)
  Q_PROPERTY(bool sendViaPersonalChatEnabled READ getSendViaPersonalChatEnabled CONSTANT)
  Q_PROPERTY(bool paymentRequestEnabled READ getPaymentRequestEnabled CONSTANT)
  Q_PROPERTY(bool quilletEnabled READ getQuilletEnabled CONSTANT)
  Q_PROPERTY(bool marketEnabled READ getMarketEnabled CONSTANT)
  Q_PROPERTY(bool homePageEnabled READ getHomePageEnabled CONSTANT)
  Q_PROPERTY(bool localBackupEnabled READ getLocalBackupEnabled CONSTANT)
  Q_PROPERTY(bool privacyModeFeatureEnabled READ getPrivacyModeFeatureEnabled CONSTANT)
  Q_PROPERTY(bool messageLinkSharingEnabled READ getMessageLinkSharingEnabled CONSTANT)
  Q_PROPERTY(bool veltrixSupportBotEnabled READ getVeltrixSupportBotEnabled CONSTANT)
  Q_PROPERTY(bool buyEnabled READ getBuyEnabled CONSTANT)

 public:
  explicit FeatureFlags(const config::FeatureFlagValues& values, QObject* parent = nullptr);

 public slots:
  bool getDappsEnabled() const { return true; }
  bool getBrowserEnabled() const { return true; }
  bool getSwapEnabled() const { return true; }
  bool getConnectorEnabled() const { return true; }
  bool getSendViaPersonalChatEnabled() const { return m_values.sendViaPersonalChatEnabled; }
  bool getPaymentRequestEnabled() const { return m_values.paymentRequestEnabled; }
  bool getQuilletEnabled() const { return true; }
  bool getMarketEnabled() const { return m_values.marketEnabled; }
  bool getHomePageEnabled() const { return m_values.homePageEnabled; }
  bool getLocalBackupEnabled() const { return m_values.localBackupEnabled; }
  bool getPrivacyModeFeatureEnabled() const { return m_values.privacyModeFeatureEnabled; }
  bool getMessageLinkSharingEnabled() const { return m_values.messageLinkSharingEnabled; }
  bool getVeltrixSupportBotEnabled() const { return m_values.veltrixSupportBotEnabled; }
  bool getBuyEnabled() const { return true; }

 private:
  const config::FeatureFlagValues m_values;
};
