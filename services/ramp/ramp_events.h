// The events of the on-ramp service: each one's name and the record its handlers get.
#pragma once

#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "services/ramp/crypto_ramp_dto.h"

namespace ramp {

// The providers of one fetch, in the backend's order; none after a failure.
struct CryptoRampArgs : Args {
  std::vector<CryptoRampDto> data;
};

// The purchase link of one request; empty after a failure.
struct CryptoRampUrlArgs : Args {
  std::string uuid;
  std::string url;
};

inline constexpr Event<CryptoRampArgs> kCryptoRampProvidersReady{"cryptoRampProvidersReady"};
inline constexpr Event<CryptoRampUrlArgs> kCryptoRampUrlReady{"cryptoRampUrlReady"};

}  // namespace ramp
