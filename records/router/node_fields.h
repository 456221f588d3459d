// How the router's records read one member of a JSON object: texts, quantities,
// integers and flags take their value only from a member of their own kind and
// otherwise keep their default; only a malformed quantity is an error.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "records/router/quantities.h"

namespace records::router {

using Node = nlohmann::ordered_json;

// The member, or null when the node is no object or has no such member.
const Node* memberOf(const Node& object, const char* key);
// A present member; a missing one is a ValueError "key not found: <key>".
const Node& requiredMember(const Node& object, const char* key);

std::string textMember(const Node& object, const char* key);
// A string member read by uint256FromHex; another kind or no member gives 0.
UInt256 quantityMember(const Node& object, const char* key);
// A JSON integer that fits 64 signed bits; anything else gives 0.
std::int64_t integerMember(const Node& object, const char* key);
bool booleanMember(const Node& object, const char* key);

}  // namespace records::router
