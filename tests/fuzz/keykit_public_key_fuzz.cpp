// Public keys from outside: "0x" + hex points (uncompressed or compressed) and
// "z…" chat keys. Any text is either refused or decoded to a 65-byte point on the
// curve; the point writes back the text it came from (hex compared without case),
// and its chat key and key text read back to the same point.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "key_checks.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// Texts far longer than a key: each is refused without decoding its whole length.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"chat-key-huge", "zQ3sh" + std::string(fuzz::kHugeCount * 10, 'z')},
      {"key-text-huge", "0x04" + std::string(fuzz::kHugeCount * 10, 'f')},
  };
}
#endif

namespace {

void requirePoint(const keykit::Bytes& point, std::string_view text) {
  fuzz::require(point.size() == 65 && point[0] == 0x04, "the point is not 04 ‖ X ‖ Y", text);
  const auto key = keykit::pointFromText(keykit::publicKeyText(point));
  fuzz::require(key && *key == point, "the point's key text reads back to another point", text);
  const auto chat = keykit::pointFromChatKey(keykit::chatKeyOf(point));
  fuzz::require(chat && *chat == point, "the point's chat key reads back to another point", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  if (const auto point = keykit::pointFromText(text)) {
    requirePoint(*point, text);
    const bool compressed = text.size() == 2 + 66;
    const auto form = keykit::reserialise(*point, compressed);
    fuzz::require(form && "0x" + keykit::toHex(*form) == fuzz::lowered(text), "the point writes another key text",
                  text);
  }
  if (const auto point = keykit::pointFromChatKey(text)) {
    requirePoint(*point, text);
    fuzz::require(keykit::chatKeyOf(*point) == text, "the point writes another chat key", text);
  }
  return 0;
}
