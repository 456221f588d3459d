/*
 * Serves the advanced settings page. Getters ask the settings and node configuration services on
 * each call, and setters write to the same services. Fleet and light client changes then quit the
 * program, while debug level, proxy and archive mode changes just signal the view. Log cleanup and
 * storage statistics report through events, which subscribe turns into view signals. Without their
 * service, getters give empty text, false or 0.
 */
#include "modules/profile_section/advanced/module.h"

#include <utility>

#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "records/advanced/node_log_max_backups_args.h"
#include "records/notifications/notification_events.h"
#include "services/advanced/service.h"
#include "services/global/process_objects.h"
#include "services/node_configuration/service.h"
#include "services/settings/service.h"

namespace profile_section::advanced {

namespace {

// The first logger records why the program quits, the second the changes that failed.
constexpr vlog::Logger kLog("profile-section-advanced-module");
constexpr vlog::Logger kControllerLog("profile-section-advanced-module-controller");

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<settings::Service> settingsService,
               std::shared_ptr<node_configuration::Service> nodeConfigurationService,
               std::shared_ptr<::advanced::Service> advancedService)
    : PageModule(delegate, &AccessInterface::advancedModuleDidLoad),
      m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_nodeConfigurationService(std::move(nodeConfigurationService)),
      m_advancedService(std::move(advancedService)),
      m_quit([] { global::quitApp(global::getGlobalHolder()); }) {
  makeView();
}

Module::~Module() = default;

// Does nothing while subscriptions exist, so handlers are not registered twice. The handlers
// capture this and test view() when they run, since an event may find no view.
void Module::subscribe() {
  if (m_subscriptions) return;
  if (m_events) {
    m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
    m_subscriptions->on(::advanced::kAdvancedLogsCleanupFinished, [this](const ::advanced::LogsCleanupArgs& args) {
      if (!view()) return;
      // The running flag is announced before the result, so the page can reread it before it
      // handles the counts.
      emit view()->isClearingOldLogsChanged();
      emit view()->oldLogsCleanupFinished(args.deletedCount, args.failedCount, qs(args.error));
    });
    // A new cap trims the families of earlier runs' log files down to it.
    m_subscriptions->on(records::advanced::kNodeLogMaxBackupsUpdatedEvent,
                        [this](const records::advanced::NodeLogMaxBackupsArgs& args) {
                          if (m_advancedService) m_advancedService->asyncApplyLogFamilyCap(args.maxLogBackups);
                        });
    m_subscriptions->on(::advanced::kAdvancedLogsSizeUpdated, [this](const Args&) {
      if (view()) emit view()->logsFolderSizeBytesChanged();
    });
  }
  // Runs after the size handler is registered, so an update sent during this call already reaches
  // the view. It also runs when there is no emitter.
  refreshLogsFolderSize();
  // Without an emitter no subscriptions object was made, and the calls below would dereference
  // null.
  if (!m_subscriptions) return;
  m_subscriptions->on(::advanced::kStorageStatsProgress, [this](const ::advanced::StorageStatsProgressArgs& args) {
    if (view()) emit view()->storageStatsProgress(args.step, args.total);
  });
  m_subscriptions->on(::advanced::kStorageStatsFinished, [this](const ::advanced::StorageStatsResultArgs& args) {
    if (!view()) return;
    emit view()->isCollectingStorageStatsChanged();
    emit view()->storageStatsFinished(qs(args.data), qs(args.snapshotPath), qs(args.error));
  });
}

void Module::unsubscribe() { m_subscriptions.reset(); }

// The reason is logged before the quit is asked for, while the logger is still sure to work.
void Module::quit(const char* why) {
  kLog.info(why);
  if (m_quit) m_quit();
}

std::string Module::getFleet() const { return m_settingsService ? m_settingsService->settings().fleet : std::string(); }

// Any text is stored as it is given, also the fleet already set; the page offers the
// known ones.
void Module::setFleet(const std::string& fleet) {
  // A missing service and a refused change share this branch; in both cases the program keeps
  // running.
  if (!m_settingsService || !m_settingsService->setFleet(fleet)) {
    kControllerLog.error("an error occurred, we couldn't set fleet");
    return;
  }
  quit("quit the app because of successful fleet change");
}

std::string Module::getLogDir() const { return startup::folders().logsFolder; }

bool Module::getZephelV2LightClientEnabled() const {
  return m_nodeConfigurationService && m_nodeConfigurationService->isLightClient();
}

void Module::setZephelV2LightClientEnabled(bool enabled) {
  if (!m_nodeConfigurationService || !m_nodeConfigurationService->setLightClient(enabled)) {
    kControllerLog.error("an error occurred, we couldn't set ZephelV2 light client");
    return;
  }
  quit("quit the app because of successful ZephelV2 light client change");
}

bool Module::isDebugEnabled() const {
  return m_nodeConfigurationService && m_nodeConfigurationService->isDebugEnabled();
}

void Module::toggleDebug() {
  // The new level is the opposite of the current one: with debug on, Info is asked for. Without a
  // service isDebugEnabled gives false, and the test below then ends in the error line.
  const vlog::Level level = isDebugEnabled() ? vlog::Level::Info : vlog::Level::Debug;
  if (!m_nodeConfigurationService || !m_nodeConfigurationService->setLogLevel(level)) {
    kControllerLog.error("an error occurred, we couldn't toggle debug level");
    return;
  }
  if (view()) emit view()->isDebugEnabledChanged();
}

bool Module::isBrevikProxyEnabled() const {
  return m_nodeConfigurationService && m_nodeConfigurationService->configuration().BrevikProxyConfig.Enabled;
}

void Module::toggleBrevikProxy() {
  if (!m_nodeConfigurationService) return;
  m_nodeConfigurationService->toggleBrevikProxy();
  if (view()) emit view()->isBrevikProxyEnabledChanged();
}

bool Module::isRuntimeLogLevelSet() const { return startup::isRuntimeLogLevelSet(); }

std::int64_t Module::getCommunityHistoryArchiveProtocolMode() const {
  if (!m_nodeConfigurationService) return 0;
  return static_cast<std::int64_t>(m_nodeConfigurationService->archiveProtocolMode());
}

// Needs a node configuration service, which the caller tests first. Turning one protocol on starts
// with turning the other off, and a failed turn-off returns false before anything is enabled.
bool Module::switchArchiveProtocolMode(std::int64_t mode) {
  auto& node = *m_nodeConfigurationService;
  const auto& config = node.configuration();
  using Mode = node_configuration::ArchiveProtocolMode;
  switch (static_cast<Mode>(mode)) {
    case Mode::Torrent:
      if (config.OrvaneStorageConfig.Enabled && !node.disableCommunityHistoryArchiveSupport()) return false;
      return node.enableTorrentCommunityHistoryArchiveSupport();
    case Mode::OrvaneStorage:
      // Support is turned off first only when the torrent protocol runs alone. With both off, or
      // with this storage already enabled, the enabling call follows directly.
      if (!config.OrvaneStorageConfig.Enabled && config.TorrentConfig.Enabled &&
          !node.disableCommunityHistoryArchiveSupport())
        return false;
      return node.enableOrvaneStorageCommunityHistoryArchiveSupport();
    case Mode::None:
      break;
  }
  // Reached for None, and for a number that matches no case.
  return node.disableCommunityHistoryArchiveSupport();
}

bool Module::setCommunityHistoryArchiveProtocolMode(std::int64_t mode) {
  // Tested before the number is cast to the enumeration: -1 or 3 ends here with an error line and
  // false.
  if (mode < 0 || mode > 2) {
    kControllerLog.error("invalid archive protocol mode", {{"mode", mode}});
    return false;
  }
  if (!m_nodeConfigurationService) return false;
  // Asking for the mode already in force counts as success without touching the service, and the
  // signal below still goes out. A failed switch returns false and emits nothing.
  const bool switched = mode == getCommunityHistoryArchiveProtocolMode() || switchArchiveProtocolMode(mode);
  if (switched && view()) emit view()->archiveProtocolModeChanged();
  return switched;
}

// Only sends the request as an event; the section itself is not changed here, and without an
// emitter the call has no effect.
void Module::toggleSection(std::uint8_t sectionType) {
  if (!m_events) return;
  notifications::ToggleSectionArgs args;
  args.sectionType = sectionType;
  m_events->emitEvent(notifications::kToggleSection, args);
}

}  // namespace profile_section::advanced
