/*
 * Serves traits and ownership records to QML as list models. Both work alike: setItems swaps the
 * whole vector inside a model reset, and a data request checks the row and then lets a static role
 * table pick the field from the record. The tables also supply the role names, so each has to keep
 * the order of its model's Role enum.
 */
#include "modules/wallet_section/collectibles/entry_models.h"

#include <utility>

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/role_table.h"

namespace wallet_collectibles {

namespace {

using collectibles::CollectibleOwnershipDto;
using collectibles::CollectibleTrait;

// In the order of TraitModel::Role.
const bridge::RoleTable<CollectibleTrait>& traitRoles() {
  // Built once on first use and shared by all instances. Position decides the role: the first line
  // answers to TraitType, 257, the second to Value, 258. Inserting a line in one place only would
  // shift the fields after it.
  static const bridge::RoleTable<CollectibleTrait> table{
      bridge::role<&CollectibleTrait::trait_type>("traitType"),
      bridge::role<&CollectibleTrait::value>("value"),
      bridge::role<&CollectibleTrait::display_type>("displayType"),
      bridge::role<&CollectibleTrait::max_value>("maxValue"),
  };
  return table;
}

// In the order of OwnershipModel::Role.
const bridge::RoleTable<CollectibleOwnershipDto>& ownershipRoles() {
  using Owner = CollectibleOwnershipDto;
  static const bridge::RoleTable<Owner> table{
      bridge::role<&Owner::address>("accountAddress"),
      bridge::role("balance", +[](const Owner& owner) { return QVariant(QString::fromStdString(owner.balance.toDecimal())); }),
      bridge::role<&Owner::txTimestamp>("txTimestamp"),
  };
  return table;
}

}  // namespace

TraitModel::TraitModel(QObject* parent) : BridgeListModel(parent) {}

void TraitModel::setItems(std::vector<std::shared_ptr<collectibles::CollectibleTrait>> items) {
  // The vector may change only between the two notifications, as views drop their old rows on a
  // reset. countChanged follows last, so its handlers read the new size.
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  emit countChanged();
}

qlonglong TraitModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

int TraitModel::rowCountImpl() const { return int(m_items.size()); }

QVariant TraitModel::dataImpl(int row, int role) const {
  // With three items, rows 0 to 2 pass; -1 or 3 gives an empty QVariant. Checking the sign first
  // matters because -1 cast to size_t would be a huge index.
  if (row < 0 || row >= int(m_items.size())) return {};
  return traitRoles().value(*m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> TraitModel::roleNamesImpl() const { return traitRoles().roleNames(); }

OwnershipModel::OwnershipModel(QObject* parent) : BridgeListModel(parent) {}

void OwnershipModel::setItems(std::vector<std::shared_ptr<collectibles::CollectibleOwnershipDto>> items) {
  notifyBeginReset();
  m_items = std::move(items);
  notifyEndReset();
  emit countChanged();
}

qlonglong OwnershipModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

int OwnershipModel::rowCountImpl() const { return int(m_items.size()); }

QVariant OwnershipModel::dataImpl(int row, int role) const {
  // Same bounds rule as TraitModel, and an empty model rejects each row.
  if (row < 0 || row >= int(m_items.size())) return {};
  return ownershipRoles().value(*m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> OwnershipModel::roleNamesImpl() const { return ownershipRoles().roleNames(); }

}  // namespace wallet_collectibles
