// The buying crypto module's view (QML: walletSectionBuySellCrypto): the on-ramp
// providers and the purchase link of each request.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace wallet_buy_sell {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)

 public:
  View(AccessInterface& delegate, QObject* model, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 signals:
  void modelChanged();
  void providerUrlReady(const QString& uuid, const QString& url);

 public slots:
  QVariant getModel() const;

 private:
  AccessInterface& m_delegate;
  QVariant m_model;
};

}  // namespace wallet_buy_sell
