/*
 * Takes wallet signals through one subscription and looks up a routine by event type in two maps,
 * one for routines that want the whole signal and one for those that want parsed JSON. The
 * ownership updates use the first map: their routines compare the signal with the subscribed
 * addresses and chains before calling the callback that the owner has set. Exceptions from parsing
 * or from a routine end in dispatchWalletSignal.
 */
#include "modules/wallet_section/collectibles/events_handler.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"

namespace wallet_collectibles {

namespace {

constexpr vlog::Logger kLog("");

}  // namespace

EventsHandler::EventsHandler(std::shared_ptr<EventEmitter> events, std::int32_t requestId, bool withOwnershipEvents,
                             QObject* parent)
    : BridgeObject(parent), m_requestId(requestId), m_subscriptions(std::move(events)) {
  // These routines refer to the callback members, not to copies of them, so callbacks set after
  // construction are still found. Until one is set, its event is ignored.
  if (withOwnershipEvents) {
    onWalletSignal("wallet-collectibles-ownership-update-started",
                   [this](const signal_records::WalletSignal& s) { deliverOwnership(s, m_started); });
    onWalletSignal("wallet-collectibles-ownership-update-partial",
                   [this](const signal_records::WalletSignal& s) { deliverChange(s, m_partial); });
    onWalletSignal("wallet-collectibles-ownership-update-finished",
                   [this](const signal_records::WalletSignal& s) { deliverChange(s, m_finished); });
    onWalletSignal("wallet-collectibles-ownership-update-finished-with-error",
                   [this](const signal_records::WalletSignal& s) { deliverOwnership(s, m_finishedWithError); });
  }
  // Subscribed last, when the ownership routines are in place. m_subscriptions is also the last
  // member, so it is destroyed before the maps that dispatch reads.
  m_subscriptions.on(
      signal_records::kWalletSignal, [this](const signal_records::WalletSignal& signal) { dispatchWalletSignal(signal); });
}

EventsHandler::~EventsHandler() = default;

void EventsHandler::disconnect() { m_subscriptions.disconnectAll(); }

void EventsHandler::onWalletEvent(const std::string& eventType, EventHandler handler) {
  // A second registration for the same type replaces the first.
  m_walletEventHandlers[eventType] = std::move(handler);
}

void EventsHandler::onWalletSignal(const std::string& eventType, SignalHandler handler) {
  m_walletSignalHandlers[eventType] = std::move(handler);
}

void EventsHandler::updateSubscribedAddresses(const std::vector<std::string>& addresses) {
  // Replaces the earlier set rather than adding to it. While either this set or the chain set is
  // empty, no ownership update is delivered.
  m_subscribedAddresses = {addresses.begin(), addresses.end()};
}

void EventsHandler::updateSubscribedChainIds(const std::vector<std::int64_t>& chainIds) {
  m_subscribedChainIds = {chainIds.begin(), chainIds.end()};
}

void EventsHandler::dispatchWalletSignal(const signal_records::WalletSignal& signal) {
  // Only a differing id is refused. For a handler with id 0, a signal with id 1 is dropped, while
  // one with id 0 or with none goes on.
  if (signal.requestId && *signal.requestId != std::int64_t(m_requestId)) return;
  // One unreadable message stops only its own delivery: the emission goes on to the
  // other subscribers of the wallet signal.
  try {
    // This map is searched first, so a type registered in both reaches only the whole-signal
    // routine.
    if (const auto found = m_walletSignalHandlers.find(signal.eventType); found != m_walletSignalHandlers.end()) {
      found->second(signal);
      return;
    }
    const auto found = m_walletEventHandlers.find(signal.eventType);
    if (found == m_walletEventHandlers.end()) return;
    // Parsed only once a routine is known to want it. Malformed text throws and is logged below;
    // the null check catches the literal JSON null.
    const auto message = nlohmann::ordered_json::parse(signal.message);
    if (message.is_null()) {
      kLog.error("message is not json string", {{"message", signal.message}});
      return;
    }
    found->second(message);
  } catch (const std::exception& error) {
    kLog.error("error handling wallet event", {{"eventType", signal.eventType}, {"error", std::string(error.what())}});
  }
}

// The result points into signal.accounts and is valid only as long as the signal. For accounts A
// and B with only B subscribed, on a subscribed chain, it points to B.
const std::string* EventsHandler::subscribedAccount(const signal_records::WalletSignal& signal) const {
  if (!m_subscribedChainIds.contains(signal.chainId)) return nullptr;
  for (const auto& account : signal.accounts)
    if (m_subscribedAddresses.contains(account)) return &account;
  return nullptr;
}

void EventsHandler::deliverOwnership(const signal_records::WalletSignal& signal, const OwnershipCallback& callback) {
  // Calling an empty std::function would throw, so an unset callback ends the delivery here.
  if (!callback) return;
  // The account that matched, not the signal's first one, which may be another user's.
  if (const std::string* account = subscribedAccount(signal)) callback(*account, signal.chainId);
}

void EventsHandler::deliverChange(const signal_records::WalletSignal& signal, const ChangeCallback& callback) {
  if (!callback) return;
  const std::string* account = subscribedAccount(signal);
  if (!account) return;
  // Parsed after the match, so updates for other accounts or chains cost no parsing.
  const auto change = collectibles::toCollectiblesChange(nlohmann::ordered_json::parse(signal.message));
  callback(*account, signal.chainId, *change);
}

}  // namespace wallet_collectibles
