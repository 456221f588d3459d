#include "modules/wallet_section/saved_addresses/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_saved_addresses {

using wallet_section::raiseNoImplementation;

void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }
void AccessInterface::loadSavedAddresses() { raiseNoImplementation("loadSavedAddresses"); }
void AccessInterface::createOrUpdateSavedAddress(const QString&, const QString&, const QString&, const QString&) {
  raiseNoImplementation("createOrUpdateSavedAddress");
}
void AccessInterface::deleteSavedAddress(const QString&) { raiseNoImplementation("deleteSavedAddress"); }
void AccessInterface::savedAddressUpdated(const saved_address::SavedAddressArgs&) {
  raiseNoImplementation("savedAddressUpdated");
}
void AccessInterface::savedAddressDeleted(const saved_address::SavedAddressArgs&) {
  raiseNoImplementation("savedAddressDeleted");
}
bool AccessInterface::savedAddressNameExists(const QString&) { raiseNoImplementation("savedAddressNameExists"); }
QString AccessInterface::getSavedAddressAsJson(const QString&) { raiseNoImplementation("getSavedAddressAsJson"); }
std::int64_t AccessInterface::remainingCapacityForSavedAddresses() {
  raiseNoImplementation("remainingCapacityForSavedAddresses");
}

}  // namespace wallet_saved_addresses
