// Fresh PUKs for the card flows that set a card up: twelve decimal digits from the
// system's random source. A PUK unlocks a blocked card, so it is a secret: never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quillet {

// Twelve digits drawn from the system random source.
std::string generateRandomPUK();

// The digits from a source of random bytes: a byte of 250 or more is drawn again, so
// that every digit is equally likely (256 is no multiple of 10).
std::string randomDigits(std::size_t count, const std::function<std::uint8_t()>& nextByte);

}  // namespace quillet
