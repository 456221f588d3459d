// The public key lists that the chat section's group operations take from the interface:
// any text either reads as a list of keys or is refused with ValueError, however deep or
// long it is. Every key is well-formed UTF-8, and the keys together are at most three
// times as long as the text: a byte that is no UTF-8 becomes U+FFFD (three bytes), an
// escape is longer than what it stands for.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "fuzz_inputs.h"
#include "record_checks.h"
#include "services/chat/pub_key_list.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kHugeCount;
  using fuzz::repeated;
  return {
      {"deep-arrays", repeated("[", kHugeCount) + repeated("]", kHugeCount)},
      {"deep-objects", repeated("{\"k\":", kHugeCount) + "1" + repeated("}", kHugeCount)},
      {"many-keys", "[" + repeated("\"0x04aa\",", kHugeCount) + "\"0x04bb\"]"},
      {"many-non-strings", "[" + repeated("1,null,true,{},", kHugeCount) + "0]"},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto keys = chat::parsePubKeyList(text);
    std::size_t total = 0;
    for (const auto& key : keys) {
      fuzz::requireUtf8(key);
      total += key.size();
    }
    if (total > 3 * size) fuzz::broken("the keys are longer than their text can give", text);
  } catch (const ValueError&) {
  }
  return 0;
}
