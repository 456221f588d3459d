/*
 * Turns progress records into task rows and keeps them current. A first record becomes a row
 * through initDiscordImportTaskItem and addItem; later ones go to updateItem, which finds the row
 * by type, so types have to be unique and hasItemByType lets a caller test before adding. Each row
 * shares ownership of a nested error model that addErrors fills on both paths. That model
 * announces its own insertions, apart from the dataChanged of the task row.
 */
#include "qml_bridge/discord_import_tasks_model.h"

#include <QJSEngine>

#include <cmath>
#include <vector>

namespace bridge {

namespace {

const RoleTable<DiscordImportErrorItem>& errorRoles() {
  using M = DiscordImportErrorsModel;
  static const RoleTable<DiscordImportErrorItem> table{
      role<M::TaskId, &DiscordImportErrorItem::taskId>("taskId"),
      role<M::Code, &DiscordImportErrorItem::code>("code"),
      role<M::Message, &DiscordImportErrorItem::message>("message"),
  };
  return table;
}

const RoleTable<DiscordImportTaskItem>& taskRoles() {
  using M = DiscordImportTasksModel;
  static const RoleTable<DiscordImportTaskItem> table{
      role<M::Type, &DiscordImportTaskItem::type>("type"),
      role<M::Progress, &DiscordImportTaskItem::progress>("progress"),
      role<M::State, &DiscordImportTaskItem::state>("state"),
      role<M::Errors>("errors", +[](const DiscordImportTaskItem& item) {
        // The view receives a bare pointer that keeps nothing alive: the error model lasts as long
        // as some copy of the row's shared pointer does.
        return QVariant::fromValue(static_cast<QObject*>(item.errors.get()));
      }),
      role<M::Stopped, &DiscordImportTaskItem::stopped>("stopped"),
      role<M::ErrorsCount, &DiscordImportTaskItem::errorsCount>("errorsCount"),
      role<M::WarningsCount, &DiscordImportTaskItem::warningsCount>("warningsCount"),
  };
  return table;
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Adds the record's entries to `errors`, which held `held` rows before; true when one went in.
bool addErrors(DiscordImportErrorsModel& errors, const records::communities::DiscordImportTaskProgress& progress,
               qsizetype held) {
  bool added = false;
  for (std::size_t i = 0; i < progress.errors.size(); ++i) {
    const auto& error = progress.errors[i];
    // The position counts what the model held plus the index in this record, skipped entries
    // included. With 2 held and codes 1, 1, 3 arriving, the first takes position 2 and goes in,
    // the second is at 3 with a low code and is skipped, the third goes in for its code.
    if (held + qsizetype(i) >= 3 && error.code <= 2) continue;
    errors.addItem({qs(progress.type), error.code, qs(error.message)});
    added = true;
  }
  return added;
}

}  // namespace

DiscordImportErrorsModel::DiscordImportErrorsModel(QObject* parent) : RowsModel(errorRoles(), parent) {}

void DiscordImportErrorsModel::addItem(const DiscordImportErrorItem& item) {
  const int at = int(m_items.size());
  notifyBeginInsert(at, at);
  m_items.push_back(item);
  notifyEndInsert();
}

DiscordImportTaskItem initDiscordImportTaskItem(const records::communities::DiscordImportTaskProgress& progress) {
  DiscordImportTaskItem item;
  item.type = qs(progress.type);
  item.progress = progress.progress;
  item.state = qs(progress.state);
  item.stopped = progress.stopped;
  item.errorsCount = progress.errorsCount;
  item.warningsCount = progress.warningsCount;
  // The last owner may let go while a view is still working with the model, so deletion is left to
  // the event loop instead of happening on the spot.
  item.errors = std::shared_ptr<DiscordImportErrorsModel>(new DiscordImportErrorsModel(),
                                                          [](DiscordImportErrorsModel* m) { m->deleteLater(); });
  // The model has no parent, and the QML engine may claim such an object and garbage-collect it;
  // with C++ ownership the shared pointer alone decides when it goes.
  QJSEngine::setObjectOwnership(item.errors.get(), QJSEngine::CppOwnership);
  addErrors(*item.errors, progress, 0);
  return item;
}

DiscordImportTasksModel::DiscordImportTasksModel(QObject* parent) : RowsModel(taskRoles(), parent) {}

bool DiscordImportTasksModel::hasItemByType(const QString& type) const {
  for (const auto& item : m_items)
    if (item.type == type) return true;
  return false;
}

void DiscordImportTasksModel::addItem(const DiscordImportTaskItem& item) {
  const int at = int(m_items.size());
  notifyBeginInsert(at, at);
  m_items.push_back(item);
  notifyEndInsert();
}

// Only fields that differ are written and named in one dataChanged, so a record that repeats the
// known state causes no view update. A record whose type has no row changes nothing.
void DiscordImportTasksModel::updateItem(const records::communities::DiscordImportTaskProgress& progress) {
  const QString type = qs(progress.type);
  for (qsizetype row = 0; row < m_items.size(); ++row) {
    DiscordImportTaskItem& item = m_items[row];
    if (item.type != type) continue;
    QList<int> changed;
    // NaN is unequal even to itself, so a NaN on either side counts as a change and is reported
    // each time.
    if (item.progress != progress.progress || std::isnan(item.progress) || std::isnan(progress.progress)) {
      item.progress = progress.progress;
      changed.push_back(Progress);
    }
    if (item.state != qs(progress.state)) {
      item.state = qs(progress.state);
      changed.push_back(State);
    }
    if (item.stopped != progress.stopped) {
      item.stopped = progress.stopped;
      changed.push_back(Stopped);
    }
    if (item.errorsCount != progress.errorsCount) {
      item.errorsCount = progress.errorsCount;
      changed.push_back(ErrorsCount);
    }
    if (item.warningsCount != progress.warningsCount) {
      item.warningsCount = progress.warningsCount;
      changed.push_back(WarningsCount);
    }
    // The row count is taken before addErrors inserts anything, as its position rule needs. The
    // pointer in the row stays the same, so Errors is reported just when an entry really went in.
    if (!progress.errors.empty() && item.errors && addErrors(*item.errors, progress, item.errors->items().size()))
      changed.push_back(Errors);
    if (!changed.isEmpty()) notifyDataChanged(int(row), int(row), changed);
    return;
  }
}

// Dropping the rows also releases their error models, which go through deleteLater once no other
// copy of a row holds them.
void DiscordImportTasksModel::clearItems() { resetItems(std::vector<DiscordImportTaskItem>{}); }

}  // namespace bridge
