/*
 * Works on amounts as digit texts, so they stay exact beyond 64 bits. rawAmountOf shifts the
 * decimal point by padding with zeros, and sum adds digit by digit without checking its input, so
 * callers must pass digits only.
 */
#include "platform/backend/local/wallet_amounts.h"

#include <algorithm>

namespace local_backend::wallet_amounts {

bool digitsOnly(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string sum(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  // Runs from the last digit, and a leftover carry adds a round: 95 + 7 pushes 2, 0, 1, reversed
  // to 102.
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    const int digit = x + y + carry;
    out.push_back(static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  if (out.empty()) out = "0";
  std::reverse(out.begin(), out.end());
  return out;
}

std::optional<std::string> rawAmountOf(const std::string& amount, int decimals) {
  if (decimals < 0 || static_cast<std::size_t>(decimals) > kMaxDigits) return std::nullopt;
  const auto point = amount.find('.');
  const std::string whole = amount.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : amount.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  // ".5" and "5." pass; a second point lands in the fraction and fails here.
  if ((!whole.empty() && !digitsOnly(whole)) || (!fraction.empty() && !digitsOnly(fraction))) return std::nullopt;
  if (fraction.size() > static_cast<std::size_t>(decimals)) return std::nullopt;
  std::string raw = whole + fraction + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0');
  // For all zeros the search gives npos, so the minimum keeps one digit: "0.00" becomes "0".
  raw.erase(0, std::min(raw.find_first_not_of('0'), raw.size() - 1));
  if (raw.size() > kMaxDigits) return std::nullopt;
  return raw;
}

}  // namespace local_backend::wallet_amounts
