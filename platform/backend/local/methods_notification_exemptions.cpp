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

Method exemption(std::string member, ordered_json fallback) {
  return [member = std::move(member), fallback = std::move(fallback)](MethodContext& c, const ordered_json& params) {
    const std::string id = stringParam(params, 0);
    SqliteDb& db = c.profile().db();
    db.exec("CREATE TABLE IF NOT EXISTS exemptions (id TEXT PRIMARY KEY, record TEXT NOT NULL)");
    ordered_json value = fallback;
    db.run("SELECT record FROM exemptions WHERE id = ?", {id}, [&](const SqliteDb::Row& row) {
      const auto record = ordered_json::parse(row.text(0), nullptr, false);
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
};

}  // namespace
}  // namespace local_backend
