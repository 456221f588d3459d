// Nested list models of a parent model's rows: a table from a row's key to the model that
// shows that row's own list (a token's balances per chain, a collectibles group's items).
//
// Before the parent synchronises its rows, the owner brings the table in line with the new
// rows: a key that stays keeps its model (brought up to date with the row's new list, so
// QML bindings to it stay valid), a new key gets a new model filled silently, a key that
// vanished leaves the table. The owner keeps the old table (and with it the vanished
// models) until the parent has announced its removals, so no view reads a model that is
// already gone.
#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>
#include <QString>

#include <memory>
#include <utility>

namespace bridge {

template <class Model>
using NestedModelTable = QHash<QString, std::shared_ptr<Model>>;

// A nested model owned by the tables that hold it. The last reference deletes it through
// the event loop, as a view may still be unwinding a notification that reached it.
template <class Model, class... Args>
std::shared_ptr<Model> makeNestedModel(Args&&... args) {
  return std::shared_ptr<Model>(new Model(std::forward<Args>(args)...), [](Model* model) { model->deleteLater(); });
}

// Brings `table` in line with `rows`: for each row, in order, with k = keyOf(row), the
// model already under k is updated with update(model, row), else create(row) makes one;
// the new table then replaces the old one. A key that occurs twice is handled once per
// occurrence, the last one winning. An error stops the loop and leaves `table` as it was.
template <class Model, class Range, class KeyOf, class Update, class Create>
void refreshNestedModels(NestedModelTable<Model>& table, const Range& rows, KeyOf&& keyOf, Update&& update,
                         Create&& create) {
  NestedModelTable<Model> next;
  next.reserve(64);
  for (const auto& row : rows) {
    const QString& key = keyOf(row);
    auto found = table.constFind(key);
    if (found != table.constEnd()) {
      update(**found, row);
      next.insert(key, *found);
    } else {
      next.insert(key, create(row));
    }
  }
  table = std::move(next);
}

// The model under `key` as QML takes it, or an invalid value.
template <class Model>
QVariant nestedModelValue(const NestedModelTable<Model>& table, const QString& key) {
  auto found = table.constFind(key);
  if (found == table.constEnd()) return QVariant();
  return QVariant::fromValue(static_cast<QObject*>(found->get()));
}

}  // namespace bridge
