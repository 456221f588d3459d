// The channels of a community import, in which the user ticks the channels to import. QML
// reads how many there are and whether one is ticked, and edits the rows through
// setData; a change of `selected` is followed by hasSelectedItemsChanged.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct DiscordChannelItem {
  QString id;
  QString categoryId;
  QString name;
  QString description;
  QString filePath;
  bool selected = false;
};

class DiscordChannelsModel : public RowsModel<DiscordChannelItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool hasSelectedItems READ getHasSelectedItems NOTIFY hasSelectedItemsChanged FINAL)

 public:
  enum Role { Id = kFirstRole, CategoryId, Name, Description, FilePath, Selected };

  explicit DiscordChannelsModel(QObject* parent = nullptr);

  // Replaces every row (one model reset), then countChanged.
  void setItems(const std::vector<DiscordChannelItem>& items);
  // Empties the list (one model reset), then countChanged and hasSelectedItemsChanged.
  void clearItems();
  // Sets one row's `selected`, with dataChanged for that role only; the caller emits
  // hasSelectedItemsChanged once after a walk. False when it was so already.
  bool setSelectedAt(int row, bool selected);
  // Removes one row, then countChanged.
  void removeItemAt(int row);

 signals:
  void countChanged();
  void hasSelectedItemsChanged();

 public slots:
  qlonglong getCount() const;
  bool getHasSelectedItems() const;

 protected:
  bool setDataImpl(int row, const QVariant& value, int role) override;
  void roleEdited(int row, int role) override;
};

}  // namespace bridge
