/*
 * Keeps the flat rows of a selector and tells views what changed when a new list arrives. A row is
 * recognised across updates by its key and chain id, then compared field by field to find the
 * roles to announce. The role table serves reads, while the changed-role list decides what an
 * update reports, so a new field that can change needs an entry in both.
 */
#include "qml_bridge/collectibles_selector_flat_model.h"

namespace bridge {

namespace {

using Flat = CollectiblesSelectorFlatItem;

const RoleTable<Flat>& flatRoles() {
  using M = CollectiblesSelectorFlatModel;
  // Built on first use and kept for the life of the process, so the models can share it. The roles
  // key and uid both read the same field.
  static const RoleTable<Flat> table{
      role<M::Key, &Flat::key>("key"),
      role<M::Uid, &Flat::key>("uid"),
      role<M::ChainId, &Flat::chainId>("chainId"),
      role<M::CollectionUid, &Flat::collectionUid>("collectionUid"),
      role<M::ContractAddress, &Flat::contractAddress>("contractAddress"),
      role<M::TokenId, &Flat::tokenId>("tokenId"),
      role<M::TokenType, &Flat::tokenType>("tokenType"),
      role<M::Name, &Flat::name>("name"),
      role<M::CollectionName, &Flat::collectionName>("collectionName"),
      role<M::MediaUrl, &Flat::mediaUrl>("mediaUrl"),
      role<M::ImageUrl, &Flat::imageUrl>("imageUrl"),
      role<M::ThumbnailUrl, &Flat::thumbnailUrl>("thumbnailUrl"),
      role<M::Icon, &Flat::icon>("icon"),
      role<M::IconUrl, &Flat::iconUrl>("iconUrl"),
      role<M::ChainName, &Flat::chainName>("chainName"),
      role<M::CommunityId, &Flat::communityId>("communityId"),
      role<M::CommunityName, &Flat::communityName>("communityName"),
      role<M::CommunityImage, &Flat::communityImage>("communityImage"),
      role<M::CommunityPrivilegesLevel, &Flat::communityPrivilegesLevel>("communityPrivilegesLevel"),
      role<M::Balance, &Flat::balance>("balance"),
  };
  return table;
}

}  // namespace

// The chain id is written in digits, so the last "@" always parts it from the key, and two
// different pairs cannot give the same text even if a key contains "@".
QString collectiblesSelectorFlatKey(const Flat& item) {
  return item.key + QLatin1Char('@') + QString::number(item.chainId);
}

// The key and chain id need no comparison: they are the row's identity, so a change there makes it
// another row. An empty result means that no compared field differs.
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
  // The collection, contract, token id and type, and the community's id and privileges
  // are not compared: a row whose only change lies there keeps them until a compared
  // field changes.
  return roles;
}

CollectiblesSelectorFlatModel::CollectiblesSelectorFlatModel(QObject* parent) : RowsModel(flatRoles(), parent) {}

void CollectiblesSelectorFlatModel::syncRows(const std::vector<Flat>& rows) {
  // The two phases run as separate calls, with the paths of syncListModel: a reset when
  // either side is empty, the diff otherwise.
  const bool oldEmpty = m_items.empty();
  // Empty to empty changes nothing, so neither a reset nor countChanged is sent.
  if (oldEmpty && rows.empty()) return;
  if (oldEmpty || rows.empty()) {
    resetItems(rows);
    // Exactly one side was empty, so the count has certainly changed.
    emit countChanged();
    return;
  }
  // The diff has to be computed while m_items still holds the old rows, since applying it brings
  // them up to date.
  ListModelDiff<Flat> diff = computeListModelDiff(m_items, rows, collectiblesSelectorFlatKey,
                                                  collectiblesSelectorFlatChangedRoles);
  applyListModelDiff(*this, m_items, diff);
  // Sent after the rows are in place, so a handler reads the new count. It also fires when one row
  // leaves and another comes and the count stays the same, but not for moves or changed values
  // alone. The test needs the diff's lists to be still filled after the apply.
  if (!diff.inserts.empty() || !diff.removals.empty()) emit countChanged();
}

qlonglong CollectiblesSelectorFlatModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
