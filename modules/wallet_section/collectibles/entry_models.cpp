#include "modules/wallet_section/collectibles/entry_models.h"

#include <utility>

#include "qml_bridge/boundary_guard.h"

namespace wallet_collectibles {

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

TraitModel::TraitModel(QObject* parent) : BridgeListModel(parent) {}

void TraitModel::setItems(std::vector<std::shared_ptr<collectibles::CollectibleTrait>> items) {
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
  if (row < 0 || row >= int(m_items.size())) return {};
  const auto& trait = *m_items[std::size_t(row)];
  switch (role) {
    case TraitType: return text(trait.trait_type);
    case Value: return text(trait.value);
    case DisplayType: return text(trait.display_type);
    case MaxValue: return text(trait.max_value);
    default: return {};
  }
}

QHash<int, QByteArray> TraitModel::roleNamesImpl() const {
  return {{TraitType, "traitType"}, {Value, "value"}, {DisplayType, "displayType"}, {MaxValue, "maxValue"}};
}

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
  if (row < 0 || row >= int(m_items.size())) return {};
  const auto& owner = *m_items[std::size_t(row)];
  switch (role) {
    case AccountAddress: return text(owner.address);
    case Balance: return text(owner.balance.toDecimal());
    case TxTimestamp: return qlonglong(owner.txTimestamp);
    default: return {};
  }
}

QHash<int, QByteArray> OwnershipModel::roleNamesImpl() const {
  return {{AccountAddress, "accountAddress"}, {Balance, "balance"}, {TxTimestamp, "txTimestamp"}};
}

}  // namespace wallet_collectibles
