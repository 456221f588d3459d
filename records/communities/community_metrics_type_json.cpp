/*
 * Converts a metrics type to JSON by delegating to the shared enum conversion.
 */
#include "records/communities/community_metrics_type_json.h"

#include "records/values/enum_value_json.h"

namespace records::communities {

nlohmann::ordered_json communityMetricsTypeToJson(CommunityMetricsType type) { return values::enumValueJson(type); }

}  // namespace records::communities
