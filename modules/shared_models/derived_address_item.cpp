/*
 * Holds nine values for one address, each with a getter and a setter that stores the value and
 * then emits its signal. The constructor fills the fields directly and emits nothing, while
 * setItem goes through the setters so that whatever is bound to the item refreshes. The fields are
 * independent: no setter checks or adjusts another field. New items come from
 * newDerivedAddressItem, which returns them as shared pointers.
 */
#include "modules/shared_models/derived_address_item.h"

#include "modules/shared_models/qml_shared.h"

namespace shared_models {

// The strings are taken by value and moved into the fields. The last five arguments are all bools,
// so a swapped pair would compile without complaint.
DerivedAddressItem::DerivedAddressItem(qlonglong order, QString address, QString publicKey, QString path,
                                       bool alreadyCreated, bool hasActivity, bool alreadyCreatedChecked,
                                       bool detailsLoaded, bool errorInScanningActivity)
    : m_order(order),
      m_address(std::move(address)),
      m_publicKey(std::move(publicKey)),
      m_path(std::move(path)),
      m_hasActivity(hasActivity),
      m_alreadyCreated(alreadyCreated),
      m_alreadyCreatedChecked(alreadyCreatedChecked),
      m_detailsLoaded(detailsLoaded),
      m_errorInScanningActivity(errorInScanningActivity) {}

DerivedAddressItem::~DerivedAddressItem() = default;

// Emits nine signals, also when both items are equal. The copy is stepwise: a handler of
// orderChanged sees the new order with the old address, and the whole item matches only when
// errorInScanningActivityChanged goes out.
void DerivedAddressItem::setItem(const DerivedAddressItem& other) {
  setOrder(other.m_order);
  setAddress(other.m_address);
  setPublicKey(other.m_publicKey);
  setPath(other.m_path);
  setAlreadyCreated(other.m_alreadyCreated);
  setHasActivity(other.m_hasActivity);
  setAlreadyCreatedChecked(other.m_alreadyCreatedChecked);
  setDetailsLoaded(other.m_detailsLoaded);
  setErrorInScanningActivity(other.m_errorInScanningActivity);
}

qlonglong DerivedAddressItem::getOrder() const {
  BRIDGE_SLOT { return m_order; };
}
// Without a comparison, a handler of orderChanged that sets the order again, even to the same
// value, would trigger itself anew. The same holds for the setters below.
void DerivedAddressItem::setOrder(qlonglong value) {
  BRIDGE_SLOT {
    m_order = value;
    emit orderChanged();
  };
}
QString DerivedAddressItem::getAddress() const {
  BRIDGE_SLOT { return m_address; };
}
void DerivedAddressItem::setAddress(const QString& value) {
  BRIDGE_SLOT {
    m_address = value;
    emit addressChanged();
  };
}
QString DerivedAddressItem::getPublicKey() const {
  BRIDGE_SLOT { return m_publicKey; };
}
void DerivedAddressItem::setPublicKey(const QString& value) {
  BRIDGE_SLOT {
    m_publicKey = value;
    emit publicKeyChanged();
  };
}
QString DerivedAddressItem::getPath() const {
  BRIDGE_SLOT { return m_path; };
}
void DerivedAddressItem::setPath(const QString& value) {
  BRIDGE_SLOT {
    m_path = value;
    emit pathChanged();
  };
}
bool DerivedAddressItem::getAlreadyCreated() const {
  BRIDGE_SLOT { return m_alreadyCreated; };
}
// Leaves alreadyCreatedChecked as it is; a caller that has finished the check sets that flag
// separately.
void DerivedAddressItem::setAlreadyCreated(bool value) {
  BRIDGE_SLOT {
    m_alreadyCreated = value;
    emit alreadyCreatedChanged();
  };
}
bool DerivedAddressItem::getHasActivity() const {
  BRIDGE_SLOT { return m_hasActivity; };
}
void DerivedAddressItem::setHasActivity(bool value) {
  BRIDGE_SLOT {
    m_hasActivity = value;
    emit hasActivityChanged();
  };
}
bool DerivedAddressItem::getAlreadyCreatedChecked() const {
  BRIDGE_SLOT { return m_alreadyCreatedChecked; };
}
void DerivedAddressItem::setAlreadyCreatedChecked(bool value) {
  BRIDGE_SLOT {
    m_alreadyCreatedChecked = value;
    emit alreadyCreatedCheckedChanged();
  };
}
bool DerivedAddressItem::getDetailsLoaded() const {
  BRIDGE_SLOT { return m_detailsLoaded; };
}
// Changes the flag alone; the details themselves arrive through their own setters.
void DerivedAddressItem::setDetailsLoaded(bool value) {
  BRIDGE_SLOT {
    m_detailsLoaded = value;
    emit detailsLoadedChanged();
  };
}
bool DerivedAddressItem::getErrorInScanningActivity() const {
  BRIDGE_SLOT { return m_errorInScanningActivity; };
}
void DerivedAddressItem::setErrorInScanningActivity(bool value) {
  BRIDGE_SLOT {
    m_errorInScanningActivity = value;
    emit errorInScanningActivityChanged();
  };
}

// Passes its arguments on in the constructor's order. Called with none, it gives order 0, empty
// strings and all flags false.
DerivedAddressItemPtr newDerivedAddressItem(qlonglong order, const QString& address, const QString& publicKey,
                                            const QString& path, bool alreadyCreated, bool hasActivity,
                                            bool alreadyCreatedChecked, bool detailsLoaded,
                                            bool errorInScanningActivity) {
  return makeQmlShared<DerivedAddressItem>(order, address, publicKey, path, alreadyCreated, hasActivity,
                                           alreadyCreatedChecked, detailsLoaded, errorInScanningActivity);
}

}  // namespace shared_models
