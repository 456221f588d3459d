/*
 * Gives each operation of the second send module's interface a body that does nothing but raise an
 * error carrying that operation's name. An implementing class replaces the ones it supports, so
 * reaching a body here means that the call had no override.
 */
#include "modules/wallet_section/send_new/io_interface.h"

#include "core/errors.h"

namespace wallet_send_new {

// The name is passed as a plain string, so renaming an operation means changing its text here as
// well, or the error names the old one.
void AccessInterface::suggestedRoutes(const SuggestedRoutesRequest&) { throwNoImplementation("suggestedRoutes"); }
void AccessInterface::resetData() { throwNoImplementation("resetData"); }
void AccessInterface::authenticateAndTransfer(const QString&, const QString&) {
  throwNoImplementation("authenticateAndTransfer");
}
void AccessInterface::suggestedRoutesReady(const Args&) { throwNoImplementation("suggestedRoutesReady"); }
void AccessInterface::setFeeMode(int, const QString&, const QString&, std::int64_t, bool, const QString&) {
  throwNoImplementation("setFeeMode");
}
void AccessInterface::setCustomTxDetails(std::int64_t, std::int64_t, const QString&, const QString&, const QString&,
                                         const QString&,
                                         const QString&, std::int64_t, bool, const QString&) {
  throwNoImplementation("setCustomTxDetails");
}
// There is no return statement although a value is promised: the body relies on
// throwNoImplementation leaving by exception.
std::int64_t AccessInterface::getEstimatedTime(std::int64_t, const QString&, const QString&, const QString&) {
  throwNoImplementation("getEstimatedTime");
}
void AccessInterface::transactionWasSent(const std::string&, std::int64_t, bool, const std::string&,
                                         const std::string&) {
  throwNoImplementation("transactionWasSent");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::prepareSignaturesForTransactions(const Args&) {
  throwNoImplementation("prepareSignaturesForTransactions");
}
void AccessInterface::onSigningResult(const QString&) { throwNoImplementation("onSigningResult"); }
void AccessInterface::transactionSendingComplete(const records::wallet::TransactionArgs&) {
  throwNoImplementation("transactionSendingComplete");
}

}  // namespace wallet_send_new
