#include "modules/profile_section/ens_usernames/amounts.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace ens_usernames {

namespace {

constexpr const char* kNoValue = "0.00";

// A decimal number making up the whole text; "inf", "nan" and hex forms are no amount.
std::optional<double> amountOf(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string shortestText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return kNoValue;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

template <class Op>
std::string convert(std::string_view amountText, double price, Op op) {
  const auto amount = amountOf(amountText);
  if (!amount) return kNoValue;
  return shortestText(op(*amount, price));
}

}  // namespace

// A token without a price is worth nothing: its product is a zero like any other ("0.0").
std::string fiatValue(std::string_view cryptoBalance, double price) {
  return convert(cryptoBalance, price, [](double a, double p) { return a * p; });
}

// Without a price no amount of the token buys the fiat amount: "inf" (and "nan" for 0).
std::string cryptoValue(std::string_view fiatAmount, double price) {
  return convert(fiatAmount, price, [](double a, double p) { return a / p; });
}

}  // namespace ens_usernames
