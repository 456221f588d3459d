// The first-level places of the app search's location menu, each with its chats.
#pragma once

#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"

namespace app_search {

class LocationMenuItem;

class LocationMenuModel : public bridge::BridgeListModel {
  Q_OBJECT

 public:
  explicit LocationMenuModel(QObject* parent = nullptr);
  ~LocationMenuModel() override;

  // Replaces every row inside one model reset.
  void setItems(std::vector<std::shared_ptr<LocationMenuItem>> items);
  // The first item whose value is exactly the text (the empty text too), or none.
  std::shared_ptr<LocationMenuItem> getItemForValue(const QString& value) const;
  const std::vector<std::shared_ptr<LocationMenuItem>>& items() const { return m_items; }

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<std::shared_ptr<LocationMenuItem>> m_items;
};

}  // namespace app_search
