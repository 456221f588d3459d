// The parts of a 65-byte transaction signature written in hexadecimal.
#pragma once

#include <string>
#include <string_view>

struct SignatureParts {
  std::string r;  // 64 hex characters
  std::string s;  // 64 hex characters
  std::string v;  // 2 hex characters, 27 and 28 brought down to 00 and 01
  friend bool operator==(const SignatureParts&, const SignatureParts&) = default;
};

// Splits "0x" + 130 hex characters (or the 130 alone); any other length gives three
// empty parts. A v that is not hexadecimal is kept as it is.
SignatureParts splitSignature(std::string_view signature);
