#include "qml_bridge/token_groups_model.h"

namespace bridge {

namespace {

// Roles whose data the group record does not hold yet; they read as empty.
QVariant noValue(const TokenGroupItem&) { return {}; }

QVariant typeValue(const TokenGroupItem& group) { return qlonglong(group.type()); }

const RoleTable<TokenGroupItem>& tokenGroupRoles() {
  static const RoleTable<TokenGroupItem> table{
      role<&TokenGroupItem::key>("key"),
      role<&TokenGroupItem::name>("name"),
      role<&TokenGroupItem::symbol>("symbol"),
      role<&TokenGroupItem::decimals>("decimals"),
      role<&TokenGroupItem::logoUri>("logoUri"),
      role("tokens", &noValue),
      role("communityId", &noValue),
      role("soulbound", &noValue),
      role("ownerToken", &noValue),
      role("type", &typeValue),
      role("websiteUrl", &noValue),
      role("description", &noValue),
      role("marketDetails", &noValue),
      role("detailsLoading", &noValue),
      role("marketDetailsLoading", &noValue),
      role("visible", &noValue),
      role("position", &noValue),
  };
  return table;
}

}  // namespace

QString tokenGroupKey(const SharedTokenGroup& group) { return group->key; }

QList<int> tokenGroupChangedRoles(const SharedTokenGroup& before, const SharedTokenGroup& after) {
  using M = TokenGroupsModel;
  QList<int> roles;
  if (valuesDiffer(before->name, after->name)) roles << M::Name;
  if (valuesDiffer(before->symbol, after->symbol)) roles << M::Symbol;
  if (before->decimals != after->decimals) roles << M::Decimals;
  if (valuesDiffer(before->logoUri, after->logoUri)) roles << M::LogoUri;
  if (before->type() != after->type()) roles << M::Type;
  if (!tokenListsEqual(before->tokens, after->tokens))
    roles << M::Tokens << M::MarketDetails << M::CommunityId << M::Soulbound << M::OwnerToken << M::Description;
  return roles;
}

TokenGroupsModel::TokenGroupsModel(QObject* parent) : RowsModel(tokenGroupRoles(), parent) {}

void TokenGroupsModel::refreshRows(const std::vector<SharedTokenGroup>& groups) {
  syncListModel(*this, m_items, groups, tokenGroupKey, tokenGroupChangedRoles, [this] { emit countChanged(); });
  emit hasMoreItemsChanged();
}

}  // namespace bridge
