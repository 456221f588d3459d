// The objects every service needs, created once at start-up on the main thread:
// the event bus, the task pool and the signals manager (which shares the bus).
// The URL manager is installed later by start-up (setUrlsManager).
//
//   auto foundation = newAppFoundation();
//   ...
//   deleteAppFoundation(*foundation);   // after the controller is gone
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
class SignalsManager;
class UrlsManager;

struct AppFoundation {
  std::shared_ptr<EventEmitter> events;
  std::shared_ptr<ThreadPool> threadpool;
  std::shared_ptr<SignalsManager> signalsManager;
  std::shared_ptr<UrlsManager> urlsManager;  // empty until start-up installs it

  void setUrlsManager(std::shared_ptr<UrlsManager> manager) { urlsManager = std::move(manager); }

  // Members go in the order urlsManager, signalsManager, threadpool, events; the
  // pool is not stopped by this (deleteAppFoundation does that).
  ~AppFoundation();
};

// A new, empty event bus; the task pool (one worker thread less than the logical
// processors, at least one); the signals manager holding the same bus.
std::shared_ptr<AppFoundation> newAppFoundation();

// Shut-down, on the main thread: empties the signal receivers (waiting for posts in
// flight), deletes the signals manager and the URL manager, runs every task still
// queued (partly on this thread) and joins the workers, then releases every task
// result still parked. The event bus and its handlers stay until the record goes.
void deleteAppFoundation(AppFoundation& foundation);
