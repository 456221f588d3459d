/*
 * Keeps the account rows as shared items and tells Qt's views about each change in the form that
 * fits it: a reset for a new list, a row move for a drag step, a dataChanged for edited fields. Qt
 * wants resets and moves announced before and after the vector changes, so the vector is touched
 * only between the two calls. The items are shared, not copied, so an edit made here is seen by
 * every other holder of the same item.
 */
#include "modules/profile_section/wallet/accounts/model.h"

#include "qml_bridge/role_table.h"

#include <QList>

namespace profile_section::wallet::accounts {

Model::Model(QObject* parent) : BridgeListModel(parent) {}
Model::~Model() = default;

// The signal for the count comes after the reset has ended, so a binding that reads it finds the
// new size.
void Model::setItems(const std::vector<AccountItemRef>& items) {
  notifyBeginReset();
  m_items = items;
  notifyEndReset();
  emit countChanged();
}

void Model::moveItem(qlonglong fromRow, qlonglong toRow) {
  const auto rows = qlonglong(m_items.size());
  if (fromRow < 0 || fromRow >= rows || toRow < 0 || toRow >= rows || fromRow == toRow) return;
  // Qt's destination is the row the moved one lands before, counted before the move.
  const int destination = int(fromRow < toRow ? toRow + 1 : toRow);
  // Of rows A B C D, moving 0 to 2 announces destination 3 (before D), while moving 2 to 0
  // announces 0. If the base refuses the move, the vector stays as it was.
  if (!notifyBeginMove(int(fromRow), int(fromRow), destination)) return;
  AccountItemRef item = m_items[std::size_t(fromRow)];
  // Erasing first makes `toRow` the final index in both directions: A B C D without A is B C D,
  // and inserting at 2 gives B C A D. The copy taken above keeps the item alive in between.
  m_items.erase(m_items.begin() + fromRow);
  m_items.insert(m_items.begin() + toRow, std::move(item));
  notifyEndMove();
}

void Model::updateAccount(const QString& address, const QString& name, const QString& colorId,
                          const QString& emoji) {
  // Stops at the first row with the address; an unknown address changes and announces nothing.
  // Rows must not hold null items, as they are dereferenced unchecked.
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    auto& item = *m_items[row];
    if (item.address() != address) continue;
    QList<int> roles;
    if (item.name() != name) {
      item.setName(name);
      roles << Name;
    }
    if (item.colorId() != colorId) {
      item.setColorId(colorId);
      roles << ColorId;
    }
    if (item.emoji() != emoji) {
      item.setEmoji(emoji);
      roles << Emoji;
    }
    if (!roles.isEmpty()) notifyDataChanged(int(row), int(row), roles);
    return;
  }
}

qlonglong Model::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// The row is used as an index without a check, so the caller has to pass one inside the list. An
// unknown role gives an invalid QVariant.
QVariant Model::dataImpl(int row, int role) const {
  const auto& item = *m_items[std::size_t(row)];
  switch (role) {
    case Name: return item.name();
    case Address: return item.address();
    case Path: return item.path();
    case ColorId: return item.colorId();
    case WalletType: return item.walletType();
    case Emoji: return item.emoji();
    case KeyUid: return item.keyUid();
    case Position: return QVariant::fromValue(item.position());
    case MigratedToColdWallet: return item.migratedToColdWallet();
    default: return {};
  }
}

// These are the names QML delegates use for the fields. A new role needs an entry here and a case
// in dataImpl, or it reads as invalid.
QHash<int, QByteArray> Model::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Name>("name"), bridge::named<Address>("address"), bridge::named<Path>("path"),
                           bridge::named<ColorId>("colorId"), bridge::named<WalletType>("walletType"),
                           bridge::named<Emoji>("emoji"), bridge::named<KeyUid>("keyUid"),
                           bridge::named<Position>("position"),
                           bridge::named<MigratedToColdWallet>("migratedToColdWallet"));
}

}  // namespace profile_section::wallet::accounts
