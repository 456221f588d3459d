#include "core/json/json_tree.h"

namespace records {

nlohmann::ordered_json treeFromText(std::string_view text) {
  JsonReader in(text, Mode::Lenient);
  nlohmann::ordered_json tree;
  in.readRaw(tree);
  return tree;
}

std::string dumpText(const nlohmann::ordered_json& tree) {
  return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace records
