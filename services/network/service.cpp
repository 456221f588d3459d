/*
 * Keeps the backend's network list in memory and answers lookups by chain, by the test-network
 * setting and by the active and enabled flags. fetchNetworks is the one place that fills the
 * lists: init calls it, and getNetworkByChainId calls it while the list is empty, whereas the
 * queries for current and enabled networks work on whatever was fetched last. The setting is read
 * anew by each query, so switching it changes the answers without a fetch. resolveAppNetwork
 * builds on the chain lookup and ends the program when its chain is missing.
 */
#include "services/network/service.h"

#include <QCoreApplication>

#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/foundation/app_quitting.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "services/settings/service.h"

namespace network {

namespace {

const vlog::Logger kLog{"network-service"};

constexpr std::int64_t kMainnetChainId = 1;
constexpr std::int64_t kTestnetChainId = 11155111;

// Without the chain the wallet works on, nothing of the wallet, ENS or stickers can
// work: the program ends as it does for a profile keypair it cannot find.
void quitWithExitCodeOne(const QString&) {
  setAppQuitting();
  // QCoreApplication::exit only tells the event loop to return, so control comes back here and
  // resolveAppNetwork still has to give its caller a result.
  if (QCoreApplication::instance() && !QCoreApplication::closingDown()) QCoreApplication::exit(1);
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

void Service::setQuitWithFailure(QuitWithFailure quitWithFailure) { m_quitWithFailure = std::move(quitWithFailure); }

void Service::init() {
  try {
    fetchNetworks();
  } catch (const VeltrixError& error) {
    kLog.error("error getting networks: ", {{"errDesription", std::string(error.what())}});
  }
}

void Service::fetchNetworks() {
  const auto response = callPrivateRPC("networks_getFlatEthereumChains", nlohmann::ordered_json::array());
  std::vector<NetworkDto> records;
  // A null result is taken as no networks: both lists become empty, and the next
  // getNetworkByChainId fetches again.
  if (!response.result.is_null()) records = records::fromTree<std::vector<NetworkDto>>(response.result);
  // Built whole before anything is replaced, so a failure keeps both old lists.
  std::vector<std::shared_ptr<NetworkItem>> networks;
  networks.reserve(records.size());
  for (const NetworkDto& record : records) networks.push_back(std::make_shared<NetworkItem>(record));
  m_flatNetworks = std::move(networks);
  // The provider list shares the items of the networks just stored, so it is rebuilt after them
  // and does not mix two fetches. Networks with 2 and 3 providers give 5 entries, the first
  // network's 2 in front.
  m_flatRpcProviders.clear();
  for (const auto& network : m_flatNetworks)
    m_flatRpcProviders.insert(m_flatRpcProviders.end(), network->rpcProviders().begin(), network->rpcProviders().end());
}

std::shared_ptr<NetworkItem> Service::getNetworkByChainId(std::int64_t chainId) {
  if (m_flatNetworks.empty()) fetchNetworks();
  // A filled list is not fetched again for a chain it lacks: with chains 1 and 10 loaded, asking
  // for 137 gives null without a call to the backend.
  for (const auto& network : m_flatNetworks)
    if (network->dto().chainId == chainId) return network;
  return nullptr;
}

bool Service::testNetworksEnabled() const {
  // Without a settings service the answer is false, which selects the main networks.
  return m_settingsService && m_settingsService->areTestNetworksEnabled();
}

std::vector<std::shared_ptr<NetworkItem>> Service::getCurrentNetworks() const {
  const bool testNetworks = testNetworksEnabled();
  std::vector<std::shared_ptr<NetworkItem>> current;
  for (const auto& network : m_flatNetworks)
    if (network->dto().isTest == testNetworks && network->dto().isActive) current.push_back(network);
  return current;
}

std::vector<std::int64_t> Service::getCurrentChainIds() const {
  std::vector<std::int64_t> chainIds;
  for (const auto& network : getCurrentNetworks()) chainIds.push_back(network->dto().chainId);
  return chainIds;
}

std::vector<std::int64_t> Service::getEnabledChainIds() const {
  std::vector<std::int64_t> chainIds;
  // With test networks off, chain 1 active and enabled, and chain 10 active but not enabled, the
  // current ids are 1 and 10 and the enabled ids only 1.
  for (const auto& network : getCurrentNetworks())
    if (network->dto().enabled) chainIds.push_back(network->dto().chainId);
  return chainIds;
}

std::shared_ptr<NetworkItem> Service::resolveAppNetwork() {
  if (auto network = getNetworkByChainId(testNetworksEnabled() ? kTestnetChainId : kMainnetChainId)) return network;
  // Every service that starts asks for it: the first one ends the program, the others
  // only get none.
  if (m_appNetworkMissingReported) return nullptr;
  // Set before the program is told to end, so that a lookup made from within m_quitWithFailure
  // gets null instead of reporting a second time.
  m_appNetworkMissingReported = true;
  kLog.error("the app network cannot be resolved");
  const QString message =
      QStringLiteral("The network the wallet works on cannot be found, so the profile cannot be opened.");
  if (m_quitWithFailure)
    m_quitWithFailure(message);
  else
    quitWithExitCodeOne(message);
  return nullptr;
}

}  // namespace network
