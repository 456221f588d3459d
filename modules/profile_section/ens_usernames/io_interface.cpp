/*
 * Gives each operation of the module interface a body that throws, naming the operation. Because
 * none is pure virtual, a subclass that leaves one out still compiles, and the gap shows only when
 * that operation is called. The text passed to throwNoImplementation is written by hand and has to
 * follow any renaming.
 */
#include "modules/profile_section/ens_usernames/io_interface.h"

#include "core/errors.h"

namespace ens_usernames {

void AccessInterface::load() { throwNoImplementation("load"); }
// No return statement is needed here or in the other value-returning bodies, since
// throwNoImplementation does not come back. An override must stay const, or it would hide this one
// instead of replacing it.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
// Reached from a handler in Controller::init, like the other event callbacks, so a missing
// override would throw while the event is being delivered.
void AccessInterface::ensUsernameAvailabilityChecked(const QString&, const QString&, const QString&) {
  throwNoImplementation("ensUsernameAvailabilityChecked");
}
void AccessInterface::onDetailsForEnsUsername(std::int64_t, const QString&, const QString&, const QString&, bool,
                                              std::int64_t) {
  throwNoImplementation("onDetailsForEnsUsername");
}
void AccessInterface::ensTransactionSent(const QString&, std::int64_t, const QString&, const QString&,
                                         const QString&) {
  throwNoImplementation("ensTransactionSent");
}
// Unlike ensTransactionSent, takes neither a chain id nor an error.
void AccessInterface::ensTransactionConfirmed(const QString&, const QString&, const QString&) {
  throwNoImplementation("ensTransactionConfirmed");
}
void AccessInterface::ensTransactionReverted(const QString&, const QString&, const QString&) {
  throwNoImplementation("ensTransactionReverted");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::checkEnsUsernameAvailability(const QString&, bool) {
  throwNoImplementation("checkEnsUsernameAvailability");
}
// Signed, while the controller's count is a std::size_t, so an override forwarding it converts.
std::int64_t AccessInterface::numOfPendingEnsUsernames() { throwNoImplementation("numOfPendingEnsUsernames"); }
void AccessInterface::fetchDetailsForEnsUsername(std::int64_t, const QString&) {
  throwNoImplementation("fetchDetailsForEnsUsername");
}
bool AccessInterface::removeEnsUsername(std::int64_t, const QString&) { throwNoImplementation("removeEnsUsername"); }
void AccessInterface::connectOwnedUsername(const QString&) { throwNoImplementation("connectOwnedUsername"); }
QString AccessInterface::getWalletDefaultAddress() { throwNoImplementation("getWalletDefaultAddress"); }
QString AccessInterface::getCurrentCurrency() { throwNoImplementation("getCurrentCurrency"); }
QString AccessInterface::getFiatValue(const QString&, const QString&) { throwNoImplementation("getFiatValue"); }
QString AccessInterface::getCryptoValue(const QString&, const QString&) { throwNoImplementation("getCryptoValue"); }
// The spelling is part of the interface: an override has to repeat it exactly.
void AccessInterface::setPrefferedEnsUsername(const QString&) { throwNoImplementation("setPrefferedEnsUsername"); }
QString AccessInterface::ensnameResolverAddress(const QString&) { throwNoImplementation("ensnameResolverAddress"); }
void AccessInterface::ensRegisteredAddressFetched(const QString&, const QString&) {
  throwNoImplementation("ensRegisteredAddressFetched");
}

}  // namespace ens_usernames
