// Collects the warnings and errors Qt and QML print while it exists (a QML test fails on
// any), and puts the previous message handler back when it goes.
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace bridge_test {

class QmlWarnings {
 public:
  QmlWarnings();
  ~QmlWarnings();
  QmlWarnings(const QmlWarnings&) = delete;
  QmlWarnings& operator=(const QmlWarnings&) = delete;

  // What was printed so far at warning level or above.
  QStringList lines() const;

 private:
  QtMessageHandler m_previous = nullptr;
};

}  // namespace bridge_test
