// The value conversions of the wallet-connect controller and its estimate tasks:
// pure functions of their texts, any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace wallet_connect {

// A fee amount of `object` under `key`: 0 when absent, the number of an integer or a
// float, the decimal number a text holds (the whole text; anything else, the empty text
// included, is a ValueError). Another kind, or an `object` that is not an object, is a
// ValueError "cannot resolve value for key: <key>".
double getFloatFromJson(const nlohmann::ordered_json& object, const std::string& key);

// The decimal text of a hexadecimal number of at most 256 bits: "0x"/"0X" skipped, a
// "_" or blank right after a digit skipped; "" and "0x" give "0". A "0o" prefix, a
// character that is not a digit and more than 64 significant digits (a value that would
// lose its top digits) are ValueErrors.
std::string hexToDecimal(std::string_view hex);

// {"maxFeePerGas","maxPriorityFeePerGas"} of a fees text in gwei, each as "0x" and the
// upper-case hex digits of the wei amount ("0x0" for zero). An empty text, JSON that is
// not an object, a fee that is not a number, and a fee that is negative, not finite or
// does not fit 64 bits of wei are ValueErrors (the parser's text for JSON that does not parse).
std::string feesInfoToHex(std::string_view feesInfoJson);

// The estimated-time class of a number of seconds: 0 for none (0 or less), then 1 for
// under 30, 2 under 60, 3 under 120, 4 under 180, 5 under 240, 6 up to 300, 7 above.
std::int64_t estimatedTimeClass(std::int64_t seconds);

// The signature text without its "0x" (a lower-case x only); any other text unchanged.
std::string withoutHexPrefix(const std::string& signature);

// "0x" and the upper-case hex of the message's bytes ("hi" gives "0x6869").
std::string messageToHex(const std::string& message);

}  // namespace wallet_connect
