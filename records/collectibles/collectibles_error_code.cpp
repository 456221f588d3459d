#include "records/collectibles/collectibles_error_code.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace collectibles {

CollectiblesErrorCode toCollectiblesErrorCode(const nlohmann::ordered_json& value) {
  const bool inRange = value.is_number_unsigned()  ? value.get<std::uint64_t>() - 1u < 3u
                       : value.is_number_integer() ? value.get<std::int64_t>() >= 1 && value.get<std::int64_t>() <= 3
                                                   : false;
  if (!inRange) throw ValueError("errorCode: value " + value.dump() + " out of range [1, 3]");
  return static_cast<CollectiblesErrorCode>(value.get<std::int64_t>());
}

}  // namespace collectibles
