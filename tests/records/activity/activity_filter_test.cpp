#include "records/activity/activity_filter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace activity;

TEST(ActivityFilterToJsonTest, EmptyFilterKeepsEveryMember) {
  EXPECT_EQ(activityFilterToJson({}).dump(),
            R"({"period":{"startTimestamp":0,"endTimestamp":0},"types":[],"statuses":[],"counterpartyAddresses":[],)"
            R"("assets":[],"collectibles":[],"filterOutAssets":false,"filterOutCollectibles":false})");
}

TEST(ActivityFilterToJsonTest, WritesTokensWithOnlyTheirPresentParts) {
  ActivityFilter filter;
  filter.period = {1700000000, -1};
  filter.types = {0, 3, 255};
  filter.statuses = {2};
  filter.counterpartyAddresses = {"0xAbC"};
  filter.assets = {{0, 1, Address{}, std::nullopt}, {0, 10, std::nullopt, std::nullopt}};
  std::array<std::uint8_t, 20> bytes{};
  bytes[0] = 0xAB;
  bytes[19] = 0x0F;
  filter.collectibles = {{2, 11155111, Address(bytes), std::string("7")}, {2, 5, std::nullopt, std::string("")}};
  filter.filterOutCollectibles = true;

  EXPECT_EQ(activityFilterToJson(filter).dump(),
            R"({"period":{"startTimestamp":1700000000,"endTimestamp":-1},"types":[0,3,255],"statuses":[2],)"
            R"("counterpartyAddresses":["0xAbC"],)"
            R"("assets":[{"tokenType":0,"chainId":1,"address":"0x0000000000000000000000000000000000000000"},)"
            R"({"tokenType":0,"chainId":10}],)"
            R"("collectibles":[{"tokenType":2,"chainId":11155111,"address":"0xab0000000000000000000000000000000000000f","tokenId":"7"},)"
            R"({"tokenType":2,"chainId":5,"tokenId":""}],)"
            R"("filterOutAssets":false,"filterOutCollectibles":true})");
}

}  // namespace
