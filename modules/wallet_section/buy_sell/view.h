// The buying crypto module's view (QML: walletSectionBuySellCrypto): the on-ramp
// providers, whether a fetch of them is under way, and the purchase link of each
// request, matched to it by the uuid QML chose.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace wallet_buy_sell {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(bool isFetching READ getIsFetching NOTIFY isFetchingChanged FINAL)

 public:
  View(AccessInterface& delegate, QObject* model, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();
  // Emits isFetchingChanged only on a change.
  void setIsFetching(bool fetching);

 signals:
  void modelChanged();
  void isFetchingChanged();
  // `url` is an absolute https link with a host, or empty when there is none to open.
  void providerUrlReady(const QString& uuid, const QString& url);

 public slots:
  QVariant getModel() const;
  bool getIsFetching() const;
  void fetchProviders();
  void fetchProviderUrl(const QString& uuid, const QString& providerID, bool isRecurrent,
                        const QString& destinationAccountAddress, qlonglong chainID, const QString& symbol);

 private:
  AccessInterface& m_delegate;
  QVariant m_model;
  bool m_isFetching = false;
};

}  // namespace wallet_buy_sell
