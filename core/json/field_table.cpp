/*
 * Renders a JSON tree through JsonWriter into a fresh string.
 */
#include "core/json/field_table.h"

namespace records {

std::string compactText(const nlohmann::ordered_json& tree) {
  std::string text;
  JsonWriter(text).raw(tree);
  return text;
}

}  // namespace records
