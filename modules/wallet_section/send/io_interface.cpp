#include "modules/wallet_section/send/io_interface.h"

#include "modules/wallet_section/no_implementation.h"

namespace wallet_send {

using wallet_section::raiseNoImplementation;

QString AccessInterface::getTokenBalanceForChainId(std::int64_t, const QString&, const QString&) {
  raiseNoImplementation("getTokenBalanceForChainId");
}
void AccessInterface::suggestedRoutes(const SuggestedRoutesRequest&) { raiseNoImplementation("suggestedRoutes"); }
void AccessInterface::resetData() { raiseNoImplementation("resetData"); }
void AccessInterface::suggestedRoutesReady(const Args&) { raiseNoImplementation("suggestedRoutesReady"); }
void AccessInterface::authenticateAndTransfer(const QString&, const QString&) {
  raiseNoImplementation("authenticateAndTransfer");
}
void AccessInterface::transactionWasSent(const std::string&, std::int64_t, bool, const std::string&,
                                         const std::string&) {
  raiseNoImplementation("transactionWasSent");
}
void AccessInterface::viewDidLoad() { raiseNoImplementation("viewDidLoad"); }
void AccessInterface::filterChanged(const std::vector<std::string>&, bool) { raiseNoImplementation("filterChanged"); }
QString AccessInterface::splitAndFormatAddressPrefix(const QString&, bool) {
  raiseNoImplementation("splitAndFormatAddressPrefix");
}
void AccessInterface::prepareSignaturesForTransactions(const Args&) {
  raiseNoImplementation("prepareSignaturesForTransactions");
}
void AccessInterface::onSigningResult(const QString&) { raiseNoImplementation("onSigningResult"); }
void AccessInterface::transactionSendingComplete(const records::wallet::TransactionArgs&) {
  raiseNoImplementation("transactionSendingComplete");
}
std::int64_t AccessInterface::getNetworkChainId(const QString&) { raiseNoImplementation("getNetworkChainId"); }
void AccessInterface::reevaluateSwap(const QString&, std::int64_t, bool) { raiseNoImplementation("reevaluateSwap"); }

}  // namespace wallet_send
