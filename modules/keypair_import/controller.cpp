/*
 * Stands between the keypair import module and the services it uses. Calls about the popup, the
 * selected keypair and authentication go back to the module, while connection strings go to the
 * devices service and key material to the wallet account service. Address details are the one
 * asynchronous path here: a request carries an id from m_keyEntry, and the event that answers it
 * is passed on only if that id is still the latest. Each service call checks for a null service
 * and then returns a fallback.
 */
#include "modules/keypair_import/controller.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/keypair_import/io_interface.h"
#include "services/wallet_account/service.h"

namespace keypair_import {

// accountsService is copied into one member and moved into m_keyEntry. Members are initialised in
// the order the class declares them, so m_accountsService must be declared before m_keyEntry, or
// it would copy an emptied pointer.
Controller::Controller(AccessInterface& module, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<accounts::Service> accountsService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<devices::Service> devicesService, std::string_view ownerTopic)
    : m_module(module),
      m_events(std::move(events)),
      m_accountsService(accountsService),
      m_walletAccountService(std::move(walletAccountService)),
      m_devicesService(std::move(devicesService)),
      m_keyEntry(std::move(accountsService), ownerTopic) {}

Controller::~Controller() = default;

void Controller::init() {
  // A repeated call keeps the existing subscription, so an answer is not delivered twice; without
  // an emitter nothing is subscribed.
  if (m_subscriptions || !m_events) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(wallet_account::kAddressDetailsFetchedEvent, [this](const wallet_account::AddressDetailsArgs& args) {
    // Answers may arrive out of order or belong to another requester. If addresses are requested
    // twice in a row, only the answer carrying the second id gets through.
    if (!m_keyEntry.isLatestDetailsRequest(args.uniqueId)) return;
    m_module.onAddressDetailsFetched(args.derivedAddresses, args.error);
  });
}

// Dropping the subscriptions also clears the guard in init, so a later init subscribes anew.
void Controller::destroy() { m_subscriptions.reset(); }

void Controller::clearSelectedKeypair() { m_module.clearSelectedKeypair(); }
void Controller::onAuthenticationRequest() { m_module.onAuthenticationRequest(); }
void Controller::setConnectionString(const QString& connectionString) { m_module.setConnectionString(connectionString); }
void Controller::closeKeypairImportPopup() { m_module.closeKeypairImportPopup(); }
const shared_models::KeyPairItem& Controller::getSelectedKeypair() const { return m_module.getSelectedKeypair(); }

void Controller::fetchDetailsForAddresses(const std::vector<std::string>& addresses) {
  // The id is drawn before the service is checked, and it must reach the service unchanged,
  // because the handler in init matches the answer by it.
  const std::string uniqueId = m_keyEntry.nextDetailsRequestId();
  if (m_walletAccountService) m_walletAccountService->fetchDetailsForAddresses(uniqueId, addresses);
}

std::string Controller::validateConnectionString(const std::string& connectionString) const {
  return m_devicesService ? m_devicesService->validateConnectionString(connectionString) : std::string();
}

devices::Service::ExportedConnectionString Controller::getConnectionStringForExportingKeypairsKeystores(
    const std::vector<std::string>& keyUids, const std::string& password) {
  // Without the service the caller gets a value-initialised result, not an error text.
  if (!m_devicesService) return {};
  return m_devicesService->getConnectionStringForExportingKeypairsKeystores(keyUids, password);
}

std::string Controller::inputConnectionStringForImportingKeystore(const std::vector<std::string>& keyUids,
                                                                  const std::string& connectionString,
                                                                  const std::string& password) {
  // The result is a string, so an absent service is reported as text in the same place as the
  // service's own answer.
  if (!m_devicesService) return "devices service unavailable";
  return m_devicesService->inputConnectionStringForImportingKeystore(keyUids, connectionString, password);
}

std::string Controller::makePrivateKeyKeypairFullyOperable(const std::string& keyUid, const std::string& privateKey,
                                                           const std::string& password, bool doPasswordHashing) {
  // As with the keystore import, a null service comes back as text. Otherwise doPasswordHashing
  // travels on with the password, and no hashing is done here.
  if (!m_walletAccountService) return "wallet account service unavailable";
  return m_walletAccountService->makePrivateKeyKeypairFullyOperable(keyUid, privateKey, password, doPasswordHashing);
}

std::string Controller::makeSeedPhraseKeypairFullyOperable(const std::string& keyUid, const std::string& seedPhrase,
                                                           const std::string& password, bool doPasswordHashing) {
  // Same contract as the private key variant; only the kind of secret handed to the service
  // differs.
  if (!m_walletAccountService) return "wallet account service unavailable";
  return m_walletAccountService->makeSeedPhraseKeypairFullyOperable(keyUid, seedPhrase, password, doPasswordHashing);
}

}  // namespace keypair_import
