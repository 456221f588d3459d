// The settings service: the single owner of the logged-in profile's backend
// settings. QML sees it as "appSettings"; other services and modules call its
// operations directly. Getters answer from memory once init has run; setters write
// through to the backend and change the cached value only when the backend
// accepted it. No backend error leaves an operation: it is logged under
// "settings-service" and the operation gives its failure result.
#pragma once

#include <unordered_map>

#include "records/settings/notifications_exemptions.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/settings/settings_dto.h"

class EventEmitter;

namespace settings {

class Service : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString deviceToken READ getDeviceToken WRITE setDeviceToken NOTIFY deviceTokenChanged)
  Q_PROPERTY(bool pushNotificationsFromContactsOnly READ getPushNotificationsFromContactsOnly WRITE
                 setPushNotificationsFromContactsOnly NOTIFY pushNotificationsFromContactsOnlyChanged)
  Q_PROPERTY(bool pushNotificationsBlockMentions READ getPushNotificationsBlockMentions WRITE
                 setPushNotificationsBlockMentions NOTIFY pushNotificationsBlockMentionsChanged)
  Q_PROPERTY(bool remotePushNotificationsEnabled READ getRemotePushNotificationsEnabled WRITE
                 setRemotePushNotificationsEnabled NOTIFY remotePushNotificationsEnabledChanged)
  // Read-only on the client: nothing writes it and nothing announces a change.
  Q_PROPERTY(bool pushNotificationsServerEnabled READ getPushNotificationsServerEnabled NOTIFY
                 pushNotificationsServerEnabledChanged)
  Q_PROPERTY(bool notifSettingAllowNotifications READ getNotifSettingAllowNotifications WRITE
                 setNotifSettingAllowNotifications NOTIFY notifSettingAllowNotificationsChanged)
  Q_PROPERTY(QString notifSettingOneToOneChats READ getNotifSettingOneToOneChats WRITE setNotifSettingOneToOneChats
                 NOTIFY notifSettingOneToOneChatsChanged)
  Q_PROPERTY(QString notifSettingGroupChats READ getNotifSettingGroupChats WRITE setNotifSettingGroupChats NOTIFY
                 notifSettingGroupChatsChanged)
  Q_PROPERTY(QString notifSettingPersonalMentions READ getNotifSettingPersonalMentions WRITE
                 setNotifSettingPersonalMentions NOTIFY notifSettingPersonalMentionsChanged)
  Q_PROPERTY(QString notifSettingGlobalMentions READ getNotifSettingGlobalMentions WRITE
                 setNotifSettingGlobalMentions NOTIFY notifSettingGlobalMentionsChanged)
  Q_PROPERTY(QString notifSettingAllMessages READ getNotifSettingAllMessages WRITE setNotifSettingAllMessages NOTIFY
                 notifSettingAllMessagesChanged)
  Q_PROPERTY(QString notifSettingContactRequests READ getNotifSettingContactRequests WRITE
                 setNotifSettingContactRequests NOTIFY notifSettingContactRequestsChanged)
  Q_PROPERTY(bool notificationSoundsEnabled READ getNotificationSoundsEnabled WRITE setNotificationSoundsEnabled
                 NOTIFY notificationSoundsEnabledChanged)
  Q_PROPERTY(qlonglong volume READ getNotificationVolume WRITE setNotificationVolume NOTIFY notificationVolumeChanged)
  Q_PROPERTY(qlonglong notificationMessagePreview READ getNotificationMessagePreview WRITE
                 setNotificationMessagePreview NOTIFY notificationMessagePreviewChanged)
  Q_PROPERTY(QString notifSettingVeltrixNews READ getNotifSettingVeltrixNews WRITE setNotifSettingVeltrixNews NOTIFY
                 notifSettingVeltrixNewsChanged)
  Q_PROPERTY(bool newsRSSEnabled READ getNewsRSSEnabled WRITE setNewsRSSEnabled NOTIFY newsRSSEnabledChanged)
  Q_PROPERTY(bool messagesBackupEnabled READ getMessagesBackupEnabled WRITE setMessagesBackupEnabled NOTIFY
                 messagesBackupEnabledChanged)
  Q_PROPERTY(bool thirdpartyServicesEnabled READ getThirdpartyServicesEnabled WRITE setThirdpartyServicesEnabled
                 NOTIFY thirdpartyServicesEnabledChanged)

 public:
  explicit Service(std::shared_ptr<EventEmitter> events);
  ~Service() override;

  // Once, after login: loads the settings record, the news flags and every
  // notification setting, then subscribes to the backend's setting changes, marks
  // the service initialised and applies the push registration.
  void init();
  bool initialized() const { return m_initialized; }
  // Reads every notification setting from the backend into its cache (init runs it
  // before the service counts as initialised); a read that fails keeps its default.
  void initNotificationSettings();

  const records::settings::SettingsDto& settings() const { return m_settings; }
  // Replaces the record (the controller's load, or a node signal); once the service is
  // initialised, a currency that differs from the kept one is announced.
  void setSettings(records::settings::SettingsDto&& settings);
  // The user's status and whether status updates go out, as the window set them.
  void setCurrentUserStatusType(std::uint8_t statusType) { m_settings.currentUserStatus.statusType = statusType; }
  void setSendStatusUpdates(bool value) { m_settings.sendStatusUpdates = value; }
  // The preferred name ("preferred-name"), once its new value was saved.
  void setPreferredName(const std::string& name) { m_settings.preferredName = name; }
  // The collectibles grouping, once its new value was saved.
  void setCollectibleGroupByCommunity(bool value) { m_settings.collectibleGroupByCommunity = value; }
  void setCollectibleGroupByCollection(bool value) { m_settings.collectibleGroupByCollection = value; }
  bool newsFeedEnabled() const { return m_settings.newsFeedEnabled; }
  bool newsNotificationsEnabled() const { return m_settings.newsNotificationsEnabled; }
  bool newsRSSEnabled() const { return m_settings.newsRSSEnabled; }

  // Saves one backend setting ("settings_saveSetting" with [key, value]); false
  // after a logged failure. Changes no state of the service.
  bool saveSetting(std::string_view key, bool value);
  bool saveSetting(std::string_view key, const std::string& value);
  bool saveSetting(std::string_view key, const char* value) { return saveSetting(key, std::string(value)); }
  bool saveSetting(std::string_view key, std::int64_t value);
  bool saveSetting(std::string_view key, int value) { return saveSetting(key, static_cast<std::int64_t>(value)); }

  // A chat's or community's notification exemptions: read from the backend once per
  // id, then from the cache (a read that failed part-way is cached as far as it got).
  records::settings::NotificationsExemptions getNotifSettingExemptions(const std::string& id);
  // Saves the four values of the id ("settings_notificationsSetExemptions") and keeps
  // them in the cache; false and the cache untouched after a failure.
  bool setNotifSettingExemptions(const std::string& id, const records::settings::NotificationsExemptions& exemptions);
  // Deletes the id's exemptions ("settings_deleteExemptions"); once deleted they leave
  // the cache as well, so that a later read answers what the backend holds.
  bool deleteExemptions(const std::string& id);

  // Saves "url-unfurling-mode" and announces it ("urlUnfurlingModeUpdated"); false after a failure.
  bool setUrlUnfurlingMode(records::settings::UrlUnfurlingMode mode);

  // Applies one setting the backend changed on its own (a signal), keeping the
  // record current and announcing the changes other parts follow.
  void onSettingChanged(const records::settings::SettingsFieldDto& setting);

  // Saves "syncing-on-mobile-network?" and keeps it in the record; false after a failure.
  bool setSyncingOnMobileNetwork(bool value);
  // Saves "messages-from-contacts-only" and keeps it in the record; false after a failure.
  bool setMessagesFromContactsOnly(bool value);
  // Saves "fleet" and keeps it in the record; false after a failure.
  bool setFleet(const std::string& fleet);
  // Asks the backend to use history nodes or not ("zephelext_toggleUseMailservers") and
  // keeps "use-mailservers?" in the record; false after a logged failure.
  bool toggleUseMailservers(bool value);
  // Tells the backend that the recovery phrase was shown ("settings_mnemonicWasShown");
  // false after a logged failure.
  bool mnemonicWasShown();

  // Save "display-name" / "bio", keep the text in the record and announce it
  // ("displayNameUpdated" / "bioUpdated"); false and no change after a failure.
  bool saveDisplayName(const std::string& displayName);
  bool saveBio(const std::string& bio);
  const std::string& getBio() const { return m_settings.bio; }

  // The wallet's display currency as kept (its letter case as stored). A profile
  // that never chose one reads "USD": kept in memory only, neither saved nor announced.
  std::string getCurrency();
  // The user's own change of the currency: saves "currency"; once the backend took it,
  // keeps it in lower case and announces "currencyUpdated" with that text. False after
  // a failure, which changes nothing.
  bool saveCurrency(const std::string& currency);
  // Flips "test-networks-enabled?": saves the negated flag and, once the backend took
  // it, keeps it and announces records::settings::kNetworkModeUpdated (with the
  // new flag). False after a failure, which keeps the flag and announces nothing.
  bool toggleTestNetworksEnabled();
  // The backend's "test-networks-enabled?" as kept now (read on every call).
  bool areTestNetworksEnabled() const { return m_settings.testNetworksEnabled; }

  // --- the wallet's token display settings (service_tokens.cpp) ---
  bool tokenGroupByCommunity() const { return m_settings.tokenGroupByCommunity; }
  bool showCommunityAssetWhenSendingTokens() const { return m_settings.showCommunityAssetWhenSendingTokens; }
  bool displayAssetsBelowBalance() const { return m_settings.displayAssetsBelowBalance; }
  std::int64_t displayAssetsBelowBalanceThreshold() const { return m_settings.displayAssetsBelowBalanceThreshold; }
  bool autoRefreshTokensEnabled() const { return m_settings.autoRefreshTokensEnabled; }
  // Each saves its setting and keeps the value once the backend took it; false after a
  // logged failure, which keeps the held value. The two that decide which assets show
  // announce a kept change as a synced one does, so the assets list follows both.
  bool saveTokenGroupByCommunity(bool value);
  // Kept and announced ("autoApplyKeypairMigrationsUpdated") every time the backend
  // took it, the value already held included.
  bool saveAutoApplyKeypairMigrations(bool value);
  bool autoApplyKeypairMigrations() const { return m_settings.autoApplyKeypairMigrations; }
  bool saveShowCommunityAssetWhenSendingTokens(bool value);
  bool saveDisplayAssetsBelowBalance(bool value);
  bool saveDisplayAssetsBelowBalanceThreshold(std::int64_t value);
  bool saveAutoRefreshTokensEnabled(bool value);
  // The time of the backend's last token update in Unix seconds, read now
  // ("settings_lastTokensUpdate"): 0 for an answer that is no time text; the last good
  // read after a logged failure.
  std::int64_t getLastTokensUpdate();

  // Applies the stored push state to the backend: registration, contacts-only,
  // block-mentions; every step runs whatever the one before gave.
  void applyPushNotificationSettings();

  // The application controller's tear-down step.
  void destroy();

 signals:
  void deviceTokenChanged();
  void pushNotificationsFromContactsOnlyChanged();
  void pushNotificationsBlockMentionsChanged();
  void remotePushNotificationsEnabledChanged();
  void pushNotificationsServerEnabledChanged();
  void notifSettingAllowNotificationsChanged();
  void notifSettingOneToOneChatsChanged();
  void notifSettingGroupChatsChanged();
  void notifSettingPersonalMentionsChanged();
  void notifSettingGlobalMentionsChanged();
  void notifSettingAllMessagesChanged();
  void notifSettingContactRequestsChanged();
  void notificationSoundsEnabledChanged();
  void notificationVolumeChanged();
  void notificationMessagePreviewChanged();
  void notifSettingVeltrixNewsChanged();
  void newsRSSEnabledChanged();
  void messagesBackupEnabledChanged();
  void thirdpartyServicesEnabledChanged();

 public slots:
  bool updateCentralizedPushNotifications(const QString& deviceToken, bool enable);
  bool updatePushNotificationsFromContactsOnly(bool enable);
  bool updatePushNotificationsBlockMentions(bool enable);
  QString getDeviceToken() const;
  void setDeviceToken(const QString& value);
  bool getPushNotificationsFromContactsOnly() const;
  void setPushNotificationsFromContactsOnly(bool value);
  bool getPushNotificationsBlockMentions() const;
  void setPushNotificationsBlockMentions(bool value);
  bool getRemotePushNotificationsEnabled() const;
  void setRemotePushNotificationsEnabled(bool value);
  bool getPushNotificationsServerEnabled() const;
  bool getNotifSettingAllowNotifications();
  void setNotifSettingAllowNotifications(bool value);
  QString getNotifSettingOneToOneChats();
  void setNotifSettingOneToOneChats(const QString& value);
  QString getNotifSettingGroupChats();
  void setNotifSettingGroupChats(const QString& value);
  QString getNotifSettingPersonalMentions();
  void setNotifSettingPersonalMentions(const QString& value);
  QString getNotifSettingGlobalMentions();
  void setNotifSettingGlobalMentions(const QString& value);
  QString getNotifSettingAllMessages();
  void setNotifSettingAllMessages(const QString& value);
  QString getNotifSettingContactRequests();
  void setNotifSettingContactRequests(const QString& value);
  bool getNotificationSoundsEnabled();
  void setNotificationSoundsEnabled(bool value);
  qlonglong getNotificationVolume();
  void setNotificationVolume(qlonglong value);
  qlonglong getNotificationMessagePreview();
  void setNotificationMessagePreview(qlonglong value);
  QString getNotifSettingVeltrixNews();
  void setNotifSettingVeltrixNews(const QString& value);
  bool getNewsRSSEnabled();
  void setNewsRSSEnabled(bool value);
  void setBackupPath(const QString& value);
  bool getMessagesBackupEnabled();
  void setMessagesBackupEnabled(bool value);
  bool getThirdpartyServicesEnabled();
  void setThirdpartyServicesEnabled(bool value);

 private:
  struct TextKind;
  QString readTextKind(const TextKind& kind, std::string& cache);
  void writeTextKind(const TextKind& kind, std::string& cache, const QString& value, void (Service::*changed)());
  void loadSettings();
  void announceCurrency();
  // Keep the value and announce it ("displayAssetsBelowBalanceUpdated",
  // "displayAssetsBelowBalanceThresholdUpdated") only when it differs from the held one:
  // the one road of the user's own save and of a synced change, so a change announced
  // by the save is not announced again when the backend reports it.
  void keepDisplayAssetsBelowBalance(bool value);
  void keepDisplayAssetsBelowBalanceThreshold(std::int64_t value);

  std::shared_ptr<EventEmitter> m_events;
  EventSubscriptions m_subscriptions;
  records::settings::SettingsDto m_settings;
  std::unordered_map<std::string, records::settings::NotificationsExemptions> m_exemptionsCache;
  std::string m_deviceToken;
  bool m_initialized = false;
};

}  // namespace settings
