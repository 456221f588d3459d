#include "modules/wallet_section/collectibles/collectibles_controller.h"

#include "core/utils/ascii_case.h"
#include "modules/wallet_section/collectibles/paged_model.h"

namespace wallet_collectibles {

CollectiblesController::CollectiblesController() : m_model(std::make_unique<CollectiblesPagedModel>()) {}

CollectiblesController::~CollectiblesController() = default;

void CollectiblesController::setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                                         const std::vector<std::int64_t>& chainIds) {
  if (addresses == m_addresses && chainIds == m_chainIds) return;
  m_addresses = addresses;
  m_chainIds = chainIds;
  m_model->resetModel();
  fetchOwnedCollectibles();
}

// The backend request for the filter's owned collectibles comes with the collectibles
// work; until then the request is only counted.
void CollectiblesController::fetchOwnedCollectibles() { ++m_fetchCount; }

void CollectiblesController::setOwnershipState(const std::string& address, std::int64_t chainId,
                                               OwnershipState state) {
  m_ownership[{asciiLower(address), chainId}] = state;
  updateOwnershipState();
}

void CollectiblesController::updateOwnershipState() {
  bool error = false;
  bool updating = false;
  for (const auto& address : m_addresses) {
    if (!m_selectedAccount.empty() && !equalsIgnoringAsciiCase(address, m_selectedAccount)) continue;
    for (std::int64_t chainId : m_chainIds) {
      const auto found = m_ownership.find({asciiLower(address), chainId});
      if (found == m_ownership.end()) continue;
      if (found->second == OwnershipState::Error) error = true;
      if (found->second == OwnershipState::Updating) updating = true;
    }
  }
  m_model->setIsError(error);
  if (!error) m_model->setIsUpdating(updating);
}

}  // namespace wallet_collectibles
