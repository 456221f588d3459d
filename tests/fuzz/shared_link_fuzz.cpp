// The reader of shared web links (community, channel, user and message links pasted
// or received): any text is read or refused, never more; a read link has a known
// kind, an object as data and a key of letters and digits, and the link made from
// what was read reads back as the same link. The base64url coder under the links gives
// back any bytes from the text it makes of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "platform/common/base64url.h"
#include "platform/common/shared_link.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  const std::string host = "https://veltrix.invalid/";
  return {
      {"long-data", host + "c/" + std::string(fuzz::kHugeCount, 'A') + "#zQ3sh"},
      {"just-long-enough", host + "u/" + std::string(platform::kMaxSharedLinkText - host.size() - 2, 'e')},
      {"deep-data", host + "c/" + repeated("W1tb", fuzz::kHugeCount / 4) + "#zQ3sh"},
      {"many-hashes", host + "c/e30" + repeated("#", fuzz::kHugeCount)},
      {"many-slashes", host + repeated("/", fuzz::kHugeCount)},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto decoded = platform::fromBase64Url(platform::base64Url(text));
  fuzz::require(decoded && *decoded == text, "bytes that do not come back from their base64url text", text);
  std::string why;
  const auto link = platform::readSharedLink(text, &why);
  if (!link) {
    fuzz::require(!why.empty(), "a refusal without a reason", text);
    return 0;
  }
  fuzz::require(text.size() <= platform::kMaxSharedLinkText, "a link over the length limit was read", text);
  fuzz::require(link->kind == "c" || link->kind == "cc" || link->kind == "u" || link->kind == "m",
                "a link of an unknown kind", text);
  fuzz::require(link->data.is_object(), "link data that is no object", text);
  for (unsigned char ch : link->key)
    fuzz::require((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'),
                  "a key with a character outside letters and digits", text);

  const std::string again = platform::sharedLinkText(*link);
  if (again.size() > platform::kMaxSharedLinkText) return 0;  // re-written numbers may be longer
  const auto reread = platform::readSharedLink(again);
  fuzz::require(reread.has_value(), "a made link that does not read", again);
  fuzz::require(reread->kind == link->kind && reread->key == link->key && reread->data == link->data,
                "a made link that reads as another", again);
  return 0;
}
