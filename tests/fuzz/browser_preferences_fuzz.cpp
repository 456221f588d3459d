// The browser preferences' readers of outside text: a "preferences_get" result gives a
// text only for {"found": true, "value": <text>}, and a list of keys to keep is either
// refused or holds only non-blank texts, never an empty list for a non-empty array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "modules/browser_section/module.h"
#include "services/backend_calls/preference_calls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto keys = browser_section::keysToKeep(text);
  if (keys)
    for (const auto& key : *keys)
      if (browser_section::isBlank(key)) std::abort();
  if (keys && keys->empty() && text.find(']') == std::string::npos) std::abort();

  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  const auto value = backend_calls::preferenceValueOf(tree);
  if (!value) return 0;
  const auto found = tree.find("found");
  const auto stored = tree.find("value");
  if (!tree.is_object() || found == tree.end() || *found != true || stored == tree.end() || *stored != *value)
    std::abort();
  return 0;
}
