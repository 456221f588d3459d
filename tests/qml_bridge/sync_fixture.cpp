/*
 * Turns short texts into rows, compares and prints rows, and checks that a model's signals alone
 * are enough to keep a copy of its rows correct. A structural change passes through a begin step,
 * which notes it as pending, and an end step, which must name the same change; only then is the
 * copy altered and, except after a reset, compared with the model. Findings gather in faults
 * instead of failing at once, and log keeps the changes in order, so a test can assert on both
 * afterwards.
 */
#include "sync_fixture.h"

#include <cmath>
#include <limits>

namespace bridge_test {

// The order of the entries goes with the role numbers, key 257 up to balance 261. connectTo
// reaches the balance as kFirstRole + 4, so moving an entry would break that check.
const bridge::RoleTable<TestRow>& testRoles() {
  static const bridge::RoleTable<TestRow> table{
      bridge::role<&TestRow::key>("key"),
      bridge::role<&TestRow::name>("name"),
      bridge::role<&TestRow::decimals>("decimals"),
      bridge::role<&TestRow::chainId>("chainId"),
      bridge::role<&TestRow::balance>("balance"),
  };
  return table;
}

// The name starts as the key until a field replaces it: "B/name=x" gives key B and name x, plain
// "A" gives A for both. Unknown fields are ignored, and a repeated field keeps its last value.
std::vector<TestRow> rows(const QString& text) {
  std::vector<TestRow> result;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QStringList parts = word.split(QLatin1Char('/'));
    TestRow row;
    row.key = parts[0];
    row.name = parts[0];
    for (qsizetype i = 1; i < parts.size(); ++i) {
      const QString field = parts[i].section(QLatin1Char('='), 0, 0);
      // Everything after the first '=' belongs to the value, so "name=a=b" gives "a=b".
      const QString value = parts[i].section(QLatin1Char('='), 1);
      if (field == QLatin1String("name")) row.name = value;
      if (field == QLatin1String("decimals")) row.decimals = value.toLongLong();
      if (field == QLatin1String("chainId")) row.chainId = value.toLongLong();
      if (field == QLatin1String("balance"))
        row.balance = value == QLatin1String("nan") ? std::numeric_limits<double>::quiet_NaN() : value.toDouble();
    }
    result.push_back(row);
  }
  return result;
}

QStringList keysOf(const std::vector<TestRow>& rows) {
  QStringList keys;
  for (const TestRow& row : rows) keys << row.key;
  return keys;
}

namespace {

// Equal in every role, a NaN balance counting as equal to a NaN balance.
bool sameRow(const TestRow& a, const TestRow& b) {
  // NaN never compares equal to itself, so without this a row with a NaN balance would be reported
  // as different from its own copy.
  const bool bothNaN = std::isnan(a.balance) && std::isnan(b.balance);
  return a.key == b.key && a.name == b.name && a.decimals == b.decimals && a.chainId == b.chainId &&
         (bothNaN || a.balance == b.balance);
}

QString rowsText(const std::vector<TestRow>& rows) {
  QStringList words;
  for (const TestRow& row : rows)
    words << QStringLiteral("%1/%2/%3/%4/%5").arg(row.key, row.name).arg(row.decimals).arg(row.chainId).arg(row.balance);
  return words.join(QLatin1Char(' '));
}

}  // namespace

bool sameRows(const std::vector<TestRow>& a, const std::vector<TestRow>& b) {
  // Comparing sizes first also keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameRow(a[i], b[i])) return false;
  return true;
}

std::vector<TestRow> Recorder::currentRows() const {
  std::vector<TestRow> result;
  for (qsizetype i = 0; i < m_count(); ++i) result.push_back(m_rowAt(i));
  return result;
}

// rowCount() is checked apart from the rows, because currentRows() counts through m_count and
// would not notice a model that reports another number.
void Recorder::checkMirror(const QString& after) {
  if (m_model->rowCount() != qsizetype(m_mirror.size()))
    faults << after + QStringLiteral(": row count differs from the rows followed");
  if (!sameRows(m_mirror, currentRows()))
    faults << after + QStringLiteral(": rows followed ") + rowsText(m_mirror) + QStringLiteral(" but model has ") +
                  rowsText(currentRows());
}

// The connections have no context object, and the lambdas hold this, so the recorder must stay
// alive and in place for as long as the model can send signals.
void Recorder::connectTo(QAbstractItemModel& model) {
  auto begin = [this](const QString& what) {
    if (!m_pending.isEmpty()) faults << what + QStringLiteral(" begins inside ") + m_pending;
    m_pending = what;
  };
  auto end = [this](const QString& what) {
    // The texts carry the row range, so a removal begun as 1-2 and ended as 1-1 is a fault too.
    if (m_pending != what) faults << what + QStringLiteral(" ends, but began: ") + m_pending;
    m_pending.clear();
    log << what;
  };
  QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [=](const QModelIndex&, int first, int last) {
    begin(QStringLiteral("remove %1-%2").arg(first).arg(last));
  });
  QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [=, this](const QModelIndex&, int first, int last) {
    const QString what = QStringLiteral("remove %1-%2").arg(first).arg(last);
    end(what);
    // last is inclusive, hence the + 1: "remove 1-2" erases two rows.
    m_mirror.erase(m_mirror.begin() + first, m_mirror.begin() + last + 1);
    checkMirror(what);
  });
  QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, [=](const QModelIndex&, int first, int last) {
    begin(QStringLiteral("insert %1-%2").arg(first).arg(last));
  });
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [=, this](const QModelIndex&, int first, int last) {
    const QString what = QStringLiteral("insert %1-%2").arg(first).arg(last);
    end(what);
    std::vector<TestRow> added;
    for (int row = first; row <= last; ++row) added.push_back(m_rowAt(row));
    m_mirror.insert(m_mirror.begin() + first, added.begin(), added.end());
    checkMirror(what);
  });
  QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [=] { begin(QStringLiteral("reset")); });
  QObject::connect(&model, &QAbstractItemModel::modelReset, [=, this] {
    end(QStringLiteral("reset"));
    // A reset says nothing about single rows, so the whole copy is read anew.
    m_mirror = currentRows();
  });
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                     QStringList names;
                     for (int role : roles) names << QString::number(role);
                     const QString what = QStringLiteral("changed %1-%2 [%3]")
                                              .arg(topLeft.row())
                                              .arg(bottomRight.row())
                                              .arg(names.join(QLatin1Char(',')));
                     if (!m_pending.isEmpty()) faults << what + QStringLiteral(" inside ") + m_pending;
                     log << what;
                     // An invalid index has row -1, which would index far outside the copy once
                     // cast to an unsigned type.
                     if (!topLeft.isValid() || !bottomRight.isValid()) {
                       faults << what + QStringLiteral(": invalid index");
                       return;
                     }
                     for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
                       const TestRow now = m_rowAt(row);
                       for (int role : testRoles().changedRoles(m_mirror[std::size_t(row)], now)) {
                         const bool bothNaN = role == bridge::kFirstRole + 4 &&
                                              std::isnan(now.balance) && std::isnan(m_mirror[std::size_t(row)].balance);
                         // Qt takes an empty role list as "all roles"; here it names none, so any
                         // changed role is a fault.
                         if (!roles.contains(role) && !bothNaN)
                           faults << what + QStringLiteral(": row %1 also changed in role %2").arg(row).arg(role);
                       }
                       // Taken over even after a fault, so that one omission is not reported again
                       // by later checks.
                       m_mirror[std::size_t(row)] = now;
                     }
                     checkMirror(what);
                   });
}

}  // namespace bridge_test
