// The public key lists that QML hands the group chat operations: a JSON array text of
// keys. Each element that is a JSON string gives its text, any other element the empty
// text; a value that is not an array gives an empty list. Text that is not JSON raises
// ValueError (without quoting the text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace chat_section {

std::vector<std::string> parsePubKeyList(std::string_view json);

}  // namespace chat_section
