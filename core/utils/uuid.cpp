#include "core/utils/uuid.h"

#include "core/utils/hex.h"

#include <QRandomGenerator>

#include <array>

Uuid Uuid::random() {
  auto* generator = QRandomGenerator::global();
  std::uint64_t high = generator->generate64();
  std::uint64_t low = generator->generate64();
  high = (high & ~0xf000ULL) | 0x4000ULL;               // version 4
  low = (low & ~(0xc0ULL << 56)) | (0x80ULL << 56);     // variant 10xx
  return {high, low};
}

std::string Uuid::toString() const {
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(m_high >> (56 - 8 * i));
    bytes[8 + i] = static_cast<std::uint8_t>(m_low >> (56 - 8 * i));
  }
  const std::string hex = toHex(bytes);
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}
