// Runs the Qt event loop in tests until something happened or for a while.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// How many times longer the waits below may take: VELTRIX_TEST_WAIT_SCALE, for builds
// that run several times slower (the sanitizer build sets 4). Only a wait that fails
// takes the longer time.
inline int testWaitScale() {
  static const int scale = [] {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("VELTRIX_TEST_WAIT_SCALE", &ok);
    return ok && value > 1 ? value : 1;
  }();
  return scale;
}

// Runs the event loop until `done` holds or `timeoutMs` (times the wait scale) passed;
// returns what `done` said last. It is not asked once more: a condition that itself runs
// events (waits for an item to settle) could see the world change in between and say
// no to what it had just found. The default is generous: on a loaded machine a login
// or a window's first rows can take seconds, and a wait that holds ends as soon as it does.
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
  QElapsedTimer timer;
  timer.start();
  const qint64 limit = qint64(timeoutMs) * testWaitScale();
  bool held = false;
  while (!(held = done()) && timer.elapsed() < limit) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return held;
}

// Runs the event loop for a while, to let anything already posted arrive.
inline void runEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
