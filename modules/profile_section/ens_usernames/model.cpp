/*
 * Keeps the username rows that QML shows, keyed by the pair of chain and name. Every change first
 * looks the pair up through rowOf, so adding a known pair or removing an unknown one does nothing
 * and sends no signal. Insertions and removals stand between begin and end notifications, and
 * countChanged follows once the list has its new size.
 */
#include "modules/profile_section/ens_usernames/model.h"

namespace ens_usernames {

namespace {

const bridge::RoleTable<EnsUsernameItem>& ensUsernameRoles() {
  static const bridge::RoleTable<EnsUsernameItem> table{
      bridge::role<&EnsUsernameItem::ensUsername>("ensUsername"),
      bridge::role<&EnsUsernameItem::isPending>("isPending"),
      bridge::role<&EnsUsernameItem::chainId>("chainId"),
  };
  return table;
}

// Counts on isPending being the second entry of the table above, with roles numbered from
// kFirstRole in table order; moving that entry means changing this offset.
constexpr int kIsPendingRole = bridge::kFirstRole + 1;

}  // namespace

Model::Model(QObject* parent) : RowsModel(ensUsernameRoles(), parent) {}

int Model::rowOf(qlonglong chainId, const QString& ensUsername) const {
  for (qsizetype row = 0; row < m_items.size(); ++row)
    if (m_items[row].chainId == chainId && m_items[row].ensUsername == ensUsername) return int(row);
  return -1;
}

void Model::addItem(const EnsUsernameItem& item) {
  if (rowOf(item.chainId, item.ensUsername) >= 0) return;
  // The size before the append is the new row's index: 0 in an empty list, 2 when two rows exist.
  const int row = int(m_items.size());
  notifyBeginInsert(row, row);
  m_items.append(item);
  notifyEndInsert();
  emit countChanged();
}

void Model::removeItemByEnsUsername(qlonglong chainId, const QString& ensUsername) {
  const int row = rowOf(chainId, ensUsername);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(row);
  notifyEndRemove();
  emit countChanged();
}

void Model::confirmPendingItem(qlonglong chainId, const QString& ensUsername) {
  const int row = rowOf(chainId, ensUsername);
  if (row < 0 || !m_items[row].isPending) return;
  m_items[row].isPending = false;
  notifyDataChanged(row, row, {kIsPendingRole});
}

bool Model::containsEnsUsername(qlonglong chainId, const QString& ensUsername) const {
  return rowOf(chainId, ensUsername) >= 0;
}

qlonglong Model::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace ens_usernames
