// The categories a community import found in the export files, each ticked or not.
#pragma once

#include <QString>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct DiscordCategoryItem {
  QString id;
  QString name;
  bool selected = false;
};

class DiscordCategoriesModel : public RowsModel<DiscordCategoryItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { Id = kFirstRole, Name, Selected };
  explicit DiscordCategoriesModel(QObject* parent = nullptr);

  void addItem(const DiscordCategoryItem& item);
  // The first category of that id goes; none: nothing.
  void removeItemById(const QString& id);
  // The first category of that id is ticked or unticked when it differs.
  void selectItem(const QString& id) { setSelected(id, true); }
  void unselectItem(const QString& id) { setSelected(id, false); }
  void clearItems();

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 private:
  void setSelected(const QString& id, bool selected);
  qsizetype rowOf(const QString& id) const;
};

}  // namespace bridge
