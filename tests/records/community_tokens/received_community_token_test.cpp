// The report of a received community token read from the wallet signal's message: every
// field by its key, the lenient defaults for missing members and members of another
// kind, an integer amount read as that number, the failures (no JSON, no object, no address,
// a bad address), and the token data text sent with the notification request.
#include "records/community_tokens/received_community_token.h"

#include <gtest/gtest.h>

#include "core/errors.h"

namespace {

using community_tokens::readReceivedCommunityTokenPayload;

// The mixed case lets a test tell a parsed address from copied text, since toHex gives lower case.
const char* const kAddress = "0xAbCdEf0000000000000000000000000000000012";

TEST(ReceivedCommunityToken, EveryFieldIsReadByItsKey) {
  // The raw string is cut in two so that kAddress can be joined in; the explicit std::string is
  // needed because + does not join two character pointers.
  const auto p = readReceivedCommunityTokenPayload(
      std::string(R"({"address":")") + kAddress + R"(","name":"Rope","symbol":"RP","image":"https://i/r.png",
        "chainId":10,"decimals":18,"verified":true,"tokenListID":"community",
        "community_data":{"id":"0xc","name":"Climbers","color":"#ff0000","image":"data:x"},
        "amount":2.5,"txHash":"0xfeed","isFirst":true,"unknown":[1]})");
  EXPECT_EQ(p.address.toHex(), "0xabcdef0000000000000000000000000000000012");
  EXPECT_EQ(p.name, "Rope");
  EXPECT_EQ(p.symbol, "RP");
  EXPECT_EQ(p.image, "https://i/r.png");
  EXPECT_EQ(p.chainId, 10);
  EXPECT_EQ(p.decimals, 18);
  EXPECT_TRUE(p.verified);
  EXPECT_EQ(p.tokenListID, "community");
  EXPECT_EQ(p.communityData.id, "0xc");
  EXPECT_EQ(p.communityData.name, "Climbers");
  EXPECT_EQ(p.communityData.color, "#ff0000");
  EXPECT_EQ(p.communityData.image, "data:x");
  EXPECT_DOUBLE_EQ(p.amount, 2.5);
  EXPECT_EQ(p.txHash, "0xfeed");
  EXPECT_TRUE(p.isFirst);
}

// Apart from the address, the members here have the wrong kind and fall back to empty text, 0 or
// false. Nothing is converted between kinds: the text "10" is not chain 10, the number 1 is not
// true, and 1.5 decimals become 0, not 1.
TEST(ReceivedCommunityToken, MembersMissingOrOfAnotherKindLeaveTheirDefaults) {
  const auto p = readReceivedCommunityTokenPayload(
      R"({"address":"abcdef0000000000000000000000000000000012","name":5,"symbol":null,"image":[],
          "chainId":"10","decimals":1.5,"verified":"yes","tokenListID":{},"community_data":"0xc",
          "amount":"5","txHash":7,"isFirst":1})");
  EXPECT_EQ(p.address.toHex(), "0xabcdef0000000000000000000000000000000012");  // without "0x"
  EXPECT_EQ(p.name, "");
  EXPECT_EQ(p.symbol, "");
  EXPECT_EQ(p.image, "");
  EXPECT_EQ(p.chainId, 0);
  EXPECT_EQ(p.decimals, 0);
  EXPECT_FALSE(p.verified);
  EXPECT_EQ(p.tokenListID, "");
  // community_data is a text here and not an object, so the nested record stays at its defaults.
  EXPECT_EQ(p.communityData.id, "");
  EXPECT_DOUBLE_EQ(p.amount, 0.0);
  // An amount sent as a JSON integer is that many tokens, not none.
  EXPECT_DOUBLE_EQ(readReceivedCommunityTokenPayload(
                       R"({"address":"abcdef0000000000000000000000000000000012","amount":5})")
                       .amount,
                   5.0);
  EXPECT_EQ(p.txHash, "");
  EXPECT_FALSE(p.isFirst);
  // Inner texts of another kind too.
  const auto q = readReceivedCommunityTokenPayload(
      R"({"address":"0xabcdef0000000000000000000000000000000012","community_data":{"id":1,"name":"N"}})");
  // A bad inner member costs only itself: id falls back to empty text while the name beside it is
  // still read.
  EXPECT_EQ(q.communityData.id, "");
  EXPECT_EQ(q.communityData.name, "N");
}

// The rows go from the outside in: text that does not parse, a root that is no object, a missing
// address, one of another kind, one that is too short and one with digits that are not
// hexadecimal. They must all arrive as ValueError, since another exception type would escape the
// catch below and end the test.
TEST(ReceivedCommunityToken, WhatCannotBeReadFails) {
  struct Case {
    const char* message;
    const char* error;
  };
  for (const Case& c : {Case{"", "not JSON"}, Case{"{\"address\":", "not JSON"}, Case{"[1]", "not a JSON object"},
                        Case{"\"0xabc\"", "not a JSON object"}, Case{R"({"name":"Rope"})", "key not found: address"},
                        Case{R"({"address":12})", "address should be a string"},
                        Case{R"({"address":"0x12"})", "hex string too short"},
                        Case{R"({"address":"0xzz00000000000000000000000000000000000000"})", "not a hexadecimal"}}) {
    // Adds the input to the failures reported below, as the rows share one set of checks.
    SCOPED_TRACE(c.message);
    try {
      readReceivedCommunityTokenPayload(c.message);
      // Reached only when the call returned normally. ADD_FAILURE does not leave the test, so the
      // remaining rows still run.
      ADD_FAILURE() << "read";
    } catch (const ValueError& error) {
      // Only a part of the message is looked for, so the wording around it is free to change.
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

TEST(ReceivedCommunityToken, TheTokenDataTextAndTheAmountText) {
  struct Case {
    double amount;
    const char* text;
  };
  // A whole amount keeps one decimal, "5.0" and not "5", and a very small one switches to an
  // exponent written with two digits, "1e-07".
  for (const Case& c : {Case{0.0, "0.0"}, Case{5.0, "5.0"}, Case{2.5, "2.5"}, Case{0.1, "0.1"}, Case{1e-7, "1e-07"}})
    EXPECT_EQ(community_tokens::receivedAmountText(c.amount), c.text) << c.amount;

  auto payload = readReceivedCommunityTokenPayload(
      R"({"address":"0xabcdef0000000000000000000000000000000012","name":"Rope","symbol":"RP","chainId":10,
          "community_data":{"id":"0xc","name":"Climbers"},"amount":3.0,"txHash":"0xfeed","isFirst":true})");
  // The payload says nothing about the token type; receivedTokenArgs puts in 1 by itself.
  auto args = community_tokens::receivedTokenArgs(payload);
  EXPECT_EQ(args.address, "0xabcdef0000000000000000000000000000000012");
  EXPECT_EQ(args.communityName, "Climbers");
  EXPECT_EQ(args.tokenType, 1);
  // The wallet address is not part of the payload either, so it has to be set between building the
  // arguments and writing them.
  args.walletAddress = "0xw";
  // The address and communityName held in args do not appear in the text, and the amount goes out
  // as the text "3.0", not as a number.
  EXPECT_EQ(community_tokens::receivedTokenToJson(args),
            R"({"chainId":10,"txHash":"0xfeed","walletAddress":"0xw","isFirst":true,"communityId":"0xc",)"
            R"("amount":"3.0","name":"Rope","symbol":"RP","tokenType":1})");
}

}  // namespace
