// The devices page of the settings section: the profile's installations (this
// device's marked), naming, pairing, unpairing and deleting them, syncing all and
// advertising this one, and setting up another device by local pairing, either way:
// this device offers a connection string (after the user's password), or takes one.
// Its load subscribes the devices service's five events and reports
// `devicesModuleDidLoad` to the section; the installations load when the page asks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "modules/profile_section/devices/view.h"
#include "modules/profile_section/page_module.h"

class EventEmitter;
namespace devices { class Service; struct LocalPairingStatus; }
namespace settings { class Service; }
namespace signal_records { struct InstallationDto; }

namespace profile_devices {

class Module : public profile_section::PageModule<Module, View> {
 public:
  // Without the devices service the page lists nothing and changes nothing.
  Module(profile_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<settings::Service> settingsService, std::shared_ptr<devices::Service> devicesService);
  ~Module() override;

  // This device's installation id, as the settings hold it now.
  std::string getMyInstallationId() const;

  void onDevicesLoaded(const std::vector<std::shared_ptr<signal_records::InstallationDto>>& installations);
  void onDevicesLoadingErrored();
  void updateOrAddDevice(const signal_records::InstallationDto& installation);
  void updateInstallationName(const std::string& installationId, const std::string& name);
  void onLocalPairingStatusUpdate(const devices::LocalPairingStatus& status);

  void loadDevices();
  void setInstallationName(const std::string& installationId, const std::string& name);
  // A failure of either is not caught here; the page has nothing to show for it.
  void syncAllDevices();
  void advertise();
  // Empty on success, else why not.
  std::string pairDevice(const std::string& installationId);
  std::string unpairDevice(const std::string& installationId);
  std::string deleteDevice(const std::string& installationId);

  // Setting up another device: asks the page to authenticate the user, then offers
  // the profile with the password given.
  void generateConnectionStringAndRunSetupSyncingPopup(bool messageSyncingEnabled);
  void onUserAuthenticated(const std::string& password, const std::string& pin, const std::string& keyUid,
                           const std::string& chatPrivateKey);
  std::string validateConnectionString(const std::string& connectionString) const;
  void inputConnectionStringForBootstrapping(const std::string& connectionString);

 protected:
  void subscribe() override;
  void unsubscribe() override;

 private:
  bool isCurrentDevice(const signal_records::InstallationDto& installation) const;

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<devices::Service> m_devicesService;
  bool m_messageSyncingEnabled = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_devices
