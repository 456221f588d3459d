/*
 * Compares whole JSON dumps of collectible id and balance lists, so member names, member order and
 * the quoting of numbers are all fixed by the expected text. The records are passed as shared
 * pointers, and an empty list must give an empty array.
 */
#include "records/collectibles/collectible_ids.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace collectibles;

// Four full 64-bit limbs make 2^256 - 1, the largest value the type holds, which takes 78 decimal
// digits.
const UInt256 kMax = UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull});

TEST(CollectibleUniqueIdToJsonTest, WritesContractAndDecimalTokenId) {
  EXPECT_EQ(collectibleUniqueIdToJson({}).dump(), "[]");
  auto small = std::make_shared<CollectibleUniqueId>(
      CollectibleUniqueId{std::make_shared<ContractId>(ContractId{1, "0xc0"}), UInt256(0)});
  // A negative chain id stays a signed number, and an empty address is written as an empty string,
  // not left out.
  auto large = std::make_shared<CollectibleUniqueId>(
      CollectibleUniqueId{std::make_shared<ContractId>(ContractId{-3, ""}), kMax});
  EXPECT_EQ(collectibleUniqueIdToJson({small, large}).dump(),
            R"([{"contractID":{"chainID":1,"address":"0xc0"},"tokenID":"0"},)"
            R"({"contractID":{"chainID":-3,"address":""},"tokenID":"115792089237316195423570985008687907853269984665640564039457584007913129639935"}])");
}

TEST(CollectibleBalancesToJsonTest, WritesDecimalTexts) {
  EXPECT_EQ(collectibleBalancesToJson({}).dump(), "[]");
  auto balance = std::make_shared<CollectibleBalance>(CollectibleBalance{kMax, UInt256(0)});
  // Token id and balance have the same type, so unequal values are needed to show a swap of the
  // two.
  auto other = std::make_shared<CollectibleBalance>(CollectibleBalance{UInt256(1000), UInt256(7)});
  EXPECT_EQ(collectibleBalancesToJson({balance, other}).dump(),
            R"([{"tokenId":"115792089237316195423570985008687907853269984665640564039457584007913129639935","balance":"0"},)"
            R"({"tokenId":"1000","balance":"7"}])");
}

}  // namespace
