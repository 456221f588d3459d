// What the wallet section, the send view and the send controller ask of the first
// send module, in interface order. Every operation's base body raises ValueError
// "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/wallet_section/loadable_module.h"
#include "modules/wallet_section/send/route_request.h"

struct Args;
namespace records::wallet { struct TransactionArgs; }

namespace wallet_send {

class AccessInterface : public wallet_section::LoadableModule {
 public:
  virtual QString getTokenBalanceForChainId(std::int64_t chainId, const QString& address, const QString& tokenKey);
  virtual void suggestedRoutes(const SuggestedRoutesRequest& request);
  virtual void resetData();
  virtual void suggestedRoutesReady(const Args& routes);
  virtual void authenticateAndTransfer(const QString& uuid, const QString& fromAddress);
  virtual void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                  const std::string& txHash, const std::string& error);
  virtual void viewDidLoad();
  // The section's filter: its addresses and whether it changed since last told.
  virtual void filterChanged(const std::vector<std::string>& addresses, bool changed);
  virtual QString splitAndFormatAddressPrefix(const QString& text, bool updateInStore);
  virtual void prepareSignaturesForTransactions(const Args& transactions);
  virtual void onSigningResult(const QString& signaturesJson);
  virtual void transactionSendingComplete(const records::wallet::TransactionArgs& status);
  virtual std::int64_t getNetworkChainId(const QString& shortName);
  virtual void reevaluateSwap(const QString& uuid, std::int64_t chainId, bool isApprovalTx);
};

}  // namespace wallet_send
