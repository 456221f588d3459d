// What the wallet section, the second send view and its controller ask of the second
// send module, in interface order. Every operation's base body raises ValueError "No
// implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "modules/wallet_section/loadable_module.h"
#include "modules/wallet_section/send/route_request.h"

// Forward declarations are enough because the operations take these types by reference; code that
// reads their fields must include the full definitions.
struct Args;
namespace records::wallet { struct TransactionArgs; }

namespace wallet_send_new {

using wallet_send::SuggestedRoutesRequest;

// The operations are virtual but not pure, so forgetting to override one is not a compile error
// and shows only when it is called.
class AccessInterface : public wallet_section::LoadableModule {
 public:
  virtual void suggestedRoutes(const SuggestedRoutesRequest& request);
  virtual void resetData();
  virtual void authenticateAndTransfer(const QString& uuid, const QString& fromAddress);
  // Module does not override this one; its routes arrive through the handler it gives the
  // controller, which calls routesReady.
  virtual void suggestedRoutesReady(const Args& routes);
  virtual void setFeeMode(int feeMode, const QString& uuid, const QString& pathName, std::int64_t chainId,
                          bool isApprovalTx, const QString& communityId);
  virtual void setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount, const QString& gasPrice,
                                  const QString& maxFeesPerGas, const QString& priorityFee, const QString& uuid, const QString& pathName,
                                  std::int64_t chainId, bool isApprovalTx, const QString& communityId);
  // Module answers 0 when it has no transaction service, so 0 can also mean that no estimate was
  // made.
  virtual std::int64_t getEstimatedTime(std::int64_t chainId, const QString& gasPrice, const QString& maxFeesPerGas,
                                        const QString& priorityFee);
  virtual void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx,
                                  const std::string& txHash, const std::string& error);
  virtual void viewDidLoad();
  // Module takes signing requests through a controller handler that calls its flow directly, not
  // through this operation.
  virtual void prepareSignaturesForTransactions(const Args& transactions);
  virtual void onSigningResult(const QString& signaturesJson);
  virtual void transactionSendingComplete(const records::wallet::TransactionArgs& status);
};

}  // namespace wallet_send_new
