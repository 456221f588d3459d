/*
 * Passes the send form's calls from QML straight to the module and owns the path model that route
 * results are shown through. Each slot hands its arguments on in the order it got them and stores
 * nothing, so the view has no state of a send to reset. Answers come back separately, as the
 * signals the header declares; getEstimatedTime is the one slot that returns a result to its
 * caller. The delegate is held by reference and must outlive the view.
 */
#include "modules/wallet_section/send_new/view.h"

#include "modules/wallet_section/send_new/module.h"
#include "modules/wallet_section/send_new/path_model.h"

namespace wallet_send_new {

View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_pathModel(std::make_unique<PathModel>()) {}

// Defined here, where PathModel is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete the model.
View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::fetchSuggestedRoutes(const QString& uuid, qlonglong sendType, qlonglong chainId, const QString& accountFrom,
                                const QString& accountTo, const QString& amountIn, const QString& tokenGroupKey,
                                const QString& amountOut, const QString& toTokenGroupKey,
                                const QString& slippagePercentageString, const QString& extraParamsJson) {
  BRIDGE_SLOT {
    m_delegate.fetchSuggestedRoutes(uuid, sendType, chainId, accountFrom, accountTo, amountIn, tokenGroupKey,
                                    amountOut, toTokenGroupKey, slippagePercentageString, extraParamsJson);
  };
}
void View::resetData() {
  BRIDGE_SLOT { m_delegate.resetData(); };
}
void View::authenticateAndTransfer(const QString& uuid, const QString& fromAddr) {
  BRIDGE_SLOT { m_delegate.authenticateAndTransfer(uuid, fromAddr); };
}
void View::onSigningResult(const QString& signature) {
  BRIDGE_SLOT { m_delegate.onSigningResult(signature); };
}
void View::setFeeMode(qlonglong feeMode, const QString& routerInputParamsUuid, const QString& pathName,
                      qlonglong chainId, bool isApprovalTx, const QString& communityId) {
  // The mode is narrowed from 64 bits to int on the way; a value outside int's range would not
  // arrive unchanged.
  BRIDGE_SLOT { m_delegate.setFeeMode(int(feeMode), routerInputParamsUuid, pathName, chainId, isApprovalTx, communityId); };
}
void View::setCustomTxDetails(qlonglong nonce, qlonglong gasAmount, const QString& gasPrice,
                              const QString& maxFeesPerGas, const QString& priorityFee,
                              const QString& routerInputParamsUuid, const QString& pathName, qlonglong chainId,
                              bool isApprovalTx, const QString& communityId) {
  BRIDGE_SLOT {
    m_delegate.setCustomTxDetails(nonce, gasAmount, gasPrice, maxFeesPerGas, priorityFee, routerInputParamsUuid,
                                  pathName, chainId, isApprovalTx, communityId);
  };
}
qlonglong View::getEstimatedTime(qlonglong chainId, const QString& gasPrice, const QString& maxFeesPerGas,
                                 const QString& priorityFee) {
  BRIDGE_SLOT -> qlonglong { return m_delegate.getEstimatedTime(chainId, gasPrice, maxFeesPerGas, priorityFee); };
}

}  // namespace wallet_send_new
