/*
 * Cuts the clock's time to whole seconds, so 12.9 seconds after the epoch gives "12".
 */
#include "modules/shared_models/address_details_request.h"

#include <chrono>

namespace shared_models {

std::string newAddressDetailsRequestId() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace shared_models
