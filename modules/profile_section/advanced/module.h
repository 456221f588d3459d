// The advanced settings page: the messaging fleet and light client (a change of
// either quits the program, which takes it up at its next start), debug logging, the
// proxy switch, the community history archive protocol, the section switches, and
// the log files and storage statistics. Every value is read from the services at
// each call; the module keeps none. Its load follows the services' log and storage
// events and reports `advancedModuleDidLoad` to the section.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/advanced/view.h"
#include "modules/profile_section/page_module.h"

class EventEmitter;
namespace advanced { class Service; }
namespace node_configuration { class Service; }
namespace settings { class Service; }

namespace profile_section::advanced {

// The fleets the backend knows, the ones the page offers.
inline constexpr std::array<const char*, 6> kKnownFleets = {"veltrix.prod",  "veltrix.staging", "veltrix.test",
                                                            "keltis.prod",   "zephel.sandbox",  "zephel.test"};

class Module : public PageModule<Module, View> {
 public:
  // What ends the program after a fleet or light-client change; tests replace it.
  using Quit = std::function<void()>;

  // Any service may be absent: what needs it then reads as nothing set and changes nothing.
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<settings::Service> settingsService,
         std::shared_ptr<node_configuration::Service> nodeConfigurationService,
         std::shared_ptr<::advanced::Service> advancedService);
  ~Module() override;

  void setQuit(Quit quit) { m_quit = std::move(quit); }

  // --- node and messaging settings ---
  std::string getFleet() const;
  // Saves the fleet as given and quits once it was stored.
  void setFleet(const std::string& fleet);
  std::string getLogDir() const;
  bool getZephelV2LightClientEnabled() const;
  // Sends the value even when it is the current one; quits once it was stored.
  void setZephelV2LightClientEnabled(bool enabled);
  bool isDebugEnabled() const;
  void toggleDebug();
  bool isBrevikProxyEnabled() const;
  // Lasts until the program quits: only the client's copy of the node settings changes.
  void toggleBrevikProxy();
  bool isRuntimeLogLevelSet() const;
  std::int64_t getCommunityHistoryArchiveProtocolMode() const;
  // 0 none, 1 storage, 2 torrent; false for another mode or a failed switch.
  bool setCommunityHistoryArchiveProtocolMode(std::int64_t mode);
  // "toggleSection" with the section's type (wallet 1, community 3, portal 6, browser 10).
  void toggleSection(std::uint8_t sectionType);

  // --- log files ---
  std::int64_t getLogMaxBackups() const;
  void setMaxLogBackups(std::int64_t value);
  bool getIsClearingOldLogs() const;
  double getLogsFolderSizeBytes() const;
  void refreshLogsFolderSize();
  void clearOldLogs();

  // --- storage statistics ---
  bool getIsCollectingStorageStats() const;
  void collectStorageStats();
  std::string getLastStorageStatsData() const;
  std::string getLastStorageStatsSnapshotPath() const;
  std::int64_t getLastStorageStatsAgeSeconds() const;

 protected:
  void subscribe() override;
  void unsubscribe() override;

 private:
  void quit(const char* why);
  // Switches the archive flags from the current mode to `mode`.
  bool switchArchiveProtocolMode(std::int64_t mode);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<node_configuration::Service> m_nodeConfigurationService;
  std::shared_ptr<::advanced::Service> m_advancedService;
  Quit m_quit;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::advanced
