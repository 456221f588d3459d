// Settings of the logged-in profile: the settings record, saving one setting, the
// notification settings, the news-feed switches and the push-notification calls.
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// The notification settings live in their own table of the profile's database;
// a kind never written answers its default.
void ensureNotificationTable(SqliteDb& db) {
  // IF NOT EXISTS lets every read and write call this first at no harm to stored rows. The primary
  // key on kind is what the upsert in writeNotification names as its conflict target.
  db.exec("CREATE TABLE IF NOT EXISTS notification_settings (kind TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// Read without a login too: the stored value needs a profile, the default does not.
ordered_json readNotification(MethodContext& c, const std::string& kind, const ordered_json& fallback) {
  // Declared outside the try so that only a failed profile lookup turns into the default; an error
  // from the database work below still reaches the caller.
  ProfileDb* profile = nullptr;
  try {
    profile = &c.profile();
  } catch (const RpcFailure&) {
    return fallback;
  }
  SqliteDb& db = profile->db();
  ensureNotificationTable(db);
  // The row callback runs at most once, as kind is the primary key. With no row the fallback
  // stays; with one, the stored JSON text is parsed back, so a text saved as "TurnOff" with its
  // quotes returns as a plain string.
  ordered_json value = fallback;
  db.run("SELECT value FROM notification_settings WHERE kind = ?", {kind},
         [&](const SqliteDb::Row& row) { value = ordered_json::parse(row.text(0)); });
  return value;
}

// Unlike readNotification this does not catch the failure of the profile lookup, so a write
// without a login is reported instead of being dropped.
void writeNotification(MethodContext& c, const std::string& kind, const ordered_json& value) {
  SqliteDb& db = c.profile().db();
  ensureNotificationTable(db);
  // The value is kept as JSON text, which lets one column hold booleans, numbers and strings. A
  // second write of the same kind replaces the first.
  db.run("INSERT INTO notification_settings (kind, value) VALUES (?, ?) "
         "ON CONFLICT(kind) DO UPDATE SET value = excluded.value",
         {kind, value.dump()});
}


// The returned handler owns its copies of the kind and the default, since it runs long after these
// parameters are gone.
Method getter(std::string kind, ordered_json fallback) {
  return [kind = std::move(kind), fallback = std::move(fallback)](MethodContext& c, const ordered_json&) {
    return readNotification(c, kind, fallback);
  };
}

// Builds the write half of a kind. Only the JSON type of parameter 0 is compared with the expected
// one before writeNotification stores it.
Method setter(std::string kind, ordered_json::value_t type) {
  return [kind = std::move(kind), type](MethodContext& c, const ordered_json& params) {
    const ordered_json& value = param(params, 0);
    // The library marks a parsed non-negative integer as unsigned, so 50 has the type
    // number_unsigned and would fail a plain comparison with number_integer. is_number_integer()
    // accepts both forms; 50.5 is a float and is refused.
    const bool matches = value.type() == type || (type == ordered_json::value_t::number_integer && value.is_number_integer());
    if (!matches) throw RpcFailure(kInvalidParams, "parameter 0 has the wrong kind");
    writeNotification(c, kind, value);
    return ordered_json();
  };
}

// One value of the settings record, or its default when the record lacks it.
Method setting(std::string key, ordered_json fallback) {
  // The default also fixes the expected type: with a default of false, a stored "yes" is ignored
  // and false is answered. A failed profile lookup is not caught here, unlike in the notification
  // getters.
  return [key = std::move(key), fallback = std::move(fallback)](MethodContext& c, const ordered_json&) {
    // Kept in a local because the iterator below points into it until the reply has been made.
    const ordered_json settings = c.profile().settings();
    const auto it = settings.find(key);
    return it != settings.end() && it->type() == fallback.type() ? *it : fallback;
  };
}

using T = ordered_json::value_t;

// Must stay above kSettings: objects of one source file are initialised in the order they are
// defined, and the table copies this value into its getters.
const ordered_json kSendAlerts = "SendAlerts";

// Accepts any parameters, stores nothing and answers null, so the push-notification calls below
// succeed without a login.
ordered_json nothing(MethodContext&, const ordered_json&) { return ordered_json(); }

// A getter and its setter are tied together only by the kind text. If the two differ, the setter
// writes one row while the getter goes on answering its default.
const MethodRegistration kSettings{
    // A new profile's recovery phrase is sealed; the record carries it, opened with
    // the login's key, until the user has backed it up.
    {"settings_getSettings",
     [](MethodContext& c, const ordered_json&) {
       // The phrase is put into this local record just before it is returned, replacing any
       // "mnemonic" entry there; nothing is saved.
       ordered_json settings = c.profile().settings();
       settings["mnemonic"] = c.backend().pendingPhrase();
       return settings;
     }},
    {"settings_saveSetting",
     [](MethodContext& c, const ordered_json& params) {
       const std::string key = stringParam(params, 0);
       const ordered_json& value = param(params, 1);
       // Example: ["mnemonic", ""] forgets the pending phrase and answers null, while a non-empty
       // text, a number or null in second place fails with kInvalidParams. Both ways leave before
       // saveSetting, so this key never reaches it from here.
       if (key == "mnemonic") {
         // Only the backed-up state can be written; a phrase is never stored in the clear.
         if (!value.is_string() || !value.get<std::string>().empty())
           throw RpcFailure(kInvalidParams, "the recovery phrase can only be removed");
         c.backend().forgetPendingPhrase();
         return ordered_json();
       }
       // The other keys are passed on with whatever JSON type the caller gave. The type check in
       // setting() is therefore what keeps a value of another type out of its replies.
       c.profile().saveSetting(key, value);
       return ordered_json();
     }},
    {"settings_messagesBackupEnabled", setting("messages-backup-enabled?", false)},
    {"settings_thirdpartyServicesEnabled", setting("thirdparty_services_enabled", false)},
    {"settings_notificationsGetAllowNotifications", getter("AllowNotifications", true)},
    {"settings_notificationsSetAllowNotifications", setter("AllowNotifications", T::boolean)},
    {"settings_notificationsGetOneToOneChats", getter("OneToOneChats", kSendAlerts)},
    {"settings_notificationsSetOneToOneChats", setter("OneToOneChats", T::string)},
    {"settings_notificationsGetGroupChats", getter("GroupChats", kSendAlerts)},
    {"settings_notificationsSetGroupChats", setter("GroupChats", T::string)},
    {"settings_notificationsGetPersonalMentions", getter("PersonalMentions", kSendAlerts)},
    {"settings_notificationsSetPersonalMentions", setter("PersonalMentions", T::string)},
    {"settings_notificationsGetGlobalMentions", getter("GlobalMentions", kSendAlerts)},
    {"settings_notificationsSetGlobalMentions", setter("GlobalMentions", T::string)},
    {"settings_notificationsGetAllMessages", getter("AllMessages", "TurnOff")},
    {"settings_notificationsSetAllMessages", setter("AllMessages", T::string)},
    {"settings_notificationsGetContactRequests", getter("ContactRequests", kSendAlerts)},
    {"settings_notificationsSetContactRequests", setter("ContactRequests", T::string)},
    {"settings_notificationsGetSoundEnabled", getter("SoundEnabled", true)},
    {"settings_notificationsSetSoundEnabled", setter("SoundEnabled", T::boolean)},
    {"settings_notificationsGetVolume", getter("Volume", 50)},
    {"settings_notificationsSetVolume", setter("Volume", T::number_integer)},
    {"settings_notificationsGetMessagePreview", getter("MessagePreview", 2)},
    {"settings_notificationsSetMessagePreview", setter("MessagePreview", T::number_integer)},
    {"newsfeed_enabled", getter("NewsFeedEnabled", false)},
    {"newsfeed_setEnabled", setter("NewsFeedEnabled", T::boolean)},
    {"newsfeed_notificationsEnabled", getter("NewsNotificationsEnabled", false)},
    {"newsfeed_setNotificationsEnabled", setter("NewsNotificationsEnabled", T::boolean)},
    {"newsfeed_rSSEnabled", getter("NewsRSSEnabled", false)},
    {"newsfeed_setRSSEnabled", setter("NewsRSSEnabled", T::boolean)},
    {"zephelext_registerForPushNotifications", nothing},
    {"zephelext_unregisterFromPushNotifications", nothing},
    {"zephelext_enablePushNotificationsFromContactsOnly", nothing},
    {"zephelext_disablePushNotificationsFromContactsOnly", nothing},
    {"zephelext_enablePushNotificationsBlockMentions", nothing},
    {"zephelext_disablePushNotificationsBlockMentions", nothing},
};

}  // namespace
}  // namespace local_backend
