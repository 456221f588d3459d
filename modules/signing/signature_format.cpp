/*
 * Builds the signature text in a fixed order: prefixes go first, then lengths are checked, then v
 * is parsed and normalised.
 */
#include "modules/signing/signature_format.h"

#include <charconv>
#include <cstdio>

#include "core/log/log.h"

namespace signing {

namespace {

const vlog::Logger kLog("signing-module");

void dropHexPrefix(std::string& text) {
  // Searching from position 0 matches only at the start; "0X" is not taken off.
  if (text.rfind("0x", 0) == 0) text.erase(0, 2);
}

}  // namespace

std::string formatSignature(std::string r, std::string s, std::string v) {
  dropHexPrefix(r);
  dropHexPrefix(s);
  dropHexPrefix(v);
  if (r.size() != 64 || s.size() != 64 || v.size() != 2) {
    kLog.error("unexpected signature length from signMessage", {{"r", r}, {"s", s}, {"v", v}});
    return {};
  }
  unsigned value = 0;
  const auto [end, failure] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
  // Parsing stops at the first character that is no hex digit, so "1g" reads as 1 without an error
  // code; comparing the end pointer is what rejects it.
  if (failure != std::errc() || end != v.data() + v.size()) {
    kLog.error("failed to parse v", {{"msg", v}});
    return {};
  }
  // "00" becomes 27 and ends as "1b", "01" ends as "1c"; "1b" is already 27 and stays.
  if (value < 27) value += 27;
  char tail[3];
  std::snprintf(tail, sizeof tail, "%02x", value & 0xffu);
  return "0x" + r + s + tail;
}

}  // namespace signing
