// The check the restore screens run on every keystroke: counts, the words off the
// list and validity, on phrases that tell each rule apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/onboarding/phrase_check.h"

namespace {

// Each row of the table is passed to onboarding::checkPhrase, and the three fields of its answer
// are compared one by one. The three constants are phrases that pass as they stand. The first is
// also the raw material for broken variants, made by cutting its last word or adding one, so that
// such a row differs from a valid phrase in a single respect.
const std::string kAbout =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string kEighteen =
    "blouse twelve peanut fluid buyer asset account rally quit pond elegant man match sunny garment loud edit front";
const std::string kTwentyFour =
    "cake clip physical have paper balance canvas rather result theme end notice announce talent lab lunch example "
    "orphan control series index chunk surprise high";

// The unknown words are expected in lower case, in order of first appearance and once each: zzz
// and Zzz in one phrase give a single zzz. The what text is printed with a failed check and names
// the row.
struct Case {
  const char* what;
  std::string phrase;
  int wordCount;
  std::vector<std::string> unknown;
  bool valid;
};

TEST(PhraseCheck, CountsUnknownWordsAndValidity) {
  // Cutting kAbout at its last blank drops "about" and leaves 11 words. Adding " abandon" to that
  // gives 12 listed words again, so only the checksum can make the row invalid.
  const Case cases[] = {
      {"nothing typed", "", 0, {}, false},
      {"only blanks", " \t\n ", 0, {}, false},
      {"twelve listed words with their checksum", kAbout, 12, {}, true},
      {"eighteen", kEighteen, 18, {}, true},
      {"twenty-four", kTwentyFour, 24, {}, true},
      {"any whitespace and capitals", "  ABANDON\tabandon\nabandon abandon  abandon abandon abandon abandon abandon "
                                      "abandon Abandon About\r\n", 12, {}, true},
      {"eleven words, all listed", kAbout.substr(0, kAbout.rfind(' ')), 11, {}, false},
      {"a wrong checksum", kAbout.substr(0, kAbout.rfind(' ')) + " abandon", 12, {}, false},
      {"a word off the list, twice, and another", "abandon zzz abandon abandon Zzz abandon abandon abandon "
                                                   "abandon abandon abandn about", 12, {"zzz", "abandn"}, false},
      {"a prefix of a listed word", "aban", 1, {"aban"}, false},
      {"fifteen listed words with their checksum, a length the screens do not offer",
       "before slab path face tennis argue various cotton profit marble educate learn embrace student excess", 15, {},
       false},
      {"thirteen words", kAbout + " abandon", 13, {}, false},
      {"letters beyond ASCII", "ab\xc3\xa4ndon", 1, {"ab\xc3\xa4ndon"}, false},
  };
  for (const Case& c : cases) {
    const onboarding::PhraseCheck check = onboarding::checkPhrase(c.phrase);
    // These checks do not stop the loop, so one run reports every failing row and field.
    EXPECT_EQ(check.wordCount, c.wordCount) << c.what;
    EXPECT_EQ(check.unknownWords, c.unknown) << c.what;
    EXPECT_EQ(check.valid, c.valid) << c.what;
  }
}

}  // namespace
