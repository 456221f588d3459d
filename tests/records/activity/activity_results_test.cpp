// The answers to the recipients, collectibles and oldest-time requests: values of
// another kind read as 0, false or the empty text, while a missing required key, an
// error code outside 1 to 3 or a token id that is not decimal fail the reading.
#include "records/activity/activity_results.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace {

using namespace activity;
using Json = nlohmann::ordered_json;

Json parse(const char* text) { return Json::parse(text); }

TEST(ActivityResultsTest, OtherKindsReadAsTheirDefaults) {
  const auto recipients =
      toRecipientsResult(parse(R"({"addresses":["0xa",5,null],"offset":"3","hasMore":1,"errorCode":2})"));
  EXPECT_EQ(recipients.addresses, (std::vector<std::string>{"0xa", "", ""}));
  EXPECT_EQ(recipients.offset, 0);
  EXPECT_FALSE(recipients.hasMore);
  EXPECT_EQ(recipients.errorCode, ActivityErrorCode::ErrorCodeTaskCanceled);
  EXPECT_TRUE(toRecipientsResult(parse(R"({"addresses":{},"offset":0,"errorCode":1})")).addresses.empty());

  EXPECT_EQ(toOldestTimestampResult(parse(R"({"timestamp":1.5,"errorCode":1})")).timestamp, 0);
  EXPECT_EQ(toOldestTimestampResult(parse(R"({"timestamp":1600000000,"errorCode":3})")).timestamp, 1600000000);

  const auto collectibles = toCollectiblesResult(parse(
      R"({"collectibles":[{"id":{"contractID":{"chainID":"1","address":7},"tokenID":"1_000"},"name":null,"image_url":5}],)"
      R"("hasMore":true,"offset":4,"errorCode":1})"));
  ASSERT_EQ(collectibles.collectibles.size(), 1u);
  const auto& record = collectibles.collectibles[0];
  EXPECT_EQ(record.chainId, 0);
  EXPECT_EQ(record.contractAddress, "");
  EXPECT_EQ(record.tokenId, UInt256(1000));
  EXPECT_EQ(record.name, "");
  EXPECT_EQ(record.imageUrl, "");
  EXPECT_TRUE(collectibles.hasMore);
  EXPECT_EQ(collectibles.offset, 4);
}

TEST(ActivityResultsTest, WhatFailsTheReading) {
  const char* recipients[] = {R"([1])", R"({"errorCode":1})", R"({"offset":0})", R"({"offset":0,"errorCode":0})",
                              R"({"offset":0,"errorCode":4})", R"({"offset":0,"errorCode":"1"})"};
  for (const char* text : recipients) EXPECT_THROW(toRecipientsResult(parse(text)), ValueError) << text;
  const char* oldest[] = {R"({"errorCode":1})", R"({"timestamp":1})", R"("x")"};
  for (const char* text : oldest) EXPECT_THROW(toOldestTimestampResult(parse(text)), ValueError) << text;
  const std::string good = R"({"id":{"contractID":{"chainID":1,"address":"0xa"},"tokenID":"42"},"name":"n","image_url":"u"})";
  EXPECT_NO_THROW(toCollectiblesResult(Json{{"collectibles", Json::array({Json::parse(good)})}, {"hasMore", false},
                                            {"offset", 0}, {"errorCode", 1}}));
  const char* records[] = {
      R"(5)",
      R"({"name":"n","image_url":"u"})",
      R"({"id":5,"name":"n","image_url":"u"})",
      R"({"id":{"tokenID":"42"},"name":"n","image_url":"u"})",
      R"({"id":{"contractID":{"address":"0xa"},"tokenID":"42"},"name":"n","image_url":"u"})",
      R"({"id":{"contractID":{"chainID":1,"address":"0xa"},"tokenID":"0x2a"},"name":"n","image_url":"u"})",
      R"({"id":{"contractID":{"chainID":1,"address":"0xa"},"tokenID":"42"},"image_url":"u"})",
      R"({"id":{"contractID":{"chainID":1,"address":"0xa"},"tokenID":"42"},"name":"n"})",
  };
  for (const char* text : records)
    EXPECT_THROW(toCollectiblesResult(Json{{"collectibles", Json::array({Json::parse(text)})}, {"hasMore", false},
                                           {"offset", 0}, {"errorCode", 1}}),
                 ValueError)
        << text;
  EXPECT_THROW(toCollectiblesResult(parse(R"({"offset":0,"errorCode":1})")), ValueError) << "no hasMore";
}

}  // namespace
