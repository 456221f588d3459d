// The on-ramp providers (QML: walletSectionBuySellCrypto.model), in the service's order,
// each with a model of the assets it sells.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "qml_bridge/rows_model.h"

namespace wallet_buy_sell {

class SupportedAssetsModel;

struct ProviderRow {
  QString id;
  QString name;
  QString description;
  QString fees;
  QString logoUrl;
  QString hostname;
  bool supportsSinglePurchase = false;
  bool supportsRecurrentPurchase = false;
  // Released with the row; never null in the rows of the model.
  std::shared_ptr<SupportedAssetsModel> supportedAssets;
  bool urlsNeedParameters = false;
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
