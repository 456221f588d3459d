// The collectible service: it tells the backend the largest collectible media at every
// login and carries the user's collectible display preferences to and from the backend.
// A QObject with no signals, slots or properties of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;

namespace collectible {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  ~Service() override;

  void init();
  // The user's collectible preferences as the backend keeps them, a JSON text; "[]"
  // when the reply has no result or the call fails (logged).
  std::string getCollectiblePreferencesJson() const;
  // The same, without a result when the call fails (logged).
  std::optional<std::string> readCollectiblePreferences() const;
  // Stores the preferences QML sends: an array of {type 1 to 4, key, position,
  // visible} (anything else but an array is the empty list). False, with nothing
  // sent, for text that is not JSON or an element without a valid type, and for a
  // refused call; logged.
  bool updateCollectiblePreferences(const std::string& preferencesJson);
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace collectible
