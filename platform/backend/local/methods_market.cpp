// Token preferences and historical market values. No preference is stored and no
// market history is kept, so the lists are empty.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kMarket{
    {"accounts_getTokenPreferences", [](MethodContext&, const ordered_json&) { return ordered_json::array(); }},
    {"wallet_getHourlyMarketValues",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       stringParam(params, 1);
       return ordered_json::array();
     }},
    {"wallet_getDailyMarketValues",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       stringParam(params, 1);
       return ordered_json::array();
     }},
};

}  // namespace
}  // namespace local_backend
