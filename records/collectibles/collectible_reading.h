// The reading rules shared by the collectible records: required keys, optional and
// lenient members, enum bytes with a range and strict decimal token amounts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/utils/uint256.h"

namespace collectibles {

using Node = nlohmann::ordered_json;

// A present member, null included; a missing one is a ValueError "key not found: <key>".
const Node& requiredNode(const Node& object, const char* key);
// The member when present and not null.
const Node* presentNode(const Node& object, const char* key);

// The value when it is a JSON string, else "".
std::string textOf(const Node& value);
// The value when it is a JSON integer that fits 64 signed bits, else 0.
std::int64_t integerOf(const Node& value);
// Absent for a missing member or null, the flag for a boolean, false for anything else.
std::optional<bool> optionalBoolean(const Node& object, const char* key);
std::optional<std::string> optionalText(const Node& object, const char* key);

// A JSON integer from 0 to max; another integer is a ValueError naming the value and
// the range; another kind gives 0, or the range error when strict.
int enumByteOf(const Node& value, const char* key, int max, bool strict = false);

// Decimal digits read one by one: "" is 0, any other character is a ValueError
// "[c] is not a decimal character", more than 256 bits "value wider than 256 bits".
UInt256 decimalOf(std::string_view text);
// decimalOf of the value's text ("" for a value that is not a string).
UInt256 decimalMember(const Node& object, const char* key);

}  // namespace collectibles
