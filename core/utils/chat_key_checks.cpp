/*
 * Judges texts by length, prefix and characters alone. Nothing is decoded, so a text that passes
 * need not stand for a real key.
 */
#include "core/utils/chat_key_checks.h"

#include <algorithm>

namespace {

bool isBase58OrZero(char c) {
  if (c >= '0' && c <= '9') return true;
  // Base58 has no capital I, capital O or lower-case l.
  if (c >= 'A' && c <= 'Z') return c != 'I' && c != 'O';
  if (c >= 'a' && c <= 'z') return c != 'l';
  return false;
}

}  // namespace

bool isCompressedChatKey(std::string_view text) {
  return text.size() >= 48 && text.size() <= 50 && text.starts_with("zQ3sh") &&
         std::all_of(text.begin(), text.end(), isBase58OrZero);
}

bool isChatKey(std::string_view text) {
  const auto isHexDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  if (text.size() == 132 && text.starts_with("0x")) return std::all_of(text.begin() + 2, text.end(), isHexDigit);
  return isCompressedChatKey(text);
}

bool isZeroXNumber(std::string_view text) {
  // The scan covers the prefix too, which is why x must be allowed; "0x1x2" passes as well.
  return text.starts_with("0x") &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == 'x'; });
}
