/*
 * Checks the JSON text written for a list of community collectible owners, where contact details
 * are joined with a shared record of the wallet and its balances. An empty list gives an empty
 * array, not null.
 */
#include "records/community_tokens/community_collectible_owner.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace community_tokens;

TEST(CollectibleOwnerToJsonTest, WritesOwnersWithTheirBalances) {
  EXPECT_EQ(collectibleOwnerToJson({}).dump(), "[]");
  auto owner = std::make_shared<collectibles::CollectibleOwner>();
  owner->ownerAddress = "0xowner";
  // Token id and balance are 256-bit values and come out as quoted decimal text, so 5 becomes "5".
  owner->tokenBalances.push_back(
      std::make_shared<collectibles::CollectibleBalance>(collectibles::CollectibleBalance{UInt256(5), UInt256(1)}));
  // An owner with nothing filled in still gets its keys, with empty texts and an empty balance
  // list.
  auto empty = std::make_shared<collectibles::CollectibleOwner>();
  const std::vector<CommunityCollectibleOwner> owners{{"0x04aa", "Alice", "data:image/png;base64,AA==", owner},
                                                      {"", "", "", empty}};
  EXPECT_EQ(collectibleOwnerToJson(owners).dump(),
            R"([{"contactId":"0x04aa","name":"Alice","imageSource":"data:image/png;base64,AA==",)"
            R"("collectibleOwner":{"ownerAddress":"0xowner","tokenBalances":[{"tokenId":"5","balance":"1"}]}},)"
            R"({"contactId":"","name":"","imageSource":"","collectibleOwner":{"ownerAddress":"","tokenBalances":[]}}])");
}

}  // namespace
