/*
 * Fixes the JSON text a list of payment requests is written as, member order included, then reads
 * the same tree back in strict mode to show that writer and reader agree on the member names.
 */
#include "records/messages/payment_request.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"

namespace {

using records::messages::PaymentRequest;
using records::messages::paymentRequestToJson;

TEST(PaymentRequestToJsonTest, WritesEveryFieldTheReaderExpects) {
  // An empty list has to give an empty array; a JSON value nothing was added to would print as
  // null.
  EXPECT_EQ(paymentRequestToJson({}).dump(), "[]");
  const std::vector<PaymentRequest> requests{{"0xabc", "1.5", "1-0x0", "ETH", "https://l/eth.png", 11155111},
                                             {"", "", "", "", "", 0}};
  const auto json = paymentRequestToJson(requests);
  EXPECT_EQ(json.dump(),
            R"([{"receiver":"0xabc","amount":"1.5","tokenKey":"1-0x0","symbol":"ETH","logoUri":"https://l/eth.png","chainId":11155111},)"
            R"({"receiver":"","amount":"","tokenKey":"","symbol":"","logoUri":"","chainId":0}])");

  // The chain id survives the way back, so a request sent on one chain is read on the same chain.
  const auto back = records::fromTree<std::vector<PaymentRequest>>(json, records::Mode::Strict);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].chainId, 11155111);
  EXPECT_EQ(back[0].receiver, "0xabc");
  EXPECT_EQ(back[0].logoUri, "https://l/eth.png");
}

}  // namespace
