#include "services/quillet/card_worker.h"

#include <exception>
#include <utility>

namespace quillet {

// The thread that sits in the library call. It outlives the worker when a call
// never returns, so everything it touches is its own.
struct CardWorker::Caller {
  std::mutex mutex;
  std::condition_variable changed;
  Call job;
  bool hasJob = false;
  bool finished = false;
  bool quit = false;
  std::string reply;
  std::thread thread;

  static void loop(std::shared_ptr<Caller> self) {
    std::unique_lock lock(self->mutex);
    for (;;) {
      self->changed.wait(lock, [&] { return self->hasJob || self->quit; });
      if (!self->hasJob) return;
      Call job = std::move(self->job);
      self->hasJob = false;
      lock.unlock();
      std::string reply;
      try {
        reply = job();
      } catch (const std::exception&) {
        // A call gives its failure in its own text; nothing is left to report here.
      }
      job = nullptr;
      lock.lock();
      self->reply = std::move(reply);
      self->finished = true;
      self->changed.notify_all();
    }
  }
};

CardWorker::CardWorker(std::chrono::milliseconds timeout) : m_timeout(timeout), m_thread([this] { run(); }) {}

CardWorker::~CardWorker() {
  std::shared_ptr<Caller> caller;
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    caller = m_caller;
  }
  m_changed.notify_all();
  if (caller) {
    std::lock_guard lock(caller->mutex);
    caller->changed.notify_all();
  }
  m_thread.join();
}

void CardWorker::submit(Call call, Done done) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(Job{std::move(call), std::move(done)});
  }
  m_changed.notify_all();
}

void CardWorker::setTimeout(std::chrono::milliseconds timeout) {
  std::lock_guard lock(m_mutex);
  m_timeout = timeout;
}

bool CardWorker::waitFor(Caller& caller, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(caller.mutex);
  caller.changed.wait_until(lock, deadline, [&] {
    if (caller.finished) return true;
    std::lock_guard own(m_mutex);
    return m_stopping;
  });
  return caller.finished;
}

void CardWorker::run() {
  std::shared_ptr<Caller> late;  // a caller still inside a call that ran out of time
  for (;;) {
    Job job;
    std::chrono::milliseconds timeout;
    {
      std::unique_lock lock(m_mutex);
      m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) break;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
      timeout = m_timeout;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (late) {
      {
        std::lock_guard lock(m_mutex);
        m_caller = late;
      }
      if (!waitFor(*late, deadline)) {
        job.done(std::nullopt);
        continue;
      }
      late.reset();
    }
    std::shared_ptr<Caller> caller;
    {
      std::lock_guard lock(m_mutex);
      if (!m_caller || m_caller->quit) {
        m_caller = std::make_shared<Caller>();
        m_caller->thread = std::thread(&Caller::loop, m_caller);
      }
      caller = m_caller;
    }
    {
      std::lock_guard lock(caller->mutex);
      caller->job = std::move(job.call);
      caller->hasJob = true;
      caller->finished = false;
    }
    caller->changed.notify_all();
    if (waitFor(*caller, deadline)) {
      std::string reply;
      {
        std::lock_guard lock(caller->mutex);
        reply = std::move(caller->reply);
        caller->finished = false;
      }
      job.done(std::move(reply));
      continue;
    }
    // The library has not answered in time: this caller is let go to end its call on
    // its own, and the next request starts on a fresh one once that call has ended.
    job.done(std::nullopt);
    {
      std::lock_guard lock(caller->mutex);
      caller->quit = true;
      caller->changed.notify_all();
    }
    caller->thread.detach();
    late = caller;
  }
  // Stopping: the caller ends once it is idle; one inside a call is left to end alone.
  std::shared_ptr<Caller> caller;
  {
    std::lock_guard lock(m_mutex);
    caller = std::move(m_caller);
  }
  if (caller && caller != late && caller->thread.joinable()) {
    {
      std::lock_guard lock(caller->mutex);
      caller->quit = true;
      caller->changed.notify_all();
    }
    caller->thread.join();
  }
}

}  // namespace quillet
