/*
 * Replaces Qt's process-wide message handler with one that appends to a static list, because a
 * plain function pointer carries no object; each new collector empties that list, so collectors
 * must not overlap.
 */
#include "qml_warnings_fixture.h"

namespace bridge_test {

namespace {

QStringList& collected() {
  static QStringList warnings;
  return warnings;
}

void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // QtInfoMsg has a higher number than the warning and error types, so levels are excluded by name
  // and not by comparison.
  if (type != QtDebugMsg && type != QtInfoMsg) collected() << message;
}

}  // namespace

QmlWarnings::QmlWarnings() {
  collected().clear();
  m_previous = qInstallMessageHandler(collect);
}

QmlWarnings::~QmlWarnings() { qInstallMessageHandler(m_previous); }

QStringList QmlWarnings::lines() const { return collected(); }

}  // namespace bridge_test
