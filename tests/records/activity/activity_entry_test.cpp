// The activity entry readers: which keys are required, how null, absent and other
// kinds read for each group of fields, the transaction identity and token rules, and
// the conversion's required values; the filter page's own keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/activity/activity_entry.h"
#include "records/activity/filter_response.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace activity;

TEST(ActivityEntryRecord, FieldsReadByTheirGroupsRules) {
  const auto only = toActivityEntryDto(Json::parse(R"({"payloadType":2,"key":"k"})"));
  EXPECT_EQ(only.payloadType, 2);
  EXPECT_EQ(only.key, "k");
  EXPECT_FALSE(only.isNew);
  EXPECT_FALSE(only.transaction || only.id || only.timestamp || only.amountOut || only.sender || only.symbolIn);
  EXPECT_THROW(toActivityEntryData(only), ValueError);

  EXPECT_EQ(toActivityEntryDto(Json::parse(R"({"payloadType":258,"key":"k"})")).payloadType, 2);
  EXPECT_EQ(toActivityEntryDto(Json::parse(R"({"payloadType":"2","key":"k"})")).payloadType, 0);

  const auto read = toActivityEntryDto(Json::parse(
      R"({"payloadType":2,"key":"k","amountOut":"0x1f4","amountIn":null,"symbolIn":null,"sender":null,"isNew":1,
          "chainIdOut":null,"chainIdIn":"x","timestamp":null,"activityType":261})"));
  EXPECT_EQ(*read.amountOut, UInt256(500));
  ASSERT_TRUE(read.amountIn);  // null holds 0 rather than nothing
  EXPECT_EQ(*read.amountIn, UInt256());
  EXPECT_EQ(read.symbolIn, std::string());
  EXPECT_FALSE(read.sender);
  EXPECT_FALSE(read.isNew);
  EXPECT_FALSE(read.chainIdOut);
  EXPECT_EQ(read.chainIdIn, 0);
  EXPECT_EQ(read.timestamp, 0);
  EXPECT_EQ(read.activityType, 5);

  struct Failing {
    const char* what;
    const char* text;
  } failing[] = {{"no payloadType", R"({"key":"k"})"},
                 {"no key", R"({"payloadType":1})"},
                 {"a sender that is a number", R"({"payloadType":1,"key":"k","sender":5})"},
                 {"a recipient too short", R"({"payloadType":1,"key":"k","recipient":"0xab"})"},
                 {"an amount that is not hex", R"({"payloadType":1,"key":"k","amountOut":"0xzz"})"},
                 {"a transaction without chainId", R"({"payloadType":1,"key":"k","transaction":{"hash":"h","address":"a"}})"},
                 {"a transaction that is a text", R"({"payloadType":1,"key":"k","transaction":"t"})"},
                 {"a token id that is a number", R"({"payloadType":1,"key":"k","tokenIn":{"tokenType":2,"chainId":1,"tokenId":42}})"},
                 {"a token that is null", R"({"payloadType":1,"key":"k","tokenIn":null})"},
                 {"an entry that is an array", "[]"}};
  for (const auto& c : failing) EXPECT_THROW(toActivityEntryDto(Json::parse(c.text)), ValueError) << c.what;
}

TEST(ActivityEntryRecord, TheIdentityAndTokens) {
  const auto entry = toActivityEntryDto(Json::parse(
      R"({"payloadType":2,"key":"k","transaction":{"chainId":1,"hash":null,"address":"0xab"},
          "tokenOut":{"tokenType":1,"chainId":10},
          "tokenIn":{"tokenType":2,"chainId":1,"address":"0x7E57a11ce0000000000000000000000000000001","tokenId":"0x2a"}})"));
  ASSERT_TRUE(entry.transaction);
  EXPECT_EQ(entry.transaction->chainId, 1);
  EXPECT_EQ(entry.transaction->hash, "");
  EXPECT_EQ(entry.transaction->address, "0xab");
  EXPECT_FALSE(entry.tokenOut->address || entry.tokenOut->tokenId);
  EXPECT_EQ(entry.tokenIn->address->toHex(), "0x7e57a11ce0000000000000000000000000000001");
  EXPECT_EQ(entry.tokenIn->tokenId, "0x2a");
  EXPECT_FALSE(toActivityEntryDto(Json::parse(R"({"payloadType":2,"key":"k","transaction":null})")).transaction);
}

TEST(ActivityEntryRecord, TheFilterPagesKeys) {
  const auto page = toFilterResponse(Json::parse(R"({"activities":null,"offset":"3","hasMore":1,"errorCode":2})"));
  EXPECT_TRUE(page.activities.empty());
  EXPECT_EQ(page.offset, 0);
  EXPECT_FALSE(page.hasMore);
  EXPECT_EQ(page.errorCode, ActivityErrorCode::ErrorCodeTaskCanceled);
  EXPECT_STREQ(toFilterResponse(Json::parse(R"({"activities":{},"offset":0,"errorCode":1})")).invalidActivitiesKind,
               "object");
  for (const char* text : {R"({"offset":0})", R"({"errorCode":1})", R"({"offset":0,"errorCode":0})",
                           R"({"offset":0,"errorCode":4})", R"({"offset":0,"errorCode":"1"})", "[]"})
    EXPECT_THROW(toFilterResponse(Json::parse(text)), ValueError) << text;
}

}  // namespace
