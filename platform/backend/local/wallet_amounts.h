// Token amounts as the simulated chain keeps them: raw amounts in a token's smallest
// unit as decimal texts, read from the amounts peers give ("0.5" of a token of 18
// decimals). Standard library only.
#pragma once

#include <optional>
#include <string>

namespace local_backend::wallet_amounts {

// The most digits a raw amount has: every 256-bit amount fits in 78.
inline constexpr std::size_t kMaxDigits = 78;

// "0.5" in a token of `decimals` decimals as its raw amount ("500000000000000000"),
// without leading zeros; none for a text that is not a non-negative decimal number,
// has more decimals than the token, or would take more than kMaxDigits digits.
std::optional<std::string> rawAmountOf(const std::string& amount, int decimals);
// The sum of two texts of decimal digits, without leading zeros.
std::string sum(const std::string& a, const std::string& b);
bool digitsOnly(const std::string& text);

}  // namespace local_backend::wallet_amounts
