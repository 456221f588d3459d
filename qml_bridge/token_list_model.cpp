/*
 * Serves a flat list of tokens to QML and changes it in bulk: replaced by copy, replaced by swap,
 * or appended to. Single rows are never edited in place, so no change notification per role is
 * needed. Each path emits countChanged last, when the new rows already stand, so a binding that
 * reads the count in response sees the new number.
 */
#include "qml_bridge/token_list_model.h"

#include <utility>

namespace bridge {

namespace {

// "shortName" is the symbol again; QML reads both names.
const RoleTable<TokenListItem>& tokenListRoles() {
  using M = TokenListModel;
  static const RoleTable<TokenListItem> table{
      role<M::Key, &TokenListItem::key>("key"),
      role<M::Name, &TokenListItem::name>("name"),
      role<M::ShortName>("shortName", +[](const TokenListItem& item) { return QVariant(item.symbol); }),
      role<M::Symbol, &TokenListItem::symbol>("symbol"),
      role<M::Color, &TokenListItem::color>("color"),
      role<M::Icon, &TokenListItem::icon>("icon"),
      role<M::Category, &TokenListItem::category>("category"),
      role<M::CommunityId, &TokenListItem::communityId>("communityId"),
      role<M::Supply, &TokenListItem::supply>("supply"),
      role<M::InfiniteSupply, &TokenListItem::infiniteSupply>("infiniteSupply"),
      role<M::Decimals, &TokenListItem::decimals>("decimals"),
      role<M::PrivilegesLevel, &TokenListItem::privilegesLevel>("privilegesLevel"),
  };
  return table;
}

}  // namespace

TokenListModel::TokenListModel(QObject* parent) : RowsModel(tokenListRoles(), parent) {}

void TokenListModel::setItems(const std::vector<TokenListItem>& items) {
  resetItems(items);
  emit countChanged();
}

// The exchange happens inside the reset because views must not keep indexes into the old rows.
// With 3 rows in the model and 5 in `items`, the model ends with 5 and the caller with the former
// 3.
void TokenListModel::swapItems(RowVector<TokenListItem>& items) {
  notifyBeginReset();
  std::swap(m_items, items);
  notifyEndReset();
  emit countChanged();
}

void TokenListModel::addItems(const std::vector<TokenListItem>& items) {
  // Without this return an empty list would announce a range that ends before it starts, such as 4
  // to 3 for a model of 4 rows.
  if (items.empty()) return;
  const int first = int(m_items.size());
  // The last row is inclusive: 3 items added to 4 rows announce 4 to 6.
  notifyBeginInsert(first, first + int(items.size()) - 1);
  for (const auto& item : items) m_items.push_back(item);
  notifyEndInsert();
  emit countChanged();
}

// Both texts must match in the same row, and the comparison is case-sensitive. The scan is linear.
bool TokenListModel::hasItem(const QString& symbol, const QString& communityId) const {
  for (const auto& item : m_items)
    if (item.symbol == symbol && item.communityId == communityId) return true;
  return false;
}

qlonglong TokenListModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
