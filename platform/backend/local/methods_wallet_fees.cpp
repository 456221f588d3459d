// Fee, gas and time estimates of the simulated chains: a flat 1 gwei market with
// EIP-1559 on, a plain transfer's gas, and a confirmation time that follows the fee
// level the way the router's paths give it.
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/simulated_fees.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr long long kPlainTransferGas = simulated_fees::kPlainTransferGas;

// The fee levels of the simulated market in wei (maxFeePerGasLow, Medium and High of
// wallet_getSuggestedFees) with the seconds the router's paths give each; a fee below
// the medium level confirms as slowly as the low one.
struct FeeLevel {
  std::uint64_t fee;
  long long seconds;
};
constexpr std::array<FeeLevel, 3> kFeeLevels{{{simulated_fees::kHighFee, 5}, {simulated_fees::kMediumFee, 15}, {0, 60}}};

// A "0x" hexadecimal quantity; one past 64 bits is above every level. Anything else is
// refused as the call's parameters.
std::uint64_t feeParam(const ordered_json& params, std::size_t index) {
  const std::string text = stringParam(params, index);
  if (text.size() < 3 || text.compare(0, 2, "0x") != 0)
    throw RpcFailure(kInvalidParams, "fee is not a hex quantity");
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
  if (end != text.data() + text.size()) throw RpcFailure(kInvalidParams, "fee is not a hex quantity");
  return error == std::errc::result_out_of_range ? UINT64_MAX : value;
}

// An amount of wei per gas in gwei, as a decimal text without trailing zeros: "1.5".
std::string gwei(std::uint64_t wei) {
  std::string text = std::to_string(wei / 1'000'000'000);
  if (const std::uint64_t part = wei % 1'000'000'000; part != 0) {
    std::string digits = std::to_string(part);
    digits.insert(0, 9 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    text += "." + digits;
  }
  return text;
}

const MethodRegistration kWalletFees{
    // Amounts in gwei, as decimal texts.
    {"wallet_getSuggestedFees",
     [](MethodContext&, const ordered_json& params) {
       param(params, 0);
       using namespace simulated_fees;
       return ordered_json{{"gasPrice", gwei(kBaseFee)},          {"baseFee", gwei(kBaseFee)},
                           {"maxPriorityFeePerGas", gwei(kPriorityFee)}, {"maxFeePerGasLow", gwei(kLowFee)},
                           {"maxFeePerGasMedium", gwei(kMediumFee)}, {"maxFeePerGasHigh", gwei(kHighFee)},
                           {"l1GasFee", "0"},                        {"eip1559Enabled", true}};
     }},
    {"eth_estimateGas",
     [](MethodContext&, const ordered_json& params) {
       param(params, 1);
       char hex[32];
       std::snprintf(hex, sizeof hex, "0x%llx", kPlainTransferGas);
       return ordered_json(hex);
     }},
    // [chainId, gasPrice, maxFeesPerGas, priorityFee]: a legacy transaction names its
    // gas price, an EIP-1559 one its fee cap; the higher of the two sets the level.
    {"wallet_getTransactionEstimatedTimeV2",
     [](MethodContext&, const ordered_json& params) {
       param(params, 3);
       const std::uint64_t fee = std::max(feeParam(params, 1), feeParam(params, 2));
       for (const FeeLevel& level : kFeeLevels)
         if (fee >= level.fee) return ordered_json(level.seconds);
       return ordered_json(kFeeLevels.back().seconds);
     }},
};

}  // namespace
}  // namespace local_backend
