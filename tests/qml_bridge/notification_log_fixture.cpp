/*
 * Turns five of a model's signals into texts appended to m_entries, in the order they arrive,
 * until take() hands them over and empties the list. The connections use m_context as their
 * receiver, so they end when the log is destroyed and the model may outlive it.
 */
#include "notification_log_fixture.h"

#include <QModelIndex>

namespace bridge_test {

NotificationLog::NotificationLog(QAbstractItemModel& model) {
  QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { m_entries << "reset"; });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                   [this](const QModelIndex&, int first, int last) {
                     m_entries << QStringLiteral("insert %1-%2").arg(first).arg(last);
                   });
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                   [this](const QModelIndex&, int first, int last) {
                     m_entries << QStringLiteral("remove %1-%2").arg(first).arg(last);
                   });
  // Qt counts the destination as before the move, so row 0 moved just below row 1 reads "move
  // 0->2". The last moved row is not recorded.
  QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context,
                   [this](const QModelIndex&, int first, int, const QModelIndex&, int destination) {
                     m_entries << QStringLiteral("move %1->%2").arg(first).arg(destination);
                   });
  QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                   [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                     QStringList numbers;
                     for (int role : roles) numbers << QString::number(role);
                     m_entries << QStringLiteral("data %1-%2 %3").arg(from.row()).arg(to.row()).arg(numbers.join(','));
                   });
}

}  // namespace bridge_test
