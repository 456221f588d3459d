#include "modules/browser_section/dapps/accounts_model.h"

namespace browser_section::dapps {

AccountsModel::AccountsModel(QObject* parent) : DistinctListModel(parent) {}

void AccountsModel::addItem(const AccountRef& account) {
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
  return {{Name, "name"}, {Address, "address"}, {ColorId, "colorId"}, {Emoji, "emoji"}};
}

}  // namespace browser_section::dapps
