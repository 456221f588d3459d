// The connection state of the wallet's three remote data sources (the blockchains'
// RPC providers, the market data, the collectibles) and the argument record of
// "signalConnectionUpdate", which the network connection service emits after every
// change of one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"

namespace records::wallet {

// The sources, named by the texts the events and the interface use.
inline constexpr const char* kBlockchainsSource = "blockchains";
inline constexpr const char* kMarketSource = "market";
inline constexpr const char* kCollectiblesSource = "collectibles";

// Its integer values reach QML.
enum class ConnectionState : std::uint8_t { Successful = 0, Failure = 1, Retrying = 2 };

// One source's state; a default record is a source that works.
struct SourceConnection {
  ConnectionState connectionState = ConnectionState::Successful;
  // No chain of the source works.
  bool completelyDown = false;
  // The chains that are down.
  std::vector<std::int64_t> chainIds;
  // The time shown with a failure, as the backend sends it; -1 when none.
  std::int64_t lastCheckedAt = -1;
};

// Always built from the source's stored record after the change it announces.
struct ConnectionUpdateArgs : Args {
  std::string website;
  bool completelyDown = false;
  std::uint8_t connectionState = 0;
  // The decimal chain ids joined by ";", in list order.
  std::string chainIds;
  std::int64_t lastCheckedAt = -1;
};

inline constexpr Event<ConnectionUpdateArgs> kConnectionUpdateEvent{"signalConnectionUpdate"};

}  // namespace records::wallet
