#include "services/quillet/card_worker.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace quillet {

namespace {
using Clock = std::chrono::steady_clock;
}

struct CardWorker::State {
  struct Job {
    Call call;
    Done done;
  };
  std::mutex mutex;
  std::condition_variable changed;  // a job queued, or stopping
  std::condition_variable watched;  // for the watchdog: stopping, or the timeout changed
  std::deque<Job> jobs;
  bool stopping = false;
  std::chrono::milliseconds timeout;
  // The request inside the library: its answer and its deadline.
  bool calling = false;
  Done current;
  Clock::time_point deadline;
  // While a late call holds the library: when the turn of the queue's first request ends.
  std::optional<Clock::time_point> headDeadline;
};

CardWorker::CardWorker(std::chrono::milliseconds timeout) : m_state(std::make_shared<State>()) {
  m_state->timeout = timeout;
  m_worker = std::thread(&CardWorker::run, m_state);
  m_watchdog = std::thread(&CardWorker::watch, m_state);
}

CardWorker::~CardWorker() {
  bool calling;
  {
    std::lock_guard lock(m_state->mutex);
    m_state->stopping = true;
    calling = m_state->calling;
  }
  m_state->changed.notify_all();
  m_state->watched.notify_all();
  m_watchdog.join();
  // Stopping is set, so a worker outside the library starts nothing more.
  if (calling) {
    m_worker.detach();
  } else {
    m_worker.join();
  }
}

void CardWorker::submit(Call call, Done done) {
  {
    std::lock_guard lock(m_state->mutex);
    m_state->jobs.push_back(State::Job{std::move(call), std::move(done)});
  }
  m_state->changed.notify_one();
}

void CardWorker::setTimeout(std::chrono::milliseconds timeout) {
  {
    std::lock_guard lock(m_state->mutex);
    m_state->timeout = timeout;
  }
  m_state->watched.notify_all();
}

void CardWorker::run(std::shared_ptr<State> state) {
  std::unique_lock lock(state->mutex);
  for (;;) {
    state->changed.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
    if (state->stopping) return;
    State::Job job = std::move(state->jobs.front());
    state->jobs.pop_front();
    state->headDeadline.reset();
    state->calling = true;
    state->current = std::move(job.done);
    state->deadline = Clock::now() + state->timeout;
    lock.unlock();
    CardAnswer answer;
    try {
      answer.reply = job.call();
    } catch (const std::exception& error) {
      answer.failure = error.what();
    }
    job.call = nullptr;
    lock.lock();
    state->calling = false;
    // The watchdog has answered it already when its time ran out.
    Done done = std::move(state->current);
    state->current = nullptr;
    if (!done) continue;
    lock.unlock();
    done(std::move(answer));
    lock.lock();
  }
}

// Wakes now and then rather than for every request, so that a request that is
// answered in time costs the watchdog nothing.
void CardWorker::watch(std::shared_ptr<State> state) {
  std::unique_lock lock(state->mutex);
  while (!state->stopping) {
    const auto poll = std::clamp(state->timeout / 4, std::chrono::milliseconds(5), std::chrono::milliseconds(1000));
    state->watched.wait_for(lock, poll, [&] { return state->stopping; });
    if (state->stopping) return;
    const auto now = Clock::now();
    std::vector<Done> late;
    if (state->calling && state->current && now >= state->deadline) late.push_back(std::move(state->current));
    // The worker is held by a late call: the queue's first request waits its turn's
    // limit for it, and is answered when that passes.
    if (state->calling && !state->current && !state->jobs.empty()) {
      if (!state->headDeadline) state->headDeadline = now + state->timeout;
      if (now >= *state->headDeadline) {
        late.push_back(std::move(state->jobs.front().done));
        state->jobs.pop_front();
        state->headDeadline.reset();
      }
    }
    if (late.empty()) continue;
    lock.unlock();
    for (auto& done : late) done(std::nullopt);
    lock.lock();
  }
}

}  // namespace quillet
