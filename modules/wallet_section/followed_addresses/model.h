// One page of the addresses a wallet user follows (QML:
// walletSectionFollowingAddresses.model), in the service's order. Each new page
// replaces the rows shown.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace wallet_followed_addresses {

struct FollowingAddressRow {
  QString address;
  QString ensName;
  // The tags joined with "," in their order; empty for none.
  QString tags;
  // The ENS name, or the address where there is none.
  QString name;
  QString avatar;
};

class FollowingAddressesModel : public bridge::RowsModel<FollowingAddressRow> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit FollowingAddressesModel(QObject* parent = nullptr);

  // Replaces every row (one reset), then countChanged so that bindings on `count` follow.
  void setItems(const std::vector<FollowingAddressRow>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace wallet_followed_addresses
