// Lists of public keys or chat ids as the interface hands them over: a JSON array
// text whose string elements are the ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chat {

// Each string element's text, any other element the empty text; a value that is no
// array gives an empty list. A text that is not JSON raises the reader's error.
std::vector<std::string> parsePubKeyList(std::string_view json);

}  // namespace chat
