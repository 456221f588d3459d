/*
 * Checks the JSON text of collectible ids held by value in a vector: the list order and the letter
 * case of the address are kept, the chain id is a signed number and the token id is quoted decimal
 * text.
 */
#include "records/collectibles/collectible_unique_id.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using collectibles::CollectibleUniqueID;

TEST(CollectibleUniqueId, ListInOrderWithDecimalTokenIds) {
  const auto max = UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull});
  const std::vector<CollectibleUniqueID> ids{{{1, "0xAb"}, 0}, {{-5, ""}, max}};
  EXPECT_EQ(collectibles::collectibleUniqueIdToJson(ids).dump(),
            R"([{"contractID":{"chainID":1,"address":"0xAb"},"tokenID":"0"},)"
            R"({"contractID":{"chainID":-5,"address":""},"tokenID":)"
            R"("115792089237316195423570985008687907853269984665640564039457584007913129639935"}])");
  EXPECT_EQ(collectibles::collectibleUniqueIdToJson({}).dump(), "[]");
}

}  // namespace
