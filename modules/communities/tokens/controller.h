// What the community tokens module reaches of the rest of the program: the event bus,
// the community tokens, network, community and transaction services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/communities/tokens/module.h"

class EventEmitter;
class EventSubscriptions;

namespace communities::tokens {

class Controller {
 public:
  Controller(Module& delegate, std::shared_ptr<EventEmitter> events, Module::Services services);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the module's handlers, once.
  void init();

  community_tokens::Service* communityTokensService() const { return m_services.communityTokens.get(); }
  network::Service* networkService() const { return m_services.network.get(); }
  community::Service* communityService() const { return m_services.community.get(); }
  transaction::Service* transactionService() const { return m_services.transaction.get(); }
  const std::shared_ptr<EventEmitter>& events() const { return m_events; }

  // The community with that id, or the empty one.
  std::shared_ptr<const records::communities::CommunityDto> getCommunityById(const std::string& communityId) const;

  void getAllCommunityTokensAsync();

 private:
  Module& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  Module::Services m_services;
  // Last: the handlers go before what they use.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace communities::tokens
