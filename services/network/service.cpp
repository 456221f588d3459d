#include "services/network/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "services/global/process_objects.h"
#include "services/settings/service.h"

namespace network {

namespace {

const vlog::Logger kLog{"network-service"};

constexpr std::int64_t kMainnetChainId = 1;
constexpr std::int64_t kTestnetChainId = 11155111;

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<settings::Service> settingsService)
    : m_events(std::move(events)), m_settingsService(std::move(settingsService)) {}

void Service::init() {
  try {
    fetchNetworks();
  } catch (const VeltrixError& error) {
    kLog.error("error fetching networks", {{"msg", error.what()}});
  }
}

void Service::fetchNetworks() {
  const auto response = callPrivateRPC("networks_getFlatEthereumChains", nlohmann::ordered_json::array());
  std::vector<NetworkDto> networks;
  if (!response.result.is_null()) networks = records::fromTree<std::vector<NetworkDto>>(response.result);
  m_flatNetworks = std::move(networks);
}

std::optional<NetworkDto> Service::getNetworkByChainId(std::int64_t chainId) {
  if (m_flatNetworks.empty()) fetchNetworks();
  for (const auto& network : m_flatNetworks)
    if (network.chainId == chainId) return network;
  return std::nullopt;
}

std::optional<NetworkDto> Service::resolveAppNetwork() {
  const bool testNetworks = m_settingsService && m_settingsService->settings().testNetworksEnabled;
  if (auto network = getNetworkByChainId(testNetworks ? kTestnetChainId : kMainnetChainId)) return network;
  kLog.error("the app network cannot be resolved");
  global::quitApp(global::getGlobalHolder());
  return std::nullopt;
}

}  // namespace network
