// Rows, models and a notification recorder for the synchronisation tests.
//
// The recorder follows a model the way a view does: it keeps its own copy of the rows and
// changes it only as the notifications say, reading new rows from the model when they are
// announced. After every notification its copy must equal the model's rows, and a
// dataChanged must name every role in which a row changed.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "qml_bridge/role_table.h"
#include "qml_bridge/rows_model.h"

namespace bridge_test {

struct TestRow {
  QString key;
  QString name;
  qlonglong decimals = 0;
  qlonglong chainId = 0;
  double balance = 0;
};

// key 257, name 258, decimals 259, chainId 260, balance 261
const bridge::RoleTable<TestRow>& testRoles();

// "A B/name=x C/decimals=8/balance=nan": one row per word, key first, then fields.
std::vector<TestRow> rows(const QString& text);
QStringList keysOf(const std::vector<TestRow>& rows);

template <class Row>
class TestModel : public bridge::RowsModel<Row> {
 public:
  TestModel() : bridge::RowsModel<Row>(testRoles()) {}
  bridge::RowVector<Row>& rows() { return this->m_items; }
  const TestRow& row(qsizetype i) const { return bridge::detail::itemOf(this->m_items[i]); }
  qsizetype size() const { return this->m_items.size(); }
};

class Recorder {
 public:
  template <class Row>
  explicit Recorder(TestModel<Row>& model)
      : m_model(&model), m_rowAt([&model](qsizetype i) { return model.row(i); }),
        m_count([&model] { return model.size(); }) {
    connectTo(model);
    m_mirror = currentRows();
  }

  QStringList log;
  QStringList faults;  // inconsistencies seen while following
  const std::vector<TestRow>& mirror() const { return m_mirror; }
  void done() { log << QStringLiteral("done"); }

 private:
  void connectTo(QAbstractItemModel& model);
  std::vector<TestRow> currentRows() const;
  void checkMirror(const QString& after);

  QAbstractItemModel* m_model;
  std::function<TestRow(qsizetype)> m_rowAt;
  std::function<qsizetype()> m_count;
  std::vector<TestRow> m_mirror;
  QString m_pending;
};

bool sameRows(const std::vector<TestRow>& a, const std::vector<TestRow>& b);

}  // namespace bridge_test
