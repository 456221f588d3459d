#include "records/collectibles/collectible_reading.h"

#include <limits>

#include "core/errors.h"

namespace collectibles {

const Node& requiredNode(const Node& object, const char* key) {
  if (object.is_object()) {
    const auto it = object.find(key);
    if (it != object.end()) return *it;
  }
  throw ValueError(std::string("key not found: ") + key);
}

const Node* presentNode(const Node& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string textOf(const Node& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::int64_t integerOf(const Node& value) {
  if (!value.is_number_integer()) return 0;
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return 0;
  return value.get<std::int64_t>();
}

std::optional<bool> optionalBoolean(const Node& object, const char* key) {
  const Node* found = presentNode(object, key);
  if (!found) return std::nullopt;
  return found->is_boolean() && found->get<bool>();
}

std::optional<std::string> optionalText(const Node& object, const char* key) {
  const Node* found = presentNode(object, key);
  if (!found) return std::nullopt;
  return textOf(*found);
}

int enumByteOf(const Node& value, const char* key, int max, bool strict) {
  const auto outOfRange = [&](const std::string& shown) {
    return ValueError(std::string(key) + ": value " + shown + " out of range [0, " + std::to_string(max) + "]");
  };
  if (!value.is_number_integer()) {
    if (strict) throw outOfRange(value.dump());
    return 0;
  }
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(max)) throw outOfRange(std::to_string(v));
    return static_cast<int>(v);
  }
  const auto v = value.get<std::int64_t>();
  if (v < 0 || v > max) throw outOfRange(std::to_string(v));
  return static_cast<int>(v);
}

UInt256 decimalOf(std::string_view text) {
  static const UInt256 kMax = UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull});
  static const UInt256 kTenthOfMax = kMax / UInt256(10);
  UInt256 value;
  for (const char c : text) {
    if (c < '0' || c > '9') throw ValueError(std::string("[") + c + "] is not a decimal character");
    const UInt256 digit(static_cast<std::uint64_t>(c - '0'));
    if (value > kTenthOfMax) throw ValueError("value wider than 256 bits");
    const UInt256 tens = value * UInt256(10);
    if (tens > kMax - digit) throw ValueError("value wider than 256 bits");
    value = tens + digit;
  }
  return value;
}

UInt256 decimalMember(const Node& object, const char* key) {
  const Node* found = presentNode(object, key);
  return found ? decimalOf(textOf(*found)) : UInt256();
}

}  // namespace collectibles
