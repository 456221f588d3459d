// Case folding of ASCII letters only: keys, addresses, currency codes and symbols
// compare this way, and no other byte may fold into a letter.
#pragma once

#include <string>
#include <string_view>

inline char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text with A to Z lower-cased (a to z upper-cased); other bytes stay.
std::string asciiLower(std::string_view text);
std::string asciiUpper(std::string_view text);

// Equal once A to Z are folded.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
