// What the assets list reads of the token, wallet account, network, settings and
// community services at each rebuild, in place: the record of callables the module is
// built with, and its binding to the services.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/token/token_group.h"
#include "services/wallet_account/token_balances.h"

namespace community { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace wallet_section::assets_list {

struct NetworkSymbol {
  std::int64_t chainId = 0;
  std::string nativeCurrencySymbol;
};

struct CommunityInfo {
  std::string name;
  std::string image;  // the community's thumbnail
};

struct TokenDisplayPreference {
  std::int64_t position = 0;
  bool visible = true;
};

struct DataSource {
  std::function<const std::vector<token::TokenGroup>&()> tokenGroups;  // the tokens of interest
  std::function<double(const std::string& tokenKey)> tokenPrice;
  std::function<double(const std::string& tokenKey)> changePct24hour;
  std::function<TokenDisplayPreference(const std::string& groupKey)> preferences;
  std::function<bool()> detailsLoading;
  std::function<const wallet_account::TokenBalanceGroups&()> groupedAccountAssets;
  std::function<std::vector<NetworkSymbol>()> currentNetworks;
  std::function<bool()> displayAssetsBelowBalance;
  // In billionths of the current currency.
  std::function<std::int64_t()> displayAssetsBelowBalanceThreshold;
  // Empty texts for a community the service does not know.
  std::function<CommunityInfo(const std::string& communityId)> community;
  std::function<void(const std::string& communityId)> requestCommunityInfo;
};

// The data source on the services (kept alive by the record).
DataSource serviceDataSource(std::shared_ptr<token::Service> tokenService,
                             std::shared_ptr<wallet_account::Service> walletAccountService,
                             std::shared_ptr<network::Service> networkService,
                             std::shared_ptr<settings::Service> settingsService,
                             std::shared_ptr<community::Service> communityService);

}  // namespace wallet_section::assets_list
