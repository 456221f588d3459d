// The browser's preferences: a stateless service whose operations read and write
// the backend's preference store.
#pragma once

namespace preferences {

class Service {
 public:
  Service() = default;
};

}  // namespace preferences
