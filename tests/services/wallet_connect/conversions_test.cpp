// The wallet-connect value conversions as the interface calls them (the controller's
// slots), the fee reader under them and the estimated-time classes.
#include <cmath>

#include "core/errors.h"
#include "services/wallet_connect/helpers.h"
#include "tests/services/wallet_connect/wallet_connect_fixture.h"

namespace {

using namespace wallet_connect_test;

// Feeds tables of texts to the controller's conversion slots and compares both the returned text
// and the count of failure lines in the log. A refused text must give the empty text and one line,
// an accepted one no line, so the console is cleared before a row's call. The fee reader and the
// time classes are called directly, which lets the reader's exceptions be checked by type and
// message. The constant below is 2^256 - 1, the value of 64 digits f and the largest number the
// hex conversion accepts.
const std::string kMaxUInt256 =
    "115792089237316195423570985008687907853269984665640564039457584007913129639935";

// An empty text and a bare prefix are accepted as zero, so an empty result can only mean a
// refusal. A separator is skipped between digits, but one in front of the first digit is refused.
TEST_F(WalletConnectTest, HexToDecimalTable) {
  struct Case {
    std::string hex;
    std::string decimal;  // "" for a refused text
  };
  const std::vector<Case> cases{
      {"0x1000", "4096"},
      {"0X1000", "4096"},
      {"1000", "4096"},
      {"0xff", "255"},
      {"0xFF", "255"},
      {"", "0"},
      {"0x", "0"},
      {"1_000", "4096"},
      {"1 000", "4096"},
      {"0b1", "177"},  // no binary prefix: the digits 0, b and 1
      {"0x" + std::string(64, 'f'), kMaxUInt256},
      // Leading zeros are not significant digits.
      {"0x" + std::string(10, '0') + std::string(64, 'f'), kMaxUInt256},
      // A 65th significant digit would shift the top digits out: refused, not wrapped.
      {"0x1" + std::string(64, '0'), ""},
      {"0x" + std::string(65, 'f'), ""},
      {"0xg1", ""},
      {"_1", ""},
      {"0o17", ""},
      {"0O17", ""},
  };
  for (const Case& c : cases) {
    clearConsole();
    EXPECT_EQ(controller->hexToDecBigString(QString::fromStdString(c.hex)).toStdString(), c.decimal) << c.hex;
    EXPECT_EQ(consoleLinesWith("Failed to convert hex big int: ").size(), c.decimal.empty() ? 1u : 0u) << c.hex;
  }
  clearConsole();
  controller->hexToDecBigString("0xg1");
  EXPECT_NE(console().find("[g] is not a hexadecimal character"), std::string::npos) << console();
}

// Fees are read in gwei and written in wei: 1.5 gwei is 1500000000 wei, hex 59682F00. The result
// holds the maximum fee first whatever the order of the input, and a fee that is left out counts
// as zero, while one that is present but null is refused.
TEST_F(WalletConnectTest, FeesInfoToHexTable) {
  struct Case {
    std::string fees;
    std::string hex;  // "" for a refused text
  };
  // The last two rows straddle the 64-bit limit of 18446744073709551615 wei: 18446744073 gwei is
  // 18446744073000000000 wei and fits, one gwei more does not.
  const std::vector<Case> cases{
      {R"({"maxFeePerGas":1.5,"maxPriorityFeePerGas":2})",
       R"({"maxFeePerGas":"0x59682F00","maxPriorityFeePerGas":"0x77359400"})"},
      {R"({"maxPriorityFeePerGas":"2","maxFeePerGas":"3"})",
       R"({"maxFeePerGas":"0xB2D05E00","maxPriorityFeePerGas":"0x77359400"})"},
      // Zero is a quantity of one digit, as every other hex quantity we send.
      {R"({"maxFeePerGas":3})", R"({"maxFeePerGas":"0xB2D05E00","maxPriorityFeePerGas":"0x0"})"},
      {R"({})", R"({"maxFeePerGas":"0x0","maxPriorityFeePerGas":"0x0"})"},
      {"", ""},
      {"not json", ""},
      {"[1,2]", ""},
      {"null", ""},
      {R"({"maxFeePerGas":null})", ""},
      {R"({"maxFeePerGas":""})", ""},
      {R"({"maxFeePerGas":true})", ""},
      // Fees that have no unsigned 64-bit wei amount are refused rather than wrapped.
      {R"({"maxFeePerGas":-1})", ""},
      {R"({"maxFeePerGas":"nan"})", ""},
      {R"({"maxFeePerGas":"inf"})", ""},
      {R"({"maxFeePerGas":1e300})", ""},
      {R"({"maxFeePerGas":18446744074})", ""},
      {R"({"maxFeePerGas":18446744073})", R"({"maxFeePerGas":"0xFFFFFFFFD5B51800","maxPriorityFeePerGas":"0x0"})"},
  };
  for (const Case& c : cases) {
    clearConsole();
    EXPECT_EQ(controller->convertFeesInfoToHex(QString::fromStdString(c.fees)).toStdString(), c.hex) << c.fees;
    EXPECT_EQ(consoleLinesWith("cannot convert fees info to hex: ").size(), c.hex.empty() ? 1u : 0u) << c.fees;
  }
}

TEST(WalletConnectFees, FloatFromJsonTable) {
  const Json fees = Json::parse(R"({"i":2,"t":"2.5","f":2.5,"n":null,"e":"","o":{},"x":"2.5x"})");
  EXPECT_EQ(wallet_connect::getFloatFromJson(fees, "i"), 2.0);
  EXPECT_EQ(wallet_connect::getFloatFromJson(fees, "t"), 2.5);
  EXPECT_EQ(wallet_connect::getFloatFromJson(fees, "f"), 2.5);
  // A key that is absent reads as zero, unlike a key that holds null, which throws below.
  EXPECT_EQ(wallet_connect::getFloatFromJson(fees, "maxFeePerGas"), 0.0);
  for (const char* bad : {"n", "o"}) {
    try {
      wallet_connect::getFloatFromJson(fees, bad);
      // Reached only when the call did not throw, so a silent success fails the test too.
      ADD_FAILURE() << bad;
    } catch (const ValueError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("cannot resolve value for key: ") + bad);
    }
  }
  EXPECT_THROW(wallet_connect::getFloatFromJson(fees, "e"), ValueError);
  // The whole text must be a number: reading just the leading 2.5 would hide the stray letter.
  EXPECT_THROW(wallet_connect::getFloatFromJson(fees, "x"), ValueError);
  EXPECT_THROW(wallet_connect::getFloatFromJson(Json::array({1}), "i"), ValueError);
}

// Classes 2 to 6 start at 30, 60, 120, 180 and 240 seconds, but 300 still belongs to class 6 and
// 301 opens class 7. Zero and negative times give class 0.
TEST(WalletConnectFees, EstimatedTimeClasses) {
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases{
      {-5, 0}, {0, 0}, {1, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {119, 3}, {120, 4},
      {179, 4}, {180, 5}, {239, 5}, {240, 6}, {300, 6}, {301, 7}, {100000, 7}};
  for (const auto& [seconds, klass] : cases) EXPECT_EQ(wallet_connect::estimatedTimeClass(seconds), klass) << seconds;
}

}  // namespace
