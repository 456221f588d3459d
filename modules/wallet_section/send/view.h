// The first send module's view (QML: walletSectionSend): the sender and receiver the
// section's filter selects, and the report of each sent or failed transaction.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace wallet_send {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString selectedSenderAccountAddress READ getSelectedSenderAccountAddress NOTIFY
                 selectedSenderAccountAddressChanged FINAL)
  Q_PROPERTY(QString selectedReceiveAccountAddress READ getSelectedReceiveAccountAddress NOTIFY
                 selectedReceiveAccountAddressChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();
  void setSelectedSenderAccountAddress(const QString& address);
  void setSelectedReceiveAccountAddress(const QString& address);

 signals:
  void selectedSenderAccountAddressChanged();
  void selectedReceiveAccountAddressChanged();
  void transactionSent(const QString& uuid, qlonglong chainId, bool approvalTx, const QString& txHash,
                       const QString& error);

 public slots:
  QString getSelectedSenderAccountAddress() const;
  QString getSelectedReceiveAccountAddress() const;
  // The route request of the send page; it hands on no further value and no extra
  // parameters.
  void suggestedRoutes(const QString& uuid, qlonglong sendType, const QString& senderAddress,
                       const QString& receiverAddress, const QString& tokenGroupKey, bool isOwnerToken,
                       const QString& amountIn, const QString& toTokenGroupKey, const QString& amountOut,
                       qlonglong fromChainId, qlonglong toChainId, double slippagePercentage);

 private:
  AccessInterface& m_delegate;
  QString m_selectedSenderAccountAddress;
  QString m_selectedReceiveAccountAddress;
};

}  // namespace wallet_send
