// The saved-address service: the wallet's address book. It keeps the list of saved
// addresses and deletes one in the background, announcing the outcome.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;
namespace network { class Service; }
namespace settings { class Service; }
namespace records::saved_addresses { struct SavedAddressDto; }

namespace saved_address {

using SavedAddressRef = std::shared_ptr<records::saved_addresses::SavedAddressDto>;

// "savedAddressUpdated" and "savedAddressDeleted": the address concerned and, after a
// failure, the error text.
struct SavedAddressArgs : Args {
  std::string name;
  std::string address;
  std::string ens;
  bool isTestAddress = false;
  std::string errorMsg;
};

inline constexpr const char* kSavedAddressesUpdatedEvent = "savedAddressesUpdated";
inline constexpr const char* kSavedAddressUpdatedEvent = "savedAddressUpdated";
inline constexpr const char* kSavedAddressDeletedEvent = "savedAddressDeleted";

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // The saved addresses as known now, main and test networks alike.
  const std::vector<SavedAddressRef>& getSavedAddresses() const { return m_savedAddresses; }
  // The settings' "test-networks-enabled?" as kept now.
  bool testNetworksEnabled() const;
  // Replaces the list and announces "savedAddressesUpdated".
  void setSavedAddresses(std::vector<SavedAddressRef> savedAddresses);
  // Deletes the saved address of the main or the test networks in the background;
  // "savedAddressDeleted" tells the outcome. Returns at once.
  void deleteSavedAddress(const std::string& address, bool isTestAddress);

 public slots:
  // The deletion's answer: on success the entry leaves the list; either way
  // "savedAddressDeleted" carries the address, its test flag and the error text.
  void onDeleteSavedAddress(const QString& response);

 private:
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::vector<SavedAddressRef> m_savedAddresses;
};

}  // namespace saved_address
