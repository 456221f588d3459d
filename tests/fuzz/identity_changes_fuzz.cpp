// The profile page's identity changes, as QML hands them over: any text decodes or
// fails with a value error, and a decoded picture is a local file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "modules/profile_section/profile/identity_changes.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"image-deep-object", R"({"displayName":"Ann","image":)" + fuzz::deepObject() + "}"},
      {"wide-object", fuzz::wideObject(fuzz::kHugeCount, R"({"source":"/a.png","aX":1})")},
      {"bio-wide-array", R"({"bio":)" + fuzz::wideArray(fuzz::kHugeCount, R"("hi")") + "}"},
  };
}
#endif

namespace {
// A URI scheme before the first colon (RFC 3986: a letter, then letters, digits, "+",
// "-", "."), in lower case; empty when the text has none.
std::string schemeOf(const std::string& source) {
  const auto colon = source.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const char c = source[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
    scheme += letter ? char(c | 0x20) : c;
  }
  return scheme;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto changes = profile_section::profile::decodeProfileIdentityChanges(text);
    if (changes.image) {
      const std::string scheme = schemeOf(changes.image->source);
      if (!scheme.empty() && scheme != "file") __builtin_trap();  // a picture of another scheme got through
    }
  } catch (const ValueError&) {
  }
  return 0;
}
