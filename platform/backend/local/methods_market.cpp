// Token preferences: none is stored, so the list is empty. (The tokens, their
// figures and histories: methods_tokens.cpp.)
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

const MethodRegistration kMarket{
    {"accounts_getTokenPreferences", [](MethodContext&, const ordered_json&) { return ordered_json::array(); }},
};

}  // namespace
}  // namespace local_backend
