// The record of the backend's "networks.blockchainHealthChanged" signal: the health
// of the RPC providers through which the backend reaches each blockchain, overall,
// per chain and per provider of each chain.
#pragma once

#include "core/rpc/provider_health.h"
#include "core/signals/signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace signal_records {

// The state part of a health report ("unknown", "up", "down").
using ProviderHealthState = ::ProviderHealth;

struct ProviderHealth {
  std::string name;
  std::int64_t lastSuccessAt = 0;
  std::int64_t lastErrorAt = 0;
  std::string lastError;
  ProviderHealthState status = ProviderHealthState::Unknown;
  std::int64_t totalDurationMs = 0;
  std::int64_t totalRequests = 0;
  std::int64_t totalTimeoutCount = 0;
  std::int64_t totalErrorCount = 0;
};

struct BlockchainHealth {
  std::shared_ptr<ProviderHealth> status;
  std::unordered_map<std::int64_t, std::shared_ptr<ProviderHealth>> statusPerChain;
  std::unordered_map<std::int64_t, std::unordered_map<std::string, std::shared_ptr<ProviderHealth>>>
      statusPerChainPerProvider;
};

struct BlockchainHealthChangedSignal : Signal {
  using Signal::Signal;
  std::shared_ptr<BlockchainHealth> blockchainHealth;
};

std::shared_ptr<Signal> decodeBlockchainHealthChangedSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
