// The hits of the last app search, replaced or cleared as a whole.
#pragma once

#include <vector>

#include "modules/app_search/search_result_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace app_search {

class SearchResultsModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  explicit SearchResultsModel(QObject* parent = nullptr);

  // Both replace every row inside one model reset, then announce the count.
  void setItems(std::vector<SearchResultItem> items);
  void clear();
  const std::vector<SearchResultItem>& items() const { return m_items; }

 signals:
  void countChanged();

 public slots:
  int count() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<SearchResultItem> m_items;
};

}  // namespace app_search
