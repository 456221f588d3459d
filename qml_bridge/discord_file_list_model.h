// The export files of a community import (a Discord server export), in which the user ticks
// the files to import. QML edits the rows through setData; a change of `selected` is
// followed by selectedCountChanged, a change of `validated` by selectedFilesValidChanged.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct DiscordFileItem {
  QString filePath;
  QString errorMessage;
  qlonglong errorCode = 0;
  bool selected = false;
  bool validated = false;
};

class DiscordFileListModel : public RowsModel<DiscordFileItem> {
  Q_OBJECT
 public:
  enum Role { FilePath = kFirstRole, ErrorMessage, ErrorCode, Selected, Validated };

  explicit DiscordFileListModel(QObject* parent = nullptr);

  // Replaces every row (one model reset).
  void setItems(const std::vector<DiscordFileItem>& items) { resetItems(items); }
  // Replaces one row's values, with dataChanged for the roles named.
  void replaceItemAt(int row, const DiscordFileItem& item, const QList<int>& roles);

 signals:
  void selectedCountChanged();
  void selectedFilesValidChanged();

 protected:
  bool setDataImpl(int row, const QVariant& value, int role) override;
  void roleEdited(int row, int role) override;
};

}  // namespace bridge
