// The collectibles status message of the wallet signal: any text gives a table of
// chain health items or a catchable error, and what it gives is a table of the three
// values that summarises over any chain list without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "services/network_connection/chain_health.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"chain-wide-object", "{" + [] {
         std::string members;
         for (std::size_t i = 0; i < fuzz::kWideCount; ++i)
           members += (i ? "," : "") + ("\"" + std::to_string(i) + R"(":{"value":2,"last_success_at":)" +
                                        std::to_string(i) + "}");
         return members;
       }() + "}"},
      {"chain-deep-value", R"({"1":{"value":)" + fuzz::deepArray() + "}}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace network_connection;
  ChainHealthTable table;
  try {
    table = parseCollectiblesHealth(text);
  } catch (const VeltrixError&) {
    return 0;
  }
  std::vector<std::int64_t> chains;
  for (const auto& [chain, item] : table) {
    if (item.value > ChainHealthValue::Down) std::abort();
    chains.push_back(std::strtoll(chain.c_str(), nullptr, 10));
  }
  const ChainHealthSummary summary = summarizeChainHealth(table, chains, {});
  // Completely down exactly when no chain looked up is up.
  bool anyUp = false;
  for (const std::int64_t chain : chains) {
    const auto found = table.find(std::to_string(chain));
    if (found != table.end() && found->second.value == ChainHealthValue::Up) anyUp = true;
  }
  if (summary.completelyDown == anyUp) std::abort();
  if (summary.downChainIds.size() > chains.size()) std::abort();
  joinChainIds(summary.downChainIds);
  return 0;
}
