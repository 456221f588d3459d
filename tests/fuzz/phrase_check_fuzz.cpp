// The restore screens' check of a typed recovery phrase: any text gives a word count
// that matches its blank-separated words, unknown words that are among them, and
// validity only for a phrase the key kit accepts in lower case.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "key_checks.h"
#include "modules/onboarding/phrase_check.h"
#include "platform/keykit/mnemonic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  const onboarding::PhraseCheck check = onboarding::checkPhrase(text);
  const std::string lower = fuzz::lowered(text);
  std::istringstream in(lower);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  fuzz::require(check.wordCount == static_cast<int>(words.size()), "word count differs from the words", text);
  for (const auto& unknown : check.unknownWords) {
    fuzz::require(!keykit::isListedWord(unknown), "a listed word reported unknown", text);
    bool typed = false;
    for (const auto& word : words) typed = typed || word == unknown;
    fuzz::require(typed, "an unknown word that was not typed", text);
  }
  if (check.valid) {
    fuzz::require(check.unknownWords.empty(), "valid with unknown words", text);
    fuzz::require(keykit::normalisedPhrase(lower).has_value(), "valid but refused by the key kit", text);
  }
  return 0;
}
