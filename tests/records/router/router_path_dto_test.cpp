// Route paths as the router sends them: the hexadecimal quantities with their
// separators and their 256-bit limit, members of the wrong kind left at their
// defaults, required members, and lists that fail whole.
#include "records/router/router_path_dto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace {

using nlohmann::ordered_json;
using records::router::toRouterPathDtos;
using records::router::uint256FromHex;
using records::router::uint256ToDecimalText;

struct HexCase {
  const char* text;
  std::uint64_t value;
};

TEST(RouterQuantities, HexTextsReadWithPrefixCaseAndSeparators) {
  const HexCase cases[] = {{"0x3e8", 1000}, {"0X1F", 31},   {"ff", 255}, {"1_000", 4096},
                           {"12 34", 4660}, {"", 0},        {"0x", 0},   {"0b12", 0x0b12},
                           {"0x0000000000000000000000000000000000000000000000000000000000000000001", 1}};
  for (const auto& c : cases) EXPECT_EQ(uint256FromHex(c.text), UInt256(c.value)) << c.text;
  const std::string max(64, 'f');
  EXPECT_EQ(uint256FromHex(max), UInt256(0) - UInt256(1));
}

TEST(RouterQuantities, MalformedAndTooWideTextsAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {"0xzz", "[z] is not a hexadecimal character"},
      {"_1", "[_] is not a hexadecimal character"},
      {" 1", "[ ] is not a hexadecimal character"},
      {"0o17", "[o] is not a hexadecimal character"},
      // 65 significant digits would wrap to 0.
      {"1" + std::string(64, '0'), "value wider than 256 bits"},
      {"0x" + std::string(65, 'f'), "value wider than 256 bits"},
  };
  for (const auto& [text, error] : cases) {
    try {
      uint256FromHex(text);
      ADD_FAILURE() << text << " was read";
    } catch (const ValueError& e) {
      EXPECT_EQ(std::string(e.what()), error) << text;
    }
  }
  EXPECT_EQ(uint256ToDecimalText(UInt256()), "0");
  EXPECT_EQ(uint256ToDecimalText(uint256FromHex("0xde0b6b3a7640000")), "1000000000000000000");
}

ordered_json path() {
  return ordered_json::parse(R"({"RouterInputParamsUuid":"u","ProcessorName":"Transfer","Tool":"t",
    "FromChain":{"chainId":10,"chainName":"Optimism","layer":2,"unknown":1},"ToChain":{"chainId":1},
    "FromToken":{"symbol":"ETH","decimals":18},"ToToken":{"symbol":"USDX","decimals":6},
    "AmountIn":"0x3e8","AmountInLocked":true,"AmountOut":"0x3e7",
    "SuggestedNonEIP1559Fees":{"gasPrice":"0x5","estimatedTime":7},
    "SuggestedLevelsForMaxFeesPerGas":{"low":"0x1","lowPriority":"0x2","lowEstimatedTime":3,"medium":"0x4",
      "mediumPriority":"0x5","mediumEstimatedTime":6,"high":"0x7","highPriority":"0x8","highEstimatedTime":9},
    "TxGasAmount":21000,"TxEstimatedTime":15,"TxFee":"0xa","TxL1Fee":"0xb","ApprovalRequired":true,
    "ApprovalContractAddress":"0xc","TxTotalFee":"0xff","UsedContractAddress":"0xd"})");
}

TEST(RouterPaths, APathKeepsEveryValueAsSent) {
  const auto paths = toRouterPathDtos(ordered_json::array({path()}));
  ASSERT_EQ(paths.size(), 1u);
  const auto& p = *paths[0];
  EXPECT_EQ(p.routerInputParamsUuid, "u");
  EXPECT_EQ(p.processorName, "Transfer");
  EXPECT_EQ(p.tool, "t");
  EXPECT_EQ(p.fromChain.chainId, 10);
  EXPECT_EQ(p.fromChain.chainName, "Optimism");
  EXPECT_EQ(p.fromChain.layer, 2);
  EXPECT_EQ(p.toChain.chainId, 1);
  EXPECT_EQ(p.fromToken.decimals, 18);
  EXPECT_EQ(p.toToken.symbol, "USDX");
  EXPECT_EQ(p.amountIn, UInt256(1000));
  EXPECT_TRUE(p.amountInLocked);
  EXPECT_EQ(p.amountOut, UInt256(999));
  EXPECT_EQ(p.suggestedNonEIP1559Fees->gasPrice, UInt256(5));
  EXPECT_EQ(p.suggestedNonEIP1559Fees->estimatedTime, 7);
  const auto& levels = *p.suggestedLevelsForMaxFeesPerGas;
  EXPECT_EQ(levels.low, UInt256(1));
  EXPECT_EQ(levels.mediumPriority, UInt256(5));
  EXPECT_EQ(levels.highEstimatedTime, 9);
  EXPECT_EQ(p.txGasAmount, 21000);
  EXPECT_EQ(p.txEstimatedTime, 15);
  EXPECT_EQ(p.txFee, UInt256(10));
  EXPECT_EQ(p.txL1Fee, UInt256(11));
  EXPECT_TRUE(p.approvalRequired);
  EXPECT_EQ(p.approvalContractAddress, "0xc");
  EXPECT_EQ(p.txTotalFee, UInt256(255));
  EXPECT_EQ(p.usedContractAddress, "0xd");
}

