#include "core/json/json_tree.h"

namespace records {

nlohmann::ordered_json treeFromText(std::string_view text) {
  JsonReader in(text, Mode::Lenient);
  nlohmann::ordered_json tree;
  in.readRaw(tree);
  return tree;
}

nlohmann::ordered_json treeOrDiscarded(std::string_view text) {
  try {
    return treeFromText(text);
  } catch (const ReaderError&) {
    return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  }
}

namespace detail {

nlohmann::ordered_json textTree(const std::string& text) {
  if (isWellFormedUtf8(text)) return text;
  std::string quoted;
  JsonWriter::appendQuoted(quoted, text);
  return treeFromText(quoted);
}

}  // namespace detail

std::string dumpText(const nlohmann::ordered_json& tree) {
  return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace records
