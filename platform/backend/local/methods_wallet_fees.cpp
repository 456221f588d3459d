// Fee, gas and time estimates of the simulated chains: a flat 1 gwei market with
// EIP-1559 on, a plain transfer's gas, and a fixed confirmation time.
#include "platform/backend/local/method_table.h"

#include <cstdio>

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr long long kPlainTransferGas = 21000;
constexpr long long kEstimatedSeconds = 15;

const MethodRegistration kWalletFees{
    // Amounts in gwei, as decimal texts.
    {"wallet_getSuggestedFees",
     [](MethodContext&, const ordered_json& params) {
       param(params, 0);
       return ordered_json{{"gasPrice", "1"},          {"baseFee", "1"},           {"maxPriorityFeePerGas", "1"},
                           {"maxFeePerGasLow", "1.5"}, {"maxFeePerGasMedium", "2"}, {"maxFeePerGasHigh", "3"},
                           {"l1GasFee", "0"},          {"eip1559Enabled", true}};
     }},
    {"eth_estimateGas",
     [](MethodContext&, const ordered_json& params) {
       param(params, 1);
       char hex[32];
       std::snprintf(hex, sizeof hex, "0x%llx", kPlainTransferGas);
       return ordered_json(hex);
     }},
    {"wallet_getTransactionEstimatedTimeV2",
     [](MethodContext&, const ordered_json& params) {
       param(params, 3);
       return ordered_json(kEstimatedSeconds);
     }},
};

}  // namespace
}  // namespace local_backend
