// The tasks of a running community import as the backend reports them, each with the
// errors and warnings it gave (a model of its own per task): the first three entries
// always, after them only those above code 2.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/rows_model.h"
#include "records/communities/discord_import_dto.h"

namespace bridge {

struct DiscordImportErrorItem {
  QString taskId;
  qlonglong code = 0;
  QString message;
};

class DiscordImportErrorsModel : public RowsModel<DiscordImportErrorItem> {
  Q_OBJECT
 public:
  enum Role { TaskId = kFirstRole, Code, Message };
  explicit DiscordImportErrorsModel(QObject* parent = nullptr);
  void addItem(const DiscordImportErrorItem& item);
};

struct DiscordImportTaskItem {
  QString type;
  double progress = 0;
  QString state;
  std::shared_ptr<DiscordImportErrorsModel> errors;
  bool stopped = false;
  qlonglong errorsCount = 0;
  qlonglong warningsCount = 0;
};

// A task row built from its first progress record.
DiscordImportTaskItem initDiscordImportTaskItem(const records::communities::DiscordImportTaskProgress& progress);

class DiscordImportTasksModel : public RowsModel<DiscordImportTaskItem> {
  Q_OBJECT
 public:
  enum Role { Type = kFirstRole, Progress, State, Errors, Stopped, ErrorsCount, WarningsCount };
  explicit DiscordImportTasksModel(QObject* parent = nullptr);

  bool hasItemByType(const QString& type) const;
  void addItem(const DiscordImportTaskItem& item);
  // The task of the record's type takes its progress and its further entries.
  void updateItem(const records::communities::DiscordImportTaskProgress& progress);
  void clearItems();
};

}  // namespace bridge
