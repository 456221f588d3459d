/*
 * Reduces per-chain health reports to one verdict for a data source. The collectibles message is
 * parsed into a table here, while a caller may also fill such a table itself; summarizeChainHealth
 * then judges it against the current chains. The functions keep no state, so the result depends on
 * the arguments alone.
 */
#include "services/network_connection/chain_health.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"

namespace network_connection {

namespace {

bool contains(const std::vector<std::int64_t>& list, std::int64_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

ChainHealthItem collectibleItem(const nlohmann::ordered_json& member) {
  ChainHealthItem item;
  if (!member.is_object()) return item;
  const auto value = member.find("value");
  if (value != member.end() && value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    if (number == 1) item.value = ChainHealthValue::Up;
    if (number == 2) item.value = ChainHealthValue::Down;
  }
  const auto lastSuccess = member.find("last_success_at");
  // get<std::int64_t> would turn an unsigned number above 9223372036854775807 into a negative
  // time. For such a number lastSuccessAt stays 0, while the value read above is kept.
  if (lastSuccess != member.end() && lastSuccess->is_number_integer()) {
    // An unsigned integer beyond the signed range is no time the backend sends.
    if (lastSuccess->is_number_unsigned() &&
        lastSuccess->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return item;
    item.lastSuccessAt = lastSuccess->get<std::int64_t>();
  }
  return item;
}

}  // namespace

// With current chains 1, 10 and 137, 137 left out, chain 1 up and chain 10 down since 500, the
// summary has allKnown true, completelyDown false, downChainIds {10} and lastSuccessAt 500.
ChainHealthSummary summarizeChainHealth(const ChainHealthTable& table, const std::vector<std::int64_t>& currentChainIds,
                                        const std::vector<std::int64_t>& leftOut) {
  ChainHealthSummary summary;
  for (const std::int64_t chainId : currentChainIds) {
    if (contains(leftOut, chainId)) continue;
    const auto found = table.find(std::to_string(chainId));
    if (found == table.end() || found->second.value == ChainHealthValue::Unknown) {
      // An unknown chain is neither up nor down: it clears allKnown but leaves completelyDown and
      // the down list untouched.
      summary.allKnown = false;
      continue;
    }
    if (found->second.value == ChainHealthValue::Up) {
      summary.completelyDown = false;
      continue;
    }
    summary.downChainIds.push_back(chainId);
    summary.lastSuccessAt = std::max(summary.lastSuccessAt, found->second.lastSuccessAt);
  }
  return summary;
}

ChainHealthTable parseCollectiblesHealth(std::string_view message) {
  const nlohmann::ordered_json tree = records::treeFromText(message);
  ChainHealthTable table;
  if (tree.is_null()) return table;
  if (!tree.is_object()) throw ValueError("the collectibles status is neither null nor an object");
  for (const auto& [chain, member] : tree.items()) {
    // The chain gets no entry, which the summary treats the same as an Unknown one.
    if (member.is_null()) continue;
    table[chain] = collectibleItem(member);
  }
  return table;
}

std::string joinChainIds(const std::vector<std::int64_t>& chainIds) {
  std::string text;
  for (std::size_t i = 0; i < chainIds.size(); ++i) {
    // Written before each id but the first, so the text has no separator at its end.
    if (i) text += ';';
    text += std::to_string(chainIds[i]);
  }
  return text;
}

}  // namespace network_connection
