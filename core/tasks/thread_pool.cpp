#include "core/tasks/thread_pool.h"

#include "core/tasks/run_task.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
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

// Each worker's stack: 2 MiB less a page. A task needs far less than the default of the
// process's stack limit (8 MiB here), and a smaller mapping is made and taken down faster.
constexpr std::size_t kWorkerStackBytes = 2093056;

}  // namespace

struct ThreadPool::Impl {
  std::mutex lock;
  std::condition_variable wake;
  std::deque<QueuedTask> tasks;
  int capacity = 1;
  // The start barrier: the workers that have started running. Each arrives without
  // taking the pool's lock and goes on; the creation waits until all have arrived.
  std::atomic<int> started = 0;
  int parked = 0;
  bool stopping = false;
  bool stopped = false;
  std::vector<pthread_t> workers;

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

  // A task run lets go of its argument text before the pool's lock is taken again, not
  // under it: the text was allocated on the queuing thread, and freeing it there may wait
  // for that thread's allocator, with every other worker and the queuing thread waiting
  // for the pool's lock meanwhile.
  static void release(QueuedTask& task) { task = QueuedTask{}; }

  static void* entry(void* impl) {
    static_cast<Impl*>(impl)->work();
    return nullptr;
  }

  void work() {
    t_workerOf = this;
    if (started.fetch_add(1, std::memory_order_acq_rel) + 1 == capacity) started.notify_all();
    QueuedTask task;
    std::unique_lock guard(lock);
    while (next(guard, task, true)) {
      guard.unlock();
      runTask(task.taskProc, task.argText);
      release(task);
      guard.lock();
    }
  }

  // Starts every worker and waits until each runs. A thread that cannot be made stops
  // and joins those already started, then fails the pool's creation. The workers do not
  // pass the pool's lock to arrive: on a busy machine each hand-over of the lock waited
  // for its next holder to be scheduled, and the creation waited for all of them in turn
  // (about 10 ms of the start with every processor taken).
  void startWorkers() {
    std::unique_lock guard(lock);
    pthread_attr_t attributes;
    const bool sized = pthread_attr_init(&attributes) == 0;
    if (sized) pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
    for (int i = 0; i < capacity; ++i) {
      pthread_t worker;
      if (pthread_create(&worker, sized ? &attributes : nullptr, &Impl::entry, this) != 0) {
        if (sized) pthread_attr_destroy(&attributes);
        stopping = true;
        guard.unlock();
        wake.notify_all();
        for (pthread_t started : workers) pthread_join(started, nullptr);
        workers.clear();
        throw std::runtime_error("cannot create thread");
      }
      workers.push_back(worker);
    }
    if (sized) pthread_attr_destroy(&attributes);
    guard.unlock();
    for (int arrived = started.load(std::memory_order_acquire); arrived < capacity;
         arrived = started.load(std::memory_order_acquire))
      started.wait(arrived, std::memory_order_acquire);
  }
};

int ThreadPool::defaultWorkerThreads() {
  return workerThreadsFor(static_cast<int>(std::thread::hardware_concurrency()));
}

int ThreadPool::workerThreadsFor(int processors) { return std::max(1, processors - 1); }

ThreadPool::ThreadPool(int workerThreads) : m(std::make_unique<Impl>()) {
  m->capacity = std::max(1, workerThreads);
  m->workers.reserve(m->capacity);
  m->startWorkers();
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
  std::unique_lock guard(m->lock);
  while (m->next(guard, task, false)) {
    guard.unlock();
    runTask(task.taskProc, task.argText);
    Impl::release(task);
    guard.lock();
  }
  // From here on no worker is added, so the list can be joined outside the lock.
  m->stopping = true;
  guard.unlock();
  m->wake.notify_all();
  for (pthread_t worker : m->workers) pthread_join(worker, nullptr);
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