TEST(RouterPaths, MembersOfAnotherKindKeepTheirDefaults) {
  const std::pair<const char*, ordered_json> changes[] = {
      {"AmountIn", 100}, {"TxGasFeeMode", 2.0}, {"ApprovalRequired", "true"}, {"ProcessorName", 5}};
  for (const auto& [key, value] : changes) {
    ordered_json p = path();
    p[key] = value;
    p["TxGasFeeMode"] = p.value("TxGasFeeMode", ordered_json(2.0));
    const auto read = toRouterPathDtos(ordered_json::array({p}));
    ASSERT_EQ(read.size(), 1u) << key;
    EXPECT_EQ(read[0]->txGasFeeMode, 0) << key;
    if (std::string(key) == "AmountIn") EXPECT_EQ(read[0]->amountIn, UInt256()) << key;
    if (std::string(key) == "ApprovalRequired") EXPECT_FALSE(read[0]->approvalRequired);
    if (std::string(key) == "ProcessorName") EXPECT_EQ(read[0]->processorName, "");
  }
  // Keys match byte for byte.
  ordered_json lower = path();
  lower.erase("AmountIn");
  lower["amountIn"] = "0x5";
  EXPECT_EQ(toRouterPathDtos(ordered_json::array({lower}))[0]->amountIn, UInt256());
  // A null fee record reads as zeros.
  ordered_json nullFees = path();
  nullFees["SuggestedNonEIP1559Fees"] = nullptr;
  const auto zeros = toRouterPathDtos(ordered_json::array({nullFees}));
  ASSERT_TRUE(zeros[0]->suggestedNonEIP1559Fees);
  EXPECT_EQ(zeros[0]->suggestedNonEIP1559Fees->gasPrice, UInt256());
}

TEST(RouterPaths, RoutesThatAreNoListGiveNoPaths) {
  for (const char* text : {"[]", "null", "{}", "\"x\""})
    EXPECT_TRUE(toRouterPathDtos(ordered_json::parse(text)).empty()) << text;
  const auto two = toRouterPathDtos(ordered_json::array({path(), path()}));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  EXPECT_NE(two[0]->suggestedNonEIP1559Fees, two[1]->suggestedNonEIP1559Fees);
}

TEST(RouterPaths, OneBadPathFailsTheWholeList) {
  struct Case {
    const char* name;
    std::function<void(ordered_json&)> change;
    std::string error;
  };
  const Case cases[] = {
      {"no fees", [](ordered_json& p) { p.erase("SuggestedNonEIP1559Fees"); }, "key not found: SuggestedNonEIP1559Fees"},
      {"no chain", [](ordered_json& p) { p.erase("FromChain"); }, "key not found: FromChain"},
      {"bad amount", [](ordered_json& p) { p["AmountIn"] = "0xzz"; }, "[z] is not a hexadecimal character"},
      {"bad level", [](ordered_json& p) { p["SuggestedLevelsForMaxFeesPerGas"]["low"] = "0xg"; },
       "[g] is not a hexadecimal character"},
      {"no object", [](ordered_json& p) { p = 5; }, "route path is not an object"},
  };
  for (const auto& c : cases) {
    ordered_json bad = path();
    c.change(bad);
    try {
      toRouterPathDtos(ordered_json::array({path(), bad}));
      ADD_FAILURE() << c.name;
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
  ordered_json badNetwork = path();
  badNetwork["ToChain"] = "mainnet";
  EXPECT_THROW(toRouterPathDtos(ordered_json::array({badNetwork})), ValueError);
}

TEST(RouterPaths, ErrorResponsesTakeOnlyTexts) {
  const auto error = records::router::toErrorResponse(ordered_json::parse(R"({"code":5,"details":"no route"})"));
  EXPECT_EQ(error->code, "");
  EXPECT_EQ(error->details, "no route");
  EXPECT_EQ(records::router::toErrorResponse(nullptr)->details, "");
}

}  // namespace
