// The wallet-connect value conversions on any text: the fees text and the hex number
// either convert or fail with a catchable error, and what they give keeps its form (two
// "0x" upper-case quantities in order; decimal digits of at most 78 characters).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "fuzz_inputs.h"
#include "services/wallet_connect/helpers.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"fees-long-number", R"({"maxFeePerGas":")" + std::string(100000, '9') + "\"}"},
      {"fees-deep", R"({"maxFeePerGas":)" + fuzz::deepArray() + "}"},
      {"hex-long", "0x" + std::string(100000, 'f')},
      {"hex-separated", "0x" + fuzz::repeated("1_", 40)},
  };
}

namespace {

bool isQuantity(const nlohmann::ordered_json& value) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() < 3 || text.size() > 18 || !text.starts_with("0x")) return false;
  if (text.size() > 3 && text[2] == '0') return false;
  for (std::size_t i = 2; i < text.size(); ++i)
    if (!((text[i] >= '0' && text[i] <= '9') || (text[i] >= 'A' && text[i] <= 'F'))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto fees = nlohmann::ordered_json::parse(wallet_connect::feesInfoToHex(text));
    if (fees.size() != 2 || fees.begin().key() != "maxFeePerGas") std::abort();
    if (!isQuantity(fees["maxFeePerGas"]) || !isQuantity(fees["maxPriorityFeePerGas"])) std::abort();
  } catch (const VeltrixError&) {
  }
  try {
    const std::string decimal = wallet_connect::hexToDecimal(text);
    if (decimal.empty() || decimal.size() > 78) std::abort();
    for (char c : decimal)
      if (c < '0' || c > '9') std::abort();
  } catch (const VeltrixError&) {
  }
  return 0;
}
