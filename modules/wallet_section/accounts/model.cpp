/*
 * Holds the account rows as shared items and serves them to QML by role. One static table supplies
 * both the role names and the values behind them. Callers look up a row by address and pass its
 * number to the setters, which change the item in place and report the changed roles in a single
 * notice, so a refresh with equal values stays silent. Insertions and removals are bracketed by
 * the base class's begin and end notices, while the count signal is left to the caller.
 */
#include "modules/wallet_section/accounts/model.h"

#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_section::accounts {
namespace {

// Shifts A to Z alone, so 'B' becomes 'b' while digits and letters outside ASCII come back as they
// are.
QChar foldAscii(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() - u'A' + u'a') : c; }

bool equalsIgnoringAsciiCase(const QString& a, const QString& b) {
  // The loop indexes b by a's length, so unequal sizes have to be ruled out first.
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

// Each role with its Model::Role value, in that order.
const bridge::RoleTable<Item>& accountRoles() {
  using bridge::role;
  using M = Model;
  // Built on the first call and shared by all models; the getters take the item as an argument and
  // hold no state of their own.
  static const bridge::RoleTable<Item> table{
      role<M::Name>("name", +[](const Item& item) { return QVariant(item.fields().name); }),
      role<M::Address>("address", +[](const Item& item) { return QVariant(item.fields().address); }),
      role<M::MixedcaseAddress>(
          "mixedcaseAddress", +[](const Item& item) { return QVariant(item.fields().mixedcaseAddress); }),
      role<M::Path>("path", +[](const Item& item) { return QVariant(item.fields().path); }),
      role<M::ColorId>("colorId", +[](const Item& item) { return QVariant(item.fields().colorId); }),
      role<M::WalletType>("walletType", +[](const Item& item) { return QVariant(item.fields().walletType); }),
      role<M::CurrencyBalance, &Item::getCurrencyBalanceAsQVariant>("currencyBalance"),
      role<M::Emoji>("emoji", +[](const Item& item) { return QVariant(item.fields().emoji); }),
      role<M::KeyUid>("keyUid", +[](const Item& item) { return QVariant(item.fields().keyUid); }),
      role<M::CreatedAt, &Item::createdAt>("createdAt"),
      role<M::Position>("position", +[](const Item& item) { return QVariant(item.fields().position); }),
      role<M::MigratedToColdWallet>(
          "migratedToColdWallet", +[](const Item& item) { return QVariant(item.fields().migratedToColdWallet); }),
      role<M::AssetsLoading, &Item::assetsLoading>("assetsLoading"),
      role<M::IsWallet, &Item::isWallet>("isWallet"),
      role<M::HideFromTotalBalance>(
          "hideFromTotalBalance", +[](const Item& item) { return QVariant(item.fields().hideFromTotalBalance); }),
      role<M::CanSend, &Item::canSend>("canSend"),
  };
  return table;
}

}  // namespace

Model::Model(QObject* parent) : BridgeListModel(parent) {}
Model::~Model() = default;

int Model::rowCountImpl() const { return int(m_items.size()); }

qlonglong Model::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

QHash<int, QByteArray> Model::roleNamesImpl() const { return accountRoles().roleNames(); }

// The row indexes m_items without a check here, so it must lie in 0..count()-1.
QVariant Model::dataImpl(int row, int role) const { return accountRoles().value(*m_items[std::size_t(row)], role); }

// Walks the rows from the top, so the cost grows with the number of accounts.
int Model::findIndexForAddress(const QString& address) const {
  for (std::size_t row = 0; row < m_items.size(); ++row)
    if (equalsIgnoringAsciiCase(m_items[row]->fields().address, address)) return int(row);
  return -1;
}

int Model::findIndexForAddress(const QString& address, int expectedRow) const {
  // The bounds are tested before the row is read, so a guess one past the last row, which
  // refreshBalances makes after matching the last one, falls through to the full walk.
  if (expectedRow >= 0 && std::size_t(expectedRow) < m_items.size() &&
      equalsIgnoringAsciiCase(m_items[std::size_t(expectedRow)]->fields().address, address))
    return expectedRow;
  return findIndexForAddress(address);
}

void Model::insertItem(const ItemRef& item, int row) {
  // A row equal to count() is allowed and appends: with 3 rows, row 3 goes to the end and row 4 is
  // ignored.
  if (row < 0 || row > count()) return;
  // Qt needs the begin notice before the rows change and the end notice after, or attached views
  // and proxies keep wrong indexes.
  notifyBeginInsert(row, row);
  m_items.insert(m_items.begin() + row, item);
  notifyEndInsert();
}

void Model::removeItem(int row) {
  if (row < 0 || row >= count()) return;
  notifyBeginRemove(row, row);
  m_items.erase(m_items.begin() + row);
  notifyEndRemove();
}

