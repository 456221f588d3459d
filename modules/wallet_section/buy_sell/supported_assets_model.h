// The assets one on-ramp provider sells (the "supportedAssets" of a provider row): the
// token key, chain and address of each, in the provider's order.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace wallet_buy_sell {

struct SupportedAssetRow {
  // The chain id in decimal followed at once by the address: chain 1 and 0xabc give
  // "10xabc", chain 10 gives "100xabc".
  QString key;
  qlonglong chainId = 0;
  QString address;
};

class SupportedAssetsModel : public bridge::RowsModel<SupportedAssetRow> {
  Q_OBJECT

 public:
  explicit SupportedAssetsModel(QObject* parent = nullptr);

  // Replaces every row with one reset.
  void setItems(const std::vector<SupportedAssetRow>& rows);
};

}  // namespace wallet_buy_sell
