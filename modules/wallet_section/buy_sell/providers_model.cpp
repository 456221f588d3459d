#include "modules/wallet_section/buy_sell/providers_model.h"

#include "modules/wallet_section/buy_sell/supported_assets_model.h"

namespace wallet_buy_sell {

namespace {

QVariant supportedAssetsOf(const ProviderRow& row) {
  return QVariant::fromValue(static_cast<QObject*>(row.supportedAssets.get()));
}

const bridge::RoleTable<ProviderRow>& providerRoles() {
  using namespace bridge;
  static const RoleTable<ProviderRow> table{
      role<&ProviderRow::id>("id"),
      role<&ProviderRow::name>("name"),
      role<&ProviderRow::description>("description"),
      role<&ProviderRow::fees>("fees"),
      role<&ProviderRow::logoUrl>("logoUrl"),
      role<&ProviderRow::hostname>("hostname"),
      role<&ProviderRow::supportsSinglePurchase>("supportsSinglePurchase"),
      role<&ProviderRow::supportsRecurrentPurchase>("supportsRecurrentPurchase"),
      role<ProviderRow>("supportedAssets", &supportedAssetsOf),
      role<&ProviderRow::urlsNeedParameters>("urlsNeedParameters"),
  };
  return table;
}

}  // namespace

ProvidersModel::ProvidersModel(QObject* parent) : RowsModel(providerRoles(), parent) {}

void ProvidersModel::setItems(const std::vector<ProviderRow>& rows) {
  resetItems(rows);
  emit countChanged();
}

qlonglong ProvidersModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(items().size()); };
}

}  // namespace wallet_buy_sell
