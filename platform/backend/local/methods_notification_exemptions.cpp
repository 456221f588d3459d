// Notification exemptions of one chat or community. A stored exemption (written by
// the exemption setters into the profile's "exemptions" table) answers its values;
// an id without one answers the defaults: nothing muted, mentions alerted, other
// messages off.
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Stores one JSON record of four values per id and answers each value through its own getter. The
// setter checks its parameters and replaces the whole record; the delete removes the row, after
// which the getters answer their defaults again. The getters are closures made by exemption,
// differing only in the member they read and their fallback. Each path gets its database from
// exemptionsTable, so the table exists before any statement runs.
SqliteDb& exemptionsTable(MethodContext& c) {
  SqliteDb& db = c.profile().db();
  db.exec("CREATE TABLE IF NOT EXISTS exemptions (id TEXT PRIMARY KEY, record TEXT NOT NULL)");
  return db;
}

std::string delivery(const ordered_json& params, std::size_t index) {
  const std::string value = stringParam(params, index);
  if (value != "SendAlerts" && value != "DeliverQuietly" && value != "TurnOff")
    throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is no delivery kind");
  return value;
}

// [id, muteAllMessages, personalMentions, globalMentions, otherMessages].
ordered_json setExemptions(MethodContext& c, const ordered_json& params) {
  const std::string id = stringParam(params, 0);
  const ordered_json& mute = param(params, 1);
  if (!mute.is_boolean()) throw RpcFailure(kInvalidParams, "parameter 1 is not a bool");
  // The three delivery checks run while the record is built, before the database is touched, so a
  // bad kind at index 4 leaves the stored record as it was.
  const ordered_json record = {{"muteAllMessages", mute},
                               {"personalMentions", delivery(params, 2)},
                               {"globalMentions", delivery(params, 3)},
                               {"otherMessages", delivery(params, 4)}};
  exemptionsTable(c).run("INSERT INTO exemptions (id, record) VALUES (?, ?) "
                         "ON CONFLICT(id) DO UPDATE SET record = excluded.record",
                         {id, record.dump()});
  return ordered_json();
}

ordered_json deleteExemptions(MethodContext& c, const ordered_json& params) {
  exemptionsTable(c).run("DELETE FROM exemptions WHERE id = ?", {stringParam(params, 0)});
  return ordered_json();
}

// The returned closure owns its member name and fallback, since it is kept in the registration and
// called long after this function has returned.
Method exemption(std::string member, ordered_json fallback) {
  return [member = std::move(member), fallback = std::move(fallback)](MethodContext& c, const ordered_json& params) {
    const std::string id = stringParam(params, 0);
    SqliteDb& db = exemptionsTable(c);
    ordered_json value = fallback;
    db.run("SELECT record FROM exemptions WHERE id = ?", {id}, [&](const SqliteDb::Row& row) {
      // With exceptions turned off, malformed text parses to a discarded value, which is no
      // object, so the fallback stands.
      const auto record = ordered_json::parse(row.text(0), nullptr, false);
      // The contains test must come first, because operator[] on a const object requires the key
      // to exist. Only the JSON type is compared with the fallback: a number under
      // "muteAllMessages" is ignored, while any string passes for a mention setting.
      if (record.is_object() && record.contains(member) && record[member].type() == fallback.type())
        value = record[member];
    });
    return value;
  };
}

const MethodRegistration kNotificationExemptions{
    {"settings_notificationsGetExMuteAllMessages", exemption("muteAllMessages", false)},
    {"settings_notificationsGetExPersonalMentions", exemption("personalMentions", "SendAlerts")},
    {"settings_notificationsGetExGlobalMentions", exemption("globalMentions", "SendAlerts")},
    {"settings_notificationsGetExOtherMessages", exemption("otherMessages", "TurnOff")},
    {"settings_notificationsSetExemptions", setExemptions},
    {"settings_deleteExemptions", deleteExemptions},
};

}  // namespace
}  // namespace local_backend
