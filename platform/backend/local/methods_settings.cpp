// Settings of the logged-in profile, and the news-feed switches read with them.
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kSettings{
    {"settings_getSettings", [](MethodContext& c, const ordered_json&) { return c.profile().settings(); }},
    {"settings_saveSetting",
     [](MethodContext& c, const ordered_json& params) {
       c.profile().saveSetting(stringParam(params, 0), param(params, 1));
       return ordered_json();
     }},
    {"newsfeed_enabled", [](MethodContext&, const ordered_json&) { return ordered_json(false); }},
    {"newsfeed_notificationsEnabled", [](MethodContext&, const ordered_json&) { return ordered_json(false); }},
    {"newsfeed_rSSEnabled", [](MethodContext&, const ordered_json&) { return ordered_json(false); }},
};

}  // namespace
}  // namespace local_backend
