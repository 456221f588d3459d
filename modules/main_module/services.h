// The services the main module hands to its section modules, in the order the
// application controller creates the module with.
#pragma once

#include <memory>

// Bundles shared handles to the program's services so that they travel as one value. The service
// classes are only declared here, which keeps their headers out of each file that includes this
// one. A shared_ptr to a declared class can be held, copied and released, but code that calls a
// service must include that service's own header.
class ThreadPool;
namespace about { class Service; }
namespace accounts { class Service; }
namespace activity_center { class Service; }
namespace advanced { class Service; }
namespace bookmarks { class Service; }
namespace chat { class Service; }
namespace collectible { class Service; }
namespace community { class Service; }
namespace community_tokens { class Service; }
namespace contacts { class Service; }
namespace currency { class Service; }
namespace dapp_permissions { class Service; }
namespace devices { class Service; }
namespace ens { class Service; }
namespace following_address { class Service; }
namespace general { class Service; }
namespace gif { class Service; }
namespace mailservers { class Service; }
namespace market { class Service; }
namespace message { class Service; }
namespace network { class Service; }
namespace network_connection { class Service; }
namespace node { class Service; }
namespace node_configuration { class Service; }
namespace preferences { class Service; }
namespace privacy { class Service; }
namespace profile { class Service; }
namespace quillet { class Service; }
namespace ramp { class Service; }
namespace saved_address { class Service; }
namespace settings { class Service; }
namespace shared_urls { class Service; }
namespace stickers { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }

namespace main_module {

// A plain aggregate, so a braced list without names fills it by position and a member added in the
// middle shifts those after it. The service classes are distinct types, told apart by their
// namespace, so a swapped pair does not normally compile. Members left out at the end are null.
// Copying the struct copies the handles, not the services, and each copy keeps them alive.
struct Services {
  std::shared_ptr<accounts::Service> accounts;
  std::shared_ptr<chat::Service> chat;
  std::shared_ptr<community::Service> community;
  std::shared_ptr<message::Service> messages;
  std::shared_ptr<token::Service> token;
  std::shared_ptr<collectible::Service> collectible;
  std::shared_ptr<currency::Service> currency;
  std::shared_ptr<ramp::Service> ramp;
  std::shared_ptr<transaction::Service> transaction;
  std::shared_ptr<wallet_account::Service> walletAccount;
  std::shared_ptr<bookmarks::Service> bookmarks;
  std::shared_ptr<profile::Service> profile;
  std::shared_ptr<settings::Service> settings;
  std::shared_ptr<contacts::Service> contacts;
  std::shared_ptr<about::Service> about;
  std::shared_ptr<advanced::Service> advanced;
  std::shared_ptr<dapp_permissions::Service> dappPermissions;
  std::shared_ptr<privacy::Service> privacy;
  std::shared_ptr<stickers::Service> stickers;
  std::shared_ptr<activity_center::Service> activityCenter;
  std::shared_ptr<saved_address::Service> savedAddress;
  std::shared_ptr<preferences::Service> preferences;
  std::shared_ptr<following_address::Service> followingAddress;
  std::shared_ptr<node_configuration::Service> nodeConfiguration;
  std::shared_ptr<devices::Service> devices;
  std::shared_ptr<mailservers::Service> mailservers;
  std::shared_ptr<node::Service> node;
  std::shared_ptr<gif::Service> gif;
  std::shared_ptr<ens::Service> ens;
  std::shared_ptr<community_tokens::Service> communityTokens;
  std::shared_ptr<network::Service> network;
  std::shared_ptr<general::Service> general;
  std::shared_ptr<quillet::Service> quillet;
  std::shared_ptr<network_connection::Service> networkConnection;
  std::shared_ptr<shared_urls::Service> sharedUrls;
  std::shared_ptr<market::Service> market;
  // Being the last member, it is the first handle released when the struct is destroyed, since
  // members go in reverse order; the pool itself lives on while others share it.
  std::shared_ptr<ThreadPool> threadpool;
};

}  // namespace main_module
