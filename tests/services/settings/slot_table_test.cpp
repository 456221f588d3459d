// What QML sees of appSettings: the exact slot, signal and property surface in
// declaration order, dispatch by exact name only, and the notification getters'
// and setters' rules as QML meets them through that surface.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QVariant>
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/settings/service.h"
#include "tests/support/temp_data_folder.h"
#include "tests/services/signal_count.h"

namespace {

using nlohmann::ordered_json;

// One slot as moc declares it: name, result type and parameter types.
struct SlotRow {
  const char* name;
  const char* result;
  std::vector<const char*> params;
};

const std::vector<SlotRow> kSlots = {
    {"updateCentralizedPushNotifications", "bool", {"QString", "bool"}},
    {"updatePushNotificationsFromContactsOnly", "bool", {"bool"}},
    {"updatePushNotificationsBlockMentions", "bool", {"bool"}},
    {"getDeviceToken", "QString", {}},
    {"setDeviceToken", "void", {"QString"}},
    {"getPushNotificationsFromContactsOnly", "bool", {}},
    {"setPushNotificationsFromContactsOnly", "void", {"bool"}},
    {"getPushNotificationsBlockMentions", "bool", {}},
    {"setPushNotificationsBlockMentions", "void", {"bool"}},
    {"getRemotePushNotificationsEnabled", "bool", {}},
    {"setRemotePushNotificationsEnabled", "void", {"bool"}},
    {"getPushNotificationsServerEnabled", "bool", {}},
    {"getNotifSettingAllowNotifications", "bool", {}},
    {"setNotifSettingAllowNotifications", "void", {"bool"}},
    {"getNotifSettingOneToOneChats", "QString", {}},
    {"setNotifSettingOneToOneChats", "void", {"QString"}},
    {"getNotifSettingGroupChats", "QString", {}},
    {"setNotifSettingGroupChats", "void", {"QString"}},
    {"getNotifSettingPersonalMentions", "QString", {}},
    {"setNotifSettingPersonalMentions", "void", {"QString"}},
    {"getNotifSettingGlobalMentions", "QString", {}},
    {"setNotifSettingGlobalMentions", "void", {"QString"}},
    {"getNotifSettingAllMessages", "QString", {}},
    {"setNotifSettingAllMessages", "void", {"QString"}},
    {"getNotifSettingContactRequests", "QString", {}},
    {"setNotifSettingContactRequests", "void", {"QString"}},
    {"getNotificationSoundsEnabled", "bool", {}},
    {"setNotificationSoundsEnabled", "void", {"bool"}},
    {"getNotificationVolume", "qlonglong", {}},
    {"setNotificationVolume", "void", {"qlonglong"}},
    {"getNotificationMessagePreview", "qlonglong", {}},
    {"setNotificationMessagePreview", "void", {"qlonglong"}},
    {"getNotifSettingVeltrixNews", "QString", {}},
    {"setNotifSettingVeltrixNews", "void", {"QString"}},
    {"getNewsRSSEnabled", "bool", {}},
    {"setNewsRSSEnabled", "void", {"bool"}},
    {"setBackupPath", "void", {"QString"}},
    {"getMessagesBackupEnabled", "bool", {}},
    {"setMessagesBackupEnabled", "void", {"bool"}},
    {"getThirdpartyServicesEnabled", "bool", {}},
    {"setThirdpartyServicesEnabled", "void", {"bool"}},
};

// One property: name, type, whether QML may write it, its notify signal.
struct PropertyRow {
  const char* name;
  const char* type;
  bool writable;
  const char* notify;
};

const std::vector<PropertyRow> kProperties = {
    {"deviceToken", "QString", true, "deviceTokenChanged"},
    {"pushNotificationsFromContactsOnly", "bool", true, "pushNotificationsFromContactsOnlyChanged"},
    {"pushNotificationsBlockMentions", "bool", true, "pushNotificationsBlockMentionsChanged"},
    {"remotePushNotificationsEnabled", "bool", true, "remotePushNotificationsEnabledChanged"},
    {"pushNotificationsServerEnabled", "bool", false, "pushNotificationsServerEnabledChanged"},
    {"notifSettingAllowNotifications", "bool", true, "notifSettingAllowNotificationsChanged"},
    {"notifSettingOneToOneChats", "QString", true, "notifSettingOneToOneChatsChanged"},
    {"notifSettingGroupChats", "QString", true, "notifSettingGroupChatsChanged"},
    {"notifSettingPersonalMentions", "QString", true, "notifSettingPersonalMentionsChanged"},
    {"notifSettingGlobalMentions", "QString", true, "notifSettingGlobalMentionsChanged"},
    {"notifSettingAllMessages", "QString", true, "notifSettingAllMessagesChanged"},
    {"notifSettingContactRequests", "QString", true, "notifSettingContactRequestsChanged"},
    {"notificationSoundsEnabled", "bool", true, "notificationSoundsEnabledChanged"},
    {"volume", "qlonglong", true, "notificationVolumeChanged"},
    {"notificationMessagePreview", "qlonglong", true, "notificationMessagePreviewChanged"},
    {"notifSettingVeltrixNews", "QString", true, "notifSettingVeltrixNewsChanged"},
    {"newsRSSEnabled", "bool", true, "newsRSSEnabledChanged"},
    {"messagesBackupEnabled", "bool", true, "messagesBackupEnabledChanged"},
    {"thirdpartyServicesEnabled", "bool", true, "thirdpartyServicesEnabledChanged"},
};

class SettingsSlotTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.start());
    fake_backend::reset();
  }
  void TearDown() override {
    global::destroyLocalAccountSensitiveSettings();
    fake_backend::reset();
  }

  TempDataFolder m_folder;
  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
};

