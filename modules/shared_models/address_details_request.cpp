#include "modules/shared_models/address_details_request.h"

#include <atomic>
#include <cstdint>

namespace shared_models {

namespace {

std::atomic<std::uint64_t> g_requests{0};

}  // namespace

std::string nextAddressDetailsRequestId(std::string_view prefix) {
  return std::string(prefix) + std::to_string(++g_requests);
}

}  // namespace shared_models
