// The services the main module hands to the profile section, in the order the section
// hands them on; the section calls none of them itself.
#pragma once

#include <memory>

class EventEmitter;
class ThreadPool;
namespace about { class Service; }
namespace accounts { class Service; }
namespace advanced { class Service; }
namespace chat { class Service; }
namespace community { class Service; }
namespace contacts { class Service; }
namespace devices { class Service; }
namespace ens { class Service; }
namespace general { class Service; }
namespace network { class Service; }
namespace node { class Service; }
namespace node_configuration { class Service; }
namespace privacy { class Service; }
namespace profile { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace profile_section {

struct Services {
  std::shared_ptr<EventEmitter> events;
  std::shared_ptr<accounts::Service> accounts;
  std::shared_ptr<settings::Service> settings;
  std::shared_ptr<profile::Service> profile;
  std::shared_ptr<contacts::Service> contacts;
  std::shared_ptr<about::Service> about;
  std::shared_ptr<privacy::Service> privacy;
  std::shared_ptr<node_configuration::Service> nodeConfiguration;
  std::shared_ptr<devices::Service> devices;
  std::shared_ptr<chat::Service> chat;
  std::shared_ptr<ens::Service> ens;
  std::shared_ptr<wallet_account::Service> walletAccount;
  std::shared_ptr<general::Service> general;
  std::shared_ptr<community::Service> community;
  std::shared_ptr<network::Service> network;
  std::shared_ptr<token::Service> token;
  std::shared_ptr<node::Service> node;
  std::shared_ptr<advanced::Service> advanced;
  std::shared_ptr<ThreadPool> threadpool;
};

}  // namespace profile_section
