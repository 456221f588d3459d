/*
 * Walks token group → balance and collects the pairs of chain id and address for one group, then
 * writes each pair out as a showcase key.
 */
#include "modules/profile_section/profile/held_contracts.h"

#include <cstdint>
#include <set>
#include <utility>

#include "core/utils/ascii_case.h"

namespace profile_section::profile {

std::vector<std::string> heldContractKeys(const wallet_account::TokenBalanceGroups& groups, const std::string& groupKey) {
  // Several accounts may hold the same contract; the set keeps it once and sorts chain ids as
  // numbers, so chain 2 comes before chain 10.
  std::set<std::pair<std::int64_t, std::string>> held;
  for (const auto& group : groups) {
    if (!group || group->key != groupKey) continue;
    for (const auto& balance : group->balances) {
      if (!balance || balance->chainId <= 0 || balance->tokenAddress.empty() || balance->balance.isZero()) continue;
      // Lowering the case before the insert makes "0xAB" and "0xab" on chain 1 the single key
      // "1+0xab".
      held.emplace(balance->chainId, asciiLower(balance->tokenAddress));
    }
  }
  std::vector<std::string> keys;
  keys.reserve(held.size());
  for (const auto& [chainId, address] : held) keys.push_back(std::to_string(chainId) + "+" + address);
  return keys;
}

}  // namespace profile_section::profile
