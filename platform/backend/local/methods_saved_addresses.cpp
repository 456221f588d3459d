// Deleting a saved address; none is stored yet, so there is nothing to remove.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kSavedAddresses{
    {"zephelext_deleteSavedAddress",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 0);
       if (!param(params, 1).is_boolean()) throw RpcFailure(kInvalidParams, "parameter 1 is not a boolean");
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
