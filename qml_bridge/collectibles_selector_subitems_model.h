// The collectibles of one group of the collectibles selector (a community or a
// collection), nested in a CollectiblesSelectorModel row.
#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct CollectiblesSelectorSubitem {
  QString key;
  QString name;
  qlonglong balance = 0;
  QString icon;
  QString iconUrl;
};

// name 258, balance 259, icon 260, iconUrl 261, in this order.
QList<int> collectiblesSelectorSubitemChangedRoles(const CollectiblesSelectorSubitem& before,
                                                   const CollectiblesSelectorSubitem& after);

class CollectiblesSelectorSubitemsModel : public RowsModel<CollectiblesSelectorSubitem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { Key = kFirstRole, Name, Balance, Icon, IconUrl };

  // A model that holds `rows` from the start, announced to nobody.
  explicit CollectiblesSelectorSubitemsModel(std::vector<CollectiblesSelectorSubitem> rows = {},
                                             QObject* parent = nullptr);

  // Brings the rows in line with `rows` by key, then countChanged if rows came or went.
  void syncRows(const std::vector<CollectiblesSelectorSubitem>& rows);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
