/*
 * Keeps the rows of derived addresses and moves a row when its details arrive. setItems swaps the
 * whole list in one reset; updateDetails then finds a row by address, takes it out and puts a new
 * item back behind the leading run of loaded rows. Since an update can shift rows, a row number is
 * looked up by address again rather than kept.
 */
#include "modules/shared_models/derived_address_model.h"

#include "modules/shared_models/qml_shared.h"

namespace shared_models {

DerivedAddressModel::DerivedAddressModel(QObject* parent) : ObjectRowsModel("addressDetails", parent) {}
DerivedAddressModel::~DerivedAddressModel() = default;

void DerivedAddressModel::setItems(const std::vector<DerivedAddressItemPtr>& items) {
  resetRows(items);
  emit countChanged();
  emit loadedCountChanged();
}

void DerivedAddressModel::clearItems() { setItems({}); }

void DerivedAddressModel::updateDetails(const QString& address, bool hasActivity, bool detailsLoaded,
                                        bool errorInScanningActivity) {
  const std::size_t found = indexOfAddress(address);
  if (found == m_items.size()) return;

  // The removed item is released through the event loop (its deleter), so a holder that
  // took it before keeps a valid object with the old values.
  const DerivedAddressItemPtr old = m_items[found];
  // m_items changes between the begin and end notices, and the removal is finished before the
  // insertion is announced, so both row numbers fit the list as it is at that moment.
  notifyBeginRemove(int(found), int(found));
  m_items.erase(m_items.begin() + std::ptrdiff_t(found));
  notifyEndRemove();

  // Searched after the removal, in the shortened list. With loaded flags 1,1,0,0 and found 3, the
  // list left is 1,1,0 and the new item goes to row 2.
  std::size_t row = 0;
  while (row < m_items.size() && m_items[row]->getDetailsLoaded()) ++row;
  notifyBeginInsert(int(row), int(row));
  m_items.insert(m_items.begin() + std::ptrdiff_t(row),
                 newDerivedAddressItem(old->getOrder(), old->getAddress(), old->getPublicKey(), old->getPath(),
                                       old->getAlreadyCreated(), hasActivity, true, detailsLoaded,
                                       errorInScanningActivity));
  notifyEndInsert();
  emit countChanged();
  emit loadedCountChanged();
}

// Letter case counts here, so an address that rowOfAddress finds in another case can give null.
DerivedAddressItemPtr DerivedAddressModel::getItemByAddress(const QString& address) const {
  for (const auto& item : m_items)
    if (item->getAddress() == address) return item;
  return nullptr;
}

qlonglong DerivedAddressModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// Counted afresh on each read, over all rows and not just the leading run.
qlonglong DerivedAddressModel::getLoadedCount() const {
  BRIDGE_SLOT -> qlonglong {
    qlonglong loaded = 0;
    for (const auto& item : m_items) loaded += item->getDetailsLoaded() ? 1 : 0;
    return loaded;
  };
}

qlonglong DerivedAddressModel::rowOfAddress(const QString& address) const {
  BRIDGE_SLOT -> qlonglong {
    const std::size_t row = indexOfAddress(address);
    return row == m_items.size() ? -1 : qlonglong(row);
  };
}

std::size_t DerivedAddressModel::indexOfAddress(const QString& address) const {
  std::size_t row = 0;
  while (row < m_items.size() && !sameAddress(m_items[row]->getAddress(), address)) ++row;
  return row;
}

}  // namespace shared_models
