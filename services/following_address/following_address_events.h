// The events of the following-address service: each one's name and the record its
// handlers get.
#pragma once

#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "services/following_address/following_address_dto.h"

namespace following_address {

// A page request for a user address came back: the page just read, or no addresses
// when it failed (the user address is empty when the answer was unreadable).
struct FollowingAddressesArgs : Args {
  std::string userAddress;
  std::vector<FollowingAddressRef> addresses;
};

inline constexpr Event<FollowingAddressesArgs> kFollowingAddressesUpdated{"followingAddressesUpdated"};

}  // namespace following_address
