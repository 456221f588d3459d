// A holder's amount is the sum of its balances; a sum that does not fit in 256 bits
// shows the largest amount rather than wrapping around to a small one.
#include <gtest/gtest.h>

#include <limits>

#include "qml_bridge/token_owners_item.h"
#include "records/collectibles/collectible_owner.h"

namespace {

TEST(TokenHolderAmount, TheSumOfBalancesStopsAtTheLargestAmount) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const UInt256 largest = UInt256::fromLimbs({kMax, kMax, kMax, kMax});
  auto holder = std::make_shared<collectibles::CollectibleOwner>();
  holder->ownerAddress = "0xh";
  for (const UInt256& balance : {largest, UInt256(5), UInt256(1)})
    holder->tokenBalances.push_back(
        std::make_shared<collectibles::CollectibleBalance>(collectibles::CollectibleBalance{UInt256(1), balance}));
  EXPECT_EQ(bridge::initTokenOwnersItem("c", "Ann", "", holder, {}).amount, largest);

  holder->tokenBalances.resize(0);
  for (std::uint64_t balance : {3u, 4u})
    holder->tokenBalances.push_back(std::make_shared<collectibles::CollectibleBalance>(
        collectibles::CollectibleBalance{UInt256(1), UInt256(balance)}));
  EXPECT_EQ(bridge::initTokenOwnersItem("c", "Ann", "", holder, {}).amount, UInt256(7));
}

}  // namespace
