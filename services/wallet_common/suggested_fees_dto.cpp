#include "services/wallet_common/suggested_fees_dto.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace wallet_common {

namespace {

// The whole text as a finite decimal number; "1.5x", "inf" and "nan" are no fees.
double decimalNumber(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw ValueError("invalid fee value: " + text);
  return value;
}

void readFee(const nlohmann::ordered_json& node, const char* key, double& fee) {
  const auto it = node.find(key);
  if (it == node.end() || !it->is_string()) return;
  const std::string& text = it->get_ref<const std::string&>();
  if (!text.empty()) fee = decimalNumber(text);
}

}  // namespace

std::shared_ptr<SuggestedFeesDto> toSuggestedFeesDto(const nlohmann::ordered_json& node) {
  auto fees = std::make_shared<SuggestedFeesDto>();
  if (!node.is_object()) return fees;
  readFee(node, "gasPrice", fees->gasPrice);
  readFee(node, "baseFee", fees->baseFee);
  readFee(node, "maxPriorityFeePerGas", fees->maxPriorityFeePerGas);
  readFee(node, "maxFeePerGasLow", fees->maxFeePerGasLow);
  readFee(node, "maxFeePerGasMedium", fees->maxFeePerGasMedium);
  readFee(node, "maxFeePerGasHigh", fees->maxFeePerGasHigh);
  readFee(node, "l1GasFee", fees->l1GasFee);
  const auto it = node.find("eip1559Enabled");
  fees->eip1559Enabled = it != node.end() && it->is_boolean() && it->get<bool>();
  return fees;
}

}  // namespace wallet_common
