#include "modules/wallet_section/buy_sell/providers_model.h"

namespace wallet_buy_sell {

namespace {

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
