// A bound on a bench's wait for an event loop: the loop quits once the time has passed,
// and the timer ends with the wait. A single-shot timer per wait would stay armed for
// its whole time after the wait is over: thousands of them, left by a timed loop, sit in
// the event dispatcher and slow every later round of the same process.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace bench {

class WaitGuard {
 public:
  WaitGuard(QEventLoop& loop, int ms) {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_timer.start(ms);
  }

 private:
  QTimer m_timer;
};

}  // namespace bench
