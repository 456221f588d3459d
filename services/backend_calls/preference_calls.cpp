/*
 * Stores, reads and removes preferences with one backend call each; reading also unpacks the reply
 * through preferenceValueOf.
 */
#include "services/backend_calls/preference_calls.h"

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;

// The reply is dropped, so only an exception tells the caller of a failure.
void setPreference(std::string_view category, std::string_view key, std::string_view value) {
  callPrivateRPC("preferences_set", Json::array({category, key, value}));
}

std::optional<std::string> preferenceValueOf(const Json& result) {
  if (!result.is_object()) return std::nullopt;
  const auto found = result.find("found");
  // The type is tested before get<bool>, which throws on a non-boolean: {"found": 1} gives none,
  // not an error.
  if (found == result.end() || !found->is_boolean() || !found->get<bool>()) return std::nullopt;
  const auto value = result.find("value");
  if (value == result.end() || !value->is_string()) return std::nullopt;
  // A stored empty text comes back as "", which is distinct from none.
  return value->get<std::string>();
}

std::optional<std::string> getPreference(std::string_view category, std::string_view key) {
  return preferenceValueOf(callPrivateRPC("preferences_get", Json::array({category, key})).result);
}

void deletePreferenceCategory(std::string_view category) {
  callPrivateRPC("preferences_deleteCategory", Json::array({category}));
}

void purgeUnknownPreferences(std::string_view category, const std::vector<std::string>& validKeys) {
  callPrivateRPC("preferences_purgeUnknown", Json::array({category, validKeys}));
}

}  // namespace backend_calls
