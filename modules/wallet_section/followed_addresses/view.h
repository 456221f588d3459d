// The followed addresses module's view (QML: walletSectionFollowingAddresses): one page
// of the addresses a user follows and that user's total. QML keeps the paging position
// and the page size and passes them with every request.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace wallet_followed_addresses {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModelVariant NOTIFY modelChanged FINAL)
  Q_PROPERTY(qlonglong totalFollowingCount READ getTotalFollowingCount NOTIFY totalFollowingCountChanged FINAL)

 public:
  View(AccessInterface& delegate, QObject* model, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();

 signals:
  // Never emitted: the model object stays the same; its rows change.
  void modelChanged();
  void followingAddressesUpdated(const QString& userAddress);
  void totalFollowingCountChanged();

 public slots:
  QVariant getModelVariant() const;
  qlonglong getTotalFollowingCount() const;
  // Returns before the page arrives; followingAddressesUpdated tells when it has.
  void fetchFollowingAddresses(const QString& userAddress, const QString& search, qlonglong limit, qlonglong offset);

 private:
  AccessInterface& m_delegate;
  QVariant m_model;
};

}  // namespace wallet_followed_addresses
