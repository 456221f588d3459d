// The browser preferences of the section module: blank names refused before any call,
// a purge that never empties a category by accident and logs its failures.
#include <exception>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "modules/browser_section/module.h"
#include "services/backend_calls/preference_calls.h"

namespace browser_section {

namespace {
// The browser section has no log topic of its own: its lines carry none.
constexpr vlog::Logger kLog("");
}  // namespace

bool isBlank(const std::string& text) {
  for (const char c : text)
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  return true;
}

std::optional<std::vector<std::string>> keysToKeep(const std::string& validKeysJson) {
  const auto parsed = nlohmann::ordered_json::parse(validKeysJson, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
  std::vector<std::string> keys;
  for (const auto& element : parsed)
    if (element.is_string() && !isBlank(element.get_ref<const std::string&>())) keys.push_back(element.get<std::string>());
  if (keys.empty() && !parsed.empty()) return std::nullopt;
  return keys;
}

// A failed call leaves with its error: the slot's guard reports it.
void Module::putPreference(const std::string& category, const std::string& prefKey, const std::string& value) {
  if (isBlank(category) || isBlank(prefKey)) return;
  backend_calls::setPreference(category, prefKey, value);
}

std::string Module::getPreference(const std::string& category, const std::string& prefKey) {
  if (isBlank(category) || isBlank(prefKey)) return "";
  return backend_calls::getPreference(category, prefKey).value_or("");
}

void Module::purgePreferenceCategory(const std::string& category, const std::string& validKeysJson) {
  if (isBlank(category)) return;
  const auto keys = keysToKeep(validKeysJson);
  if (!keys) {
    kLog.warn("browser preferences not purged: the keys to keep cannot be read",
              {{"category", category}, {"size", std::to_string(validKeysJson.size())}});
    return;
  }
  try {
    if (keys->empty())
      backend_calls::deletePreferenceCategory(category);
    else
      backend_calls::purgeUnknownPreferences(category, *keys);
  } catch (const std::exception& e) {
    kLog.warn("purging browser preferences failed", {{"category", category}, {"error", std::string(e.what())}});
  }
}

}  // namespace browser_section
