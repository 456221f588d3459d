/*
 * Forwards account and network events to the delegate as refresh calls, and answers the module's
 * questions about addresses, chains and grouping by asking the services on each call. The only
 * state of its own is m_preferencesRead, which links the two preference methods: reading sets it,
 * and updating consults it before anything is written. Constructing the controller subscribes to
 * nothing, so init has to run before events reach the delegate.
 */
#include "modules/wallet_section/collectibles/controller.h"

#include "core/log/log.h"

#include <utility>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/collectibles/io_interface.h"
#include "records/wallet/network_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/collectible/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace wallet_collectibles {

namespace {

constexpr vlog::Logger kLog("collectible-service");

}  // namespace

Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<collectible::Service> collectibleService,
                       std::shared_ptr<network::Service> networkService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<settings::Service> settingsService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_collectibleService(std::move(collectibleService)),
      m_networkService(std::move(networkService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_settingsService(std::move(settingsService)) {}

// Defined here because the header only forward declares EventSubscriptions, and unique_ptr needs
// the complete type to delete it.
Controller::~Controller() = default;

void Controller::init() {
  // The handlers capture this. m_subscriptions is the last member declared, so it is destroyed
  // before the others.
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  m_subscriptions->on(records::wallet::kAccountSavedEvent, [this](const Args&) { m_delegate.refreshWalletAccounts(); });
  m_subscriptions->on(records::wallet::kAccountDeletedEvent,
                      [this](const Args&) { m_delegate.refreshWalletAccounts(); });
  m_subscriptions->on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { m_delegate.refreshNetworks(); });
}

std::vector<std::string> Controller::walletAddresses() const {
  std::vector<std::string> addresses;
  for (const auto& account : m_walletAccountService->getWalletAccounts()) addresses.push_back(account->address);
  return addresses;
}

std::vector<std::int64_t> Controller::currentChainIds() const { return m_networkService->getCurrentChainIds(); }

bool Controller::groupByCommunity() const { return m_settingsService->settings().collectibleGroupByCommunity; }

bool Controller::groupByCollection() const { return m_settingsService->settings().collectibleGroupByCollection; }

std::string Controller::collectiblePreferencesJson() {
  const auto read = m_collectibleService->readCollectiblePreferences();
  // Overwritten on each call, so a failed read after a good one closes the gate for updates again.
  m_preferencesRead = read.has_value();
  return read.value_or("[]");
}

bool Controller::updateCollectiblePreferences(const std::string& preferencesJson) {
  // The read here runs only while the flag is false. If it fails too, the caller gets false and
  // the service is sent nothing.
  if (!m_preferencesRead && !m_collectibleService->readCollectiblePreferences()) {
    kLog.error("error: ", {{"procName", std::string("updateCollectiblePreferences")},
                           {"errName", std::string("ValueError")},
                           {"errDesription", std::string("the stored preferences could not be read")}});
    return false;
  }
  m_preferencesRead = true;
  return m_collectibleService->updateCollectiblePreferences(preferencesJson);
}

bool Controller::toggleGroupByCommunity() {
  const bool value = !groupByCommunity();
  // The settings service's own value changes only after the save succeeded. With false held, a
  // good call saves and sets true; a failed one returns early, so the next toggle tries true
  // again.
  if (!m_settingsService->saveSetting("collectible-group-by-community?", value)) return false;
  m_settingsService->setCollectibleGroupByCommunity(value);
  return true;
}

bool Controller::toggleGroupByCollection() {
  const bool value = !groupByCollection();
  // Same order as in toggleGroupByCommunity: save first, then set the value that the next negation
  // starts from.
  if (!m_settingsService->saveSetting("collectible-group-by-collection?", value)) return false;
  m_settingsService->setCollectibleGroupByCollection(value);
  return true;
}

}  // namespace wallet_collectibles
