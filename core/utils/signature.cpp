/*
 * Cuts the signature at fixed offsets after dropping an optional prefix; r and s are copied as
 * they are.
 */
#include "core/utils/signature.h"

#include "core/utils/hex.h"

SignatureParts splitSignature(std::string_view signature) {
  if (signature.starts_with("0x")) signature.remove_prefix(2);
  if (signature.size() != 130) return {};
  SignatureParts parts{std::string(signature.substr(0, 64)), std::string(signature.substr(64, 64)),
                       std::string(signature.substr(128, 2))};
  const int high = hexDigitValue(parts.v[0]);
  const int low = hexDigitValue(parts.v[1]);
  if (high >= 0 && low >= 0) {
    int value = high * 16 + low;
    // Hex "1c" is 28 and ends as "01"; values below 27 stay.
    if (value >= 27) value -= 27;
    parts.v = {platform::hexDigit(unsigned(value) >> 4), platform::hexDigit(unsigned(value))};
  }
  return parts;
}
