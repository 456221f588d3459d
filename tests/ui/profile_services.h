// The settings and profile services a window test of the profile page adds to the
// main module, as the application controller makes them.
#pragma once

#include <memory>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/services.h"
#include "services/profile/service.h"
#include "services/settings/service.h"

namespace ui_test {

struct ProfileServices {
  std::shared_ptr<settings::Service> settings;
  std::shared_ptr<profile::Service> profile;

  void addTo(main_module::Services& services, const std::shared_ptr<EventEmitter>& events,
             const std::shared_ptr<ThreadPool>& pool) {
    settings = std::make_shared<settings::Service>(events);
    settings->init();
    profile = std::make_shared<profile::Service>(events, pool, settings);
    profile->init();
    services.settings = settings;
    services.profile = profile;
  }
  void destroy() {
    if (profile) profile->destroy();
    if (settings) settings->destroy();
  }
};

}  // namespace ui_test
