// Whether a card is already paired with this device, from the card library's
// pairing file: {"<instance UID>":{"key":"<hex>","index":n,...},...}. The library
// writes the file; the program only reads it, and the check never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quillet {

// True when the pairing file holds an entry for the card with a non-empty "key"
// and an "index" of 0 or more. An empty UID, a missing, unreadable, empty or
// malformed file all give false, without a log.
bool hasQuilletPairing(const std::string& instanceUid);
inline bool quilletPairingExists(const std::string& instanceUid) { return hasQuilletPairing(instanceUid); }

// The same check over the file's text.
bool pairingTextHasEntry(std::string_view fileText, const std::string& instanceUid);

// The member named `name`; else the first, in the text's order, whose name equals it
// with ASCII letters compared regardless of case; none for an empty name or a value
// that is not an object.
const nlohmann::ordered_json* getFieldIgnoringCase(const nlohmann::ordered_json& object, std::string_view name);

bool isValidPairingEntry(const nlohmann::ordered_json* entry);

}  // namespace quillet
