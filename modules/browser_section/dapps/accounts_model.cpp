#include "modules/browser_section/dapps/accounts_model.h"

#include <algorithm>

namespace browser_section::dapps {

AccountsModel::AccountsModel(QObject* parent) : CountedListModel(parent) {}

void AccountsModel::addItem(const AccountRef& account) {
  if (!account || std::find(m_items.begin(), m_items.end(), account) != m_items.end()) return;
  appendRow([&] { m_items.push_back(account); });
}

void AccountsModel::clear() {
  BRIDGE_SLOT {
    resetRows([this] { m_items.clear(); });
  };
}

QVariant AccountsModel::dataImpl(int row, int role) const {
  const auto& account = *m_items[static_cast<std::size_t>(row)];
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
