// What the window tests share: the record of every QML warning and error while a test
// runs, and the search of the visual tree by objectName.
#pragma once

#include <QQuickItem>
#include <QStringList>

#include <mutex>

namespace ui_test {

// Collects Qt's warnings and errors from install() on; take() hands them over.
class QmlProblems {
 public:
  static void install() {
    take();
    qInstallMessageHandler(&record);
  }
  static void uninstall() { qInstallMessageHandler(nullptr); }
  static QStringList take() {
    std::lock_guard lock(mutex());
    return std::exchange(list(), {});
  }

 private:
  static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    // Qt's animation timer says this when a window goes while a popup's transition still
    // runs (the program stopping with a menu closing); it is Qt's own bookkeeping, not a
    // fault of the interface.
    if (message == QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running")) return;
    std::lock_guard lock(mutex());
    list().append(message);
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static QStringList& list() {
    static QStringList problems;
    return problems;
  }
};

// The first item of that objectName at or below `from` (Repeater and ListView rows too).
// A web page's view holds items the web engine makes in code built without type
// information, which the undefined-behaviour sanitizer's type check cannot read: it is
// left out here, for this walk alone.
__attribute__((no_sanitize("vptr"))) inline QQuickItem* findItem(QQuickItem* from, const QString& objectName) {
  if (from->objectName() == objectName) return from;
  for (QQuickItem* child : from->childItems())
    if (QQuickItem* found = findItem(child, objectName)) return found;
  return nullptr;
}

}  // namespace ui_test
