// The health of the chains a data source reaches, as one signal reports it, and its
// summary over the wallet's current chains: which of them are down, whether any
// works, and since when the down ones have not worked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace network_connection {

enum class ChainHealthValue : std::uint8_t { Unknown = 0, Up = 1, Down = 2 };

struct ChainHealthItem {
  ChainHealthValue value = ChainHealthValue::Unknown;
  std::int64_t lastSuccessAt = 0;
};

// Keyed by the decimal text of the chain id.
using ChainHealthTable = std::map<std::string, ChainHealthItem>;

struct ChainHealthSummary {
  // Every considered chain was reported up or down.
  bool allKnown = true;
  // No considered chain is up: also when none was reported or none is considered.
  bool completelyDown = true;
  std::vector<std::int64_t> downChainIds;
  // The latest last success among the down chains; -1 when none is down.
  std::int64_t lastSuccessAt = -1;
};

// The current chains, in their order, less those left out, looked up in the table.
ChainHealthSummary summarizeChainHealth(const ChainHealthTable& table, const std::vector<std::int64_t>& currentChainIds,
                                        const std::vector<std::int64_t>& leftOut);

// The message of the backend's "wallet-collectible-status-changed" event: null (no
// chain) or an object of chain id texts to {"value": 0|1|2, "last_success_at": int}.
// A null member is skipped; a member that is not an object, or a value that is not
// one of the three integers, counts as unknown; a missing or non-integer
// "last_success_at" as 0. A text that is not JSON raises ReaderError, JSON of
// another kind ValueError.
ChainHealthTable parseCollectiblesHealth(std::string_view message);

// "1;10;137"; empty for no chain.
std::string joinChainIds(const std::vector<std::int64_t>& chainIds);

}  // namespace network_connection
