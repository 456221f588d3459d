// Checks shared by the fuzz targets of the key kit's text decoders: a broken check
// prints what broke and the input, then aborts, which the fuzzer reports with the
// input that caused it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void keyCheckFailed(std::string_view what, std::string_view text) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n  text: %.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(text.size() > 2000 ? 2000 : text.size()), text.data());
  std::abort();
}

inline void require(bool holds, std::string_view what, std::string_view text) {
  if (!holds) keyCheckFailed(what, text);
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// ASCII lower case, for hex texts that may come in either case.
inline std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace fuzz
