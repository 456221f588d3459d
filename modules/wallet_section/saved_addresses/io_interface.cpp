#include "modules/wallet_section/saved_addresses/io_interface.h"

#include "core/errors.h"

namespace wallet_saved_addresses {

void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::loadSavedAddresses() { throwNoImplementation("loadSavedAddresses"); }
void AccessInterface::createOrUpdateSavedAddress(const QString&, const QString&, const QString&, const QString&) {
  throwNoImplementation("createOrUpdateSavedAddress");
}
void AccessInterface::deleteSavedAddress(const QString&) { throwNoImplementation("deleteSavedAddress"); }
void AccessInterface::savedAddressUpdated(const records::saved_addresses::SavedAddressArgs&) {
  throwNoImplementation("savedAddressUpdated");
}
void AccessInterface::savedAddressDeleted(const records::saved_addresses::SavedAddressArgs&) {
  throwNoImplementation("savedAddressDeleted");
}
bool AccessInterface::savedAddressNameExists(const QString&) { throwNoImplementation("savedAddressNameExists"); }
QString AccessInterface::getSavedAddressAsJson(const QString&) { throwNoImplementation("getSavedAddressAsJson"); }
std::int64_t AccessInterface::remainingCapacityForSavedAddresses() {
  throwNoImplementation("remainingCapacityForSavedAddresses");
}

}  // namespace wallet_saved_addresses
