/*
 * Turns permission records into rows with two nested models, criteria and channels, and keeps
 * those rows current. The build functions funnel into initTokenPermissionItem, which creates the
 * nested models. Later changes, including the outcome of a permission check, go through
 * updateItem, which copies new contents into the nested models the row already has. Rows are
 * looked up by permission id, and the first match wins.
 */
#include "qml_bridge/token_permissions_model.h"

#include <QJSEngine>

#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/user_item.h"

namespace bridge {

namespace {

// Serves both the "id" and the "key" role, so QML reads the same value under either name.
QVariant itemId(const TokenPermissionItem& item) { return item.id; }

const RoleTable<TokenPermissionItem>& permissionRoles() {
  static const RoleTable<TokenPermissionItem> table{
      role("id", &itemId),
      role("key", &itemId),
      role<&TokenPermissionItem::permissionType>("permissionType"),
      role("holdingsListModel",
           +[](const TokenPermissionItem& item) { return toQmlValue(item.holdingsListModel); }),
      role("channelsListModel",
           +[](const TokenPermissionItem& item) { return toQmlValue(item.channelsListModel); }),
      role<&TokenPermissionItem::isPrivate>("isPrivate"),
      role<&TokenPermissionItem::tokenCriteriaMet>("tokenCriteriaMet"),
      role<&TokenPermissionItem::permissionState>("permissionState"),
  };
  return table;
}

// These numbers mirror the order of permissionRoles(): id and key take the first two places, so
// permissionType is the first role plus 2. Reordering the table without changing this enum would
// announce the wrong roles.
enum Role {
  PermissionType = kFirstRole + 2,
  HoldingsListModel,
  ChannelsListModel,
  IsPrivate,
  TokenCriteriaMet,
  PermissionState,
};

}  // namespace

TokenPermissionItem initTokenPermissionItem(const QString& id, std::int64_t permissionType,
                                            const std::vector<TokenCriteriaItem>& criteria,
                                            const std::vector<TokenPermissionChatListItem>& chats, bool isPrivate,
                                            bool tokenCriteriaMet, std::int64_t permissionState) {
  TokenPermissionItem item;
  item.id = id;
  item.permissionType = permissionType;
  // New nested models are made on each call, so the result shares nothing with an existing row
  // until it is copied; copies then point to the same two models.
  item.holdingsListModel = std::make_shared<TokenCriteriaModel>();
  item.holdingsListModel->setItems(criteria);
  item.channelsListModel = std::make_shared<TokenPermissionChatListModel>();
  item.channelsListModel->setItems(chats);
  // The row owns its sub-models; QML only borrows them through the roles.
  QJSEngine::setObjectOwnership(item.holdingsListModel.get(), QJSEngine::CppOwnership);
  // Without this the QML engine could take a parentless object for its own and delete it while the
  // shared_ptr still refers to it.
  QJSEngine::setObjectOwnership(item.channelsListModel.get(), QJSEngine::CppOwnership);
  item.isPrivate = isPrivate;
  item.tokenCriteriaMet = tokenCriteriaMet;
  item.permissionState = permissionState;
  return item;
}

TokenPermissionItem buildTokenPermissionItem(const records::communities::CommunityTokenPermissionDto& permission,
                                             const std::vector<records::messages::ChatDto>& chats) {
  TokenPermissionInput input;
  input.id = permission.id;
  input.type = permission.type;
  input.tokenCriteria = permission.tokenCriteria;
  input.chatIds = permission.chatIds;
  input.isPrivate = permission.isPrivate;
  input.state = permission.state;
  return buildTokenPermissionItem(input, chats);
}

// Every criterion starts as not available and the row as not met; applyCriteriaMet sets both later
// from a permission check.
TokenPermissionItem buildTokenPermissionItem(const TokenPermissionInput& permission,
                                             const std::vector<records::messages::ChatDto>& chats) {
  std::vector<TokenCriteriaItem> criteria;
  criteria.reserve(permission.tokenCriteria.size());
  for (const auto& criterion : permission.tokenCriteria) {
    criteria.push_back(initTokenCriteriaItem(
        QString::fromStdString(criterion.symbol), QString::fromStdString(criterion.name),
        QString::fromStdString(criterion.amountInWei), std::int64_t(criterion.type),
        QString::fromStdString(criterion.ensPattern), false, criterion.contractAddresses));
    // Decimals are not among the arguments of initTokenCriteriaItem, so they are set on the
    // element just added.
    criteria.back().decimals = criterion.decimals;
  }
  // The channel rows come from `chats` alone, in that order; permission.chatIds is not consulted,
  // so the caller must pass just the channels that belong to this permission.
  std::vector<TokenPermissionChatListItem> channels;
  channels.reserve(chats.size());
  for (const auto& chat : chats)
    channels.push_back({QString::fromStdString(chat.id), QString::fromStdString(chat.name)});
  return initTokenPermissionItem(QString::fromStdString(permission.id), permission.type, criteria, channels,
                                 permission.isPrivate, false, permission.state);
}

TokenPermissionsModel::TokenPermissionsModel(QObject* parent) : RowsModel(permissionRoles(), parent) {}

TokenPermissionsModel::~TokenPermissionsModel() = default;

std::shared_ptr<TokenPermissionsModel> newTokenPermissionsModel() { return std::make_shared<TokenPermissionsModel>(); }

void TokenPermissionsModel::setItems(const std::vector<TokenPermissionItem>& items) {
  resetItems(items);
  emit countChanged();
}

// The item must carry both nested models, because updateItem, applyCriteriaMet and belongsToChat
// dereference those of the stored row unchecked.
void TokenPermissionsModel::addItem(const TokenPermissionItem& item) {
  const int row = int(m_items.size());
  // The begin call precedes the append, as Qt's model protocol requires; with 3 rows present the
  // new one is announced at index 3.
  notifyBeginInsert(row, row);
  m_items.append(item);
  notifyEndInsert();
  emit countChanged();
}

int TokenPermissionsModel::findIndexById(const QString& id) const {
  for (qsizetype row = 0; row < m_items.size(); ++row)
    if (m_items[row].id == id) return int(row);
  return -1;
}

bool TokenPermissionsModel::applyCriteriaMet(const QString& id, const std::vector<bool>& met) {
  const int row = findIndexById(id);
  if (row < 0) return false;
  const TokenPermissionItem& item = m_items[std::size_t(row)];
  std::vector<TokenCriteriaItem> criteria = item.holdingsListModel->getItems();
  bool changed = false;
  bool allMet = true;
  for (std::size_t j = 0; j < criteria.size(); ++j) {
    // A flag missing from `met` counts as false. With two criteria at true and false, `met` =
    // {true} changes nothing and returns false, while {true, true} changes the second and makes
    // the whole row met.
    const bool isMet = j < met.size() && met[j];
    changed = changed || criteria[j].available != isMet;
    criteria[j].available = isMet;
    allMet = allMet && isMet;
  }
  if (!changed) return false;
  // The temporary item is complete before updateItem touches the row, so reading through `item`
  // here is sound. Its own nested models serve only to carry the rows across and are then dropped.
  updateItem(id, initTokenPermissionItem(id, item.permissionType, criteria, item.channelsListModel->getItems(),
                                              item.isPrivate, allMet, item.permissionState));
  return true;
}

void TokenPermissionsModel::updateItem(const QString& id, const TokenPermissionItem& item) {
  const int row = findIndexById(id);
  if (row < 0) return;
  TokenPermissionItem& current = m_items[row];
  QList<int> roles;
  bridge::setIfChanged(current.permissionType, item.permissionType, PermissionType, roles);
  // The contents are replaced, not the pointer, so bindings in QML and other copies of the row
  // keep seeing the same model. A null model in `item` empties the list.
  current.holdingsListModel->setItems(item.holdingsListModel ? item.holdingsListModel->getItems()
                                                             : std::vector<TokenCriteriaItem>{});
  // Added without a comparison, so `roles` is never empty below; Qt reads an empty role list as a
  // change of all roles.
  roles.append(HoldingsListModel);
  current.channelsListModel->setItems(item.channelsListModel ? item.channelsListModel->getItems()
                                                             : std::vector<TokenPermissionChatListItem>{});
  roles.append(ChannelsListModel);
  bridge::setIfChanged(current.isPrivate, item.isPrivate, IsPrivate, roles);
  bridge::setIfChanged(current.tokenCriteriaMet, item.tokenCriteriaMet, TokenCriteriaMet, roles);
  bridge::setIfChanged(current.permissionState, item.permissionState, PermissionState, roles);
  // Sent after every field is stored, so a view that reads back during the signal sees the
  // finished row.
  notifyDataChanged(row, row, roles);
  emit tokenCriteriaUpdated();
}

void TokenPermissionsModel::removeItemWithId(const QString& id) {
  const int row = findIndexById(id);
  if (row < 0) return;
  notifyBeginRemove(row, row);
  m_items.erase(row);
  notifyEndRemove();
  emit countChanged();
}

qlonglong TokenPermissionsModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// An unknown permission gives false; the row check comes first so that -1 is never used as an
// index.
bool TokenPermissionsModel::belongsToChat(const QString& permissionId, const QString& chatId) const {
  BRIDGE_SLOT {
    const int row = findIndexById(permissionId);
    return row >= 0 && m_items[row].channelsListModel->containsKey(chatId);
  };
}

}  // namespace bridge
