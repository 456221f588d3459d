/*
 * Reads the array by hand in one forward pass, with a single index shared by all steps; the first
 * character that does not fit throws with its byte offset, so no partial list is returned.
 */
#include "services/connector/chain_ids.h"

#include <limits>
#include <string>

#include "core/errors.h"

namespace connector {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[noreturn]] void fail(std::size_t at, const std::string& what) {
  throw ValueError("supported chains: " + what + " at byte " + std::to_string(at));
}

}  // namespace

std::vector<std::uint64_t> readChainIds(std::string_view text) {
  std::vector<std::uint64_t> ids;
  std::size_t i = 0;
  const auto skipSpace = [&] {
    while (i < text.size() && isSpace(text[i])) ++i;
  };
  skipSpace();
  if (i >= text.size() || text[i] != '[') fail(i, "expected an array");
  ++i;
  skipSpace();
  bool needValue = false;  // after a comma a value or the closing bracket may follow
  while (true) {
    if (i >= text.size()) fail(i, "unterminated array");
    if (text[i] == ']') {
      ++i;
      break;
    }
    // Reached at anything but a closing bracket: "[1 2]" fails here, while "[1,,2]" passes and
    // fails at the digit check below.
    if (!ids.empty() && !needValue) fail(i, "expected a comma");
    if (text[i] < '0' || text[i] > '9') fail(i, "expected an unsigned integer");
    if (text[i] == '0' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
      fail(i, "leading zero");
    std::uint64_t value = 0;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      const auto digit = static_cast<std::uint64_t>(text[i] - '0');
      // Tested before multiplying, since unsigned overflow would wrap silently. With value
      // 1844674407370955161, digit 5 gives exactly the maximum and passes; digit 6 lowers the
      // limit to 1844674407370955160 and fails.
      if (value > (kMax - digit) / 10) fail(i, "chain id above 64 bits");
      value = value * 10 + digit;
      ++i;
    }
    if (i < text.size() && (text[i] == '.' || text[i] == 'e' || text[i] == 'E')) fail(i, "not an integer");
    ids.push_back(value);
    skipSpace();
    needValue = false;
    if (i < text.size() && text[i] == ',') {
      ++i;
      skipSpace();
      needValue = true;
    }
  }
  skipSpace();
  if (i != text.size()) fail(i, "text after the array");
  return ids;
}

}  // namespace connector
