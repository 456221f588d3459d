// The sync page of the settings section: whether the messenger uses history nodes,
// and the profile's local backup, written by the backend (export) or read from a
// file (import). Its load follows the two backup events and reports
// `syncModuleDidLoad` to the section.
#pragma once

#include <memory>
#include <string>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/page_module.h"
#include "modules/profile_section/sync/view.h"

class EventEmitter;
namespace devices { class Service; }
namespace general { class Service; }
namespace settings { class Service; }

namespace profile_section::sync {

class Module : public PageModule<Module, View> {
 public:
  // Any service may be absent: its part of the page then reads as off and a backup
  // ends at once with an error.
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<settings::Service> settingsService, std::shared_ptr<general::Service> generalService,
         std::shared_ptr<::devices::Service> devicesService);
  ~Module() override;

  bool getUseMailservers() const;
  // False when the value was not saved (logged by the settings service).
  bool setUseMailservers(bool value);
  // Ends with onBackupCompleted, within the call.
  void performLocalBackup();
  // Ends with onLocalBackupImportCompleted, later.
  void importLocalBackupFile(const std::string& filePath);
  void onBackupCompleted(const std::string& error);
  void onLocalBackupImportCompleted(const std::string& error);

 protected:
  void subscribe() override;
  void unsubscribe() override;

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<general::Service> m_generalService;
  std::shared_ptr<::devices::Service> m_devicesService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section::sync
