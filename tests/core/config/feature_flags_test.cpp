// Feature flags as QML sees them: fourteen constant properties and their getters.
#include "core/config/feature_flags.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

#include "core/config/environment.h"

namespace config {
namespace {

constexpr const char* kProperties[] = {
    "dappsEnabled",          "browserEnabled",        "swapEnabled",
    "connectorEnabled",      "sendViaPersonalChatEnabled", "paymentRequestEnabled",
    "quilletEnabled",        "marketEnabled",         "homePageEnabled",
    "localBackupEnabled",    "privacyModeFeatureEnabled", "messageLinkSharingEnabled",
    "veltrixSupportBotEnabled", "buyEnabled",
};

// Reads a property both ways QML can: as a property and by calling its getter slot.
bool valueOf(FeatureFlags& flags, const char* property) {
  const bool value = flags.property(property).toBool();
  QString getter = QString("get") + property;
  getter[3] = getter[3].toUpper();
  bool viaSlot = !value;
  EXPECT_TRUE(QMetaObject::invokeMethod(&flags, getter.toLatin1().constData(), Q_RETURN_ARG(bool, viaSlot)));
  EXPECT_EQ(viaSlot, value) << property;
  return value;
}

TEST(FeatureFlagsTest, MetaObjectHasFourteenConstantProperties) {
  FeatureFlags flags(FeatureFlagValues{});
  const QMetaObject* meta = flags.metaObject();
  EXPECT_STREQ(meta->className(), "FeatureFlags");
  ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), 14);
  for (int i = 0; i < 14; ++i) {
    const QMetaProperty property = meta->property(meta->propertyOffset() + i);
    EXPECT_STREQ(property.name(), kProperties[i]);
    EXPECT_TRUE(property.isConstant());
    EXPECT_FALSE(property.isWritable());
    EXPECT_EQ(property.metaType().id(), QMetaType::Bool);
  }
}

TEST(FeatureFlagsTest, AllOnWithoutVariables) {
  FeatureFlags flags(readFeatureFlags(MapEnvironment()));
  for (const char* property : kProperties) EXPECT_TRUE(valueOf(flags, property)) << property;
}

TEST(FeatureFlagsTest, OnlyTheTextZeroTurnsAFlagOff) {
  for (const char* text : {"false", "off", "no", "00", " 0 ", ""}) {
    FeatureFlags flags(readFeatureFlags(MapEnvironment({{"FLAG_MARKET_ENABLED", text}})));
    EXPECT_TRUE(valueOf(flags, "marketEnabled")) << '"' << text << '"';
  }
  FeatureFlags flags(readFeatureFlags(MapEnvironment({{"FLAG_MARKET_ENABLED", "0"}})));
  EXPECT_FALSE(valueOf(flags, "marketEnabled"));
  EXPECT_TRUE(valueOf(flags, "homePageEnabled"));
}

TEST(FeatureFlagsTest, EachVariableTurnsOffItsOwnFlag) {
  const std::pair<const char*, const char*> variables[] = {
      {"FLAG_SEND_VIA_PERSONAL_CHAT_ENABLED", "sendViaPersonalChatEnabled"},
      {"FLAG_PAYMENT_REQUEST_ENABLED", "paymentRequestEnabled"},
      {"FLAG_MARKET_ENABLED", "marketEnabled"},
      {"FLAG_HOMEPAGE_ENABLED", "homePageEnabled"},
      {"FLAG_LOCAL_BACKUP_ENABLED", "localBackupEnabled"},
      {"FLAG_PRIVACY_MODE_FEATURE_ENABLED", "privacyModeFeatureEnabled"},
      {"FLAG_MESSAGE_LINK_SHARING_ENABLED", "messageLinkSharingEnabled"},
      {"FLAG_VELTRIX_SUPPORT_BOT_ENABLED", "veltrixSupportBotEnabled"},
  };
  for (const auto& [variable, property] : variables) {
    FeatureFlags flags(readFeatureFlags(MapEnvironment({{variable, "0"}})));
    for (const char* other : kProperties) {
      EXPECT_EQ(valueOf(flags, other), std::string_view(other) != property) << variable << " " << other;
    }
  }
}

TEST(FeatureFlagsTest, FixedFlagsStayOn) {
  MapEnvironment environment;
  for (const char* name : {"DAPPS", "BROWSER", "SWAP", "CONNECTOR", "QUILLET", "BUY"}) {
    environment.set(std::string("FLAG_") + name + "_ENABLED", "0");
  }
  FeatureFlags flags(readFeatureFlags(environment));
  for (const char* property :
       {"dappsEnabled", "browserEnabled", "swapEnabled", "connectorEnabled", "quilletEnabled", "buyEnabled"}) {
    EXPECT_TRUE(valueOf(flags, property)) << property;
  }
}

}  // namespace
}  // namespace config