TEST_F(SettingsSlotTableTest, TheMetaObjectDeclaresExactlyTheTableInOrder) {
  const QMetaObject& meta = settings::Service::staticMetaObject;
  EXPECT_STREQ(meta.className(), "settings::Service");
  std::vector<QMetaMethod> slotList;
  std::vector<QMetaMethod> signalList;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Slot) slotList.push_back(method);
    if (method.methodType() == QMetaMethod::Signal) signalList.push_back(method);
    EXPECT_NE(method.methodType(), QMetaMethod::Method) << method.methodSignature().toStdString();
  }
  ASSERT_EQ(slotList.size(), kSlots.size());
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const SlotRow& row = kSlots[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(slotList[i].name(), row.name);
    EXPECT_STREQ(slotList[i].typeName(), row.result);
    ASSERT_EQ(std::size_t(slotList[i].parameterCount()), row.params.size());
    for (std::size_t p = 0; p < row.params.size(); ++p) {
      EXPECT_EQ(slotList[i].parameterTypes()[int(p)], row.params[p]);
      // Every setter's parameter is "value".
      if (slotList[i].name().startsWith("set")) EXPECT_EQ(slotList[i].parameterNames()[int(p)], "value");
    }
  }
  // The link-preview mode is saved by the privacy page and the input area through
  // C++, never by QML on this object.
  EXPECT_EQ(meta.indexOfMethod("setUrlUnfurlingMode(qlonglong)"), -1);

  ASSERT_EQ(signalList.size(), kProperties.size());
  ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), int(kProperties.size()));
  for (std::size_t i = 0; i < kProperties.size(); ++i) {
    const PropertyRow& row = kProperties[i];
    SCOPED_TRACE(row.name);
    const QMetaProperty property = meta.property(meta.propertyOffset() + int(i));
    EXPECT_STREQ(property.name(), row.name);
    EXPECT_STREQ(property.typeName(), row.type);
    EXPECT_EQ(property.isWritable(), row.writable);
    EXPECT_EQ(property.notifySignal().name(), row.notify);
    EXPECT_EQ(signalList[i].name(), row.notify);
    EXPECT_EQ(signalList[i].parameterCount(), 0);
  }
}

