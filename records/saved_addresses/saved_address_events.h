// The events of the wallet's address book: each one's name and the record its handlers
// get. Each is emitted once the saved address service's list is up to date, so a
// handler reads the list as it now is.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::saved_addresses {

// The entry an add, change or delete was about and, after a failure, the error text
// (empty on success).
struct SavedAddressArgs : Args {
  std::string name;
  std::string address;
  bool isTestAddress = false;
  std::string errorMsg;
};

// The list was fetched again (successfully or not); no fields.
inline constexpr Event<Args> kSavedAddressesUpdated{"savedAddressesUpdated"};
// An entry was added or changed, here or on a paired device.
inline constexpr Event<SavedAddressArgs> kSavedAddressUpdated{"savedAddressUpdated"};
// An entry was deleted, here or on a paired device.
inline constexpr Event<SavedAddressArgs> kSavedAddressDeleted{"savedAddressDeleted"};

}  // namespace records::saved_addresses
