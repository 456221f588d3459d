// Token details (description and website) and historical market values.
#include "services/token/service.h"

namespace token {

TokenDetailsDto Service::getTokenDetails(const std::string& key) const {
  const auto found = m_tokenDetails.find(key);
  return found == m_tokenDetails.end() ? TokenDetailsDto{} : found->second;
}

}  // namespace token
