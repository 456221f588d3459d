// The collectibles selector grouped: one row per community or collection, each with a
// nested model of the group's collectibles, kept in a table by group key.
#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "qml_bridge/collectibles_selector_subitems_model.h"
#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/rows_model.h"

namespace bridge {

struct CollectiblesSelectorItem {
  QString key;
  QString groupName;
  QString icon;
  QString iconUrl;
  QString thumbnailUrl;
  QString imageUrl;
  QString mediaUrl;
  QString type;
  std::vector<CollectiblesSelectorSubitem> subitems;  // shown by the nested model
};

// groupName 258, icon 259, iconUrl 260, thumbnailUrl 261, imageUrl 262, mediaUrl 263,
// type 264, in this order.
QList<int> collectiblesSelectorChangedRoles(const CollectiblesSelectorItem& before,
                                            const CollectiblesSelectorItem& after);

class CollectiblesSelectorModel : public RowsModel<CollectiblesSelectorItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { Key = kFirstRole, GroupName, Icon, IconUrl, ThumbnailUrl, ImageUrl, MediaUrl, Type, Subitems };

  explicit CollectiblesSelectorModel(QObject* parent = nullptr);

  const NestedModelTable<CollectiblesSelectorSubitemsModel>& subitemsModels() const { return m_subitemsModels; }

  // The groups' nested models first (kept, brought up to date or made), then the rows; the
  // nested models of vanished groups live until the rows' removals are out.
  void rebuild(std::vector<CollectiblesSelectorItem> groups);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  QVariant dataImpl(int row, int role) const override;

 private:
  friend void syncCollectiblesSelectorItems(CollectiblesSelectorModel&, RowVector<CollectiblesSelectorItem>&,
                                            std::vector<CollectiblesSelectorItem>);
  NestedModelTable<CollectiblesSelectorSubitemsModel> m_subitemsModels;
};

// The grouped model's own rows brought in line with `newItems` (countChanged when rows came
// or went); its nested models must already be current.
void syncCollectiblesSelectorItems(CollectiblesSelectorModel& model, RowVector<CollectiblesSelectorItem>& items,
                                   std::vector<CollectiblesSelectorItem> newItems);

}  // namespace bridge
