// ENS lookups: no address has a name on the simulated chains (null, as for an
// address the registry does not know).
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kEns{
    {"ens_getName",
     [](MethodContext&, const ordered_json& params) {
       stringParam(params, 1);
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
