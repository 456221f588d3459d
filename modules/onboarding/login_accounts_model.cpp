#include "modules/onboarding/login_accounts_model.h"

namespace onboarding {

LoginAccountsModel::LoginAccountsModel(QObject* parent) : BridgeListModel(parent) {}

void LoginAccountsModel::setItems(const std::vector<LoginAccountItem>& items) {
  notifyBeginReset();
  m_items = items;
  notifyEndReset();
  emit countChanged();
}

void LoginAccountsModel::removeItemByKeyUid(const QString& keyUid) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    if (m_items[row].keyUid != keyUid) continue;
    notifyBeginRemove(int(row), int(row));
    m_items.erase(m_items.begin() + std::ptrdiff_t(row));
    notifyEndRemove();
    emit countChanged();
    return;
  }
}

qlonglong LoginAccountsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

int LoginAccountsModel::rowCountImpl() const { return int(m_items.size()); }

QVariant LoginAccountsModel::dataImpl(int row, int role) const {
  const LoginAccountItem& item = m_items[std::size_t(row)];
  switch (role) {
    case Order: return QVariant::fromValue<qlonglong>(item.order);
    case Username: return item.username;
    case Icon: return item.icon;
    case ThumbnailImage: return item.thumbnailImage;
    case LargeImage: return item.largeImage;
    case KeyUid: return item.keyUid;
    case ColorId: return QVariant::fromValue<qlonglong>(item.colorId);
    case QuilletPairing: return item.quilletPairing;
    case QuilletCreatedAccount: return !item.quilletPairing.isEmpty();
    default: return {};
  }
}

QHash<int, QByteArray> LoginAccountsModel::roleNamesImpl() const {
  return {{Order, "order"},
          {Username, "username"},
          {Icon, "icon"},
          {ThumbnailImage, "thumbnailImage"},
          {LargeImage, "largeImage"},
          {KeyUid, "keyUid"},
          {ColorId, "colorId"},
          {QuilletPairing, "quilletPairing"},
          {QuilletCreatedAccount, "quilletCreatedAccount"}};
}

}  // namespace onboarding
