// The services the main module hands to the wallet section, which keeps some, hands
// the others on to its sub-modules and controllers, and calls none it does not keep.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace accounts { class Service; }
namespace collectible { class Service; }
namespace community { class Service; }
namespace community_tokens { class Service; }
namespace currency { class Service; }
namespace devices { class Service; }
namespace following_address { class Service; }
namespace network { class Service; }
namespace ramp { class Service; }
namespace saved_address { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }

namespace wallet_section {

struct Services {
  std::shared_ptr<EventEmitter> events;
  std::shared_ptr<token::Service> token;
  std::shared_ptr<collectible::Service> collectible;
  std::shared_ptr<currency::Service> currency;
  std::shared_ptr<ramp::Service> ramp;
  std::shared_ptr<transaction::Service> transaction;
  std::shared_ptr<wallet_account::Service> walletAccount;
  std::shared_ptr<settings::Service> settings;
  std::shared_ptr<saved_address::Service> savedAddress;
  std::shared_ptr<following_address::Service> followingAddress;
  std::shared_ptr<network::Service> network;
  std::shared_ptr<::accounts::Service> accounts;
  std::shared_ptr<devices::Service> devices;
  std::shared_ptr<community_tokens::Service> communityTokens;
  std::shared_ptr<community::Service> community;
  std::shared_ptr<ThreadPool> threadpool;
};

}  // namespace wallet_section
