/*
 * Converts token amounts between floats, 256-bit base units and decimal text. Floats go through
 * printed digits into the integer parser, while the way back to text uses integer division only,
 * so no digit is lost there. The wei text reader builds on that exact path and turns failures into
 * a logged "0".
 */
#include "core/utils/amounts.h"

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/text_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>

namespace {

const vlog::Logger kLog{""};

}  // namespace

UInt256 floatToUInt256(double value) {
  if (std::isnan(value) || value <= 0.0) return 0;
  // "%#.0f" rounds as the C library does and always writes the point.
  char buffer[512];
  // The largest finite double prints 309 digits, so the buffer holds any value without truncation.
  std::snprintf(buffer, sizeof buffer, "%#.0f", value);
  std::string text(buffer);
  while (!text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
  return parseUInt256(text);
}

UInt256 toBaseUnits(double amount, int decimals) {
  // 10^decimals as the nearest double, read from its decimal text.
  const std::string power = "1" + std::string(static_cast<std::size_t>(std::max(decimals, 0)), '0');
  const double scale = std::strtod(power.c_str(), nullptr);
  return floatToUInt256(scale * amount);
}

std::string toDecimalString(const UInt256& amount, int decimals) {
  if (decimals < 0) throw std::out_of_range("negative decimals: " + std::to_string(decimals));
  if (decimals == 0) return amount.toDecimal();
  // 10^78 and up do not fit; every 256-bit amount is below them.
  constexpr int kMaxPower = 77;
  if (decimals > kMaxPower) {
    std::string fraction = amount.toDecimal();
    // An amount has at most 78 digits, so the padding count cannot go below zero here: 80 decimals
    // and the amount 1234 give 76 zeros before the digits.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return "0." + fraction;
  }
  const UInt256 divisor = UInt256::pow10(static_cast<unsigned>(decimals));
  std::string fraction = (amount % divisor).toDecimal();
  // Restores the leading zeros the remainder lost: 1000005 with 6 decimals leaves 5, padded to
  // "000005", for "1.000005".
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  return (amount / divisor).toDecimal() + "." + fraction;
}

std::string weiTextToDecimalString(std::string_view weiText, int decimals) {
  try {
    UInt256 value;
    if (const auto e = weiText.find("e+"); e != std::string_view::npos) {
      const auto rest = weiText.substr(e + 2);
      // Reading stops at a second "e+", so "1e+2e+3" counts as "1e+2".
      const std::int64_t exponent = parseInt64(rest.substr(0, rest.find("e+")));
      if (exponent < 0) throw ValueError("negative exponent: " + std::to_string(exponent));
      const UInt256 mantissa = parseUInt256Exact(weiText.substr(0, e));
      // 10^77 is the largest power of ten within 256 bits.
      constexpr std::int64_t kMaxExponent = 77;
      // A zero mantissa is exempt, so "0e+500" reads as 0; for others the bound holds before the
      // exponent is narrowed to unsigned.
      if (!mantissa.isZero() && exponent > kMaxExponent) throw ValueError("value wider than 256 bits");
      value = mantissa.isZero() ? UInt256(0)
                                : multiplyExact(mantissa, UInt256::pow10(static_cast<unsigned>(exponent)));
    } else {
      value = parseUInt256Exact(weiText);
    }
    // Inside the try, so negative decimals also end as "0". For example, "15e+2" with 3 decimals
    // becomes 1500 and then "1.500".
    return toDecimalString(value, decimals);
  } catch (const std::exception& error) {
    kLog.error("Error parsing this wei value", {{"input", weiText}, {"msg", error.what()}});
    return "0";
  }
}
