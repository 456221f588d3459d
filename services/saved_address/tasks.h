// The saved address service's background tasks. Each runs on a pool worker, reads its
// argument record from the text and hands its result object back to the receiver the
// argument names: "response" and "error" (the empty text on success) with the entry it
// was about.
#pragma once

#include <string_view>

namespace saved_address {

// The backend's list, each entry of the argument chain's kind with its ENS name
// brought up to date, and apart from it the names that changed; the service stores
// those, against the entries as they are by then.
void fetchSavedAddressesAndResolveEnsNamesTask(std::string_view argText);
// Stores the entry with the ENS name its address has now.
void upsertSavedAddressTask(std::string_view argText);
void deleteSavedAddressTask(std::string_view argText);

}  // namespace saved_address
