// A community's token permissions shown to QML: one row per permission with its token
// criteria and its channels as sub-models. A row keeps its two sub-model objects for its
// whole life (an update reloads them in place), so QML bindings to them stay valid.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_criteria_model.h"
#include "qml_bridge/token_permission_chat_list_model.h"
#include "records/communities/token_permission_dto.h"
#include "records/messages/chat_dto.h"
#include "records/wallet/token_item_obj.h"

namespace bridge {

// What a row is built from: one token permission of a community as the backend gives it.
struct TokenPermissionInput {
  std::string id;
  std::int64_t type = 0;  // the permission type, passed on unchanged
  std::vector<records::wallet::TokenCriteriaDto> tokenCriteria;
  std::vector<std::string> chatIds;
  bool isPrivate = false;
  std::int64_t state = 0;  // the permission state, passed on unchanged
};

// A row. Copies share the sub-models.
struct TokenPermissionItem {
  QString id;
  std::int64_t permissionType = 0;
  std::shared_ptr<TokenCriteriaModel> holdingsListModel;
  std::shared_ptr<TokenPermissionChatListModel> channelsListModel;
  bool isPrivate = false;
  bool tokenCriteriaMet = false;
  std::int64_t permissionState = 0;
};

TokenPermissionItem initTokenPermissionItem(const QString& id, std::int64_t permissionType,
                                            const std::vector<TokenCriteriaItem>& criteria,
                                            const std::vector<TokenPermissionChatListItem>& chats, bool isPrivate,
                                            bool tokenCriteriaMet, std::int64_t permissionState);

// A fresh row: no criterion available, the criteria not met; each criterion's amount is
// its amount in wei. `chats` are the community's channels the permission lists, in order.
TokenPermissionItem buildTokenPermissionItem(const TokenPermissionInput& permission,
                                             const std::vector<records::messages::ChatDto>& chats);
// The same from a community's permission record.
TokenPermissionItem buildTokenPermissionItem(const records::communities::CommunityTokenPermissionDto& permission,
                                             const std::vector<records::messages::ChatDto>& chats);

class TokenPermissionsModel : public RowsModel<TokenPermissionItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  explicit TokenPermissionsModel(QObject* parent = nullptr);
  ~TokenPermissionsModel() override;

  // Replaces every row with one reset, then countChanged.
  void setItems(const std::vector<TokenPermissionItem>& items);
  void addItem(const TokenPermissionItem& item);
  // Refreshes the row of the id from `item`: the row's sub-models are reloaded with the
  // item's rows (always announced), the other fields announced only when they changed;
  // then tokenCriteriaUpdated. The row's id stays. An unknown id: nothing.
  void updateItem(const QString& id, const TokenPermissionItem& item);
  void removeItemWithId(const QString& id);
  // The first row with that id, or -1.
  int findIndexById(const QString& id) const;
  // A permission check's outcome for the row of that id, one flag per criterion in
  // the permission's order (a criterion the check left out is not met): the criteria's
  // `available` and the row's `tokenCriteriaMet` (every criterion met) follow, through
  // updateItem. False, and nothing announced, when no flag changed or no row has the id.
  bool applyCriteriaMet(const QString& id, const std::vector<bool>& met);

 signals:
  void countChanged();
  void tokenCriteriaUpdated();

 public slots:
  qlonglong getCount() const;
  bool belongsToChat(const QString& permissionId, const QString& chatId) const;
};

std::shared_ptr<TokenPermissionsModel> newTokenPermissionsModel();

}  // namespace bridge
