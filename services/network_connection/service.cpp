/*
 * Tracks whether the blockchain, market and collectibles sources work, and tells listeners about
 * it through connection update events. Health signals come in through the subscriptions made in
 * init, are reduced to a down flag, a list of down chains and a time, and pass through
 * updateSource or updateMarket, which change the stored record and then announce it. The retry
 * methods mark a source as retrying and ask for fresh data; the next report, or the rebuilt tokens
 * for blockchains and market, settles the state. Records are changed first and announced
 * afterwards, because announce sends what is stored at that moment.
 */
#include "services/network_connection/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/signals/blockchain_health_signal.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "services/network/service.h"
#include "services/network_connection/chain_health.h"
#include "services/node/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/token_balances.h"

namespace network_connection {

namespace {

using records::wallet::ConnectionState;
using records::wallet::ConnectionUpdateArgs;
using records::wallet::kBlockchainsSource;
using records::wallet::kCollectiblesSource;
using records::wallet::kMarketSource;

const vlog::Logger kLog{"network-connection-service"};

constexpr const char* kCollectibleStatusChanged = "wallet-collectible-status-changed";
constexpr const char* kMarketStatusChanged = "wallet-market-status-changed";

// States other than Up and Down become Unknown, which the summary treats like a chain that was not
// reported.
ChainHealthValue healthValue(signal_records::ProviderHealthState state) {
  switch (state) {
    case signal_records::ProviderHealthState::Up: return ChainHealthValue::Up;
    case signal_records::ProviderHealthState::Down: return ChainHealthValue::Down;
    default: return ChainHealthValue::Unknown;
  }
}

}  // namespace

// events is copied into m_events and moved into m_subscriptions. Members are initialised in the
// order of their declaration, so m_events has to be declared before m_subscriptions, or it would
// copy an emptied pointer.
Service::Service(std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<network::Service> networkService, std::shared_ptr<node::Service> nodeService,
                 std::shared_ptr<token::Service> tokenService)
    : m_events(events),
      m_walletAccountService(std::move(walletAccountService)),
      m_networkService(std::move(networkService)),
      m_nodeService(std::move(nodeService)),
      m_tokenService(std::move(tokenService)),
      m_subscriptions(std::move(events)) {
  // These three keys are the only ones: later code replaces or changes the records but adds none,
  // so a call with another source name finds nothing and does nothing.
  for (const char* source : {kBlockchainsSource, kMarketSource, kCollectiblesSource})
    m_connections[source] = std::make_shared<SourceConnection>();
}

Service::~Service() = default;

void Service::init() {
  // The handlers capture this, so they must be disconnected before the service goes away; destroy
  // does that.
  m_subscriptions.on(
      signal_records::kNetworksBlockchainHealthChangedSignal,
      [this](const signal_records::BlockchainHealthChangedSignal& signal) { onBlockchainHealth(signal); });
  m_subscriptions.on(
      signal_records::kWalletSignal, [this](const signal_records::WalletSignal& signal) { onWalletSignal(signal); });
  m_subscriptions.on(wallet_account::kTokensRebuiltEvent, [this](const Args&) { onTokensRebuilt(); });
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

std::shared_ptr<const SourceConnection> Service::connection(const std::string& source) const {
  const auto found = m_connections.find(source);
  return found == m_connections.end() ? nullptr : found->second;
}

bool Service::nodeOnline() const { return m_nodeService && m_nodeService->isOnline(); }

// Without a network service there are no current chains, and a summary over none reads as
// completely down.
std::vector<std::int64_t> Service::currentChainIds() const {
  return m_networkService ? m_networkService->getCurrentChainIds() : std::vector<std::int64_t>{};
}

// --- the stored records ---

void Service::markFailure(const std::string& source, bool completelyDown, const std::vector<std::int64_t>& chainIds,
                          std::int64_t time) {
  const auto found = m_connections.find(source);
  if (found == m_connections.end()) return;
  // Changes the stored record in place, so whoever holds the pointer given by connection() sees
  // the failure too. reset works the other way: it puts in a new record and leaves the old one to
  // its holders.
  SourceConnection& record = *found->second;
  record.connectionState = ConnectionState::Failure;
  record.completelyDown = completelyDown;
  record.chainIds = chainIds;
  record.lastCheckedAt = time;
}

void Service::reset(const std::string& source) {
  const auto found = m_connections.find(source);
  if (found != m_connections.end()) found->second = std::make_shared<SourceConnection>();
}

void Service::resetConnections() {
  for (const char* source : {kBlockchainsSource, kMarketSource, kCollectiblesSource}) {
    reset(source);
    announce(source);
  }
}

// Touches the state only. The down flag, the chains and the time survive a retry, which is what
// onTokensRebuilt relies on to restore the failure.
void Service::setState(const std::string& source, ConnectionState state) {
  const auto found = m_connections.find(source);
  if (found != m_connections.end()) found->second->connectionState = state;
}

// The source name travels as website, the state as its number and the chains as one text, so {1,
// 10} is sent as "1;10".
void Service::announce(const std::string& source) {
  const auto record = connection(source);
  if (!record) return;
  ConnectionUpdateArgs args;
  args.website = source;
  args.completelyDown = record->completelyDown;
  args.connectionState = static_cast<std::uint8_t>(record->connectionState);
  args.chainIds = joinChainIds(record->chainIds);
  args.lastCheckedAt = record->lastCheckedAt;
  m_events->emitEvent(records::wallet::kConnectionUpdateEvent, args);
}

// A source that was completely down and now has only some chains down announces
// twice (reset, then failure); one that stays partly down announces every time.
void Service::updateSource(const std::string& source, bool completelyDown,
                           const std::vector<std::int64_t>& downChainIds, std::int64_t time) {
  const auto record = connection(source);
  if (!record) return;
  if (completelyDown) {
    markFailure(source, true, downChainIds, time);
    announce(source);
    return;
  }
  // The record pointer was taken before any change, so both tests see the previous state. If
  // chains 1 and 10 were partly down and only 10 is now, nothing is reset and one failure is
  // announced; if none is down now, only the reset is announced. A source that had no failure and
  // still has none stays silent.
  if (record->completelyDown || (downChainIds.empty() && !record->chainIds.empty())) {
    reset(source);
    announce(source);
  }
  if (!downChainIds.empty()) {
    markFailure(source, false, downChainIds, time);
    announce(source);
  }
}

// A report in which no considered chain is up counts as completely down, also
// when it reports none of them.
void Service::updateSource(const std::string& source, const ChainHealthSummary& summary) {
  updateSource(source, summary.completelyDown, summary.downChainIds, summary.lastSuccessAt);
}

// The market has no chains, so it is either completely down or working. Each report of down is
// announced, while a report of working is announced only if the record was completely down.
void Service::updateMarket(bool down, std::int64_t time) {
  const auto record = connection(kMarketSource);
  if (!record) return;
  if (down) {
    markFailure(kMarketSource, true, {}, time);
    announce(kMarketSource);
  } else if (record->completelyDown) {
    reset(kMarketSource);
    announce(kMarketSource);
  }
}

// --- the signals ---

void Service::onBlockchainHealth(const signal_records::BlockchainHealthChangedSignal& signal) {
  // While the node is offline the report is dropped and the record keeps its last state.
  if (!nodeOnline()) return;
  ChainHealthTable table;
  if (signal.blockchainHealth)
    for (const auto& [chainId, health] : signal.blockchainHealth->statusPerChain) {
      // A chain without a status stays out of the table and so counts as unknown.
      if (!health) continue;
      table[std::to_string(chainId)] = ChainHealthItem{healthValue(health->status), health->lastSuccessAt};
    }
  // allKnown is not asked for here, unlike for collectibles: with chain 1 up, chain 10 down and
  // chain 137 unreported, the source is still marked partly down with chain 10.
  updateSource(kBlockchainsSource, summarizeChainHealth(table, currentChainIds(), {}));
}

// For the market, only the exact text "down" means down; any other message counts as working. Its
// time is that of the signal, whereas the other two sources store the latest last success of their
// down chains. Other event types are ignored.
void Service::onWalletSignal(const signal_records::WalletSignal& signal) {
  if (signal.eventType == kCollectibleStatusChanged)
    onCollectiblesStatus(signal.message);
  else if (signal.eventType == kMarketStatusChanged)
    updateMarket(signal.message == "down", signal.at);
}

// A message that cannot be read raises to the emitter of the wallet signal before
// any record changes.
void Service::onCollectiblesStatus(const std::string& message) {
  if (!nodeOnline()) return;
  const ChainHealthTable table = parseCollectiblesHealth(message);
  const ChainHealthSummary summary = summarizeChainHealth(table, currentChainIds(), m_unsupportedCollectibleChainIds);
  // A report that leaves a considered chain unknown changes nothing: with current chains 1 and 10,
  // a message that gives only chain 1 is ignored, even if that chain is down. Chains that do not
  // support collectibles are left out beforehand, as they would otherwise hold back the whole
  // report.
  if (summary.allKnown) updateSource(kCollectiblesSource, summary);
}

// A source still down after a reload goes from retrying back to failure.
void Service::onTokensRebuilt() {
  if (const auto market = connection(kMarketSource)) {
    // A copy, because the update writes to the stored record or replaces it while its arguments
    // are still in use. After marketRetry the copy still has completelyDown true, so the same
    // failure is stored and announced again with its old time; a record without a failure causes
    // no event.
    const SourceConnection kept = *market;
    updateMarket(kept.completelyDown, kept.lastCheckedAt);
  }
  if (const auto blockchains = connection(kBlockchainsSource)) {
    const SourceConnection kept = *blockchains;
    updateSource(kBlockchainsSource, kept.completelyDown, kept.chainIds, kept.lastCheckedAt);
  }
}

// --- retries ---

void Service::blockchainsRetry() {
  // Retrying is announced before the refresh is asked for, so that listeners see it ahead of any
  // result. The state is settled by a later health signal or by onTokensRebuilt.
  BRIDGE_SLOT {
    setState(kBlockchainsSource, ConnectionState::Retrying);
    announce(kBlockchainsSource);
    if (m_walletAccountService) m_walletAccountService->refreshWalletData();
  };
}

void Service::marketRetry() {
  BRIDGE_SLOT {
    setState(kMarketSource, ConnectionState::Retrying);
    announce(kMarketSource);
    if (m_walletAccountService) m_walletAccountService->refreshWalletData();
    if (m_tokenService) m_tokenService->refreshMarketData();
  };
}

// A refetch the backend refuses is a failure of the collectibles as much as a bad
// status report: left retrying, the banner would spin until the next report.
void Service::collectiblesRetry() {
  BRIDGE_SLOT {
    setState(kCollectiblesSource, ConnectionState::Retrying);
    announce(kCollectiblesSource);
    try {
      // The reply is not used. A successful call leaves the source retrying until a collectibles
      // report arrives in which each considered chain is known.
      callPrivateRPC("wallet_refetchOwnedCollectibles", nlohmann::ordered_json::array());
    } catch (const VeltrixError& error) {
      kLog.warn("refetching the owned collectibles failed", {{"err", std::string(error.what())}});
      // setState rather than markFailure, so the chains and the time of the earlier failure are
      // kept.
      setState(kCollectiblesSource, ConnectionState::Failure);
      announce(kCollectiblesSource);
    }
  };
}

// Refreshes the list that onCollectiblesStatus leaves out of its summary, and returns a copy of
// it. Until the first call that list is empty and no chain is left out.
std::vector<std::int64_t> Service::getUnsupportedCollectibleChainIds() {
  m_unsupportedCollectibleChainIds.clear();
  try {
    const auto response = callPrivateRPC("wallet_getUnsupportedCollectibleChainIds", nlohmann::ordered_json::array());
    // A result that is not an array gives an empty list. An element that is no integer, or is too
    // large for a signed 64-bit one, is stored as 0 instead of being skipped: [1, "x", 10] becomes
    // 1, 0, 10.
    if (response.result.is_array())
      for (const auto& element : response.result)
        m_unsupportedCollectibleChainIds.push_back(
            element.is_number_integer() && !(element.is_number_unsigned() &&
                                             element.get<std::uint64_t>() >
                                                 std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                ? element.get<std::int64_t>()
                : 0);
  } catch (const RpcException& error) {
    kLog.warn("unsupportedCollectibleChains: RPC error", {{"err", std::string(error.what())}});
    // After an RPC error no chain is left out, so each current chain must then be reported before
    // a collectibles status counts.
    m_unsupportedCollectibleChainIds.clear();
  }
  return m_unsupportedCollectibleChainIds;
}

}  // namespace network_connection
