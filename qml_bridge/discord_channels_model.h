// The channels of a community import, in which the user ticks the channels to import. QML
// edits the rows through setData; a change of `selected` is followed by
// hasSelectedItemsChanged.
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
 public:
  enum Role { Id = kFirstRole, CategoryId, Name, Description, FilePath, Selected };

  explicit DiscordChannelsModel(QObject* parent = nullptr);

  // Replaces every row (one model reset).
  void setItems(const std::vector<DiscordChannelItem>& items) { resetItems(items); }
  // Sets one row's `selected`, with dataChanged for that role only; the caller emits
  // hasSelectedItemsChanged once after a walk. False when it was so already.
  bool setSelectedAt(int row, bool selected);
  void removeItemAt(int row);

 signals:
  void hasSelectedItemsChanged();

 protected:
  bool setDataImpl(int row, const QVariant& value, int role) override;
  void roleEdited(int row, int role) override;
};

}  // namespace bridge
