/*
 * Turns the texts QML passes for a route request into typed values. Unusable input is logged or
 * replaced by a zero or empty value, so a caller cannot tell it from a real zero by the result.
 */
#include "modules/wallet_section/send/route_request.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/uint256.h"

namespace wallet_send {

namespace {

const vlog::Logger kLog("");
constexpr std::int64_t kSwap = 8;

// Plain decimal digits only: no sign, no blanks, no "0x"; 0 otherwise.
UInt256 decimalOrZero(const std::string& text) {
  if (text.empty()) return UInt256();
  for (char c : text)
    if (c < '0' || c > '9') return UInt256();
  // Digits alone can still be too many for 256 bits; that error ends here as 0.
  try {
    return parseUInt256Exact(text);
  } catch (const ValueError&) {
    return UInt256();
  }
}

}  // namespace

std::vector<std::pair<std::string, std::string>> extraParamsFrom(const std::string& json) {
  std::vector<std::pair<std::string, std::string>> params;
  if (json.empty()) return params;
  // The ordered variant keeps the members as written; plain nlohmann::json would sort them by key.
  nlohmann::ordered_json tree;
  try {
    tree = nlohmann::ordered_json::parse(json);
  } catch (const nlohmann::json::exception& error) {
    kLog.error("Error parsing extraParamsJson: ", {{"msg", error.what()}});
    return params;
  }
  if (!tree.is_object()) {
    kLog.error("Error parsing extraParamsJson: ", {{"msg", "not an object"}});
    return params;
  }
  for (const auto& [key, value] : tree.items()) {
    // A packID written as the bare number 255 is no string, so it reads as "" and becomes zero.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    if (key == "packID")
      params.emplace_back(key, "0x" + decimalOrZero(text).toHex());
    else
      params.emplace_back(key, text);
  }
  return params;
}

double slippageFor(std::int64_t sendType, const std::string& text) {
  if (sendType != kSwap) return 0.0;
  double value = 0;
  const char* end = text.data() + text.size();
  // The end pointer must reach the end of the text: "0.5%" stops at the percent sign and gives 0,
  // and a leading blank fails too.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // NaN and the infinities have no JSON number: the request could not carry them.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    kLog.error("parsing slippage failed", {{"slippage", text}});
    return 0.0;
  }
  return value;
}

}  // namespace wallet_send
