// The texts the ENS service's tasks hand back and the expiry the backend answers for
// a name: any text either reads as each of the three results or fails with a value
// error, and the hexadecimal reader either reads the text as its digits say or
// refuses it; the value it gives is the one its digits spell, written back in hex.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "services/ens/task_results.h"

namespace {

// The digits of the text without prefix and underscores, lower-cased, leading zeros gone.
std::string digitsOf(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X"))
    text.remove_prefix(2);
  else if (text.starts_with('#'))
    text.remove_prefix(1);
  std::string digits;
  for (const char c : text)
    if (c != '_') digits.push_back(c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c);
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

void checkExpiry(std::string_view text) {
  const auto value = ens::readHexExpiry(text);
  if (!value) return;
  const std::string digits = digitsOf(text);
  if (digits.empty() || digits.find_first_not_of("0123456789abcdef") != std::string::npos) std::abort();
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(*value));
  // Only the low 64 bits are kept: the last 16 digits of the text.
  const std::string low = digits.size() > 16 ? digitsOf(digits.substr(digits.size() - 16)) : digits;
  if (low != buffer) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkExpiry(text);
  try {
    (void)ens::readAvailabilityResult(text);
  } catch (const ValueError&) {
  }
  // The names of failed results are read on the failure path, so they never throw.
  (void)ens::availabilityNameOf(text);
  (void)ens::detailsNameOf(text);
  try {
    const auto details = ens::readDetailsResult(text);
    if (details.chainId < 0 && text.find('-') == std::string_view::npos) std::abort();
  } catch (const ValueError&) {
  }
  try {
    (void)ens::readRegisteredAddressResult(text);
  } catch (const ValueError&) {
  }
  return 0;
}
