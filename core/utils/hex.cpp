/*
 * Forwards to the platform library's hex writer, adding nothing to it.
 */
#include "core/utils/hex.h"

std::string toHex(std::span<const std::uint8_t> bytes, HexCase letterCase) {
  return platform::hexOfBytes(bytes, letterCase);
}
