// The export files of a community import (a Discord server export), in which the user ticks
// the files to import. QML reads how many files there are, how many are ticked and whether
// every ticked file passed the backend's check, and edits the rows through setData: a
// change of `selected` is followed by selectedCountChanged, a change of `validated` by
// selectedFilesValidChanged.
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
  Q_PROPERTY(bool selectedFilesValid READ getSelectedFilesValid NOTIFY selectedFilesValidChanged FINAL)
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(qlonglong selectedCount READ getSelectedCount NOTIFY selectedCountChanged FINAL)

 public:
  enum Role { FilePath = kFirstRole, ErrorMessage, ErrorCode, Selected, Validated };

  explicit DiscordFileListModel(QObject* parent = nullptr);

  // Replaces every row (one model reset), then the three signals.
  void setItems(const std::vector<DiscordFileItem>& items);
  void clearItems() { setItems({}); }
  // Removes the first row of that path, then countChanged; nothing when no row has it.
  void removeItemByPath(const QString& filePath);
  // Replaces one row's values, with dataChanged for the roles named.
  void replaceItemAt(int row, const DiscordFileItem& item, const QList<int>& roles);

  // True when every selected file is validated (also with none selected).
  bool selectedFilesValid() const;

 signals:
  void selectedFilesValidChanged();
  void countChanged();
  void selectedCountChanged();

 public slots:
  bool getSelectedFilesValid() const;
  qlonglong getCount() const;
  qlonglong getSelectedCount() const;

 protected:
  bool setDataImpl(int row, const QVariant& value, int role) override;
  void roleEdited(int row, int role) override;
};

}  // namespace bridge
