/*
 * Holds a local copy of the node's configuration and changes it setting by setting. init() fills
 * the copy from the backend, and the getters answer from it without a call. The backend setters
 * run their work through runSetter(): the call comes first, then the copy, then the event where
 * there is one, so a call that throws leaves the copy alone. init() has to come before the getters
 * mean anything, as it replaces the whole copy.
 */
#include "services/node_configuration/service.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/backend/backend_text.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "platform/backend/veltrix_backend.h"
#include "records/advanced/node_log_level_args.h"
#include "records/advanced/node_log_max_backups_args.h"

namespace node_configuration {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"node-config-service"};
const vlog::Logger kRpcLog{"rpc-node-config"};

constexpr std::int64_t kMinLogBackups = 1;
constexpr std::int64_t kMaxLogBackups = 50;

// The export's reply, or RpcException with the reason it could not be read. Only
// the reader's message travels, which names a position and never the reply's text.
Json setProfileLogMaxBackups(std::int64_t maxLogBackups) {
  // A failure here is logged twice: under "rpc-node-config" with the method's name, then, after
  // the rethrow, by runSetter() under "node-config-service" with the setter's message.
  try {
    const std::string reply = callBackendExport(&SetProfileLogMaxBackups, Json{{"maxLogBackups", maxLogBackups}}.dump());
    return records::treeFromText(reply);
  } catch (const std::exception& error) {
    kRpcLog.error("error doing rpc request", {{"methodName", "setProfileLogMaxBackups"}, {"exception", error.what()}});
    throw RpcException(error.what());
  }
}

// Runs one setter's backend call and its change of the copy; a failure of either is
// logged with the setter's message and answered false.
bool runSetter(const char* failureMessage, const std::function<void()>& body) {
  try {
    // The body runs before runSetter() returns, which is what lets the setters' lambdas capture
    // their parameters and locals by reference.
    body();
    return true;
  } catch (const std::exception& error) {
    kLog.error(failureMessage, {{"errDescription", error.what()}});
    return false;
  }
}

}  // namespace

std::string nodeLogLevelName(vlog::Level level) {
  switch (level) {
    case vlog::Level::Trace: return "TRACE";
    case vlog::Level::Debug: return "DEBUG";
    case vlog::Level::Info: return "INFO";
    case vlog::Level::Notice: return "NOTICE";
    case vlog::Level::Warn: return "WARN";
    case vlog::Level::Error: return "ERROR";
    case vlog::Level::Fatal: return "FATAL";
    // None leaves the switch and gets the empty text. There is no default label, so a compiler
    // that checks enum switches can point out a level added later.
    case vlog::Level::None: break;
  }
  return {};
}

Service::Service(std::shared_ptr<EventEmitter> events) : m_events(std::move(events)) {}

