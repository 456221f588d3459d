#include "modules/wallet_section/activity/controller.h"

#include <utility>

#include "core/errors.h"
#include "core/log/log.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "services/network/service.h"

namespace wallet_activity {

namespace {
constexpr vlog::Logger kLog("wallet-section-module");
}  // namespace

Controller::Controller(std::shared_ptr<currency::Service> currencyService,
                       std::shared_ptr<token::Service> tokenService,
                       std::shared_ptr<saved_address::Service> savedAddressService,
                       std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
                       QObject* parent)
    : BridgeObject(parent),
      m_currencyService(std::move(currencyService)),
      m_tokenService(std::move(tokenService)),
      m_savedAddressService(std::move(savedAddressService)),
      m_networkService(std::move(networkService)),
      m_events(std::move(events)),
      m_status(std::make_unique<FilterStatus>()) {}

Controller::~Controller() = default;

void Controller::setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                             const std::vector<std::int64_t>& chainIds) {
  if (addresses == m_addresses && chainIds == m_chainIds) return;
  m_addresses = addresses;
  m_chainIds = chainIds;
  m_status->setIsFilterDirty(true);
  emit m_status->filterChainsChanged();
  m_knownChainIds.clear();
  for (std::int64_t chainId : m_chainIds) {
    bool found = false;
    try {
      found = m_networkService && m_networkService->getNetworkByChainId(chainId) != nullptr;
    } catch (const VeltrixError& error) {
      kLog.error("error: ", {{"procName", std::string("getNetworkByChainId")}, {"errDesription", std::string(error.what())}});
    }
    if (found)
      m_knownChainIds.push_back(chainId);
    else
      kLog.error("network not found for chainId: ", {{"chainId", chainId}});
  }
  newFilterSession();
}

// The entries of the session are read with the activity work; a session is only
// counted until then.
void Controller::newFilterSession() { ++m_filterSessions; }

QVariant Controller::getStatus() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_status.get())); };
}

}  // namespace wallet_activity
