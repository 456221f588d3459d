// The router's sending records: send details with their extras, signing details,
// sent transactions and status changes, each member of the wrong kind at its default
// and malformed quantities refused, nested ones too.
#include "records/router/send_details_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace {

using nlohmann::ordered_json;
using namespace records::router;

TEST(RouterSendDetails, EveryMemberIsReadWithItsRules) {
  const auto d = toSendDetailsDto(ordered_json::parse(R"({"uuid":"u1","sendType":5,"fromChain":1,"toChain":10,
    "fromAddress":"0xa","toAddress":"0xb","fromToken":"ETH","toToken":"USDX","fromAmount":"0x3e8","toAmount":"0x1",
    "ownerTokenBeingSent":true,"errorResponse":{"details":"failed"},"username":"alice","publicKey":"0x04",
    "packId":"0x1f","communityParams":{"communityID":"0xc","tokenIds":["0x1",2],"transferDetails":[{"amount":"0x2"},3]}})"));
  EXPECT_EQ(d->uuid, "u1");
  EXPECT_EQ(d->sendType, 5);
  EXPECT_EQ(d->toChain, 10);
  EXPECT_EQ(d->fromAddress, "0xa");
  EXPECT_EQ(d->toToken, "USDX");
  EXPECT_EQ(d->fromAmount, UInt256(1000));
  EXPECT_TRUE(d->ownerTokenBeingSent);
  ASSERT_TRUE(d->errorResponse);
  EXPECT_EQ(d->errorResponse->details, "failed");
  EXPECT_EQ(d->errorResponse->code, "");
  EXPECT_EQ(d->username, "alice");
  EXPECT_EQ(d->packId, "31");
  ASSERT_TRUE(d->communityParams);
  EXPECT_EQ(d->communityParams->tokenIds, (std::vector<UInt256>{1, 0}));
  ASSERT_EQ(d->communityParams->transferDetails.size(), 2u);
  EXPECT_EQ(d->communityParams->transferDetails[0]->amount, UInt256(2));
  EXPECT_EQ(d->communityParams->transferDetails[1]->amount, UInt256());
}

TEST(RouterSendDetails, OddMembersGiveDefaults) {
  const std::pair<const char*, std::function<void(const SendDetailsDto&)>> cases[] = {
      {R"({"packId":31})", [](const SendDetailsDto& d) { EXPECT_EQ(d.packId, "0"); }},
      {R"({})", [](const SendDetailsDto& d) { EXPECT_EQ(d.packId, ""); }},
      {R"({"sendType":"Transfer"})", [](const SendDetailsDto& d) { EXPECT_EQ(d.sendType, 0); }},
      {R"({"errorResponse":null})", [](const SendDetailsDto& d) { EXPECT_FALSE(d.errorResponse); }},
      {R"({"errorResponse":"x"})", [](const SendDetailsDto& d) { EXPECT_FALSE(d.errorResponse); }},
      {R"({"communityParams":[]})", [](const SendDetailsDto& d) { EXPECT_FALSE(d.communityParams); }},
      {R"(7)", [](const SendDetailsDto& d) { EXPECT_EQ(d.uuid, ""); }},
  };
  for (const auto& [text, check] : cases) {
    SCOPED_TRACE(text);
    check(*toSendDetailsDto(ordered_json::parse(text)));
  }
}

TEST(RouterSendDetails, MalformedQuantitiesFailTheReaders) {
  for (const char* text : {R"({"fromAmount":"0x1g"})", R"({"packId":"zz"})",
                           R"({"communityParams":{"deploymentParameters":{"supply":"0xq"}}})",
                           R"({"communityParams":{"tokenIds":["0x1","x"]}})"}) {
    EXPECT_THROW(toSendDetailsDto(ordered_json::parse(text)), ValueError) << text;
  }
  EXPECT_THROW(toRouterSentTransactionsDto(ordered_json::parse(R"({"sentTransactions":[{"amountIn":"0xg"}]})")),
               ValueError);
}

TEST(RouterSigning, SigningDetailsAndPairs) {
  const auto sign = toRouterSignTransactionsDto(ordered_json::parse(
      R"({"sendDetails":null,"signingDetails":{"address":"0xa","addressPath":"m/44'/60'/0'/0/0","keyUid":"0xk",
          "signOnQuillet":1,"hashes":["0xab",5]}})"));
  EXPECT_FALSE(sign->sendDetails);
  ASSERT_TRUE(sign->signingDetails);
  EXPECT_EQ(sign->signingDetails->addressPath, "m/44'/60'/0'/0/0");
  EXPECT_FALSE(sign->signingDetails->signOnQuillet);
  EXPECT_EQ(sign->signingDetails->hashes, (std::vector<std::string>{"0xab", ""}));

  const auto sent = toRouterTransactionsSentDto(ordered_json::parse(
      R"({"sendDetails":{"uuid":"u"},"sentTransactions":[{"hash":"0x1","approvalTx":true,"amountOut":"0x10"},4]})"));
  ASSERT_TRUE(sent->sendDetails);
  ASSERT_EQ(sent->sentTransactions.size(), 2u);
  EXPECT_EQ(sent->sentTransactions[0]->hash, "0x1");
  EXPECT_TRUE(sent->sentTransactions[0]->approvalTx);
  EXPECT_EQ(sent->sentTransactions[0]->amountOut, UInt256(16));
  EXPECT_EQ(sent->sentTransactions[1]->hash, "");

  const auto status = toRouterSentTransactionsDto(
      ordered_json::parse(R"({"status":"Success","hash":"0x2","chainId":1,"sentTransactions":{"hash":"0x3"}})"));
  EXPECT_EQ(status->status, "Success");
  EXPECT_EQ(status->chainId, 1);
  EXPECT_TRUE(status->sentTransactions.empty());
  EXPECT_FALSE(status->sendDetails);
}

}  // namespace
