// Activity center pages and counts. No notification is kept yet, so a page is
// empty and every count is zero: the client shows an empty activity center.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kActivityCenter{
    {"zephelext_activityCenterNotifications",
     [](MethodContext&, const ordered_json& params) {
       param(params, 0);
       return ordered_json{{"cursor", ""}, {"notifications", ordered_json::array()}};
     }},
    // Counts by notification type number, written in decimal.
    {"zephelext_activityCenterNotificationsCount",
     [](MethodContext&, const ordered_json& params) {
       ordered_json counts = ordered_json::object();
       const auto& request = param(params, 0);
       if (request.is_object() && request.contains("activityTypes") && request["activityTypes"].is_array()) {
         for (const auto& type : request["activityTypes"]) {
           if (type.is_number_integer()) counts[std::to_string(type.get<long long>())] = 0;
         }
       }
       return counts;
     }},
    // A received community token's notification is not kept yet: none comes back.
    {"zephelext_registerReceivedCommunityTokenNotification",
     [](MethodContext&, const ordered_json& params) {
       if (!param(params, 0).is_string() || !param(params, 1).is_boolean() || !param(params, 2).is_string())
         throw RpcFailure(kInvalidParams, "expected [communityId, isFirst, tokenData]");
       return ordered_json{{"activityCenterNotifications", ordered_json::array()}};
     }},
};

}  // namespace
}  // namespace local_backend
