// The ENS usernames module's link to the services: it follows the ENS service's
// events for the module and reaches the ENS, settings, network, wallet account and
// token services for it. It also keeps the preferred name in line with the user's
// names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "records/ens/ens_username_dto.h"

class EventEmitter;
namespace ens { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace ens_usernames {

class AccessInterface;

class Controller {
 public:
  Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
             std::shared_ptr<settings::Service> settingsService, std::shared_ptr<ens::Service> ensService,
             std::shared_ptr<network::Service> networkService,
             std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<token::Service> tokenService);
  ~Controller();

  // Follows the ENS service's events, passing each to the module.
  void init();

  // Saves the preferred name; once the backend took it, the settings cache and the
  // user profile follow. False after a logged failure.
  bool setPreferredName(const std::string& preferredName);
  // Picks the first of the user's names on the app chain as the preferred name, when
  // there is none or when told to ignore the current one; the pick is saved also when
  // it is empty (the name is cleared) or equal to the current name.
  void fixPreferredName(bool ignoreCurrentValue);
  // After the networks changed: picks again only when the preferred name is not one
  // of the user's names on the app chain (that chain may have changed).
  void preferredNameAfterNetworkChange();

  // The user profile's preferred name, and the one the settings service keeps.
  std::string preferredName() const;
  std::string cachedPreferredName() const;
  // The app network's chain id; false when none is resolved.
  bool appChainId(std::int64_t& chainId) const;
  std::string blockExplorerUrl() const;
  std::vector<records::ens::EnsUsernameRef> getAllMyEnsUsernames(bool includePending) const;
  std::vector<records::ens::EnsUsernameRef> pendingUsernames() const;
  std::size_t numOfPendingEnsUsernames() const;
  void checkEnsUsernameAvailability(const std::string& name, bool isVeltrix);
  void fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& name);
  bool add(std::int64_t chainId, const std::string& name);
  bool remove(std::int64_t chainId, const std::string& name);
  std::string ensnameResolverAddress(const std::string& name);
  std::string walletDefaultAddress() const;
  std::string currentCurrency() const;
  double tokenPrice(const std::string& tokenKey) const;
  void onNetworksChanged(std::function<void()> handler);

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<ens::Service> m_ensService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<token::Service> m_tokenService;
  // Last: no handler outlives what it uses.
  EventSubscriptions m_subscriptions;
};

}  // namespace ens_usernames
