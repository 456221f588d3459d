// The network connection service: whether the wallet's three remote data sources
// work (the blockchains' RPC providers, the market data, the collectibles), derived
// from the backend's health and wallet signals and announced on the event bus as
// "signalConnectionUpdate" after every change. A retry per source marks it
// retrying and starts the matching reload; the next token rebuild turns a source
// that is still down back to failure. It also knows the chains on which the backend
// has no collectibles; those are left out of the collectibles' health.
//
// Nothing here raises into the event bus: a collectibles message that cannot be read
// or a failed backend call is logged (topic "network-connection-service").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/wallet/connection_update_args.h"

class EventEmitter;
namespace network { class Service; }
namespace node { class Service; }
namespace signal_records { struct BlockchainHealthChangedSignal; struct WalletSignal; }
namespace token { class Service; }
namespace wallet_account { class Service; }

namespace network_connection {

struct ChainHealthSummary;
using records::wallet::SourceConnection;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<network::Service> networkService, std::shared_ptr<node::Service> nodeService,
          std::shared_ptr<token::Service> tokenService);
  ~Service() override;

  // Follows the blockchain health, the wallet signals and the token rebuilds.
  void init();
  // The application controller's tear-down step: no more events are followed.
  void destroy();

  // Asks the backend again for the chains without collectibles and keeps them; a
  // failed call is logged and leaves none.
  std::vector<std::int64_t> getUnsupportedCollectibleChainIds();

  // The stored record of a source ("blockchains", "market", "collectibles"); none
  // for another text.
  std::shared_ptr<const SourceConnection> connection(const std::string& source) const;

  // Going offline: every source starts over from its default record, announced, so
  // that no banner keeps a failure that the service no longer holds.
  void resetConnections();

 public slots:
  void blockchainsRetry();
  void marketRetry();
  void collectiblesRetry();

 private:
  void onBlockchainHealth(const signal_records::BlockchainHealthChangedSignal& signal);
  void onWalletSignal(const signal_records::WalletSignal& signal);
  void onCollectiblesStatus(const std::string& message);
  void onTokensRebuilt();
  bool nodeOnline() const;
  std::vector<std::int64_t> currentChainIds() const;

  void markFailure(const std::string& source, bool completelyDown, const std::vector<std::int64_t>& chainIds,
                   std::int64_t time);
  void reset(const std::string& source);
  void setState(const std::string& source, records::wallet::ConnectionState state);
  void updateSource(const std::string& source, bool completelyDown, const std::vector<std::int64_t>& downChainIds,
                    std::int64_t time);
  void updateSource(const std::string& source, const ChainHealthSummary& summary);
  void updateMarket(bool down, std::int64_t time);
  void announce(const std::string& source);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<node::Service> m_nodeService;
  std::shared_ptr<token::Service> m_tokenService;
  // The three sources; nothing adds or removes keys after the constructor.
  std::map<std::string, std::shared_ptr<SourceConnection>> m_connections;
  std::vector<std::int64_t> m_unsupportedCollectibleChainIds;
  EventSubscriptions m_subscriptions;
};

}  // namespace network_connection
