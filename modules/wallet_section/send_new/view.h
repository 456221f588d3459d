// The second send module's view (QML: walletSectionSendNew): every route request
// carries all its values as arguments; the answer, the signing requests and the
// outcome of a send come back as signals, the paths of a route result through the view's
// one path model, kept for the view's whole life. The view declares no properties.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace wallet_send_new {

class Module;
class PathModel;

class View : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();
  PathModel& pathModel() const { return *m_pathModel; }

 signals:
  void signingRequested(const QString& keyUid, const QString& txHash, const QString& path, const QString& address);
  void suggestedRoutesReady(const QString& uuid, const QVariant& pathModel, const QString& errCode,
                            const QString& errDescription);
  void transactionSendingComplete(const QString& txHash, const QString& status);
  void transactionSent(const QString& uuid, qlonglong chainId, bool approvalTx, const QString& txHash,
                       const QString& error);
  void successfullyAuthenticated(const QString& uuid);

 public slots:
  void fetchSuggestedRoutes(const QString& uuid, qlonglong sendType, qlonglong chainId, const QString& accountFrom,
                            const QString& accountTo, const QString& amountIn, const QString& tokenGroupKey,
                            const QString& amountOut, const QString& toTokenGroupKey,
                            const QString& slippagePercentageString, const QString& extraParamsJson);
  void resetData();
  void authenticateAndTransfer(const QString& uuid, const QString& fromAddr);
  void onSigningResult(const QString& signature);
  void setFeeMode(qlonglong feeMode, const QString& routerInputParamsUuid, const QString& pathName, qlonglong chainId,
                  bool isApprovalTx, const QString& communityId);
  void setCustomTxDetails(qlonglong nonce, qlonglong gasAmount, const QString& gasPrice, const QString& maxFeesPerGas,
                          const QString& priorityFee, const QString& routerInputParamsUuid, const QString& pathName,
                          qlonglong chainId, bool isApprovalTx, const QString& communityId);
  qlonglong getEstimatedTime(qlonglong chainId, const QString& gasPrice, const QString& maxFeesPerGas,
                             const QString& priorityFee);

 private:
  Module& m_delegate;
  std::unique_ptr<PathModel> m_pathModel;
};

}  // namespace wallet_send_new
