// Recovery phrases as people type or paste them: any text is either refused or
// normalised to its listed words joined by single blanks. The normal form is a
// fixed point, holds 12 to 24 words, and keeps the words of the input in order.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "key_checks.h"
#include "platform/keykit/mnemonic.h"

namespace {

// The words of a text as the standard stream splits them: the C locale's blanks
// are the six the phrase reader splits at.
std::vector<std::string> wordsOf(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const auto normal = keykit::normalisedPhrase(text);
  if (!normal) return 0;
  const auto words = wordsOf(*normal);
  fuzz::require(words.size() >= 12 && words.size() <= 24 && words.size() % 3 == 0, "word count out of range", text);
  std::string joined;
  for (const auto& word : words) joined += (joined.empty() ? "" : " ") + word;
  fuzz::require(joined == *normal, "normal form is not the words joined by single blanks", text);
  fuzz::require(wordsOf(text) == words, "normal form changed the words", text);
  const auto again = keykit::normalisedPhrase(*normal);
  fuzz::require(again && *again == *normal, "normal form does not normalise to itself", text);
  return 0;
}
