// The addresses one wallet address follows (QML:
// walletSectionFollowingAddresses.model), in the service's order.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace wallet_followed_addresses {

struct FollowingAddressRow {
  QString address;
  QString name;
  QString ens;
};

class FollowingAddressesModel : public bridge::RowsModel<FollowingAddressRow> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit FollowingAddressesModel(QObject* parent = nullptr);

  // Replaces every row (reset, then countChanged).
  void setItems(const std::vector<FollowingAddressRow>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace wallet_followed_addresses
