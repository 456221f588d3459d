/*
 * Holds the content behind two long-lived QML objects whose identity stays fixed while their
 * values are replaced. Each setItem overwrites one stored struct, and the getters read straight
 * from it, so a signal only has to tell QML to read again. The keypair item compares old and new
 * values and signals property by property, while the address item signals once for everything.
 */
#include "modules/keypair_import/popup_items.h"

#include <QVariantMap>

namespace keypair_import {

namespace {

// Compares position by position, so the same accounts in another order count as a change. The five
// fields are exactly those getAccounts hands to QML; a field added there must be added here too,
// or a change in it alone would not be announced.
bool sameAccounts(const std::vector<bridge::KeyPairAccountItem>& a, const std::vector<bridge::KeyPairAccountItem>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].name != b[i].name || a[i].address != b[i].address || a[i].path != b[i].path ||
        a[i].colorId != b[i].colorId || a[i].emoji != b[i].emoji)
      return false;
  return true;
}

}  // namespace

SelectedKeypair::SelectedKeypair(QObject* parent) : BridgeObject(parent) {}
SelectedKeypair::~SelectedKeypair() = default;

// The old entry is copied and the new one stored whole before the first signal, so a handler that
// runs on keyUidChanged and reads the name or accounts already gets the new ones. Replacing a
// keypair with one that differs only in name emits nameChanged alone.
void SelectedKeypair::setItem(const KeypairEntry& entry) {
  const KeypairEntry before = m_entry;
  m_entry = entry;
  if (before.keyUid != entry.keyUid) emit keyUidChanged();
  if (before.name != entry.name) emit nameChanged();
  if (before.pairType != entry.pairType) emit pairTypeChanged();
  if (before.operability != entry.operability) emit operabilityChanged();
  if (!sameAccounts(before.accounts, entry.accounts)) emit accountsChanged();
}

void SelectedKeypair::setName(const QString& name) {
  if (m_entry.name == name) return;
  m_entry.name = name;
  emit nameChanged();
}

QString SelectedKeypair::getKeyUid() const {
  BRIDGE_SLOT { return m_entry.keyUid; };
}
QString SelectedKeypair::getName() const {
  BRIDGE_SLOT { return m_entry.name; };
}
qlonglong SelectedKeypair::getPairType() const {
  BRIDGE_SLOT { return qlonglong(m_entry.pairType); };
}
QString SelectedKeypair::getOperability() const {
  BRIDGE_SLOT { return m_entry.operability; };
}
// Builds a new list on each read, so what QML holds is a snapshot, and editing it does not alter
// the stored entry.
QVariantList SelectedKeypair::getAccounts() const {
  BRIDGE_SLOT {
    QVariantList accounts;
    for (const auto& account : m_entry.accounts)
      accounts.push_back(QVariantMap{{"name", account.name},
                                     {"address", account.address},
                                     {"path", account.path},
                                     {"colorId", account.colorId},
                                     {"emoji", account.emoji}});
    return accounts;
  };
}

DerivedAddressItem::DerivedAddressItem(QObject* parent) : BridgeObject(parent) {}
DerivedAddressItem::~DerivedAddressItem() = default;

// Emits even when the value is the same, as one signal serves all seven properties.
// alreadyCreatedChecked and errorInScanningActivity have no property, so they are reachable only
// through value().
void DerivedAddressItem::setItem(const DerivedAddress& value) {
  m_value = value;
  emit itemChanged();
}

qlonglong DerivedAddressItem::getOrder() const {
  BRIDGE_SLOT { return m_value.order; };
}
QString DerivedAddressItem::getAddress() const {
  BRIDGE_SLOT { return m_value.address; };
}
QString DerivedAddressItem::getPublicKey() const {
  BRIDGE_SLOT { return m_value.publicKey; };
}
QString DerivedAddressItem::getPath() const {
  BRIDGE_SLOT { return m_value.path; };
}
bool DerivedAddressItem::getAlreadyCreated() const {
  BRIDGE_SLOT { return m_value.alreadyCreated; };
}
bool DerivedAddressItem::getHasActivity() const {
  BRIDGE_SLOT { return m_value.hasActivity; };
}
bool DerivedAddressItem::getDetailsLoaded() const {
  BRIDGE_SLOT { return m_value.detailsLoaded; };
}

}  // namespace keypair_import
