// The shared wallet conversions: hex quantities, gwei to wei, hex integers, the
// suggested fees record and the split of a reply into result or error.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/rpc_response.h"
#include "services/wallet_common/quantity_conversions.h"
#include "services/wallet_common/rpc_result.h"
#include "services/wallet_common/suggested_fees_dto.h"

namespace {

using namespace wallet_common;
using Json = nlohmann::ordered_json;

// Pins the results and the refusals of the wallet's number and reply conversions, mostly at their
// limits: empty text, leading zeros, 256 bits, signed 64 bits. valueErrorOf runs a call and turns
// a thrown ValueError into its message, or into nullopt when nothing is thrown, so a test can
// compare the message or only ask whether there was one. Any other exception passes through it and
// fails the test. The conversions differ in what they forgive, so an input refused by one may be
// zero for another.
template <class F>
std::optional<std::string> valueErrorOf(F&& call) {
  try {
    call();
  } catch (const ValueError& error) {
    // The text is copied because what() points into the exception, which is gone once the handler
    // ends.
    return std::string(error.what());
  }
  return std::nullopt;
}

TEST(QuantityConversions, NormalizedWeiHexValue) {
  // 64 hex digits of 4 bits each are exactly 256 bits, the largest quantity accepted.
  const std::string sixtyFour(64, 'f');
  struct Case {
    std::string input;
    std::string expected;  // a result, or the error's message
    bool fails;
  };
  // Leading zeros are dropped before the length is judged: ten zeros and 64 digits pass, while a 1
  // before the same 64 digits makes 65 significant digits and is refused. An upper-case prefix or
  // digit is accepted and comes out in lower case, and an all-zero text keeps one zero.
  const Case cases[] = {
      {"0x", "expected a 0x-prefixed hex quantity with at least one digit", true},
      {"12", "expected a 0x-prefixed hex quantity with at least one digit", true},
      {"1x12", "expected a 0x-prefixed hex quantity with at least one digit", true},
      {"0X1F", "0x1f", false},
      {"0x000", "0x0", false},
      {"0x00Ab", "0xab", false},
      {"0xg1", "invalid hex digit in quantity", true},
      {"0x1" + sixtyFour, "hex quantity exceeds 256 bits", true},
      {"0x" + std::string(10, '0') + sixtyFour, "0x" + sixtyFour, false},
  };
  for (const Case& c : cases) {
    // An empty optional equals no string, so a failing row also catches the case where nothing is
    // thrown.
    if (c.fails)
      EXPECT_EQ(valueErrorOf([&] { normalizedWeiHexValue(c.input); }), c.expected) << c.input;
    else
      EXPECT_EQ(normalizedWeiHexValue(c.input), c.expected) << c.input;
  }
}

// Only zeros in front go: "00a0" keeps its last one. An all-zero text keeps a single digit, but an
// empty text stays empty and gains none.
TEST(QuantityConversions, StripLeadingZeros) {
  EXPECT_EQ(stripLeadingZeros("0"), "0");
  EXPECT_EQ(stripLeadingZeros(""), "");
  EXPECT_EQ(stripLeadingZeros("0000"), "0");
  EXPECT_EQ(stripLeadingZeros("00a0"), "a0");
}

TEST(QuantityConversions, GweiToWeiHexTruncatesAndRefusesWhatHasNoWei) {
  EXPECT_EQ(gweiToWeiHex(0.0), "0x0");
  EXPECT_EQ(gweiToWeiHex(-0.0), "0x0");
  // 0.0000015 gwei times 1e9 is 1500 wei, which is 0x5dc.
  EXPECT_EQ(gweiToWeiHex(0.0000015), "0x5dc");
  // The product is 14.999999999999998: truncated, never rounded.
  EXPECT_EQ(gweiToWeiHex(0.000000015), "0xe");
  // 9.2e9 gwei are 9.2e18 wei, just below the signed 64-bit limit of about 9.22e18. The 9.3e9 in
  // the list below is just above it and is refused, although an unsigned 64-bit number could hold
  // it.
  EXPECT_EQ(gweiToWeiHex(9.2e9), "0x7facf7419d980000");
  // Negative, not finite, or beyond a signed 64-bit wei amount: no quantity at all.
  for (double gwei : {-1.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity(), 9.3e9, 1e300})
    EXPECT_TRUE(valueErrorOf([&] { gweiToWeiHex(gwei); }).has_value()) << gwei;
}

// More lenient than normalizedWeiHexValue: the prefix is optional, and an empty text or a bare
// "0x" is zero instead of an error.
TEST(QuantityConversions, Uint256FromHex) {
  EXPECT_EQ(uint256FromHex(""), UInt256());
  EXPECT_EQ(uint256FromHex("0x"), UInt256());
  EXPECT_EQ(uint256FromHex("0X"), UInt256());
  EXPECT_EQ(uint256FromHex("0x1f"), UInt256(31));
  EXPECT_EQ(uint256FromHex("1F"), UInt256(31));
  // 71 digits, but the value is 1: the limit applies to the value, not to the length of the text.
  EXPECT_EQ(uint256FromHex("0x" + std::string(70, '0') + "1"), UInt256(1));
  // The message names the first character that is not a digit, so for "0x1g" it is the g and not
  // the valid 1 before it.
  EXPECT_EQ(valueErrorOf([] { uint256FromHex("0xzz"); }), "[z] is not a hexadecimal character");
  EXPECT_EQ(valueErrorOf([] { uint256FromHex("0x1g"); }), "[g] is not a hexadecimal character");
  // Beyond 256 bits an error, never a wrapped value.
  EXPECT_TRUE(valueErrorOf([] { uint256FromHex("1" + std::string(64, '0')); }).has_value());
  // The largest value survives the round trip, and toHex() writes no "0x" of its own.
  EXPECT_EQ(uint256FromHex(std::string(64, 'f')).toHex(), std::string(64, 'f'));
}

// Each fee must be a JSON string, while the flag must be a JSON boolean. A member of the wrong
// kind, a null or an empty text keeps the default without an error, and exponents are understood:
// "3e1" is 30.
TEST(SuggestedFees, ReadsDecimalTextsOnly) {
  const auto fees = toSuggestedFeesDto(Json::parse(
      R"({"gasPrice":1.5,"baseFee":"","maxPriorityFeePerGas":"2.25","maxFeePerGasLow":"1","maxFeePerGasMedium":"2",
          "maxFeePerGasHigh":"3e1","l1GasFee":null,"eip1559Enabled":"true"})"));
  EXPECT_EQ(fees->gasPrice, 0.0);  // a JSON number is not a fee text
  EXPECT_EQ(fees->baseFee, 0.0);
  EXPECT_EQ(fees->maxPriorityFeePerGas, 2.25);
  EXPECT_EQ(fees->maxFeePerGasLow, 1.0);
  EXPECT_EQ(fees->maxFeePerGasMedium, 2.0);
  EXPECT_EQ(fees->maxFeePerGasHigh, 30.0);
  EXPECT_EQ(fees->l1GasFee, 0.0);
  EXPECT_FALSE(fees->eip1559Enabled);
  EXPECT_TRUE(toSuggestedFeesDto(Json::parse(R"({"eip1559Enabled":true})"))->eip1559Enabled);
  // A node that is not an object gives a record of defaults instead of throwing.
  for (const char* node : {"[1,2]", "null", "\"x\""}) {
    const auto defaults = toSuggestedFeesDto(Json::parse(node));
    EXPECT_EQ(defaults->gasPrice, 0.0) << node;
    EXPECT_FALSE(defaults->eip1559Enabled) << node;
  }
  // A text that is present but is not wholly a finite number is an error, unlike a member of the
  // wrong kind. The message has to quote the text, so that the bad fee can be found.
  for (const char* text : {"abc", "1.5x", "inf", "nan"})
    EXPECT_NE(valueErrorOf([&] { toSuggestedFeesDto(Json{{"gasPrice", text}}); })->find(text), std::string::npos)
        << text;
}

TEST(RpcResultOrError, ErrorThenResultThenNoResult) {
  std::string error;
  Json result;
  records::rpc::RpcResponse withError;
  // Whether there is an error depends on this pointer and not on the message: with an empty
  // message the error still wins, and the result 5 is not handed over.
  withError.error = std::make_shared<records::rpc::RpcError>();
  withError.error->message = "";
  withError.result = 5;
  withError.hasResult = true;
  rpcResultOrError(withError, error, result);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(result.is_null());

  withError.error->message = "boom";
  rpcResultOrError(withError, error, result);
  EXPECT_EQ(error, "boom");

  records::rpc::RpcResponse withResult;
  withResult.result = Json{{"a", 1}};
  withResult.hasResult = true;
  // The variable still holds "boom" from the call before, so this also shows that a success clears
  // an old error.
  rpcResultOrError(withResult, error, result);
  EXPECT_EQ(error, "");
  EXPECT_EQ(result, (Json{{"a", 1}}));

  Json untouched;
  // With neither an error nor a result the error text is set and the result argument is left as it
  // was.
  rpcResultOrError(records::rpc::RpcResponse{}, error, untouched);
  EXPECT_EQ(error, "no result");
  EXPECT_TRUE(untouched.is_null());
}

}  // namespace
