/*
 * Converts fees, hex numbers, durations and message bytes between the forms that dapps, screens
 * and the backend use. The fee path reads a JSON text, takes each gwei amount as a double and
 * writes it as whole wei in hex. Input that cannot be represented raises an error instead of being
 * clipped, and callers turn that into their own failure value.
 */
#include "services/wallet_connect/helpers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/utils/hex.h"
#include "core/utils/uint256.h"

namespace wallet_connect {

namespace {

using nlohmann::ordered_json;

// The whole text must be consumed, so "1.5 gwei", " 1" and "0x10" are refused. "inf" and "nan" do
// parse here and are stopped by the finiteness check in gweiToUpperWeiHex.
double parseDecimal(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) throw ValueError("invalid float: \"" + text + "\"");
  return value;
}

// "0x" and the upper-case hex of the wei of a gwei amount; "0x0" for zero.
std::string gweiToUpperWeiHex(double gwei, const char* key) {
  const double wei = gwei * 1e9;
  // 2^64: the first wei amount that no longer fits the conversion below.
  constexpr double kLimit = 18446744073709551616.0;
  if (!std::isfinite(wei) || wei < 0.0 || wei >= kLimit)
    throw ValueError(std::string("fee out of range: ") + key);
  // The range check must come first, as casting a double outside the target's range is undefined.
  // Fractions of a wei are cut off; 1.5 gwei gives 1500000000 wei and "0x59682F00".
  const auto amount = static_cast<std::uint64_t>(wei);
  // 64 bits need at most 16 hex digits and the terminating zero, so the text fits.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(amount));
  return std::string("0x") + digits;
}

}  // namespace

double getFloatFromJson(const ordered_json& object, const std::string& key) {
  if (!object.is_object()) throw ValueError("fees info is not a JSON object");
  const auto it = object.find(key);
  // An absent fee counts as zero, so fees info with only one of the two members still converts,
  // the other becoming "0x0".
  if (it == object.end()) return 0.0;
  if (it->is_number_integer() || it->is_number_unsigned()) return it->get<double>();
  if (it->is_number_float()) return it->get<double>();
  if (it->is_string()) return parseDecimal(it->get_ref<const std::string&>());
  throw ValueError("cannot resolve value for key: " + key);
}

std::string hexToDecimal(std::string_view hex) {
  // Refused here, before the text reaches the hex reader.
  if (hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'o' || hex[1] == 'O'))
    throw ValueError("an octal prefix is not a hexadecimal number");
  return UInt256::fromSeparatedHex(hex).toDecimal();
}

std::string feesInfoToHex(std::string_view feesInfoJson) {
  if (feesInfoJson.empty()) throw ValueError("feesInfoJson is empty");
  // Read with the record rules' depth limit: a fees text nested thousands deep is an
  // error, not a stack overflow.
  const ordered_json fees = records::treeFromText(feesInfoJson);
  if (!fees.is_object()) throw ValueError(std::string("fees info is a JSON ") + fees.type_name() + ", not an object");
  const double maxFee = getFloatFromJson(fees, "maxFeePerGas");
  const double priorityFee = getFloatFromJson(fees, "maxPriorityFeePerGas");
  ordered_json out = ordered_json::object();
  out["maxFeePerGas"] = gweiToUpperWeiHex(maxFee, "maxFeePerGas");
  out["maxPriorityFeePerGas"] = gweiToUpperWeiHex(priorityFee, "maxPriorityFeePerGas");
  return out.dump();
}

// Upper bounds are exclusive except the last: 30 gives 2 and 240 gives 6, but 300 is still 6 and
// 301 is 7.
std::int64_t estimatedTimeClass(std::int64_t seconds) {
  if (seconds <= 0) return 0;
  if (seconds < 30) return 1;
  if (seconds < 60) return 2;
  if (seconds < 120) return 3;
  if (seconds < 180) return 4;
  if (seconds < 240) return 5;
  if (seconds <= 300) return 6;
  return 7;
}

std::string withoutHexPrefix(const std::string& signature) {
  if (signature.size() >= 2 && signature[0] == '0' && signature[1] == 'x') return signature.substr(2);
  return signature;
}

std::string messageToHex(const std::string& message) { return "0x" + platform::hexOfBytes(message, HexCase::Upper); }

}  // namespace wallet_connect
