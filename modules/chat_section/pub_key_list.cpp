#include "modules/chat_section/pub_key_list.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace chat_section {
namespace {

// The same depth limit as every outside text: a key list is one flat array.
constexpr int kMaxDepth = 64;

// Whether brackets outside strings nest deeper than the limit.
bool nestsTooDeeply(std::string_view text) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> parsePubKeyList(std::string_view json) {
  if (nestsTooDeeply(json)) throw ValueError("public key list nests too deeply");
  // Plain (unordered) objects: a wide object would make an ordered one quadratic.
  const auto value = nlohmann::json::parse(json, nullptr, false);
  if (value.is_discarded()) throw ValueError("public key list is not JSON");
  std::vector<std::string> keys;
  if (!value.is_array()) return keys;
  keys.reserve(value.size());
  for (const auto& element : value) keys.push_back(element.is_string() ? element.get<std::string>() : std::string());
  return keys;
}

}  // namespace chat_section
