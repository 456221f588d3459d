// The task pool: worker threads that run queued tasks, each a task procedure with
// its argument text. The pool has at least one worker thread, so queued tasks run
// while the main thread runs its event loop, also on a single processor. Every
// worker starts with the pool: its creation returns once each of them runs, and
// fails with "cannot create thread" when one cannot be made.
//
//   auto arg = taskArgFor<AsyncFooTaskArg>(this, asyncFooTask, "onAsyncFooDone");
//   arg.fooId = id;
//   m_threadpool->start(arg);        // writes the text, queues, returns at once
//
// `start` writes the record by its field table (see task_arg.h), or by the
// record's own `std::string encodeTaskArg(const T&)` (task_arg_text.h).
#pragma once

#include "core/tasks/task_arg.h"

#include <concepts>
#include <memory>
#include <string>

class ThreadPool {
 public:
  // Worker threads: one less than the logical processors, at least one.
  static int defaultWorkerThreads();
  // The same for a given number of logical processors (0 when it is unknown).
  static int workerThreadsFor(int processors);

  explicit ThreadPool(int workerThreads = defaultWorkerThreads());
  // Shuts the pool down if that has not happened yet.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  template <class T>
    requires std::is_base_of_v<TaskArg, T> && requires(const T& arg) {
      { encodeTaskArg(arg) } -> std::same_as<std::string>;
    }
  void start(const T& arg) {
    queue(arg.taskProc, encodeTaskArg(arg));
  }

  // Queues one task; a parked worker is woken. Callable from any thread.
  void queue(TaskProc taskProc, std::string argText);

  // Runs every task still queued (partly on the calling thread), then stops and
  // joins the workers. Tasks queued meanwhile by running tasks are run too. Must
  // not be called from a worker; later calls do nothing.
  void shutdown();

  // The workers the pool runs at most; 0 once it is shut down.
  int workerThreads() const;
  // The workers running: all of them from the pool's creation to its shut-down.
  int startedWorkerThreads() const;
  // Whether the calling thread is one of this pool's workers.
  bool onWorkerThread() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
