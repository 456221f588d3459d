/*
 * Shows shared account records as rows with four roles. The rows are pointers to the records, so
 * the texts are read from the record at each request and not copied when the row is added.
 */
#include "modules/browser_section/dapps/accounts_model.h"

#include "qml_bridge/role_table.h"

namespace browser_section::dapps {

AccountsModel::AccountsModel(QObject* parent) : DistinctListModel(parent) {}

void AccountsModel::addItem(const AccountRef& account) {
  // Refusing null here is what lets dataImpl dereference without a check. Records are compared by
  // pointer, so two separate records with the same address would make two rows.
  if (account) addDistinct(account);
}

void AccountsModel::clear() {
  BRIDGE_SLOT { clearItems(); };
}

QVariant AccountsModel::dataImpl(int row, int role) const {
  const auto& account = *itemAt(row);
  switch (role) {
    case Name: return QString::fromStdString(account.name);
    case Address: return QString::fromStdString(account.address);
    case ColorId: return QString::fromStdString(account.colorId);
    case Emoji: return QString::fromStdString(account.emoji);
    default: return {};
  }
}

QHash<int, QByteArray> AccountsModel::roleNamesImpl() const {
  return bridge::roleNames(bridge::named<Name>("name"), bridge::named<Address>("address"),
                           bridge::named<ColorId>("colorId"), bridge::named<Emoji>("emoji"));
}

}  // namespace browser_section::dapps
