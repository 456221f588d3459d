// Backend calls of the browser's preferences: text values under a category and a key.
// Any thread; no state; RpcException let through.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace backend_calls {

// "preferences_set" with [category, key, value].
void setPreference(std::string_view category, std::string_view key, std::string_view value);
// "preferences_get" with [category, key]: the stored text, none when the backend has
// none (a result that is not {"found": true, "value": <text>} counts as none).
std::optional<std::string> getPreference(std::string_view category, std::string_view key);
// The text of a "preferences_get" result, by the rule above.
std::optional<std::string> preferenceValueOf(const nlohmann::ordered_json& result);
// "preferences_deleteCategory" with [category].
void deletePreferenceCategory(std::string_view category);
// "preferences_purgeUnknown" with [category, validKeys]: the keys not listed go.
void purgeUnknownPreferences(std::string_view category, const std::vector<std::string>& validKeys);

}  // namespace backend_calls
