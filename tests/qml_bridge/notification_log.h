// A view's record of a model's notifications, one line per notification ("name insert 2-3",
// "name changed 1-1 [258,259]", "name reset", "name count" for countChanged).
#pragma once

#include <QAbstractItemModel>
#include <QStringList>

#include <utility>

namespace bridge_test {

// What a view sees of a model, one line per notification.
class Log {
 public:
  template <class Model>
  void follow(Model& model, const QString& name) {
    QObject::connect(&model, &QAbstractItemModel::modelReset, [=, this] { lines << name + " reset"; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [=, this](const QModelIndex&, int a, int b) {
      lines << QStringLiteral("%1 remove %2-%3").arg(name).arg(a).arg(b);
    });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [=, this](const QModelIndex&, int a, int b) {
      lines << QStringLiteral("%1 insert %2-%3").arg(name).arg(a).arg(b);
    });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [=, this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       QStringList r;
                       for (int role : roles) r << QString::number(role);
                       lines << QStringLiteral("%1 changed %2-%3 [%4]").arg(name).arg(a.row()).arg(b.row()).arg(r.join(','));
                     });
    if constexpr (requires { &Model::countChanged; })
      QObject::connect(&model, &Model::countChanged, [=, this] { lines << name + " count"; });
  }
  QStringList take() { return std::exchange(lines, {}); }
  QStringList lines;
};

}  // namespace bridge_test
