// The history nodes list of the sync page: name and address per row. Nothing fills
// it yet; the page shows it empty.
#pragma once

#include <QString>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace profile_section::sync {

class MailserversModel : public bridge::BridgeListModel {
  Q_OBJECT

 public:
  enum Role { Name = Qt::UserRole + 1, NodeAddress };

  struct Item {
    QString name;
    QString nodeAddress;
  };

  explicit MailserversModel(QObject* parent = nullptr);

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<Item> m_items;
};

}  // namespace profile_section::sync
