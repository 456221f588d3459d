/*
 * Creates the shared services, shuts them down and destroys them in a fixed order. What uses the
 * event bus goes before the bus. Shutting down cuts off incoming signals, drops the two managers
 * and only then stops the pool, leaving the pool and bus objects in place for the destructor.
 */
#include "app/foundation/app_foundation.h"

#include "core/events/event_emitter.h"
#include "core/signals/signal_receivers.h"
#include "services/signals/signals_manager.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"

AppFoundation::~AppFoundation() {
  // A reset gives up this record's reference only; an object that is shared elsewhere lives on.
  urlsManager.reset();
  signalsManager.reset();
  threadpool.reset();
  events.reset();
}

std::shared_ptr<AppFoundation> newAppFoundation() {
  auto foundation = std::make_shared<AppFoundation>();
  foundation->events = std::make_shared<EventEmitter>();
  foundation->threadpool = std::make_shared<ThreadPool>();
  foundation->signalsManager = std::make_shared<SignalsManager>(foundation->events);
  return foundation;
}

void deleteAppFoundation(AppFoundation& foundation) {
  clearSignalReceivers();
  foundation.signalsManager.reset();
  foundation.urlsManager.reset();
  if (foundation.threadpool) foundation.threadpool->shutdown();
  // Comes after the pool's shutdown, because the last tasks may still park results while it runs.
  clearTaskResults();
}
