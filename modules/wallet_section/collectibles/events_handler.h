// The router of "signal:wallet" for one collectibles controller: drops signals of
// another request id and hands each remaining event to the routine registered for its
// type, either with the message parsed as JSON or with the whole signal (the
// ownership updates, which also need the accounts and chain). A routine that fails
// is logged and stops only its own delivery, so later subscribers of the signal
// still run. The subscription goes with the handler.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/collectibles/collectible_dto.h"

namespace signal_records { struct WalletSignal; }

namespace wallet_collectibles {

class EventsHandler : public bridge::BridgeObject {
  Q_OBJECT

 public:
  using EventHandler = std::function<void(const nlohmann::ordered_json&)>;
  using SignalHandler = std::function<void(const signal_records::WalletSignal&)>;
  using OwnershipCallback = std::function<void(const std::string& address, std::int64_t chainId)>;
  using ChangeCallback = std::function<void(const std::string& address, std::int64_t chainId,
                                            const collectibles::CollectiblesChange& change)>;

  // `withOwnershipEvents`: the owned-collectibles controllers' handler, which also
  // delivers the four ownership-update events.
  EventsHandler(std::shared_ptr<EventEmitter> events, std::int32_t requestId, bool withOwnershipEvents,
                QObject* parent = nullptr);
  ~EventsHandler() override;

  void onWalletEvent(const std::string& eventType, EventHandler handler);
  void onWalletSignal(const std::string& eventType, SignalHandler handler);
  void onOwnershipUpdateStarted(OwnershipCallback callback) { m_started = std::move(callback); }
  void onOwnershipUpdatePartial(ChangeCallback callback) { m_partial = std::move(callback); }
  void onOwnershipUpdateFinished(ChangeCallback callback) { m_finished = std::move(callback); }
  void onOwnershipUpdateFinishedWithError(OwnershipCallback callback) { m_finishedWithError = std::move(callback); }
  void updateSubscribedAddresses(const std::vector<std::string>& addresses);
  void updateSubscribedChainIds(const std::vector<std::int64_t>& chainIds);

  void dispatchWalletSignal(const signal_records::WalletSignal& signal);
  // The subscribed account of the signal that the event concerns, or null when its
  // chain or none of its accounts is subscribed.
  const std::string* subscribedAccount(const signal_records::WalletSignal& signal) const;
  // Drops the subscription; nothing is delivered afterwards.
  void disconnect();

 private:
  void deliverOwnership(const signal_records::WalletSignal& signal, const OwnershipCallback& callback);
  void deliverChange(const signal_records::WalletSignal& signal, const ChangeCallback& callback);

  std::map<std::string, EventHandler> m_walletEventHandlers;
  std::map<std::string, SignalHandler> m_walletSignalHandlers;
  std::set<std::string> m_subscribedAddresses;
  std::set<std::int64_t> m_subscribedChainIds;
  OwnershipCallback m_started;
  ChangeCallback m_partial;
  ChangeCallback m_finished;
  OwnershipCallback m_finishedWithError;
  std::int32_t m_requestId;
  EventSubscriptions m_subscriptions;
};

}  // namespace wallet_collectibles
