// The backend's suggested fees for one chain. The seven fees come as decimal texts
// in gwei; a member that is absent, empty or not a text leaves 0.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace wallet_common {

struct SuggestedFeesDto {
  double gasPrice = 0.0;
  double baseFee = 0.0;
  double maxPriorityFeePerGas = 0.0;
  double maxFeePerGasLow = 0.0;
  double maxFeePerGasMedium = 0.0;
  double maxFeePerGasHigh = 0.0;
  double l1GasFee = 0.0;
  bool eip1559Enabled = false;
};

// A node that is not an object gives the defaults; "eip1559Enabled" counts only as
// the JSON value true. A fee text that is not a decimal number is a ValueError
// naming the text, and no record comes back.
std::shared_ptr<SuggestedFeesDto> toSuggestedFeesDto(const nlohmann::ordered_json& node);

}  // namespace wallet_common
