// The node configuration service: the client's copy of the backend node's
// configuration, read once after login, and the node settings the advanced settings
// change (messaging light client, debug logging, log files kept per family,
// community history archive protocol). Each setter makes one backend call and, once
// the backend accepted it, updates the copy; no setter lets an error out, a failure
// is logged and answered false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/log/log.h"
#include "records/node_config/node_config.h"

class EventEmitter;

namespace node_configuration {

// How community history archives are served, as the advanced settings show it.
enum class ArchiveProtocolMode : std::int64_t { None = 0, OrvaneStorage = 1, Torrent = 2 };

class Service {
 public:
  explicit Service(std::shared_ptr<EventEmitter> events);

  // Reads GetNodeConfig into the copy, then points its four local paths at the
  // folders the client uses. A reply that is not JSON is logged and leaves the copy
  // as it was.
  void init();

  const records::node_config::NodeConfig& configuration() const { return m_configuration; }

  // Whether debug logging is on: the effective log level is DEBUG or TRACE. A log
  // level given for this run replaces the profile's stored one.
  bool isDebugEnabled() const;
  // The profile's cap on kept log files per family, as stored (0 when unknown).
  std::int64_t logMaxBackups() const { return m_configuration.LogMaxBackups; }
  bool isLightClient() const { return m_configuration.ZephelV2Config.LightClient; }
  // Storage when its flag is set, else torrent when that one is, else none.
  ArchiveProtocolMode archiveProtocolMode() const;

  bool setLightClient(bool enabled);
  // Sends the level's upper-case name ("DEBUG", "INFO"), then "nodeLogLevelUpdated".
  bool setLogLevel(vlog::Level level);
  // Clamps to 1..50, stores it through SetProfileLogMaxBackups, then
  // "nodeLogMaxBackupsUpdated" with the clamped value.
  bool setMaxLogBackups(std::int64_t maxLogBackups);
  // Each leaves at most one of the two archive flags set; none looks at the flags first.
  bool enableTorrentCommunityHistoryArchiveSupport();
  bool enableOrvaneStorageCommunityHistoryArchiveSupport();
  bool disableCommunityHistoryArchiveSupport();

  // The advanced settings' proxy switch: flips the flag in the copy only, so the
  // next start reads the backend's value again. Gives the new value.
  bool toggleBrevikProxy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  records::node_config::NodeConfig m_configuration;
};

// The level's name as the node takes it: "TRACE", "DEBUG", "INFO", "NOTICE", "WARN",
// "ERROR", "FATAL"; "" for None.
std::string nodeLogLevelName(vlog::Level level);

}  // namespace node_configuration
