// Node and about calls that need no profile.
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kNode{
    {"web3_clientVersion", [](MethodContext&, const ordered_json&) { return ordered_json("veltrix-local/0.1"); }},
    {"updates_check",
     [](MethodContext& c, const ordered_json&) {
       c.signal("update.available", {{"available", false}, {"version", ""}, {"url", ""}});
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
