// The one form a signature leaves the signing dialog in: "0x" + r (64 hex digits) + s
// (64) + v (2 lower-case hex digits, 27 or more), 132 characters.
#pragma once

#include <string>

namespace signing {

// r, s and v each lose one leading "0x"; a part of the wrong length or a v that is no
// hexadecimal number gives "" (logged). A v below 27 has 27 added; r and s are copied
// as they are.
std::string formatSignature(std::string r, std::string s, std::string v);

}  // namespace signing
