// What the restore screens say about a recovery phrase while it is typed: how many
// words it has, which of them are not on the English word list, and whether it is a
// phrase that can restore a profile. The phrase is a secret: nothing here logs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace onboarding {

struct PhraseCheck {
  int wordCount = 0;
  // The words not on the list, in lower case, each once, in the order typed.
  std::vector<std::string> unknownWords;
  // 12, 18 or 24 listed words whose last word carries the right checksum.
  bool valid = false;
};

// Words are split at any whitespace and compared in lower case (ASCII letters only:
// the list has no others).
PhraseCheck checkPhrase(std::string_view phrase);

}  // namespace onboarding
