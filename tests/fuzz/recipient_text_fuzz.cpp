// A send's recipient as typed or pasted: whatever the text, it reads as one address (its
// lower-case and EIP-55 forms agreeing), one ENS name, or a refusal with its reason; the
// prefixes it keeps are the known short names.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "key_checks.h"
#include "core/utils/recipient_text.h"
#include "platform/keykit/key_texts.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::repeated;
  return {
      {"many-prefixes", repeated("eth:", fuzz::kHugeCount / 4) + "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed"},
      {"long-name", repeated("a.", fuzz::kHugeCount / 2) + "eth"},
      {"long-hex", "0x" + std::string(fuzz::kHugeCount, 'A')},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::string> kShortNames = {"eth", "oeth", "arb1"};
  const std::string input(fuzz::asText(data, size));
  const RecipientText read = readRecipient(input, kShortNames);
  const bool hasAddress = !read.address.empty();
  fuzz::require(!(hasAddress && !read.ensName.empty()), "an address or a name, never both", input);
  fuzz::require(read.ok() == (hasAddress || !read.ensName.empty()), "read means an address or a name", input);
  fuzz::require(read.ok() == recipientProblemText(read.problem).empty() ||
                    read.problem == RecipientProblem::Empty,
                "a refusal says why", input);
  if (hasAddress) {
    fuzz::require(read.address.size() == 42 && keykit::checksumAddress(read.address) == read.checksummed,
                  "the address and its EIP-55 form agree", input);
    std::string lowered = read.checksummed;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    fuzz::require(lowered == read.address, "the EIP-55 form is the address's own", input);
  }
  for (const auto& prefix : read.prefixes)
    fuzz::require(std::find(kShortNames.begin(), kShortNames.end(), prefix) != kShortNames.end(),
                  "a kept prefix is a known short name", input);
  return 0;
}
