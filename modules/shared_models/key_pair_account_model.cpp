/*
 * Keeps the account rows of a keypair: a change to m_items runs as one reset or between a begin
 * and an end notice, and countChanged follows once the rows are settled.
 */
#include "modules/shared_models/key_pair_account_model.h"

#include "modules/shared_models/qml_shared.h"

namespace shared_models {

KeyPairAccountModel::KeyPairAccountModel(QObject* parent) : ObjectRowsModel("account", parent) {}
KeyPairAccountModel::~KeyPairAccountModel() = default;

void KeyPairAccountModel::setItems(const std::vector<KeyPairAccountItemPtr>& items) {
  resetRows(items);
  emit countChanged();
}

void KeyPairAccountModel::addItem(KeyPairAccountItemPtr item) {
  // Taken before the append: with three rows the new one is row 3.
  const int row = int(m_items.size());
  notifyBeginInsert(row, row);
  m_items.push_back(std::move(item));
  notifyEndInsert();
  emit countChanged();
}

void KeyPairAccountModel::removeItemByIndex(qlonglong index) {
  // Checked at full width before the casts to int below. An empty model refuses every index.
  if (index < 0 || index >= qlonglong(m_items.size())) return;
  notifyBeginRemove(int(index), int(index));
  // Drops only this model's share of the item.
  m_items.erase(m_items.begin() + index);
  notifyEndRemove();
  emit countChanged();
}

KeyPairAccountItemPtr KeyPairAccountModel::findAccountByAddress(const QString& address) const {
  for (const auto& item : m_items)
    if (sameAddress(item->getAddress(), address)) return item;
  return nullptr;
}

qlonglong KeyPairAccountModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace shared_models
