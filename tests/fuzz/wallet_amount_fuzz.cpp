// The local backend's reading of the amounts peers give ("/incomingTransfer 0.5 ETH",
// an inbox file) into raw amounts, on any text and any number of decimals: an amount
// it reads is decimal digits without leading zeros, at most 78 of them, and stands
// for the same number as the text; the sum of two raw amounts is their sum. The
// arithmetic has no dependency beyond the standard library, so its source is
// compiled into this target rather than linking the whole backend beside the fake.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "platform/backend/local/wallet_amounts.cpp"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"long-whole", "\x12" + std::string(fuzz::kHugeCount, '9')},
      {"long-fraction", "\x12" "0." + std::string(fuzz::kHugeCount, '5')},
      {"many-points", "\x06" + repeated("1.", fuzz::kHugeCount / 2)},
      {"zeros", "\x12" + std::string(fuzz::kHugeCount, '0') + ".5"},
  };
}

namespace {

using local_backend::wallet_amounts::digitsOnly;
using local_backend::wallet_amounts::kMaxDigits;
using local_backend::wallet_amounts::rawAmountOf;
using local_backend::wallet_amounts::sum;

std::string withoutLeadingZeros(std::string digits) {
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  return digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the token's decimals, the rest is the amount.
  const int decimals = static_cast<int>(data[0] % 90);
  const std::string amount(fuzz::asText(data + 1, size - 1));
  const auto raw = rawAmountOf(amount, decimals);
  if (!raw) return 0;
  fuzz::require(digitsOnly(*raw), "a raw amount is decimal digits", amount);
  fuzz::require(raw->size() <= kMaxDigits, "a raw amount fits in 256 bits' digits", amount);
  fuzz::require(raw->size() == 1 || raw->front() != '0', "a raw amount has no leading zero", amount);
  // The same number: the text's digits with the point moved `decimals` places right.
  const auto point = amount.find('.');
  const std::string whole = amount.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : amount.substr(point + 1);
  const std::string expected =
      withoutLeadingZeros(whole + fraction + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0'));
  fuzz::require(*raw == expected, "a raw amount stands for the text's number", amount);
  fuzz::require(sum(*raw, "0") == *raw, "adding nothing changes nothing", amount);
  const std::string twice = sum(*raw, *raw);
  fuzz::require(digitsOnly(twice) && twice.size() <= raw->size() + 1, "a sum is digits, at most one longer", amount);
  fuzz::require(*raw == "0" || twice != *raw, "a sum grows", amount);
  return 0;
}
