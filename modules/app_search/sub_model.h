// The chats of one place of the location menu.
#pragma once

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace app_search {

class LocationMenuSubItem;

class SubModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit SubModel(QObject* parent = nullptr);
  ~SubModel() override;

  // Replaces every row inside one model reset, then announces the count.
  void setItems(std::vector<std::shared_ptr<LocationMenuSubItem>> items);
  const std::vector<std::shared_ptr<LocationMenuSubItem>>& items() const { return m_items; }

 signals:
  void countChanged();

 public slots:
  int count() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<std::shared_ptr<LocationMenuSubItem>> m_items;
};

}  // namespace app_search
