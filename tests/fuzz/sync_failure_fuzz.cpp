// The sync screen's reading of a pairing's error text: any text is one of the known
// kinds, never "none", and the letter case of the text does not change which.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/ascii_case.h"
#include "key_checks.h"
#include "modules/onboarding/sync_failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const onboarding::SyncFailure kind = onboarding::syncFailureOf(text);
  const int value = static_cast<int>(kind);
  fuzz::require(value >= 1 && value <= 4, "a kind outside the known ones", text);
  fuzz::require(onboarding::syncFailureOf(asciiUpper(text)) == kind, "the letter case changed the kind", text);
  return 0;
}
