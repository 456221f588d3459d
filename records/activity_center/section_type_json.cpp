/*
 * Gives a section kind its text: 2 becomes "community", while 0, 1 and 7 all become "personal".
 */
#include "records/activity_center/section_type_json.h"

#include <nlohmann/json.hpp>

namespace activity_center {

nlohmann::ordered_json sectionTypeToJson(std::uint8_t kind) {
  return kind == kCommunitySectionType ? "community" : "personal";
}

}  // namespace activity_center
