// Route requests and custom path fees. A route request is accepted at once; its
// answer, the "wallet.suggested.routes" signal, carries the request's uuid and no
// route, since the simulated chains have no bridge or swap providers.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kRouter{
    {"wallet_getSuggestedRoutesAsync",
     [](MethodContext& c, const ordered_json& params) {
       const auto& input = param(params, 0);
       if (!input.is_object() || !input.contains("uuid") || !input["uuid"].is_string()) {
         throw RpcFailure(kInvalidParams, "router input parameters without a uuid");
       }
       c.signal("wallet.suggested.routes",
                {{"Uuid", input["uuid"]},
                 {"Route", ordered_json::array()},
                 {"ErrorResponse", {{"code", "WR-001"}, {"details", "no routes found"}}},
                 {"UpdatedPrices", ordered_json::object()}});
       return ordered_json();
     }},
    {"wallet_setCustomTxDetails",
     [](MethodContext&, const ordered_json& params) {
       if (!param(params, 0).is_object() || !param(params, 1).is_object()) {
         throw RpcFailure(kInvalidParams, "path and fee objects expected");
       }
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
