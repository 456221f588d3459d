// The keypair import popup's road to the services: it keeps the typed secrets (the key
// entry) until the authenticated step, asks for the details of a private key's address
// and drops the answers of other requests, and hands the transfers and the operability
// changes to the devices and wallet account services. The states reach the module
// through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/keypair_import/key_entry.h"
#include "modules/shared_models/key_pair_item.h"
#include "services/devices/service.h"

class EventEmitter;
class EventSubscriptions;
namespace accounts { class Service; }
namespace wallet_account { class Service; }

namespace keypair_import {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& module, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<accounts::Service> accountsService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<devices::Service> devicesService, std::string_view ownerTopic);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Follows the address details answers for the life of the popup.
  void init();
  // Ends the subscription.
  void destroy();

  // The module's operations the states run.
  void clearSelectedKeypair();
  void onAuthenticationRequest();
  void setConnectionString(const QString& connectionString);
  void closeKeypairImportPopup();
  const shared_models::KeyPairItem& getSelectedKeypair() const;

  KeyEntry& keyEntry() { return m_keyEntry; }
  // Details of the addresses, answered as "walletAccount/addressDetailsFetched" under a
  // new request identity; answers of any other request are dropped.
  void fetchDetailsForAddresses(const std::vector<std::string>& addresses);

  std::string validateConnectionString(const std::string& connectionString) const;
  devices::Service::ExportedConnectionString getConnectionStringForExportingKeypairsKeystores(
      const std::vector<std::string>& keyUids, const std::string& password);
  std::string inputConnectionStringForImportingKeystore(const std::vector<std::string>& keyUids,
                                                        const std::string& connectionString,
                                                        const std::string& password);
  std::string makePrivateKeyKeypairFullyOperable(const std::string& keyUid, const std::string& privateKey,
                                                 const std::string& password, bool doPasswordHashing);
  std::string makeSeedPhraseKeypairFullyOperable(const std::string& keyUid, const std::string& seedPhrase,
                                                 const std::string& password, bool doPasswordHashing);

 private:
  AccessInterface& m_module;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<devices::Service> m_devicesService;
  KeyEntry m_keyEntry;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace keypair_import
