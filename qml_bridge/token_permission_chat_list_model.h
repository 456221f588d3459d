// The channels one token permission applies to, shown to QML inside a permission row.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct TokenPermissionChatListItem {
  QString key;  // the chat id
  QString channelName;

  friend bool operator==(const TokenPermissionChatListItem&, const TokenPermissionChatListItem&) = default;
};

class TokenPermissionChatListModel : public RowsModel<TokenPermissionChatListItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  explicit TokenPermissionChatListModel(QObject* parent = nullptr);
  ~TokenPermissionChatListModel() override;

  // Replaces every row with one reset, then countChanged.
  void setItems(const std::vector<TokenPermissionChatListItem>& items);
  std::vector<TokenPermissionChatListItem> getItems() const { return items().toVector(); }
  bool containsKey(const QString& key) const;
  // The channel of that key takes the name; a change is announced on `channelName` alone.
  // An unknown key: nothing.
  void setChannelName(const QString& key, const QString& name);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
