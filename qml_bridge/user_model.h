// A list of people keyed by public key, in the order the owner gives them (a chat
// section's pending contact requests, a chat's users). Rows follow the owner's list by
// synchronisation: inserts, removals and dataChanged with the changed roles.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "qml_bridge/rows_model.h"
#include "qml_bridge/user_item.h"

namespace bridge {

class UserModel : public RowsModel<std::shared_ptr<UserItem>> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  using Items = std::vector<std::shared_ptr<UserItem>>;

  explicit UserModel(QObject* parent = nullptr);
  ~UserModel() override;

  // Makes the rows these people, in this order.
  void setItems(const Items& items);
  QStringList pubKeys() const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