// Changes the existing item instead of swapping in the new one, so pointers to the row's item stay
// good. Each setter also emits the item's own signal, and the roles gathered on the way go out
// together at the end.
void Model::update(int row, const Item& from) {
  if (row < 0 || row >= count()) return;
  Item& item = *m_items[std::size_t(row)];
  // A copy, because the setters below write into the item's own fields while the old values are
  // still being compared.
  const WalletAccountItem::Fields old = item.fields();
  const WalletAccountItem::Fields& f = from.fields();
  QList<int> roles;
  using bridge::setIfChanged;
  setIfChanged(old.name, f.name, [&](const QString& v) { item.setName(v); }, Name, roles);
  setIfChanged(old.address, f.address, [&](const QString& v) { item.setAddress(v); }, Address, roles);
  setIfChanged(old.mixedcaseAddress, f.mixedcaseAddress, [&](const QString& v) { item.setMixedcaseAddress(v); },
               MixedcaseAddress, roles);
  setIfChanged(old.path, f.path, [&](const QString& v) { item.setPath(v); }, Path, roles);
  setIfChanged(old.colorId, f.colorId, [&](const QString& v) { item.setColorId(v); }, ColorId, roles);
  setIfChanged(old.walletType, f.walletType, [&](const QString& v) { item.setWalletType(v); }, WalletType, roles);
  // The balance is a reference to an amount object, so it is compared by content; a newly built
  // amount of equal value must not count as a change.
  if (!wallet_common::CurrencyAmount::equals(item.currencyBalance(), from.currencyBalance())) {
    item.setCurrencyBalance(from.currencyBalance());
    roles << CurrencyBalance;
  }
  setIfChanged(old.emoji, f.emoji, [&](const QString& v) { item.setEmoji(v); }, Emoji, roles);
  setIfChanged(old.keyUid, f.keyUid, [&](const QString& v) { item.setKeyUid(v); }, KeyUid, roles);
  setIfChanged(item.createdAt, from.createdAt, [&](std::int64_t v) { item.createdAt = v; }, CreatedAt, roles);
  setIfChanged(old.position, f.position, [&](qlonglong v) { item.setPosition(v); }, Position, roles);
  setIfChanged(old.migratedToColdWallet, f.migratedToColdWallet, [&](bool v) { item.setMigratedToColdWallet(v); },
               MigratedToColdWallet, roles);
  setIfChanged(item.assetsLoading, from.assetsLoading, [&](bool v) { item.assetsLoading = v; }, AssetsLoading, roles);
  setIfChanged(item.isWallet, from.isWallet, [&](bool v) { item.isWallet = v; }, IsWallet, roles);
  setIfChanged(old.hideFromTotalBalance, f.hideFromTotalBalance, [&](bool v) { item.setHideFromTotalBalance(v); },
               HideFromTotalBalance, roles);
  setIfChanged(item.canSend, from.canSend, [&](bool v) { item.canSend = v; }, CanSend, roles);
  notifyRowChanged(row, roles);
}

// Changes balance and loading flag together, so a row that gets both sends one notice with two
// roles instead of two notices.
void Model::setBalance(int row, const CurrencyAmountRef& amount, bool assetsLoading) {
  if (row < 0 || row >= count()) return;
  Item& item = *m_items[std::size_t(row)];
  QList<int> roles;
  if (!wallet_common::CurrencyAmount::equals(item.currencyBalance(), amount)) {
    item.setCurrencyBalance(amount);
    roles << CurrencyBalance;
  }
  if (bridge::setIfChanged(item.assetsLoading, assetsLoading)) roles << AssetsLoading;
  notifyRowChanged(row, roles);
}

// Changes the position value alone; the row itself stays where it is in the list.
void Model::setPosition(int row, std::int64_t position) {
  if (row < 0 || row >= count()) return;
  Item& item = *m_items[std::size_t(row)];
  if (item.fields().position == position) return;
  item.setPosition(position);
  notifyRowChanged(row, {Position});
}

void Model::setHideFromTotalBalance(int row, bool hide) {
  if (row < 0 || row >= count()) return;
  Item& item = *m_items[std::size_t(row)];
  if (item.fields().hideFromTotalBalance == hide) return;
  item.setHideFromTotalBalance(hide);
  notifyRowChanged(row, {HideFromTotalBalance});
}

// Emits for each item given, whether or not any of its values changed.
void Model::announceItems(const std::vector<ItemRef>& items) {
  for (const ItemRef& item : items) emit itemChanged(item->fields().address);
}

void Model::notifyRowChanged(int row, const QList<int>& roles) {
  // In Qt an empty role list means that all roles changed, so passing it on would make views read
  // the whole row again for nothing.
  if (roles.isEmpty()) return;
  notifyDataChanged(row, row, roles);
}

}  // namespace wallet_section::accounts
