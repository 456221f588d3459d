#include "modules/wallet_section/buy_sell/supported_assets_model.h"

namespace wallet_buy_sell {

namespace {

const bridge::RoleTable<SupportedAssetRow>& assetRoles() {
  using namespace bridge;
  static const RoleTable<SupportedAssetRow> table{
      role<&SupportedAssetRow::key>("key"),
      role<&SupportedAssetRow::chainId>("chainId"),
      role<&SupportedAssetRow::address>("address"),
  };
  return table;
}

}  // namespace

SupportedAssetsModel::SupportedAssetsModel(QObject* parent) : RowsModel(assetRoles(), parent) {}

void SupportedAssetsModel::setItems(const std::vector<SupportedAssetRow>& rows) { resetItems(rows); }

}  // namespace wallet_buy_sell
