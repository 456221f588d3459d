#include "qml_bridge/collectibles_selector_flat_model.h"

namespace bridge {

namespace {

using Flat = CollectiblesSelectorFlatItem;

const RoleTable<Flat>& flatRoles() {
  static const RoleTable<Flat> table{
      role<&Flat::key>("key"),
      role<&Flat::key>("uid"),
      role<&Flat::chainId>("chainId"),
      role<&Flat::collectionUid>("collectionUid"),
      role<&Flat::contractAddress>("contractAddress"),
      role<&Flat::tokenId>("tokenId"),
      role<&Flat::tokenType>("tokenType"),
      role<&Flat::name>("name"),
      role<&Flat::collectionName>("collectionName"),
      role<&Flat::mediaUrl>("mediaUrl"),
      role<&Flat::imageUrl>("imageUrl"),
      role<&Flat::thumbnailUrl>("thumbnailUrl"),
      role<&Flat::icon>("icon"),
      role<&Flat::iconUrl>("iconUrl"),
      role<&Flat::chainName>("chainName"),
      role<&Flat::communityId>("communityId"),
      role<&Flat::communityName>("communityName"),
      role<&Flat::communityImage>("communityImage"),
      role<&Flat::communityPrivilegesLevel>("communityPrivilegesLevel"),
      role<&Flat::balance>("balance"),
  };
  return table;
}

}  // namespace

QString collectiblesSelectorFlatKey(const Flat& item) {
  return item.key + QLatin1Char('@') + QString::number(item.chainId);
}

QList<int> collectiblesSelectorFlatChangedRoles(const Flat& before, const Flat& after) {
  using M = CollectiblesSelectorFlatModel;
  QList<int> roles;
  auto check = [&](const auto& a, const auto& b, int role) { appendIfDiffers(roles, a, b, role); };
  check(before.name, after.name, M::Name);
  check(before.icon, after.icon, M::Icon);
  check(before.thumbnailUrl, after.thumbnailUrl, M::ThumbnailUrl);
  check(before.imageUrl, after.imageUrl, M::ImageUrl);
  check(before.mediaUrl, after.mediaUrl, M::MediaUrl);
  check(before.iconUrl, after.iconUrl, M::IconUrl);
  check(before.chainName, after.chainName, M::ChainName);
  check(before.balance, after.balance, M::Balance);
  check(before.communityName, after.communityName, M::CommunityName);
  check(before.communityImage, after.communityImage, M::CommunityImage);
  // The remaining fields shown by a role, so that no row keeps a stale value of them.
  check(before.collectionUid, after.collectionUid, M::CollectionUid);
  check(before.contractAddress, after.contractAddress, M::ContractAddress);
  check(before.tokenId, after.tokenId, M::TokenId);
  check(before.tokenType, after.tokenType, M::TokenType);
  check(before.collectionName, after.collectionName, M::CollectionName);
  check(before.communityId, after.communityId, M::CommunityId);
  check(before.communityPrivilegesLevel, after.communityPrivilegesLevel, M::CommunityPrivilegesLevel);
  return roles;
}

CollectiblesSelectorFlatModel::CollectiblesSelectorFlatModel(QObject* parent) : RowsModel(flatRoles(), parent) {}

void CollectiblesSelectorFlatModel::syncRows(const std::vector<Flat>& rows) {
  // The two phases run as separate calls, with the paths of syncListModel: a reset when
  // either side is empty, the diff otherwise.
  const bool oldEmpty = m_items.empty();
  if (oldEmpty && rows.empty()) return;
  if (oldEmpty || rows.empty()) {
    resetItems(rows);
    emit countChanged();
    return;
  }
  ListModelDiff<Flat> diff = computeListModelDiff(m_items, rows, collectiblesSelectorFlatKey,
                                                  collectiblesSelectorFlatChangedRoles);
  applyListModelDiff(*this, m_items, diff);
  if (!diff.inserts.empty() || !diff.removals.empty()) emit countChanged();
}

qlonglong CollectiblesSelectorFlatModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