TEST_F(SettingsSlotTableTest, OnlyTheExactNameDispatches) {
  settings::Service service(m_events);
  fake_backend::script("settings_notificationsGetVolume", "30");
  qlonglong volume = -1;
  // A name that differs in the case of its first letter is no slot: nothing runs.
  EXPECT_FALSE(QMetaObject::invokeMethod(&service, "GetNotificationVolume", Q_RETURN_ARG(qlonglong, volume)));
  EXPECT_EQ(volume, -1);
  EXPECT_TRUE(fake_backend::requests().empty());
  EXPECT_TRUE(QMetaObject::invokeMethod(&service, "getNotificationVolume", Q_RETURN_ARG(qlonglong, volume)));
  EXPECT_EQ(volume, 30);
  // The volume property reads and writes through the same operations.
  EXPECT_EQ(service.property("volume").toLongLong(), 30);
  EXPECT_EQ(fake_backend::requests("settings_notificationsGetVolume").size(), 2u);
  fake_backend::script("settings_notificationsSetVolume", "null");
  EXPECT_TRUE(service.setProperty("volume", QVariant(qlonglong(80))));
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("settings_notificationsSetVolume").at(0))["params"],
            ordered_json::parse("[80]"));

  // setBackupPath belongs to no property and is still a slot.
  global::getLocalAccountSensitiveSettings()->setFileName("0x04aa");
  fake_backend::script("settings_saveSetting", "null");
  EXPECT_TRUE(QMetaObject::invokeMethod(&service, "setBackupPath", Q_ARG(QString, "file:///tmp/backups")));
  ASSERT_EQ(fake_backend::requests("settings_saveSetting").size(), 1u);
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("settings_saveSetting").at(0))["params"],
            ordered_json::parse(R"(["backup-path","/tmp/backups"])"));
  EXPECT_EQ(global::getLocalAccountSensitiveSettings()->readLocalBackupChosenPath(), "/tmp/backups");
}

// Sounds, volume and preview: no comparison before a write, nothing kept from a
// refused one, and a reply of another JSON kind read as 0.
TEST_F(SettingsSlotTableTest, NotificationValuesWriteThroughAndReadLeniently) {
  settings::Service service(m_events);
  fake_backend::script("settings_notificationsGetSoundEnabled", "true");
  service.initNotificationSettings();
  SignalCount sounds(&service, &settings::Service::notificationSoundsEnabledChanged);
  fake_backend::script("settings_notificationsSetSoundEnabled", "null");
  service.setNotificationSoundsEnabled(true);
  service.setNotificationSoundsEnabled(true);
  EXPECT_EQ(fake_backend::requests("settings_notificationsSetSoundEnabled").size(), 2u);
  EXPECT_EQ(sounds.count(), 2);

  fake_backend::script("settings_notificationsGetVolume", "\"loud\"");
  EXPECT_EQ(service.getNotificationVolume(), 0);
  fake_backend::script("settings_notificationsGetVolume", "40");
  EXPECT_EQ(service.getNotificationVolume(), 40);
  SignalCount volume(&service, &settings::Service::notificationVolumeChanged);
  fake_backend::scriptError("settings_notificationsSetVolume", -32000, "refused");
  service.setNotificationVolume(90);
  EXPECT_EQ(volume.count(), 0);
  fake_backend::scriptError("settings_notificationsGetVolume", -32000, "down");
  // Before init a failed read answers the default and leaves the cache alone.
  EXPECT_EQ(service.getNotificationVolume(), 50);
  fake_backend::script("settings_notificationsGetMessagePreview", "[1]");
  EXPECT_EQ(service.getNotificationMessagePreview(), 0);
}

}  // namespace
