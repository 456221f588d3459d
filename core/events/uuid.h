// A random (version 4) UUID held as its 128-bit value. Event handler identities
// are compared by value; they are never turned into text on the event bus.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>

struct Uuid {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  // A fresh random UUID with the version-4 and RFC 4122 variant bits set.
  static Uuid random();

  bool isNull() const { return high == 0 && low == 0; }
  // The canonical 8-4-4-4-12 lower-case form, for diagnostics.
  std::string toString() const;

  friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

struct UuidHash {
  std::size_t operator()(const Uuid& id) const noexcept {
    return static_cast<std::size_t>(id.high ^ (id.low * 0x9E3779B97F4A7C15ull));
  }
};
