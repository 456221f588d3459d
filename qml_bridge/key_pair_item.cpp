/*
 * Keeps a keypair and its accounts for QML: KeyPairItem holds the keypair's fields and shares a
 * KeyPairAccountModel that carries the account rows. Account removal goes from the item to the
 * model, which drops the rows, and then the item picks its observed account from what is left. The
 * observed account is a copy of a row, so it has to be set again whenever rows go.
 */
#include "qml_bridge/key_pair_item.h"

#include <QJSEngine>

namespace bridge {

namespace {

const RoleTable<KeyPairAccountItem>& accountRoles() {
  // Entries stand in the order of KeyPairAccountModel::Role and carry no number of their own, so
  // keep the two lists in step.
  static const RoleTable<KeyPairAccountItem> table{
      role<&KeyPairAccountItem::name>("name"),       role<&KeyPairAccountItem::address>("address"),
      role<&KeyPairAccountItem::path>("path"),       role<&KeyPairAccountItem::colorId>("colorId"),
      role<&KeyPairAccountItem::emoji>("emoji"),
  };
  return table;
}

// Shifts A-Z by 32 and returns other characters as they are: 'B' (66) becomes 'b' (98), while 'É'
// stays 'É'.
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; }

}  // namespace

bool sameAddress(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode())) return false;
  return true;
}

KeyPairAccountModel::KeyPairAccountModel(QObject* parent) : RowsModel(accountRoles(), parent) {}

void KeyPairAccountModel::setItems(const std::vector<KeyPairAccountItem>& items) {
  resetItems(items);
  emit countChanged();
}

void KeyPairAccountModel::removeItemsByAddress(const QString& address) {
  bool removed = false;
  // Goes from the last row to the first, so an erase never shifts a row still to be checked: with
  // X, Y, X and address X, row 2 goes, then row 0.
  for (qsizetype row = m_items.size() - 1; row >= 0; --row) {
    if (!sameAddress(m_items[row].address, address)) continue;
    notifyBeginRemove(int(row), int(row));
    m_items.erase(row);
    notifyEndRemove();
    removed = true;
  }
  if (removed) emit countChanged();
}

qlonglong KeyPairAccountModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

KeyPairItem::KeyPairItem(QString keyUid, QString name, QString pairType, std::vector<KeyPairAccountItem> accounts)
    : m_keyUid(std::move(keyUid)),
      m_name(std::move(name)),
      m_pairType(std::move(pairType)),
      m_accounts(new KeyPairAccountModel(), [](KeyPairAccountModel* model) { model->deleteLater(); }) {
  // The model has no parent, so without this the QML engine could take it over and delete it while
  // m_accounts still points at it.
  QJSEngine::setObjectOwnership(m_accounts.get(), QJSEngine::CppOwnership);
  if (!accounts.empty()) m_observed = accounts.front();
  m_accounts->setItems(accounts);
}

KeyPairItem::~KeyPairItem() = default;

void KeyPairItem::removeAccountByAddress(const QString& address) {
  m_accounts->removeItemsByAddress(address);
  const auto& rows = m_accounts->items();
  // Of accounts A, B, C, taking out B leaves C observed, even if A was before. With no account
  // left the observed address is empty.
  m_observed = rows.size() > 0 ? rows[rows.size() - 1] : KeyPairAccountItem{};
  emit observedAccountChanged();
  emit operabilityChanged();
}

void KeyPairItem::setOwnershipVerified(bool verified) {
  m_ownershipVerified = verified;
  emit ownershipVerifiedChanged();
}

QString KeyPairItem::getKeyUid() const {
  BRIDGE_SLOT { return m_keyUid; };
}
QString KeyPairItem::getName() const {
  BRIDGE_SLOT { return m_name; };
}
QString KeyPairItem::getPairType() const {
  BRIDGE_SLOT { return m_pairType; };
}
QVariant KeyPairItem::getAccounts() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_accounts.get())); };
}
QString KeyPairItem::getObservedAccountAddress() const {
  BRIDGE_SLOT { return m_observed.address; };
}
bool KeyPairItem::getOwnershipVerified() const {
  BRIDGE_SLOT { return m_ownershipVerified; };
}
qlonglong KeyPairItem::getAccountsCount() const {
  BRIDGE_SLOT { return qlonglong(m_accounts->items().size()); };
}

}  // namespace bridge
