// A list read element by element from its text, for replies whose list is large: each
// element is read past with the checks a tree applies (repeated names included) and its
// text handed on, so that the caller reads it into its record without a tree of the
// whole list beside the records.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/json/json_reader.h"

namespace records {

// Hands `take` the text of each element of the list that comes next, in order. A null
// is an empty list. A value that is no list is read as a tree, so that it fails where
// the tree of the whole text fails, and its kind ("object", "string", ...) is returned;
// for a list (or null) the returned text is empty.
std::string readElementTexts(JsonReader& in, const std::function<void(std::string_view element)>& take);

}  // namespace records
