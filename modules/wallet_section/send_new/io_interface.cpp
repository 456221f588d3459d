#include "modules/wallet_section/send_new/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_send_new {

using wallet_section::raiseNoImplementation;

void AccessInterface::suggestedRoutes(const SuggestedRoutesRequest&) { raiseNoImplementation("suggestedRoutes"); }
void AccessInterface::resetData() { raiseNoImplementation("resetData"); }
void AccessInterface::authenticateAndTransfer(const QString&, const QString&) {
  raiseNoImplementation("authenticateAndTransfer");
}
void AccessInterface::suggestedRoutesReady(const Args&) { raiseNoImplementation("suggestedRoutesReady"); }
void AccessInterface::setFeeMode(int, const QString&, const QString&, std::int64_t, bool, const QString&) {
  raiseNoImplementation("setFeeMode");
}
void AccessInterface::setCustomTxDetails(std::int64_t, std::int64_t, const QString&, const QString&, const QString&,
                                         const QString&, std::int64_t, bool, const QString&) {
  raiseNoImplementation("setCustomTxDetails");
}
std::int64_t AccessInterface::getEstimatedTime(std::int64_t, const QString&) {
  raiseNoImplementation("getEstimatedTime");
}
void AccessInterface::transactionWasSent(const std::string&, std::int64_t, bool, const std::string&,
                                         const std::string&) {
  raiseNoImplementation("transactionWasSent");
}
void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }
void AccessInterface::prepareSignaturesForTransactions(const Args&) {
  raiseNoImplementation("prepareSignaturesForTransactions");
}
void AccessInterface::onSigningResult(const QString&) { raiseNoImplementation("onSigningResult"); }
void AccessInterface::transactionSendingComplete(const records::wallet::TransactionArgs&) {
  raiseNoImplementation("transactionSendingComplete");
}

}  // namespace wallet_send_new
