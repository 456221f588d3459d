// The sync and network settings: whether history nodes are used, kept in the
// profile's settings, and the node's peers, of which the local node has none.
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kSyncSettings{
    {"zephelext_toggleUseMailservers",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& value = param(params, 0);
       if (!value.is_boolean()) throw RpcFailure(kInvalidParams, "parameter 0 needs a boolean");
       c.profile().saveSetting("use-mailservers?", value);
       return ordered_json();
     }},
    {"zephelext_peers", [](MethodContext&, const ordered_json&) { return ordered_json::object(); }},
};

}  // namespace
}  // namespace local_backend
