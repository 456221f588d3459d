// Random version-4 UUIDs, compared and hashed by value (the identities of event
// handlers among others).
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class Uuid {
 public:
  constexpr Uuid() = default;
  constexpr Uuid(std::uint64_t high, std::uint64_t low) : m_high(high), m_low(low) {}

  // A new random UUID with the version (4) and variant (10xx) bits set.
  static Uuid random();

  bool isNull() const { return m_high == 0 && m_low == 0; }
  std::uint64_t high() const { return m_high; }
  std::uint64_t low() const { return m_low; }

  // The 36-character lower-case form, e.g. "1b4e28ba-2fa1-4d2e-883f-0016d3cca427".
  std::string toString() const;

  friend constexpr bool operator==(const Uuid&, const Uuid&) = default;
  friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;

 private:
  std::uint64_t m_high = 0;
  std::uint64_t m_low = 0;
};

template <>
struct std::hash<Uuid> {
  std::size_t operator()(const Uuid& id) const noexcept {
    return static_cast<std::size_t>(id.high() ^ (id.low() * 0x9e3779b97f4a7c15ULL));
  }
};

inline std::string logValueText(const Uuid& id) { return id.toString(); }
