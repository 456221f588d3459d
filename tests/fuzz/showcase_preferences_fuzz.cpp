// The user's showcase preferences as the backend answers them, and the showcase the
// profile page saves: any text reads or fails with a value error; preferences read
// and written again read back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "modules/profile_section/profile/showcase_changes.h"
#include "records/profile/showcase_preferences_json.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string rest = R"(,"accounts":[],"collectibles":[],"verifiedTokens":[],"unverifiedTokens":[],"socialLinks":[]})";
  return {
      {"communities-wide-array",
       R"({"communities":)" + fuzz::wideArray(fuzz::kHugeCount, R"({"communityId":"0x1","showcaseVisibility":2,"order":1})") + rest},
      {"communities-deep", R"({"communities":)" + fuzz::deepArray() + rest},
      {"save-wide-assets", R"({"assets":)" + fuzz::wideArray(fuzz::kHugeCount, R"({"showcaseKey":"1+0xa"})") + "}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    (void)profile_section::profile::decodeShowcaseToSave(text);
  } catch (const ValueError&) {
  }
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const std::exception&) {
    return 0;
  }
  try {
    const auto read = records::profile::readShowcasePreferences(tree);
    const auto written = records::profile::writeShowcasePreferences(read);
    const auto again = records::profile::writeShowcasePreferences(records::profile::readShowcasePreferences(written));
    if (written != again) __builtin_trap();
  } catch (const ValueError&) {
  }
  return 0;
}
