// The node configuration service: the messaging node's configuration as the
// backend keeps it for the profile (log level, log backups and more).
#pragma once

#include <memory>
#include <string>

class EventEmitter;

namespace node_configuration {

class Service {
 public:
  explicit Service(std::shared_ptr<EventEmitter> events);

  // Reads the node configuration of the logged-in profile.
  void init();

  // Whether debug logging is on: the effective log level is DEBUG or TRACE. A log
  // level given for this run replaces the profile's stored one.
  bool isDebugEnabled() const;
  // The profile's cap on kept log files per family, as stored (0 when unknown).
  long long logMaxBackups() const { return m_logMaxBackups; }

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::string m_logLevel;
  long long m_logMaxBackups = 0;
};

}  // namespace node_configuration
