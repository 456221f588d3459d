// The community service's task bodies share one step: the messenger call whose
// reply (or failure) becomes the task's result.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace community {

// The call's whole reply envelope goes under "response" and an empty "error"
// follows; a failure leaves only "error", with the failure's text.
void callInto(nlohmann::ordered_json& result, std::string_view method, const nlohmann::ordered_json& params);

}  // namespace community
