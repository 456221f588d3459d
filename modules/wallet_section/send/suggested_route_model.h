// The paths of one route suggestion, a SuggestedRouteItem per row (role "route").
#pragma once

#include <memory>
#include <vector>

#include "modules/wallet_section/send/suggested_route_item.h"
#include "qml_bridge/bridge_list_model.h"

namespace send {

class SuggestedRouteModel : public bridge::BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { Route = bridge::kFirstRole };

  explicit SuggestedRouteModel(QObject* parent = nullptr);
  ~SuggestedRouteModel() override;

  // A model reset around the replacement, then countChanged.
  void setItems(std::vector<std::shared_ptr<SuggestedRouteItem>> items);
  const std::vector<std::shared_ptr<SuggestedRouteItem>>& items() const { return m_items; }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  // The first row's item; on an empty model a fresh placeholder of zeros, owned by the
  // model (Qt parent) so that it lives as long as QML can reach it.
  QVariant firstItem();

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<std::shared_ptr<SuggestedRouteItem>> m_items;
};

}  // namespace send
