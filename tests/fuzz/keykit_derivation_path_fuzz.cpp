// Derivation paths from outside ("m/44'/60'/0'/0/0", "0/1"): any text is either
// refused or parsed; a parsed path prints back to a text that parses to the same
// path, and a text already in that printed form is printed unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "key_checks.h"
#include "platform/keykit/extended_key.h"

namespace {

std::string printed(const keykit::DerivationPath& path) {
  std::string out = path.absolute ? "m" : "";
  for (const std::uint32_t index : path.indexes) {
    if (!out.empty()) out += '/';
    out += std::to_string(index & ~keykit::kHardened);
    if (index & keykit::kHardened) out += '\'';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto path = keykit::DerivationPath::parse(text);
  if (!path) return 0;
  fuzz::require(path->absolute || !path->indexes.empty(), "an empty relative path", text);
  const std::string back = printed(*path);
  const auto again = keykit::DerivationPath::parse(back);
  fuzz::require(again.has_value(), "the printed path does not parse: " + back, text);
  fuzz::require(again->absolute == path->absolute && again->indexes == path->indexes,
                "the printed path parses to another path: " + back, text);
  fuzz::require(printed(*again) == back, "the printed path prints differently", text);
  return 0;
}
