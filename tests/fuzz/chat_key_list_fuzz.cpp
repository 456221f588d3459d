// The public key lists that the chat section's group operations take from the interface:
// any text either reads as a list of keys or is refused with ValueError, however deep or
// long it is.
#include <cstdint>
#include <string_view>

#include "core/errors.h"
#include "fuzz_inputs.h"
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
    const auto keys = chat::parsePubKeyList(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& key : keys)
      if (key.size() > size) __builtin_trap();  // a key is never longer than the text it came from
  } catch (const ValueError&) {
  }
  return 0;
}