void Service::init() {
  try {
    // Built in a local and moved into the copy last, so an exception on the way cannot leave a
    // half-read configuration. The paths are set after the reading, which would otherwise
    // overwrite them.
    records::node_config::NodeConfig read = records::node_config::readNodeConfig(callBackendExport(&GetNodeConfig));
    read.DataDir = "./ethereum";
    read.KeyStoreDir = "./keystore";
    read.LogFile = "./geth.log";
    read.ShhextConfig.BackupDisabledDataDir = "./";
    m_configuration = std::move(read);
  } catch (const std::exception& error) {
    // A reading failure names its position only, never a part of the reply, which
    // holds the node key and other secrets.
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
}

bool Service::isDebugEnabled() const {
  // With a run-time level set, the stored one is not looked at: "INFO" for this run over a stored
  // "DEBUG" answers false, and a later setLogLevel() does not change that answer. The comparison
  // is exact, so only upper-case names match.
  const std::string& level =
      startup::isRuntimeLogLevelSet() ? startup::appConfig().LOG_LEVEL : m_configuration.LogLevel;
  return level == "DEBUG" || level == "TRACE";
}

ArchiveProtocolMode Service::archiveProtocolMode() const {
  // The order matters when the backend's configuration has both flags set: storage wins.
  if (m_configuration.OrvaneStorageConfig.Enabled) return ArchiveProtocolMode::OrvaneStorage;
  if (m_configuration.TorrentConfig.Enabled) return ArchiveProtocolMode::Torrent;
  return ArchiveProtocolMode::None;
}

bool Service::setLightClient(bool enabled) {
  return runSetter("failed to set light client", [&] {
    // The parameters are a list holding one object, such as [{"enabled":true}]. If the call
    // throws, the copy below keeps its old value.
    callPrivateRPC(messengerMethodName("setLightClient"), Json::array({Json{{"enabled", enabled}}}));
    m_configuration.ZephelV2Config.LightClient = enabled;
  });
}

bool Service::setLogLevel(vlog::Level level) {
  return runSetter("failed to set log level", [&] {
    const std::string name = nodeLogLevelName(level);
    callPrivateRPC(messengerMethodName("setLogLevel"), Json::array({Json{{"logLevel", name}}}));
    // The copy takes the same name that was sent, which is the form isDebugEnabled() compares
    // with. It changes before the event, so a handler reading configuration() finds the new level.
    m_configuration.LogLevel = name;
    m_events->emitEvent(records::advanced::kNodeLogLevelUpdatedEvent, records::advanced::NodeLogLevelArgs(level));
  });
}

bool Service::setMaxLogBackups(std::int64_t maxLogBackups) {
  // Both bounds are allowed values: 0 becomes 1, 7 stays 7 and 200 becomes 50. The backend, the
  // copy and the event all get n, so they agree even when the request was out of range.
  const std::int64_t n = std::clamp(maxLogBackups, kMinLogBackups, kMaxLogBackups);
  return runSetter("failed to set max log backups", [&] {
    const Json reply = setProfileLogMaxBackups(n);
    // The export reports a refusal inside its reply and not by throwing, so it is looked for here.
    // {"error":"disk full"} is thrown on to runSetter(), which logs it and answers false before
    // the copy changes; {"error":""} passes.
    if (reply.is_object())
      if (const auto error = reply.find("error"); error != reply.end() && error->is_string() && !error->get_ref<const std::string&>().empty())
        throw RpcException(error->get<std::string>());
    m_configuration.LogMaxBackups = n;
    m_events->emitEvent(records::advanced::kNodeLogMaxBackupsUpdatedEvent, records::advanced::NodeLogMaxBackupsArgs(n));
  });
}

bool Service::enableTorrentCommunityHistoryArchiveSupport() {
  return runSetter("error enabling Torrent community history archive support:", [&] {
    callPrivateRPC(messengerMethodName("enableCommunityHistoryArchiveProtocol"), Json::array());
    // Both flags are written because archiveProtocolMode() checks storage first: a storage flag
    // left set would hide the torrent mode.
    m_configuration.TorrentConfig.Enabled = true;
    m_configuration.OrvaneStorageConfig.Enabled = false;
  });
}

bool Service::enableOrvaneStorageCommunityHistoryArchiveSupport() {
  return runSetter("error enabling Orvane Storage community history archive support:", [&] {
    // This call takes one empty object as its parameter, while the other two archive calls pass an
    // empty list.
    callPrivateRPC(messengerMethodName("enableOrvaneStorageCommunityHistoryArchiveProtocol"),
                   Json::array({Json::object()}));
    m_configuration.TorrentConfig.Enabled = false;
    m_configuration.OrvaneStorageConfig.Enabled = true;
  });
}

bool Service::disableCommunityHistoryArchiveSupport() {
  return runSetter("error disabling community history archive support: ", [&] {
    callPrivateRPC(messengerMethodName("disableCommunityHistoryArchiveProtocol"), Json::array());
    // Either flag left set would keep archiveProtocolMode() from answering None.
    m_configuration.TorrentConfig.Enabled = false;
    m_configuration.OrvaneStorageConfig.Enabled = false;
  });
}

bool Service::toggleBrevikProxy() {
  m_configuration.BrevikProxyConfig.Enabled = !m_configuration.BrevikProxyConfig.Enabled;
  return m_configuration.BrevikProxyConfig.Enabled;
}

}  // namespace node_configuration
