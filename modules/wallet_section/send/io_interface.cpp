/*
 * Gives each operation of the send module interface a body that throws with the operation's own
 * name, so a call that reaches no override fails loudly and says which one it was. The operations
 * are not pure virtual, so a module can override just those it serves and still be built.
 */
#include "modules/wallet_section/send/io_interface.h"

#include "core/errors.h"

namespace wallet_send {

// There is no return statement here or in the other value-returning bodies: they rely on
// throwNoImplementation never returning.
QString AccessInterface::getTokenBalanceForChainId(std::int64_t, const QString&, const QString&) {
  throwNoImplementation("getTokenBalanceForChainId");
}
void AccessInterface::suggestedRoutes(const SuggestedRoutesRequest&) { throwNoImplementation("suggestedRoutes"); }
void AccessInterface::resetData() { throwNoImplementation("resetData"); }
void AccessInterface::suggestedRoutesReady(const Args&) { throwNoImplementation("suggestedRoutesReady"); }
// wallet_send::Module overrides only the form that takes the uuid alone, so a call with the
// sender's address as well still ends here.
void AccessInterface::authenticateAndTransfer(const QString&, const QString&) {
  throwNoImplementation("authenticateAndTransfer");
}
void AccessInterface::transactionWasSent(const std::string&, std::int64_t, bool, const std::string&,
                                         const std::string&) {
  throwNoImplementation("transactionWasSent");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::filterChanged(const std::vector<std::string>&, bool) { throwNoImplementation("filterChanged"); }
QString AccessInterface::splitAndFormatAddressPrefix(const QString&, bool) {
  throwNoImplementation("splitAndFormatAddressPrefix");
}
void AccessInterface::prepareSignaturesForTransactions(const Args&) {
  throwNoImplementation("prepareSignaturesForTransactions");
}
void AccessInterface::onSigningResult(const QString&) { throwNoImplementation("onSigningResult"); }
void AccessInterface::transactionSendingComplete(const records::wallet::TransactionArgs&) {
  throwNoImplementation("transactionSendingComplete");
}
std::int64_t AccessInterface::getNetworkChainId(const QString&) { throwNoImplementation("getNetworkChainId"); }
void AccessInterface::reevaluateSwap(const QString&, std::int64_t, bool) { throwNoImplementation("reevaluateSwap"); }

}  // namespace wallet_send
