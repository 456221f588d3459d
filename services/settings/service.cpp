/*
 * Keeps a profile's settings in one cached record, m_settings, between the backend's RPC calls on
 * one side and the event bus and QML properties on the other. Control starts in init, which loads
 * the record, subscribes to the backend's signals, sets m_initialized and then sends the push
 * options. That flag decides where the notification getters look: the backend before it is set,
 * the cache afterwards. Setters of stored settings write to the backend first and touch the cache
 * and listeners only once it has accepted. Changes that arrive by signal take the other direction,
 * through onSettingChanged into the cache.
 */
#include "services/settings/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/ascii_case.h"
#include "core/utils/exception_type.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "records/signals/message_signals.h"
#include "records/signals/node_signals.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "records/signals/signal_events.h"
#include "services/backend_calls/settings_calls.h"

namespace settings {

namespace {

using nlohmann::ordered_json;

const vlog::Logger kLog{"settings-service"};

// The application identifier sent with a push registration: the product's mobile
// edition.
constexpr const char* kPushApplicationId = "app.veltrix.mobile";

// An explicit empty array, because a default-constructed ordered_json is null and would be sent as
// such instead of as an empty parameter list.
ordered_json noParams() { return ordered_json::array(); }

// Hands back only the result part of the response. Nothing is caught here, so an exception from
// the RPC layer reaches the caller, which decides on the fallback or the return value.
ordered_json call(std::string_view method, ordered_json params = noParams()) {
  return callPrivateRPC(method, params).result;
}

// The type is tested before get, which throws on a mismatch. An answer of another type, null
// included, therefore reads as false here, as empty text in textOf and as 0 in integerOf, and does
// not count as a failed call.
bool boolOf(const ordered_json& result) { return result.is_boolean() && result.get<bool>(); }
std::string textOf(const ordered_json& result) { return result.is_string() ? result.get<std::string>() : std::string(); }
// Only whole JSON numbers count: 50 gives 50, while 50.0 is parsed as a floating-point value and
// gives 0.
std::int64_t integerOf(const ordered_json& result) {
  return result.is_number_integer() ? result.get<std::int64_t>() : 0;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The "error: " line of an operation that failed as a whole.
void logProcedureError(const char* procName, const std::exception& error) {
  const std::string errName = exceptionTypeName(error);
  kLog.error("error: ", {{"procName", procName}, {"errName", errName}, {"errDesription", error.what()}});
}

}  // namespace

// One per-kind text notification setting: its backend read and write, its default
// (what a failed read answers) and its log lines.
struct Service::TextKind {
  const char* getMethod;
  const char* setMethod;
  // Handed to the caller when a read before init throws; it is not written to the cache, which
  // holds the seeded default at that point. The two should agree, or the value shown would change
  // once init is over.
  const char* fallback;
  const char* readError;
  const char* saveError;
};

// The documented defaults of the cached notification settings. They stand in the
// cache until a read succeeds, so a read that fails at start never leaves an empty
// value that would silently turn notifications off.
static void seedNotificationDefaults(records::settings::SettingsDto& settings) {
  // These values have to match the fallbacks passed by the getters further down. A failed read
  // answers the fallback before init and the value seeded here afterwards, so with 50 in one place
  // and 60 in the other the volume would jump without anyone changing it.
  settings.notifSettingAllowNotifications = true;
  settings.notifSettingOneToOneChats = "SendAlerts";
  settings.notifSettingGroupChats = "SendAlerts";
  settings.notifSettingPersonalMentions = "SendAlerts";
  settings.notifSettingGlobalMentions = "SendAlerts";
  // The one text kind that starts switched off; its fallback in the macro list below is "TurnOff"
  // as well.
  settings.notifSettingAllMessages = "TurnOff";
  settings.notifSettingContactRequests = "SendAlerts";
  settings.notificationSoundsEnabled = true;
  settings.volume = 50;
  settings.notificationMessagePreview = 2;
}

// The pointer is copied into m_events and then moved into m_subscriptions. Members are initialised
// in the order of their declaration, so m_events has to be declared first, or it would be copied
// from an already emptied pointer. Seeding here gives the cache usable values even if init never
// manages to load the record.
Service::Service(std::shared_ptr<EventEmitter> events) : m_events(events), m_subscriptions(std::move(events)) {
  seedNotificationDefaults(m_settings);
}

Service::~Service() = default;

void Service::init() {
  // A failed load is logged and start-up goes on: the subscriptions, the flag and the push options
  // below do not depend on it, and the cache then holds whatever was loaded or seeded up to the
  // failure.
  try {
    loadSettings();
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
  // Subscribed after the load, so that a change told by a signal is applied on top of the loaded
  // record and not overwritten by it. The handler captures this, which is why destroy has to
  // disconnect it.
  m_subscriptions.on(signal_records::kMessagesNewSignal, [this](const signal_records::MessageSignal& signal) {
    // Only the first status of the signal is passed on, and it is not kept in the cache. A signal
    // without a status goes straight on to its settings.
    if (!signal.currentStatus.empty()) {
      records::settings::CurrentUserStatusArgs args;
      args.statusType = signal.currentStatus.front().statusType;
      args.text = signal.currentStatus.front().text;
      m_events->emitEvent(records::settings::kCurrentUserStatusUpdated, args);
    }
    for (const auto& setting : signal.settings) onSettingChanged(setting);
  });
  // This signal carries one setting, where the one above carries a list; both end in
  // onSettingChanged, so a restored setting is treated like one changed elsewhere.
  m_subscriptions.on(
      signal_records::kBackedUpSettingsSignal,
      [this](const signal_records::BackedUpSettingsSignal& signal) { onSettingChanged(signal.backedUpSettings); });
  // Set only after loadSettings, whose notification getters must still reach the backend. From
  // here on they answer from the cache, setSettings announces a changed currency and
  // setDeviceToken sends a new token at once.
  m_initialized = true;
  // Sends what was held back until now: a device token set before init was only stored.
  applyPushNotificationSettings();
}

// The order matters: the record replaces the cache first, and the values that have calls of their
// own are then read into it. Exceptions are left to init.
void Service::loadSettings() {
  // The raw answer is kept next to the parsed one because the last step has to tell a missing key
  // from a stored false, which a plain bool field cannot show.
  const ordered_json record = call("settings_getSettings");
  records::settings::SettingsDto loaded = records::settings::toSettingsDto(record);
  // The fresh object is seeded as well, since it is about to take the place of the one seeded in
  // the constructor. A notification read that fails below then still finds a default in the cache.
  seedNotificationDefaults(loaded);
  setSettings(std::move(loaded));
  // These three reads have no guard of their own. If one throws, loadSettings ends here, init logs
  // it, and the per-kind notification settings stay at their seeded defaults.
  m_settings.newsFeedEnabled = boolOf(backend_calls::newsfeedEnabled().result);
  m_settings.newsNotificationsEnabled = boolOf(backend_calls::newsfeedNotificationsEnabled().result);
  m_settings.newsRSSEnabled = boolOf(backend_calls::newsfeedRSSEnabled().result);
  initNotificationSettings();
  // Only a profile that never chose gets syncing on mobile networks; a stored
  // "off" is the user's choice and stays.
  if (!record.is_object() || !record.contains("syncing-on-mobile-network?")) setSyncingOnMobileNetwork(true);
}

// Called for the side effect: while m_initialized is false each getter asks the backend and stores
// the answer in m_settings, so the returned values are dropped. A getter that fails logs it and
// leaves its seeded default, and the next one still runs.
void Service::initNotificationSettings() {
  getNotifSettingAllowNotifications();
  getNotifSettingOneToOneChats();
  getNotifSettingGroupChats();
  getNotifSettingPersonalMentions();
  getNotifSettingGlobalMentions();
  getNotifSettingAllMessages();
  getNotifSettingContactRequests();
  getNotificationSoundsEnabled();
  getNotificationVolume();
  getNotificationMessagePreview();
}

namespace {

// A setting without a value becomes JSON null, which the three converters below turn into empty
// text, false or 0.
ordered_json settingValue(const records::settings::SettingsFieldDto& setting) {
  if (!setting.value) return nullptr;
  return records::treeOrDiscarded(*setting.value);
}

std::string textValue(const ordered_json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }
bool boolValue(const ordered_json& v) { return v.is_boolean() && v.get<bool>(); }
std::int64_t integerValue(const ordered_json& v) { return v.is_number_integer() ? v.get<std::int64_t>() : 0; }

}  // namespace

// Takes over one setting that was changed outside this object's setters. It saves nothing through
// saveSetting, as the change comes from the backend. Names that match no branch are ignored.
void Service::onSettingChanged(const records::settings::SettingsFieldDto& setting) {
  namespace rs = records::settings;
  const ordered_json value = settingValue(setting);
  const std::string& name = setting.name;
  const auto emitText = [this](Event<rs::SettingsTextValueArgs> event, const std::string& text) {
    rs::SettingsTextValueArgs args;
    args.value = text;
    m_events->emitEvent(event, args);
  };
  const auto emitBool = [this](Event<rs::SettingsBoolValueArgs> event, bool flag) {
    rs::SettingsBoolValueArgs args;
    args.value = flag;
    m_events->emitEvent(event, args);
  };
  // Stores the flag and announces it only when it differs from the stored one.
  const auto changedFlag = [this](bool& field, bool flag, Event<Args> event) {
    if (field == flag) return;
    field = flag;
    m_events->emitEvent(event, Args());
  };
  // Text settings and the flags sent through emitBool are announced on every arrival, even with an
  // unchanged value; only the branches that use changedFlag compare first.
  if (name == "display-name") {
    m_settings.displayName = textValue(value);
    emitText(records::settings::kDisplayNameUpdated, m_settings.displayName);
  } else if (name == "bio") {
    m_settings.bio = textValue(value);
    emitText(records::settings::kBioUpdated, m_settings.bio);
  } else if (name == "currency") {
    m_settings.currency = textValue(value);
    // announceCurrency reads the cache, so the new value has to be stored before this call.
    announceCurrency();
  } else if (name == "preferred-name") {
    m_settings.preferredName = textValue(value);
    // The preferred name goes to the shared user profile object instead of the event bus.
    global::getUserProfile()->setPreferredName(QString::fromStdString(m_settings.preferredName));
  } else if (name == "mnemonic") {
    // The value that came along is not looked at: any change of this setting empties the cached
    // phrase and is announced as its removal.
    m_settings.mnemonic.clear();
    m_events->emitEvent(records::settings::kMnemonicRemoved, Args());
  } else if (name == "profile-migration-needed") {
    m_settings.profileMigrationNeeded = boolValue(value);
    emitBool(records::settings::kProfileMigrationNeededUpdated, m_settings.profileMigrationNeeded);
  } else if (name == "auto-apply-keypair-migrations") {
    m_settings.autoApplyKeypairMigrations = boolValue(value);
    emitBool(records::settings::kAutoApplyKeypairMigrationsUpdated, m_settings.autoApplyKeypairMigrations);
  } else if (name == "auto-refresh-tokens-enabled") {
    m_settings.autoRefreshTokensEnabled = boolValue(value);
    emitBool(records::settings::kAutoRefreshTokensUpdated, m_settings.autoRefreshTokensEnabled);
  } else if (name == "url-unfurling-mode") {
    const std::int64_t mode = integerValue(value);
    // The number is checked before the cast, so that no value outside the enum gets into the
    // cache. 3 is cast as it is, 4 becomes Prompt, and a value sent as the text "2" is read as 0
    // by integerValue and becomes Prompt too.
    m_settings.urlUnfurlingMode = mode >= 1 && mode <= 3 ? rs::UrlUnfurlingMode(mode) : rs::UrlUnfurlingMode::Prompt;
    rs::UrlUnfurlingModeArgs args;
    args.value = m_settings.urlUnfurlingMode;
    m_events->emitEvent(rs::kUrlUnfurlingModeUpdated, args);
  } else if (name == "messages-from-contacts-only") {
    changedFlag(m_settings.messagesFromContactsOnly, boolValue(value), records::settings::kMessagesFromContactsOnlyUpdated);
  } else if (name == "use-mailservers?") {
    // A backup import restores it, and the sync page shows it.
    changedFlag(m_settings.useMailservers, boolValue(value), records::settings::kUseMailserversUpdated);
  } else if (name == "show-community-asset-when-sending-tokens?") {
    changedFlag(m_settings.showCommunityAssetWhenSendingTokens, boolValue(value),
                records::settings::kShowCommunityAssetWhenSendingTokensUpdated);
  } else if (name == "display-assets-below-balance?") {
    keepDisplayAssetsBelowBalance(boolValue(value));
  } else if (name == "display-assets-below-balance-threshold") {
    keepDisplayAssetsBelowBalanceThreshold(integerValue(value));
  }
}

// The handlers registered in init use this object and its cache, so they have to be gone before
// either is torn down.
void Service::destroy() { m_subscriptions.disconnectAll(); }

// --- saving one setting ---

namespace {
// Turns an exception from the backend into false, after logging it. Callers rely on that: they
// change the cache and tell listeners only on true, so a refused save leaves the old value in use.
bool save(std::string_view key, ordered_json value) {
  try {
    callPrivateRPC("settings_saveSetting", ordered_json::array({std::string(key), std::move(value)}));
    return true;
  } catch (const std::exception& error) {
    kLog.error("saving settings error: ", {{"errDesription", error.what()}});
    return false;
  }
}
}  // namespace

// Among these three overloads a string literal passed as the value would land here, because
// pointer to bool is a standard conversion and ranks before the one to std::string. Text has to be
// passed as a std::string.
bool Service::saveSetting(std::string_view key, bool value) { return save(key, value); }
bool Service::saveSetting(std::string_view key, const std::string& value) { return save(key, value); }
// Callers need a real std::int64_t: a plain int converts equally well to bool and to this type, so
// the call would be ambiguous.
bool Service::saveSetting(std::string_view key, std::int64_t value) { return save(key, value); }

records::settings::NotificationsExemptions Service::getNotifSettingExemptions(const std::string& id) {
  // An id seen before is answered without a backend call. The cache stays right because
  // setNotifSettingExemptions replaces the entry and deleteExemptions drops it, each only after
  // the backend agreed.
  if (const auto cached = m_exemptionsCache.find(id); cached != m_exemptionsCache.end()) return cached->second;
  records::settings::NotificationsExemptions exemptions;
  const auto text = [](const ordered_json& v) { return v.is_string() ? v.get<std::string>() : std::string(); };
  try {
    const ordered_json params = ordered_json::array({id});
    const ordered_json mute = call("settings_notificationsGetExMuteAllMessages", params);
    exemptions.muteAllMessages = mute.is_boolean() && mute.get<bool>();
    exemptions.personalMentions = text(call("settings_notificationsGetExPersonalMentions", params));
    exemptions.globalMentions = text(backend_calls::notificationsGetExGlobalMentions(id).result);
    exemptions.otherMessages = text(backend_calls::notificationsGetExOtherMessages(id).result);
  } catch (const std::exception& error) {
    kLog.error("reading exemptions setting error: ", {{"id", id}, {"errDesription", error.what()}});
  }
  m_exemptionsCache[id] = exemptions;
  return exemptions;
}

bool Service::setNotifSettingExemptions(const std::string& id,
                                        const records::settings::NotificationsExemptions& exemptions) {
  try {
    // The backend takes these by position: the id, the mute flag, then personal mentions, global
    // mentions and other messages. Swapping two of the texts would go unnoticed here, since they
    // have the same type.
    call("settings_notificationsSetExemptions",
         ordered_json::array({id, exemptions.muteAllMessages, exemptions.personalMentions, exemptions.globalMentions,
                              exemptions.otherMessages}));
  } catch (const std::exception& error) {
    kLog.error("saving exemptions setting error: ", {{"id", id}, {"errDesription", error.what()}});
    return false;
  }
  m_exemptionsCache[id] = exemptions;
  return true;
}

bool Service::deleteExemptions(const std::string& id) {
  try {
    call("settings_deleteExemptions", ordered_json::array({id}));
  } catch (const std::exception& error) {
    kLog.error("saving deleting exemptions setting: ", {{"id", id}, {"errDesription", error.what()}});
    return false;
  }
  // The entry is removed rather than reset, so the next read for this id asks the backend what
  // applies now.
  m_exemptionsCache.erase(id);
  return true;
}

bool Service::setUrlUnfurlingMode(records::settings::UrlUnfurlingMode mode) {
  // The cast picks the integer overload; an enum class has no implicit conversion to any of them.
  if (!saveSetting("url-unfurling-mode", static_cast<std::int64_t>(mode))) return false;
  m_settings.urlUnfurlingMode = mode;
  records::settings::UrlUnfurlingModeArgs args;
  args.value = mode;
  m_events->emitEvent(records::settings::kUrlUnfurlingModeUpdated, args);
  return true;
}

void Service::setSettings(records::settings::SettingsDto&& settings) {
  // Copied before the sink call, which overwrites m_settings; afterwards the old currency could no
  // longer be compared.
  const std::string before = m_settings.currency;
  records::settings::SettingsDto::sink(m_settings, std::move(settings));
  // Silent during the first load, as m_initialized is still false then. A later replacement
  // announces only a real difference: "usd" to "eur" does, "usd" to "usd" does not.
  if (m_initialized && m_settings.currency != before) announceCurrency();
}

std::string Service::getCurrency() {
  // A profile that never chose a currency shows USD; the choice stays the user's, so
  // nothing is saved and nothing is announced for it.
  if (m_settings.currency.empty()) m_settings.currency = "USD";
  return m_settings.currency;
}

bool Service::saveCurrency(const std::string& currency) {
  if (!saveSetting("currency", currency)) return false;
  m_settings.currency = asciiLower(currency);
  announceCurrency();
  return true;
}

bool Service::toggleTestNetworksEnabled() {
  // The new state is worked out from the cache but stored there only after the save. If the
  // backend refuses, the cache keeps the old mode and the next call tries the same switch again.
  const bool enabled = !m_settings.testNetworksEnabled;
  if (!saveSetting("test-networks-enabled?", enabled)) return false;
  m_settings.testNetworksEnabled = enabled;
  records::settings::SettingsBoolValueArgs args;
  args.value = enabled;
  m_events->emitEvent(records::settings::kNetworkModeUpdated, args);
  return true;
}

// Sends whatever the cache holds, so callers store the currency first. Shared by saveCurrency,
// setSettings and the signal branch.
void Service::announceCurrency() {
  records::settings::SettingsTextValueArgs args;
  args.value = m_settings.currency;
  m_events->emitEvent(records::settings::kCurrencyUpdated, args);
}

// Also called by loadSettings for a profile without the key. The saved key then exists at the next
// load, so the default is applied once and a later "off" is respected.
bool Service::setSyncingOnMobileNetwork(bool value) {
  if (!saveSetting("syncing-on-mobile-network?", value)) return false;
  m_settings.syncingOnMobileNetwork = value;
  return true;
}

bool Service::setMessagesFromContactsOnly(bool value) {
  if (!saveSetting("messages-from-contacts-only", value)) return false;
  m_settings.messagesFromContactsOnly = value;
  return true;
}

// Only tells the backend. The cached phrase is not touched here; it is emptied when a "mnemonic"
// change comes in through onSettingChanged.
bool Service::mnemonicWasShown() {
  try {
    callPrivateRPC("settings_mnemonicWasShown", noParams());
    return true;
  } catch (const std::exception& error) {
    kLog.error("error saving mnemonic was shown setting: ", {{"errDescription", error.what()}});
    return false;
  }
}

bool Service::saveDisplayName(const std::string& displayName) {
  if (!saveSetting("display-name", displayName)) return false;
  m_settings.displayName = displayName;
  m_events->emitEvent(records::settings::kDisplayNameUpdated, records::settings::SettingsTextValueArgs(displayName));
  return true;
}

bool Service::saveBio(const std::string& bio) {
  if (!saveSetting("bio", bio)) return false;
  m_settings.bio = bio;
  m_events->emitEvent(records::settings::kBioUpdated, records::settings::SettingsTextValueArgs(bio));
  return true;
}

// --- push notifications ---

bool Service::updateCentralizedPushNotifications(const QString& deviceToken, bool enable) {
  // A token is demanded only for switching on; switching off works without one. The result is
  // false both for the missing token and for a failed call, and nothing is cached either way.
  BRIDGE_SLOT {
    if (enable && deviceToken.isEmpty()) {
      kLog.error("cannot enable push notifications without device token");
      return false;
    }
    try {
      if (enable) {
        call("zephelext_registerForPushNotifications",
             ordered_json::array({deviceToken.toStdString(), kPushApplicationId, 0}));
      } else {
        call("zephelext_unregisterFromPushNotifications");
      }
      return true;
    } catch (const std::exception& error) {
      kLog.error("error registering for push notifications", {{"errDescription", error.what()}});
      return false;
    }
  };
}

namespace {
// The backend has two methods without parameters for such an option instead of one with a flag, so
// the flag picks the method name. The setters below store the new value only when this returns
// true.
bool switchOption(bool enable, const char* enableMethod, const char* disableMethod, const char* failure) {
  try {
    call(enable ? enableMethod : disableMethod);
    return true;
  } catch (const std::exception& error) {
    kLog.error(failure, {{"errDescription", error.what()}});
    return false;
  }
}
}  // namespace

bool Service::updatePushNotificationsFromContactsOnly(bool enable) {
  BRIDGE_SLOT {
    return switchOption(enable, "zephelext_enablePushNotificationsFromContactsOnly",
                        "zephelext_disablePushNotificationsFromContactsOnly",
                        "error updating push notifications from contacts only");
  };
}

bool Service::updatePushNotificationsBlockMentions(bool enable) {
  BRIDGE_SLOT {
    return switchOption(enable, "zephelext_enablePushNotificationsBlockMentions",
                        "zephelext_disablePushNotificationsBlockMentions",
                        "error updating push notifications block mentions");
  };
}

// Sends the cached push options to the backend without changing them. The three calls are
// independent: with push enabled but no token yet, the first logs an error and the other two still
// run. Used by init and whenever a new token arrives later.
void Service::applyPushNotificationSettings() {
  updateCentralizedPushNotifications(qs(m_deviceToken), m_settings.remotePushNotificationsEnabled);
  updatePushNotificationsFromContactsOnly(m_settings.pushNotificationsFromContactsOnly);
  updatePushNotificationsBlockMentions(m_settings.pushNotificationsBlockMentions);
}

QString Service::getDeviceToken() const {
  BRIDGE_SLOT { return qs(m_deviceToken); };
}

void Service::setDeviceToken(const QString& value) {
  // The same token again does nothing. Before init a new token is only remembered, because the
  // options to send with it are not loaded yet; init sends them together.
  BRIDGE_SLOT {
    std::string token = value.toStdString();
    if (token == m_deviceToken) return;
    m_deviceToken = std::move(token);
    if (m_initialized) applyPushNotificationSettings();
    emit deviceTokenChanged();
  };
}

bool Service::getPushNotificationsFromContactsOnly() const {
  BRIDGE_SLOT { return m_settings.pushNotificationsFromContactsOnly; };
}

void Service::setPushNotificationsFromContactsOnly(bool value) {
  // An unchanged value costs no backend call. After a failed call the method leaves before the
  // assignment, so the property keeps its old value and no change is signalled.
  BRIDGE_SLOT {
    if (value == m_settings.pushNotificationsFromContactsOnly) return;
    if (!updatePushNotificationsFromContactsOnly(value)) return;
    m_settings.pushNotificationsFromContactsOnly = value;
    emit pushNotificationsFromContactsOnlyChanged();
  };
}

bool Service::getPushNotificationsBlockMentions() const {
  BRIDGE_SLOT { return m_settings.pushNotificationsBlockMentions; };
}

void Service::setPushNotificationsBlockMentions(bool value) {
  BRIDGE_SLOT {
    if (value == m_settings.pushNotificationsBlockMentions) return;
    if (!updatePushNotificationsBlockMentions(value)) return;
    m_settings.pushNotificationsBlockMentions = value;
    emit pushNotificationsBlockMentionsChanged();
  };
}

bool Service::getRemotePushNotificationsEnabled() const {
  BRIDGE_SLOT { return m_settings.remotePushNotificationsEnabled; };
}

void Service::setRemotePushNotificationsEnabled(bool value) {
  // The choice is saved and signalled before the registration, whose result is not used. With push
  // switched on and no token yet, the setting stays on and setDeviceToken registers as soon as a
  // token comes.
  BRIDGE_SLOT {
    if (value == m_settings.remotePushNotificationsEnabled) return;
    if (!saveSetting("remote-push-notifications-enabled?", value)) return;
    m_settings.remotePushNotificationsEnabled = value;
    emit remotePushNotificationsEnabledChanged();
    updateCentralizedPushNotifications(qs(m_deviceToken), value);
  };
}

bool Service::getPushNotificationsServerEnabled() const {
  BRIDGE_SLOT { return m_settings.pushNotificationsServerEnabled; };
}

// --- the seven per-kind notification settings ---

QString Service::readTextKind(const TextKind& kind, std::string& cache) {
  // After init the cache is the answer, so reading the property from QML costs no backend call.
  if (m_initialized) return qs(cache);
  try {
    // call throws before the assignment happens, so a failed read leaves the seeded default in the
    // cache untouched.
    cache = textOf(call(kind.getMethod));
    return qs(cache);
  } catch (const std::exception& error) {
    kLog.error(kind.readError, {{"errDesription", error.what()}});
    return QString::fromLatin1(kind.fallback);
  }
}

void Service::writeTextKind(const TextKind& kind, std::string& cache, const QString& value,
                            void (Service::*changed)()) {
  // Converted once, copied into the parameters and moved into the cache only after the backend
  // accepted it. There is no comparison with the old value, so writing the same text again reaches
  // the backend and signals again.
  std::string text = value.toStdString();
  try {
    call(kind.setMethod, ordered_json::array({text}));
  } catch (const std::exception& error) {
    kLog.error(kind.saveError, {{"errDesription", error.what()}});
    return;
  }
  cache = std::move(text);
  // emit expands to nothing; this calls the signal through the member pointer, which lets one
  // function serve all the text kinds.
  emit(this->*changed)();
}

// Builds the getter and setter of one text kind. The name is pasted into the methods, the cache
// field and the signal, so all of them must share its spelling: GroupChats gives
// getNotifSettingGroupChats, m_settings.notifSettingGroupChats and notifSettingGroupChatsChanged.
// The static record is built on the first call and holds only pointers to literals.
#define VELTRIX_TEXT_KIND(Name, getM, setM, fallback, readErr, saveErr)                                 \
  QString Service::getNotifSetting##Name() {                                                          \
    BRIDGE_SLOT {                                                                                     \
      static const TextKind kind{getM, setM, fallback, readErr, saveErr};                             \
      return readTextKind(kind, m_settings.notifSetting##Name);                                       \
    };                                                                                                \
  }                                                                                                   \
  void Service::setNotifSetting##Name(const QString& value) {                                         \
    BRIDGE_SLOT {                                                                                     \
      static const TextKind kind{getM, setM, fallback, readErr, saveErr};                             \
      writeTextKind(kind, m_settings.notifSetting##Name, value, &Service::notifSetting##Name##Changed); \
    };                                                                                                \
  }

// The third text argument is the fallback and belongs together with the value in
// seedNotificationDefaults.
VELTRIX_TEXT_KIND(OneToOneChats, "settings_notificationsGetOneToOneChats", "settings_notificationsSetOneToOneChats",
                  "SendAlerts", "reading one to one setting error: ", "saving one to one setting error: ")
VELTRIX_TEXT_KIND(GroupChats, "settings_notificationsGetGroupChats", "settings_notificationsSetGroupChats",
                  "SendAlerts", "reading group chats setting error: ", "saving group chats setting error: ")
VELTRIX_TEXT_KIND(PersonalMentions, "settings_notificationsGetPersonalMentions",
                  "settings_notificationsSetPersonalMentions", "SendAlerts",
                  "reading personal mentions setting error: ", "saving personal mentions setting error: ")
VELTRIX_TEXT_KIND(GlobalMentions, "settings_notificationsGetGlobalMentions", "settings_notificationsSetGlobalMentions",
                  "SendAlerts", "reading global mentions setting error: ", "saving global mentions setting error: ")
VELTRIX_TEXT_KIND(AllMessages, "settings_notificationsGetAllMessages", "settings_notificationsSetAllMessages",
                  "TurnOff", "reading all messages setting error: ", "saving all messages setting error: ")
VELTRIX_TEXT_KIND(ContactRequests, "settings_notificationsGetContactRequests",
                  "settings_notificationsSetContactRequests", "SendAlerts",
                  "reading contact request setting error: ", "saving contact request setting error: ")
#undef VELTRIX_TEXT_KIND

namespace {

// A cached notification value of another type than text: read once before init
// (a failed read answers the fallback and leaves the cache), cached afterwards.
template <class T, class Convert>
T readCached(bool initialized, T& cache, const char* method, T fallback, const char* readError, Convert convert) {
  if (initialized) return cache;
  try {
    // The answer is converted and stored in one step, which is how initNotificationSettings fills
    // the cache.
    cache = convert(call(method));
    return cache;
  } catch (const std::exception& error) {
    kLog.error(readError, {{"errDesription", error.what()}});
    return fallback;
  }
}

// Writes through; true when the backend accepted the value.
bool writeThrough(const char* method, ordered_json value, const char* saveError) {
  try {
    // The value is wrapped in an array of one, as the backend takes positional parameters. The
    // cache is left to the caller, which has the field and the signal.
    call(method, ordered_json::array({std::move(value)}));
    return true;
  } catch (const std::exception& error) {
    kLog.error(saveError, {{"errDesription", error.what()}});
    return false;
  }
}

}  // namespace

bool Service::getNotifSettingAllowNotifications() {
  BRIDGE_SLOT {
    return readCached(m_initialized, m_settings.notifSettingAllowNotifications,
                      "settings_notificationsGetAllowNotifications", true,
                      "reading allow notification setting error: ", boolOf);
  };
}

void Service::setNotifSettingAllowNotifications(bool value) {
  // Backend, cache, signal, in this order: a listener that reads the property when signalled finds
  // the new value, and a refused write changes nothing.
  BRIDGE_SLOT {
    if (!writeThrough("settings_notificationsSetAllowNotifications", value,
                      "saving allow notification setting error: "))
      return;
    m_settings.notifSettingAllowNotifications = value;
    emit notifSettingAllowNotificationsChanged();
  };
}

bool Service::getNotificationSoundsEnabled() {
  BRIDGE_SLOT {
    return readCached(m_initialized, m_settings.notificationSoundsEnabled, "settings_notificationsGetSoundEnabled",
                      true, "reading sound enabled setting error: ", boolOf);
  };
}

void Service::setNotificationSoundsEnabled(bool value) {
  BRIDGE_SLOT {
    if (!writeThrough("settings_notificationsSetSoundEnabled", value, "saving sound enabled setting error: ")) return;
    m_settings.notificationSoundsEnabled = value;
    emit notificationSoundsEnabledChanged();
  };
}

qlonglong Service::getNotificationVolume() {
  // The template type is spelled out because the cache is a std::int64_t and the literal 50 an
  // int, which would give two different deductions. The return type is named because std::int64_t
  // and qlonglong are distinct types on platforms where the former is long.
  BRIDGE_SLOT -> qlonglong {
    return readCached<std::int64_t>(m_initialized, m_settings.volume, "settings_notificationsGetVolume", 50,
                                    "reading volume setting error: ", integerOf);
  };
}

void Service::setNotificationVolume(qlonglong value) {
  BRIDGE_SLOT {
    if (!writeThrough("settings_notificationsSetVolume", static_cast<std::int64_t>(value),
                      "saving volume setting error: "))
      return;
    m_settings.volume = value;
    emit notificationVolumeChanged();
  };
}

qlonglong Service::getNotificationMessagePreview() {
  BRIDGE_SLOT -> qlonglong {
    return readCached<std::int64_t>(m_initialized, m_settings.notificationMessagePreview,
                                    "settings_notificationsGetMessagePreview", 2,
                                    "reading message preview setting error: ", integerOf);
  };
}

void Service::setNotificationMessagePreview(qlonglong value) {
  BRIDGE_SLOT {
    if (!writeThrough("settings_notificationsSetMessagePreview", static_cast<std::int64_t>(value),
                      "saving message preview setting error: "))
      return;
    m_settings.notificationMessagePreview = value;
    emit notificationMessagePreviewChanged();
  };
}

// --- news feed ---

QString Service::getNotifSettingVeltrixNews() {
  // Folds two backend flags into one of three texts. With the feed off the answer is "TurnOff"
  // whatever the notification flag says; feed on gives "SendAlerts" with notifications and
  // "DeliverQuietly" without. If the first read before init throws, both flags are still false and
  // the answer is "TurnOff".
  BRIDGE_SLOT {
    bool feed = false;
    bool notifications = false;
    if (m_initialized) {
      feed = m_settings.newsFeedEnabled;
      notifications = m_settings.newsNotificationsEnabled;
    } else {
      try {
        // Read without storing: the cached flags are filled by loadSettings.
        feed = boolOf(backend_calls::newsfeedEnabled().result);
        notifications = boolOf(backend_calls::newsfeedNotificationsEnabled().result);
      } catch (const std::exception& error) {
        kLog.error("reading news settings error: ", {{"errDesription", error.what()}});
      }
    }
    if (!feed) return QStringLiteral("TurnOff");
    return notifications ? QStringLiteral("SendAlerts") : QStringLiteral("DeliverQuietly");
  };
}

void Service::setNotifSettingVeltrixNews(const QString& value) {
  // The reverse of the getter: both flags start as true, which is "SendAlerts". "TurnOff" clears
  // both, "DeliverQuietly" only the notifications.
  BRIDGE_SLOT {
    bool feed = true;
    bool notifications = true;
    if (value == QLatin1String("TurnOff")) {
      feed = notifications = false;
    } else if (value == QLatin1String("DeliverQuietly")) {
      notifications = false;
    } else if (value != QLatin1String("SendAlerts")) {
      const std::string text = value.toStdString();
      kLog.error("error: ", {{"procName", "setNotifSettingVeltrixNews"},
                             {"errDescription", "Unknown value: "},
                             {"value", text}});
      // An unknown text is turned away before any call, so neither the backend nor the cache sees
      // the flags it would otherwise have left at true.
      return;
    }
    try {
      // The cache and the signal wait until both calls have gone through.
      call("newsfeed_setEnabled", ordered_json::array({feed}));
      call("newsfeed_setNotificationsEnabled", ordered_json::array({notifications}));
    } catch (const std::exception& error) {
      logProcedureError("toggleNewsFeedEnabled", error);
      return;
    }
    m_settings.newsFeedEnabled = feed;
    m_settings.newsNotificationsEnabled = notifications;
    emit notifSettingVeltrixNewsChanged();
  };
}

bool Service::getNewsRSSEnabled() {
  BRIDGE_SLOT {
    if (m_initialized) return m_settings.newsRSSEnabled;
    try {
      return boolOf(backend_calls::newsfeedRSSEnabled().result);
    } catch (const std::exception& error) {
      kLog.error("reading news RSS setting error: ", {{"errDesription", error.what()}});
      // A failed read before init counts as on, unlike the backup and third-party getters below,
      // which answer false.
      return true;
    }
  };
}

void Service::setNewsRSSEnabled(bool value) {
  BRIDGE_SLOT {
    try {
      call("newsfeed_setRSSEnabled", ordered_json::array({value}));
    } catch (const std::exception& error) {
      logProcedureError("toggleNewsRSSEnabled", error);
      return;
    }
    m_settings.newsRSSEnabled = value;
    emit newsRSSEnabledChanged();
  };
}

// --- backup and outside services ---

void Service::setBackupPath(const QString& value) {
  BRIDGE_SLOT {
    if (value.toStdString() == m_settings.backupPath) return;
    try {
      const QString path = QString::fromStdString(global::fromPathUri(value.toStdString()));
      // The folder the user chose is kept on this machine first, whatever the backend
      // makes of it; the record follows only a save the backend took.
      global::getLocalAccountSensitiveSettings()->setLocalBackupChosenPath(path);
      // saveSetting reports failure as false and does not throw. Throwing here sends a refusal to
      // the same handler as the other errors, past the assignment, so the cached path stays the
      // last one the backend accepted.
      if (!saveSetting("backup-path", path.toStdString()))
        throw RpcException("Failed to save backup path setting");
      m_settings.backupPath = path.toStdString();
    } catch (const std::exception& error) {
      logProcedureError("setBackupPath", error);
    }
  };
}

bool Service::getMessagesBackupEnabled() {
  // Before init the backend is asked and its answer passed on without being cached; the cached
  // value comes from the loaded record.
  BRIDGE_SLOT {
    if (m_initialized) return m_settings.messagesBackupEnabled;
    try {
      return boolOf(call("settings_messagesBackupEnabled"));
    } catch (const std::exception& error) {
      kLog.error("reading messagesBackupEnabled setting error: ", {{"errDesription", error.what()}});
      return false;
    }
  };
}

void Service::setMessagesBackupEnabled(bool value) {
  BRIDGE_SLOT {
    if (value == m_settings.messagesBackupEnabled) return;
    try {
      // A refusal is turned into an exception so that the handler logs it under this method's name
      // and returns before the cache and the signal.
      if (!saveSetting("messages-backup-enabled?", value))
        throw RpcException("Failed to save messages backup enabled setting");
    } catch (const std::exception& error) {
      logProcedureError("setMessagesBackupEnabled", error);
      return;
    }
    m_settings.messagesBackupEnabled = value;
    emit messagesBackupEnabledChanged();
  };
}

bool Service::getThirdpartyServicesEnabled() {
  // Asks the backend on every call, after init as well, and does not consult the cached flag. When
  // the backend cannot answer, the services count as switched off.
  BRIDGE_SLOT {
    try {
      return boolOf(call("settings_thirdpartyServicesEnabled"));
    } catch (const std::exception& error) {
      kLog.error("reading thirdpartyServicesEnabled setting error: ", {{"errDesription", error.what()}});
      return false;
    }
  };
}

void Service::setThirdpartyServicesEnabled(bool value) {
  // No comparison with the cached flag, so each accepted write is signalled, even when it repeats
  // the current value.
  BRIDGE_SLOT {
    try {
      if (!saveSetting("thirdparty_services_enabled", value))
        throw RpcException("Failed to save ThirdpartyServicesEnabled setting");
    } catch (const std::exception& error) {
      logProcedureError("setThirdpartyServicesEnabled", error);
      return;
    }
    m_settings.thirdpartyServicesEnabled = value;
    emit thirdpartyServicesEnabledChanged();
  };
}

}  // namespace settings
