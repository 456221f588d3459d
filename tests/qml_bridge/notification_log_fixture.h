// Records what a list model tells its views, one text per notification:
//   "reset", "insert 0-2", "remove 1-1", "move 3->0" (Qt's destination row),
//   "data 2-2 260,261" (rows, then the roles in the order sent), "count".
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

namespace bridge_test {

class NotificationLog {
 public:
  explicit NotificationLog(QAbstractItemModel& model);
  // Also records "count" for each countChanged of the model.
  template <class Model>
  NotificationLog(Model& model, void (Model::*countChanged)()) : NotificationLog(model) {
    QObject::connect(&model, countChanged, &m_context, [this] { m_entries << QStringLiteral("count"); });
  }

  QStringList take() { return std::exchange(m_entries, {}); }

 private:
  QObject m_context;
  QStringList m_entries;
};

}  // namespace bridge_test
