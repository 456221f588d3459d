/*
 * Presents a token's holders to QML through one role table, replacing the rows as a whole or
 * recomputing their remote-destruct state in place.
 */
#include "qml_bridge/token_owners_model.h"

namespace bridge {

namespace {

const RoleTable<TokenOwnersItem>& ownerRoles() {
  using M = TokenOwnersModel;
  // Built on first use and then shared by all instances of the model.
  static const RoleTable<TokenOwnersItem> table{
      role<M::Name, &TokenOwnersItem::name>("name"),
      role<M::ContactId, &TokenOwnersItem::contactId>("contactId"),
      role<M::ImageSource, &TokenOwnersItem::imageSource>("imageSource"),
      role<M::NumberOfMessages, &TokenOwnersItem::numberOfMessages>("numberOfMessages"),
      role<M::WalletAddress, &TokenOwnersItem::walletAddress>("walletAddress"),
      role<M::Amount>("amount", +[](const TokenOwnersItem& item) {
        // Sent as decimal text because a JavaScript number cannot hold a 256-bit amount exactly.
        return QVariant(QString::fromStdString(item.amount.toDecimal()));
      }),
      role<M::RemotelyDestructState, &TokenOwnersItem::remotelyDestructState>("remotelyDestructState"),
  };
  return table;
}

}  // namespace

TokenOwnersModel::TokenOwnersModel(QObject* parent) : RowsModel(ownerRoles(), parent) {}

void TokenOwnersModel::setItems(const std::vector<TokenOwnersItem>& items) {
  resetItems(items);
  emit countChanged();
}

void TokenOwnersModel::updateRemotelyDestructState(const QStringList& addresses) {
  for (qsizetype row = 0; row < m_items.size(); ++row) {
    TokenOwnersItem& item = m_items[row];
    const std::uint8_t state = remotelyDestructStateOf(addresses, item.walletAddress());
    // A holder at state 2 whose address is now listed goes to 1 and is announced; repeating the
    // call with the same list announces nothing.
    if (state == item.remotelyDestructState) continue;
    item.remotelyDestructState = state;
    notifyDataChanged(int(row), int(row), {RemotelyDestructState});
  }
}

qlonglong TokenOwnersModel::count() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace bridge
