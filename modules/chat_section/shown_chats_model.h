// The rows of a section's chat list that the list draws: the chats model without the rows
// that are hidden (a channel of a collapsed category) or hidden because their token
// permissions are not met. The list's count, its current row and its keyboard steps are
// those of the drawn rows; the chats model underneath stays the one writer of the rows.
#pragma once

#include <QSortFilterProxyModel>

namespace chat_section {

class ChatsModel;

class ShownChatsModel : public QSortFilterProxyModel {
  Q_OBJECT
  Q_PROPERTY(int count READ rowCountForQml NOTIFY countChanged FINAL)

 public:
  explicit ShownChatsModel(ChatsModel* chats, QObject* parent = nullptr);
  ~ShownChatsModel() override;

  int rowCountForQml() const;

 signals:
  void countChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

}  // namespace chat_section
