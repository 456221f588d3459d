// The lenient member rules on a JSON tree the caller already holds: a member is
// looked up only in an object that holds it, a text taken only from a string, an
// integer only from an integer and a flag only from a boolean; anything else is
// the empty value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace records::tree {

inline const nlohmann::ordered_json* memberOf(const nlohmann::ordered_json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

inline std::string textOf(const nlohmann::ordered_json& node, std::string_view key) {
  const auto* member = memberOf(node, key);
  return member && member->is_string() ? member->get<std::string>() : std::string();
}

// The value of an integer node that a signed 64-bit integer holds, else 0.
inline std::int64_t integerValue(const nlohmann::ordered_json& value) {
  if (value.is_number_unsigned())
    return value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX) ? 0 : value.get<std::int64_t>();
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return 0;
}

inline std::int64_t integerOf(const nlohmann::ordered_json& node, std::string_view key) {
  const auto* member = memberOf(node, key);
  return member ? integerValue(*member) : 0;
}

inline bool flagOf(const nlohmann::ordered_json& node, std::string_view key) {
  const auto* member = memberOf(node, key);
  return member && member->is_boolean() && member->get<bool>();
}

}  // namespace records::tree
