/*
 * Splits the typed text into lower-case words and rebuilds it with single spaces, so spacing and
 * capitals do not affect the verdict.
 */
#include "modules/onboarding/phrase_check.h"

#include <algorithm>

#include "platform/common/secret_memory.h"
#include "platform/keykit/mnemonic.h"

namespace onboarding {
namespace {

// Unlike std::isspace, these comparisons ignore the locale and are defined for negative char
// values.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

PhraseCheck checkPhrase(std::string_view phrase) {
  PhraseCheck check;
  std::string joined;
  std::size_t i = 0;
  while (i < phrase.size()) {
    while (i < phrase.size() && isSpace(phrase[i])) ++i;
    std::string word;
    while (i < phrase.size() && !isSpace(phrase[i])) word += lower(phrase[i++]);
    // Trailing whitespace enters the loop once more without a word; "abc " must count 1, not 2.
    if (word.empty()) continue;
    ++check.wordCount;
    // A repeated unknown word is listed once but counted each time.
    if (!keykit::isListedWord(word) &&
        std::find(check.unknownWords.begin(), check.unknownWords.end(), word) == check.unknownWords.end())
      check.unknownWords.push_back(word);
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  const bool countShown = check.wordCount == 12 || check.wordCount == 18 || check.wordCount == 24;
  // The key kit checks the checksum; it also takes 15 and 21 words, which the screens
  // do not offer.
  check.valid = countShown && check.unknownWords.empty() && keykit::normalisedPhrase(joined).has_value();
  // Must follow the checksum test, which still reads the joined phrase.
  platform::wipeSecret(joined);
  return check;
}

}  // namespace onboarding
