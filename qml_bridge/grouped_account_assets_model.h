// The wallet's assets grouped: one row per asset group, each with a nested BalancesModel
// kept in a table by group key. Anchored rows are never updated: a group's changes reach
// the view through its balances model, synchronised before the rows.
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "qml_bridge/balances_model.h"
#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

struct GroupedAccountAssetItem {
  QString key;
  std::vector<std::shared_ptr<BalanceItem>> balances;  // shown by the nested model
};

namespace grouped_account_assets {

// The list of the wallet's assets view.
class Model : public RowsModel<std::shared_ptr<GroupedAccountAssetItem>> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { Key = kFirstRole, Balances };

  explicit Model(QObject* parent = nullptr);

  const NestedModelTable<BalancesModel>& balancesModels() const { return m_balancesModels; }

  // The groups sorted by key (ascending bytes), the balances models brought in line, then
  // the rows; vanished groups' balances models live until the rows' removals are out.
  void update(std::vector<std::shared_ptr<GroupedAccountAssetItem>> groups);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  QVariant dataImpl(int row, int role) const override;

 private:
  NestedModelTable<BalancesModel> m_balancesModels;
};

}  // namespace grouped_account_assets

void syncGroupedAccountAssetItems(grouped_account_assets::Model& model,
                                  RowVector<std::shared_ptr<GroupedAccountAssetItem>>& items,
                                  std::vector<std::shared_ptr<GroupedAccountAssetItem>> newItems);

}  // namespace bridge
