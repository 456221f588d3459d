#include "core/json/json_tree.h"

namespace records {

nlohmann::ordered_json treeFromText(std::string_view text) {
  JsonReader in(text, Mode::Lenient);
  nlohmann::ordered_json tree;
  in.readRaw(tree);
  return tree;
}

}  // namespace records
