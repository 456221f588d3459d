// The on-ramp providers (QML: walletSectionBuySellCrypto.model), in the service's order.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace wallet_buy_sell {

struct ProviderRow {
  QString id;
  QString name;
  QString description;
  QString fees;
  QString logoUrl;
  QString hostname;
  bool supportsSinglePurchase = false;
  bool supportsRecurrentPurchase = false;
};

class ProvidersModel : public bridge::RowsModel<ProviderRow> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit ProvidersModel(QObject* parent = nullptr);

  // Replaces every row (reset, then countChanged).
  void setItems(const std::vector<ProviderRow>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace wallet_buy_sell
