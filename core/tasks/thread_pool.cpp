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
  int capacity = 1;
  // Workers not running a task: parked, about to park, or just started.
  int idle = 0;
  int parked = 0;
  bool stopping = false;
  bool stopped = false;
  std::vector<std::thread> workers;

  // Takes the next task; waits while there is none, unless `wait` is false or the
  // pool is stopping. Returns false when nothing is left to run.
  bool next(std::unique_lock<std::mutex>& guard, QueuedTask& task, bool wait) {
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
    std::unique_lock guard(lock);
    while (next(guard, task, true)) {
      --idle;
      guard.unlock();
      runTask(task.taskProc, task.argText);
      guard.lock();
      ++idle;
    }
  }

  // Under the lock: a worker more when the queue holds more tasks than there are
  // workers free to take them, up to the capacity. Starting the threads as the
  // tasks come keeps them off the program's start, which queues only a few.
  void growForQueue() {
    if (stopping || idle >= static_cast<int>(tasks.size()) || static_cast<int>(workers.size()) >= capacity) return;
    try {
      workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // The workers there are take the task; with none it could never run.
      if (!workers.empty()) return;
      tasks.pop_back();
      throw std::runtime_error("cannot create thread");
    }
    ++idle;
  }
};

int ThreadPool::defaultWorkerThreads() {
  return workerThreadsFor(static_cast<int>(std::thread::hardware_concurrency()));
}

int ThreadPool::workerThreadsFor(int processors) { return std::max(1, processors - 1); }

ThreadPool::ThreadPool(int workerThreads) : m(std::make_unique<Impl>()) {
  m->capacity = std::max(1, workerThreads);
  m->workers.reserve(m->capacity);
}

ThreadPool::~ThreadPool() { shutdown(); }

void ThreadPool::queue(TaskProc taskProc, std::string argText) {
  bool wakeOne;
  {
    std::lock_guard guard(m->lock);
    m->tasks.push_back(QueuedTask{taskProc, std::move(argText)});
    m->growForQueue();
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
  std::unique_lock guard(m->lock);
  while (m->next(guard, task, false)) {
    guard.unlock();
    runTask(task.taskProc, task.argText);
    guard.lock();
  }
  // From here on no worker is added, so the list can be joined outside the lock.
  m->stopping = true;
  guard.unlock();
  m->wake.notify_all();
  for (std::thread& worker : m->workers) worker.join();
  std::lock_guard stoppedGuard(m->lock);
  m->workers.clear();
  m->stopped = true;
}

int ThreadPool::workerThreads() const {
  std::lock_guard guard(m->lock);
  return m->stopped ? 0 : m->capacity;
}

int ThreadPool::startedWorkerThreads() const {
  std::lock_guard guard(m->lock);
  return static_cast<int>(m->workers.size());
}

bool ThreadPool::onWorkerThread() const { return t_workerOf == m.get(); }
