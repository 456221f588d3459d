// Lets every task of a test's pool finish and its answer arrive, also an answer that
// changes nothing anyone could wait for: the pool runs its tasks to the end, each posting
// its answer on the way, and a call posted after them is handled after them. The pool
// takes no task afterwards.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include "core/tasks/thread_pool.h"
#include "tests/core/tasks/run_events.h"

inline bool answerEveryTask(ThreadPool& pool) {
  pool.shutdown();
  bool arrived = false;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { arrived = true; }, Qt::QueuedConnection);
  return runEventsUntil([&] { return arrived; });
}
