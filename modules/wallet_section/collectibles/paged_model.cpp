#include "modules/wallet_section/collectibles/paged_model.h"

namespace wallet_collectibles {

namespace {

const bridge::RoleTable<CollectibleRow>& collectibleRoles() {
  using namespace bridge;
  static const RoleTable<CollectibleRow> table{
      role<&CollectibleRow::uid>("uid"),
      role<&CollectibleRow::chainId>("chainId"),
      role<&CollectibleRow::contractAddress>("contractAddress"),
      role<&CollectibleRow::tokenId>("tokenId"),
      role<&CollectibleRow::name>("name"),
      role<&CollectibleRow::imageUrl>("imageUrl"),
      role<&CollectibleRow::ownerAddress>("ownerAddress"),
  };
  return table;
}

}  // namespace

CollectiblesPagedModel::CollectiblesPagedModel(QObject* parent) : RowsModel(collectibleRoles(), parent) {}

void CollectiblesPagedModel::resetModel() {
  resetItems(std::vector<CollectibleRow>{});
  emit countChanged();
}

void CollectiblesPagedModel::setItems(const std::vector<CollectibleRow>& rows) {
  resetItems(rows);
  emit countChanged();
  emit itemsDataUpdated();
}

void CollectiblesPagedModel::setIsUpdating(bool updating) {
  if (m_isUpdating == updating) return;
  m_isUpdating = updating;
  emit isUpdatingChanged();
}

void CollectiblesPagedModel::setIsError(bool error) {
  if (m_isError == error) return;
  m_isError = error;
  emit isErrorChanged();
}

qlonglong CollectiblesPagedModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(items().size()); };
}

bool CollectiblesPagedModel::getIsUpdating() const {
  BRIDGE_SLOT { return m_isUpdating; };
}

bool CollectiblesPagedModel::getIsError() const {
  BRIDGE_SLOT { return m_isError; };
}

}  // namespace wallet_collectibles
