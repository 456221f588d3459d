// Notification exemptions of one chat or community that no stored exemption
// covers: neither global mentions nor other messages are exempted.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kNotificationExemptions{
    {"settings_notificationsGetExGlobalMentions",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       return ordered_json(false);
     }},
    {"settings_notificationsGetExOtherMessages",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       return ordered_json(false);
     }},
};

}  // namespace
}  // namespace local_backend
