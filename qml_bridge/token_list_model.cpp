#include "qml_bridge/token_list_model.h"

#include <utility>

namespace bridge {

namespace {

// "shortName" is the symbol again; QML reads both names.
const RoleTable<TokenListItem>& tokenListRoles() {
  static const RoleTable<TokenListItem> table{
      role<&TokenListItem::key>("key"),
      role<&TokenListItem::name>("name"),
      role("shortName", +[](const TokenListItem& item) { return QVariant(item.symbol); }),
      role<&TokenListItem::symbol>("symbol"),
      role<&TokenListItem::color>("color"),
      role<&TokenListItem::icon>("icon"),
      role<&TokenListItem::category>("category"),
      role<&TokenListItem::communityId>("communityId"),
      role<&TokenListItem::supply>("supply"),
      role<&TokenListItem::infiniteSupply>("infiniteSupply"),
      role<&TokenListItem::decimals>("decimals"),
      role<&TokenListItem::privilegesLevel>("privilegesLevel"),
  };
  return table;
}

}  // namespace

TokenListModel::TokenListModel(QObject* parent) : RowsModel(tokenListRoles(), parent) {}

void TokenListModel::setItems(const std::vector<TokenListItem>& items) {
  resetItems(items);
  emit countChanged();
}

void TokenListModel::swapItems(RowVector<TokenListItem>& items) {
  notifyBeginReset();
  std::swap(m_items, items);
  notifyEndReset();
  emit countChanged();
}

void TokenListModel::addItems(const std::vector<TokenListItem>& items) {
  if (items.empty()) return;
  const int first = int(m_items.size());
  notifyBeginInsert(first, first + int(items.size()) - 1);
  for (const auto& item : items) m_items.push_back(item);
  notifyEndInsert();
  emit countChanged();
}

bool TokenListModel::hasItem(const QString& symbol, const QString& communityId) const {
  for (const auto& item : m_items)
    if (item.symbol == symbol && item.communityId == communityId) return true;
  return false;
}

qlonglong TokenListModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
