#include "services/chat/pub_key_list.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"

namespace chat {

std::vector<std::string> parsePubKeyList(std::string_view json) {
  const nlohmann::ordered_json list = records::treeFromText(json);
  std::vector<std::string> keys;
  if (!list.is_array()) return keys;
  keys.reserve(list.size());
  for (const auto& element : list) keys.push_back(element.is_string() ? element.get<std::string>() : std::string());
  return keys;
}

}  // namespace chat
