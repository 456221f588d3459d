#include "core/tasks/thread_pool.h"

#include "core/tasks/run_task.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct QueuedTask {
  TaskProc taskProc;
  std::string argText;
};

// The pool whose worker the current thread is, if any.
thread_local const void* t_workerOf = nullptr;

}  // namespace

struct ThreadPool::Impl {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<QueuedTask> tasks;
  int parked = 0;
  bool stopping = false;
  bool stopped = false;
  std::vector<std::thread> workers;

  // Takes the next task; waits while there is none, unless `wait` is false or the
  // pool is stopping. Returns false when nothing is left to run.
  bool next(QueuedTask& task, bool wait) {
    std::unique_lock guard(lock);
    while (tasks.empty()) {
      if (stopping || !wait) return false;
      ++parked;
      wake.wait(guard);
      --parked;
    }
    task = std::move(tasks.front());
    tasks.pop_front();
    return true;
  }

  void work() {
    t_workerOf = this;
    QueuedTask task;
    while (next(task, true)) runTask(task.taskProc, task.argText);
  }
};

int ThreadPool::defaultWorkerThreads() {
  return workerThreadsFor(static_cast<int>(std::thread::hardware_concurrency()));
}

int ThreadPool::workerThreadsFor(int processors) { return std::max(1, processors - 1); }

ThreadPool::ThreadPool(int workerThreads) : m(std::make_unique<Impl>()) {
  int count = std::max(1, workerThreads);
  m->workers.reserve(count);
  for (int i = 0; i < count; ++i) {
    try {
      m->workers.emplace_back([impl = m.get()] { impl->work(); });
    } catch (const std::system_error&) {
      shutdown();
      throw std::runtime_error("cannot create thread");
    }
  }
}

ThreadPool::~ThreadPool() { shutdown(); }

void ThreadPool::queue(TaskProc taskProc, std::string argText) {
  bool wakeOne;
  {
    std::lock_guard guard(m->lock);
    m->tasks.push_back(QueuedTask{taskProc, std::move(argText)});
    wakeOne = m->parked > 0;
  }
  if (wakeOne) m->wake.notify_one();
}

void ThreadPool::shutdown() {
  if (m->stopped) return;
  if (onWorkerThread()) throw std::logic_error("ThreadPool::shutdown called from one of its workers");
  // The calling thread helps with what is queued; the workers go on until the
  // queue is empty and then leave.
  QueuedTask task;
  while (m->next(task, false)) runTask(task.taskProc, task.argText);
  {
    std::lock_guard guard(m->lock);
    m->stopping = true;
  }
  m->wake.notify_all();
  for (std::thread& worker : m->workers) worker.join();
  m->workers.clear();
  m->stopped = true;
}

int ThreadPool::workerThreads() const { return static_cast<int>(m->workers.size()); }

bool ThreadPool::onWorkerThread() const { return t_workerOf == m.get(); }
