/*
 * Binds each callable of the assets list's data source to a service call, so values are read when
 * asked for and not stored here. The lambdas hold the services by shared pointer, which keeps them
 * alive as long as the record or a copy of it. Missing network, settings or community services are
 * tolerated, each in its own way.
 */
#include "modules/wallet_section/assets_list/data_source.h"

#include <chrono>

#include "records/communities/community_dto.h"
#include "services/community/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace wallet_section::assets_list {

// The token and wallet account services are used without a null check, so the caller must pass
// both.
DataSource serviceDataSource(std::shared_ptr<token::Service> tokenService,
                             std::shared_ptr<wallet_account::Service> walletAccountService,
                             std::shared_ptr<network::Service> networkService,
                             std::shared_ptr<settings::Service> settingsService,
                             std::shared_ptr<community::Service> communityService) {
  DataSource s;
  // The explicit reference return type avoids copying the vector and returning a reference to a
  // temporary copy.
  s.tokenGroups = [tokenService]() -> const std::vector<token::TokenGroup>& { return tokenService->tokenGroups(); };
  s.tokenPrice = [tokenService](const std::string& key) { return tokenService->getTokenPrice(key); };
  s.changePct24hour = [tokenService](const std::string& key) {
    return tokenService->getTokenMarketValues(key).changePct24hour;
  };
  s.preferences = [tokenService](const std::string& key) {
    // A group without a stored preference keeps the defaults, position 0 and visible.
    TokenDisplayPreference preference;
    if (auto stored = tokenService->getTokenPreferences(key)) {
      preference.position = stored->position;
      preference.visible = stored->visible;
    }
    return preference;
  };
  s.detailsLoading = [tokenService] { return tokenService->getTokensDetailsLoading(); };
  s.groupedAccountAssets = [walletAccountService]() -> const wallet_account::TokenBalanceGroups& {
    return walletAccountService->groupedTokenBalances();
  };
  s.currentNetworks = [networkService] {
    std::vector<NetworkSymbol> out;
    // Without a network service the list is empty, not an error.
    if (!networkService) return out;
    for (const auto& network : networkService->getCurrentNetworks())
      out.push_back({network->chainId(), network->nativeCurrencySymbol().toStdString()});
    return out;
  };
  s.displayAssetsBelowBalance = [settingsService] {
    return settingsService && settingsService->settings().displayAssetsBelowBalance;
  };
  s.displayAssetsBelowBalanceThreshold = [settingsService]() -> std::int64_t {
    // With no settings service the threshold is 0, and the flag above reads false.
    return settingsService ? settingsService->settings().displayAssetsBelowBalanceThreshold : 0;
  };
  // Without a community service both callables stay unset, so a caller has to test them before
  // calling.
  if (communityService) {
    s.community = [communityService](const std::string& id) {
      CommunityInfo info;
      if (auto found = communityService->getCommunityById(id)) {
        info.name = found->name;
        info.image = found->images.thumbnail;
      }
      return info;
    };
    s.requestCommunityInfo = [communityService](const std::string& id) {
      communityService->requestCommunityInfo(id, false, true, std::chrono::seconds(600));
    };
  }
  return s;
}

}  // namespace wallet_section::assets_list
