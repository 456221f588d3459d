// The second send module of the wallet section (QML: walletSectionSendNew): route
// requests with every value as an argument, the fee mode and custom gas of a pending
// route's path, and the same send flow as the first module; it tells QML once every
// hash is signed.
#pragma once

#include <memory>
#include <string>

#include "modules/wallet_section/send/send_flow.h"
#include "modules/wallet_section/send_new/io_interface.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
namespace wallet_section { class AccessInterface; }
namespace wallet_send { class Controller; }
namespace transaction { class Service; struct RoutesReadyArgs; }

namespace wallet_send_new {

class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<transaction::Service> transactionService);
  ~Module() override;

  // Deletes the view and its variant; the controller's handlers stop first.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void suggestedRoutes(const SuggestedRoutesRequest& request) override;
  void resetData() override;
  void authenticateAndTransfer(const QString& uuid, const QString& fromAddress) override;
  void setFeeMode(int feeMode, const QString& uuid, const QString& pathName, std::int64_t chainId, bool isApprovalTx,
                  const QString& communityId) override;
  void setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount, const QString& gasPrice,
                          const QString& maxFeesPerGas, const QString& priorityFee, const QString& uuid,
                          const QString& pathName, std::int64_t chainId, bool isApprovalTx,
                          const QString& communityId) override;
  std::int64_t getEstimatedTime(std::int64_t chainId, const QString& gasPrice, const QString& maxFeesPerGas,
                                const QString& priorityFee) override;
  void transactionWasSent(const std::string& uuid, std::int64_t chainId, bool approvalTx, const std::string& txHash,
                          const std::string& error) override;
  void viewDidLoad() override;
  void onSigningResult(const QString& signature) override;

  // The view's route request.
  void fetchSuggestedRoutes(const QString& uuid, qlonglong sendType, qlonglong chainId, const QString& accountFrom,
                            const QString& accountTo, const QString& amountIn, const QString& tokenGroupKey,
                            const QString& amountOut, const QString& toTokenGroupKey,
                            const QString& slippagePercentageString, const QString& extraParamsJson);

  View* view() const { return m_view.get(); }
  wallet_send::SendFlow& flow() { return m_flow; }
  const std::string& lastRouteUuid() const { return m_lastRouteUuid; }

 private:
  void routesReady(const transaction::RoutesReadyArgs& args);
  void notifyFailure(const char* title, const std::string& error);

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  wallet_section::ShownView<View> m_view;
  wallet_send::SendFlow m_flow;
  std::unique_ptr<wallet_send::Controller> m_controller;
  bool m_moduleLoaded = false;
  std::string m_lastRouteUuid;
};

}  // namespace wallet_send_new
