// Value builders: a record as a JSON tree, for callers that place it inside a
// larger tree of their own. Members keep the record's writing order.
#pragma once

#include <nlohmann/json.hpp>

#include "core/json/field_table.h"

namespace records {

// A compact JSON text as a tree, read with the record rules.
nlohmann::ordered_json treeFromText(std::string_view text);

template <class T>
nlohmann::ordered_json toTree(const T& value) {
  return treeFromText(toJson(value));
}

}  // namespace records
