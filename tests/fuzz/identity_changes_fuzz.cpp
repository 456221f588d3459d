// The profile page's identity changes, as QML hands them over: any JSON text decodes
// (a value of the wrong kind as its empty value), any other text fails with a value
// error, and nothing else gets out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    profile_section::profile::decodeProfileIdentityChanges(text);
  } catch (const ValueError&) {
    if (nlohmann::json::accept(text)) __builtin_trap();  // a JSON text was refused
  }
  return 0;
}
