/*
 * Bodies of the test doubles that push results and exceptions through the bridge's guard, and the
 * capture that reads what the guard prints. A capture points descriptor 2 at a temporary file, and
 * the tests count the tagged lines found there. The views wrap their slots in BRIDGE_SLOT except
 * where a missing guard is the point, while the model's hooks throw plainly and leave the catching
 * to their caller in the base class.
 */
#include "bridge_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "qml_bridge/boundary_guard.h"

namespace bridge_test {

StderrCapture::StderrCapture() {
  // Text buffered before the capture must reach the old stream, or it would land in the file.
  std::fflush(stderr);
  char path[] = "/tmp/bridge_stderr_XXXXXX";
  m_file = mkstemp(path);
  // The name goes at once; the open descriptor keeps the file alive until the destructor closes
  // it.
  unlink(path);
  m_saved = dup(2);
  dup2(m_file, 2);
}

StderrCapture::~StderrCapture() {
  // Flushing comes before the restore, so captured text cannot spill onto the real stream.
  std::fflush(stderr);
  dup2(m_saved, 2);
  close(m_saved);
  close(m_file);
}

QStringList StderrCapture::boundaryLines() {
  std::fflush(stderr);
  std::string text;
  char buffer[4096];
  for (off_t offset = 0;;) {
    // pread leaves the file offset alone. Descriptor 2 shares that offset, so moving it would make
    // later writes overwrite earlier ones. Each call rereads from the start, so the lines
    // accumulate.
    const ssize_t n = pread(m_file, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    text.append(buffer, std::size_t(n));
    offset += n;
  }
  QStringList lines;
  for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n')))
    if (line.startsWith(QString::fromUtf8(bridge::boundaryTag()))) lines << line;
  return lines;
}

QString GuardedView::getName() const {
  BRIDGE_SLOT { return m_name; };
}

void GuardedView::setName(const QString& name) {
  BRIDGE_SLOT {
    if (name == m_name) return;
    m_name = name;
    emit nameChanged();
  };
}

qlonglong GuardedView::getCalls() const {
  BRIDGE_SLOT { return m_calls; };
}

qlonglong GuardedView::add(qlonglong a, qlonglong b) {
  BRIDGE_SLOT { return a + b; };
}

// The call is counted before anything is thrown, and the failure is reset as it is read, so one
// setting spoils one call and the next answers "ok".
QVariant GuardedView::fail(const QString& text) {
  BRIDGE_SLOT -> QVariant {
    ++m_calls;
    emit callsChanged();
    const int kind = std::exchange(failure, 0);
    if (kind == 1) throw std::out_of_range("index out of range: " + text.toStdString());
    if (kind == 2) throw std::runtime_error("backend said no: " + text.toStdString());
    if (kind == 3) throw 42;
    if (kind == 4) throw std::overflow_error("sum overflows: " + text.toStdString());
    if (kind == 5) throw std::range_error("value out of range: " + text.toStdString());
    if (kind == 6) throw std::underflow_error("sum underflows: " + text.toStdString());
    return QVariant(QStringLiteral("ok ") + text);
  };
}

void GuardedView::ping(const QString& text) {
  BRIDGE_SLOT { emit pinged(text, qlonglong(text.size())); };
}

QString GuardedView::describe(bool flag, double amount, const QVariant& value) {
  BRIDGE_SLOT {
    return QStringLiteral("%1 %2 %3").arg(flag ? "yes" : "no").arg(amount).arg(value.toString());
  };
}

QVariant GuardedView::getModel() {
  BRIDGE_SLOT { return model ? QVariant::fromValue(static_cast<QObject*>(model.get())) : QVariant(); };
}

QString DerivedView::extra() const {
  BRIDGE_SLOT { return QStringLiteral("extra of ") + getName(); };
}

QString LeakyView::guardedSlot() const {
  BRIDGE_SLOT { return QStringLiteral("guarded"); };
}

QString LeakyView::unguardedSlot() const { return QStringLiteral("unguarded"); }

// The first guard entered belongs to guardedSlot, which is how the check tells this slot from a
// guarded one.
QString LeakyView::callsGuardedSlot() const { return guardedSlot(); }

QString LeakyView::getLabel() const { return QStringLiteral("label"); }

int FailingModel::rowCountImpl() const {
  if (failing) throw std::logic_error("row count failed");
  return 3;
}

QVariant FailingModel::dataImpl(int row, int role) const {
  if (failing) throw std::runtime_error("data failed");
  // Row and role can both be read from the value: row 1 with role 257 gives 1257.
  return QVariant(qlonglong(row * 1000 + role));
}

QHash<int, QByteArray> FailingModel::roleNamesImpl() const {
  if (failing) throw std::runtime_error("role names failed");
  return {{bridge::kFirstRole, "value"}};
}

bool FailingModel::canFetchMoreImpl() const {
  if (failing) throw std::runtime_error("can fetch failed");
  return hasMore;
}

void FailingModel::fetchMoreImpl() {
  // Throwing before the increment keeps the count at fetches that succeeded.
  if (failing) throw std::runtime_error("fetch failed");
  ++fetches;
}

}  // namespace bridge_test
