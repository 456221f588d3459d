// The metrics type as the community metrics request names it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/tasks/task_arg_enums.h"

namespace records::communities {

// The type's text as a JSON string; "" for a value without a name.
nlohmann::ordered_json communityMetricsTypeToJson(CommunityMetricsType type);

}  // namespace records::communities
