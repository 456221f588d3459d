// The profile service: the user's identity (display name, images) and showcase.
// From init on it keeps the user profile object in step with what the backend and
// the settings service announce: the profile's images from new messages, the
// display name the user saved, and name and images restored from a backup.
#pragma once

#include <memory>

#include "core/events/event_subscriptions.h"

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }

namespace profile {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService);

  // Subscribes "signal:messages.new", "displayNameUpdated" and "signal:backedup.profile".
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  EventSubscriptions m_subscriptions;
};

}  // namespace profile
