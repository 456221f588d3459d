#include "qml_bridge/user_model.h"

namespace bridge {
namespace {

const RoleTable<UserItem>& userRoles() {
  static const RoleTable<UserItem> table{
      role<&UserItem::pubKey>("pubKey"),
      role<&UserItem::compressedPubKey>("compressedPubKey"),
      role<&UserItem::displayName>("displayName"),
      role<&UserItem::preferredDisplayName>("preferredDisplayName"),
      role<&UserItem::usesDefaultName>("usesDefaultName"),
      role<&UserItem::ensName>("ensName"),
      role<&UserItem::localNickname>("localNickname"),
      role<&UserItem::alias>("alias"),
      role<&UserItem::icon>("icon"),
      role<&UserItem::colorId>("colorId"),
      role("onlineStatus", +[](const UserItem& item) { return QVariant(qlonglong(item.onlineStatus)); }),
      role<&UserItem::isContact>("isContact"),
      role<&UserItem::isBlocked>("isBlocked"),
      role("contactRequest", +[](const UserItem& item) { return QVariant(qlonglong(item.contactRequest)); }),
      role("trustStatus", +[](const UserItem& item) { return QVariant(qlonglong(item.trustStatus)); }),
  };
  return table;
}

}  // namespace

UserModel::UserModel(QObject* parent) : RowsModel(userRoles(), parent) {}
UserModel::~UserModel() = default;

void UserModel::setItems(const Items& items) {
  syncItems(
      items, [](const std::shared_ptr<UserItem>& item) -> const QString& { return item->pubKey; },
      [this] { emit countChanged(); });
}

QStringList UserModel::pubKeys() const {
  QStringList keys;
  for (const auto& item : items()) keys << item->pubKey;
  return keys;
}

qlonglong UserModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(items().size()); };
}

}  // namespace bridge
