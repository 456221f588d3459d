// The saved-address service: the client's copy of the wallet's address book, main- and
// test-network entries in one list in the backend's order. Adding, changing and
// deleting run as background tasks, as does the first fetch with its ENS look-ups;
// every change is told on the event bus once the list is up to date.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "records/saved_addresses/saved_address_events.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;
namespace network { class Service; }
namespace settings { class Service; }
namespace records::saved_addresses { struct SavedAddressDto; }

namespace saved_address {

using SavedAddressRef = std::shared_ptr<records::saved_addresses::SavedAddressDto>;
using records::saved_addresses::SavedAddressArgs;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // Follows the backend's "messages.new" and starts the first fetch on the app
  // network's chain. Called once, after login.
  void init();
  // The application controller's tear-down step: the signal handler stops.
  void destroy();

  // The saved addresses as known now, main and test networks alike.
  const std::vector<SavedAddressRef>& getSavedAddresses() const { return m_savedAddresses; }
  // The first entry of the kind in use whose address equals this one ignoring ASCII
  // case; none when there is none.
  SavedAddressRef getSavedAddress(const std::string& address) const;
  // The settings' "test-networks-enabled?" as kept now.
  bool areTestNetworksEnabled() const;
  // Replaces the list and announces "savedAddressesUpdated".
  void setSavedAddresses(std::vector<SavedAddressRef> savedAddresses);
  // Saves the entry of the kind in use in the background, with the ENS name the
  // address has on the app network; "savedAddressUpdated" tells the outcome.
  void createOrUpdateSavedAddress(const std::string& name, const std::string& address, const std::string& ens,
                                  const std::string& colorId);
  // Deletes the entry of the kind in use in the background; "savedAddressDeleted"
  // tells the outcome. Returns at once.
  void deleteSavedAddress(const std::string& address);
  // How many more entries of the kind in use the backend takes; 0 on any failure.
  std::int64_t remainingCapacityForSavedAddresses() const;

 public slots:
  // The first fetch's answer: the list it brought, unless the list changed since the
  // fetch was asked (then the held one stays), with the ENS names it found stored on
  // the entries still there; on a failure the list as it was. "savedAddressesUpdated"
  // either way.
  void onSavedAddressesFetched(const QString& rpcResponse);
  // An upsert's answer: the list fetched again, then "savedAddressUpdated" with the
  // entry's name, address and kind, and the error text after a failure.
  void onSavedAddressCreatedOrUpdated(const QString& rpcResponse);
  // A deletion's answer, the same way, with "savedAddressDeleted".
  void onDeleteSavedAddress(const QString& rpcResponse);

 private:
  // Reads the whole list from the backend on this thread; none when that fails.
  std::optional<std::vector<SavedAddressRef>> fetchAddress() const;
  // Takes the backend's list when it could be read; a failed read keeps what is held.
  void refresh();
  std::int64_t appChainId() const;
  // Notes an entry that the user or a "messages.new" signal changed: the ENS name the
  // first fetch found for it is then not applied, since the change is newer.
  void noteChangedEntry(const std::string& address, bool isTest);

  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::vector<SavedAddressRef> m_savedAddresses;
  // The first fetch runs side by side with the user's changes: its list may be older
  // than one taken since. Every refresh and every list set counts one change; a fetch
  // answer asked before the latest change keeps the newer list.
  std::uint64_t m_listChanges = 0;
  std::uint64_t m_fetchAskedAt = 0;
  int m_fetchesUnanswered = 0;
  // Entries (address in lower case, test flag) changed while a fetch was unanswered.
  std::set<std::pair<std::string, bool>> m_changedDuringFetch;
  // Last: no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace saved_address
