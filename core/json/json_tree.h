// Value builders: a record as a JSON tree, for callers that place it inside a
// larger tree of their own. Members keep the record's writing order.
#pragma once

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"

namespace records {

// A JSON text as a tree, read with the record rules: the depth limit, linear time
// in the members, unpaired surrogates and ill-formed UTF-8 as U+FFFD, repeated
// names an error. Text after the value is not looked at. Raises ReaderError.
nlohmann::ordered_json treeFromText(std::string_view text);

// A tree as compact text with ill-formed UTF-8 replaced by U+FFFD instead of the
// exception a plain dump() raises; for trees that hold outside text.
std::string dumpText(const nlohmann::ordered_json& tree);

template <class T>
nlohmann::ordered_json toTree(const T& value) {
  return treeFromText(toJson(value));
}

}  // namespace records
