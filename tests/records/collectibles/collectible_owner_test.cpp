/*
 * Checks that a list of shared balance records is dumped in list order with both 256-bit numbers
 * as quoted decimal text, up to 2^256 - 1, and that an empty list gives an empty array, not null.
 */
#include "records/collectibles/collectible_owner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace collectibles;

TEST(CollectibleBalancesToJsonTest, WritesDecimalTexts) {
  EXPECT_EQ(collectibleBalancesToJson({}).dump(), "[]");
  const UInt256 max = UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull});
  auto balance = std::make_shared<CollectibleBalance>(CollectibleBalance{max, UInt256(0)});
  auto other = std::make_shared<CollectibleBalance>(CollectibleBalance{UInt256(1000), UInt256(7)});
  EXPECT_EQ(collectibleBalancesToJson({balance, other}).dump(),
            R"([{"tokenId":"115792089237316195423570985008687907853269984665640564039457584007913129639935","balance":"0"},)"
            R"({"tokenId":"1000","balance":"7"}])");
}

}  // namespace
