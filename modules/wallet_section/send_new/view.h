// The second send module's view (QML: walletSectionSendNew): the report of each sent
// or failed transaction.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace wallet_send_new {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 signals:
  void transactionSent(const QString& uuid, qlonglong chainId, bool approvalTx, const QString& txHash,
                       const QString& error);

 private:
  AccessInterface& m_delegate;
};

}  // namespace wallet_send_new
