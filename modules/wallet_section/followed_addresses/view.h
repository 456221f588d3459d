// The followed addresses module's view (QML: walletSectionFollowingAddresses): the
// followed addresses of the last user address fetched and their total.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace wallet_followed_addresses {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel CONSTANT FINAL)
  Q_PROPERTY(qlonglong totalFollowingCount READ getTotalFollowingCount NOTIFY totalFollowingCountChanged FINAL)

 public:
  View(AccessInterface& delegate, QObject* model, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 signals:
  void totalFollowingCountChanged();
  void followingAddressesUpdated(const QString& userAddress);

 public slots:
  QVariant getModel() const;
  qlonglong getTotalFollowingCount() const;
  void fetchFollowingAddresses(const QString& userAddress);

 private:
  AccessInterface& m_delegate;
  QVariant m_model;
};

}  // namespace wallet_followed_addresses
