#include "services/quillet/random_puk.h"

#include <mutex>
#include <random>

namespace quillet {

namespace {

constexpr std::size_t kPukLength = 12;
// The largest multiple of ten below 256: bytes from here up would favour 0 to 5.
constexpr unsigned kUnbiasedLimit = 250;

}  // namespace

std::string randomDigits(std::size_t count, const std::function<std::uint8_t()>& nextByte) {
  std::string digits;
  digits.reserve(count);
  while (digits.size() < count) {
    const unsigned byte = nextByte();
    if (byte >= kUnbiasedLimit) continue;
    digits.push_back(static_cast<char>('0' + byte % 10));
  }
  return digits;
}

std::string generateRandomPUK() {
  // std::random_device reads the operating system's source; one device, under a lock,
  // for every caller.
  static std::mutex mutex;
  static std::random_device device;
  std::lock_guard lock(mutex);
  std::uniform_int_distribution<unsigned> byte(0, 255);
  return randomDigits(kPukLength, [&] { return static_cast<std::uint8_t>(byte(device)); });
}

}  // namespace quillet
