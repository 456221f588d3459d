// The recipient a person types or pastes: EIP-55 letter case checked where it mixes
// cases, chain prefixes read against the chains in use, ENS names told apart from typos.
#include <gtest/gtest.h>

#include "core/utils/recipient_text.h"

namespace {

// These are matched with their letter case, which is why "ETH:" is an unknown prefix below while
// "eth:" is accepted.
const std::vector<std::string> kShortNames = {"eth", "oeth", "arb1"};

TEST(RecipientText, AddressesPrefixesAndNamesReadOrAreRefusedWithTheirReason) {
  // One row gives the text and all that is expected of it. At most one of address and ensName is
  // set, and a refusal leaves both empty.
  struct Case {
    const char* text;
    RecipientProblem problem;
    const char* address;
    std::vector<std::string> prefixes;
    const char* ensName;
  };
  // In EIP-55 the case of each letter carries a checksum, so mixed case is verified, while an
  // address in one case holds no checksum and is accepted as it is. Prefixes are split off first
  // and kept in their order, then the rest is judged. The "g" row has the right 40 characters and
  // so is NotHex, while 41 valid digits are WrongLength. Text without "0x" is a name if it has a
  // dot between non-empty parts, otherwise NotAnAddress.
  const Case cases[] = {
      // The published EIP-55 examples, and the same addresses in one case only.
      {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", RecipientProblem::None,
       "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", {}, ""},
      {"0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359", RecipientProblem::None,
       "0xfb6916095ca1df60bb79ce92ce3ea74c37c5d359", {}, ""},
      {"0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", RecipientProblem::None,
       "0xdbf03b407c01e7cd3cbea99509d93f8dddc8c6fb", {}, ""},
      {"0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb", RecipientProblem::None,
       "0xd1220a0cf47c7b9be7a2e6ba89f429762e7b9adb", {}, ""},
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", RecipientProblem::None,
       "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", {}, ""},
      {"0X5AAEB6053F3E94C9B9A09F33669435E7EF1BEAED", RecipientProblem::None,
       "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", {}, ""},
      // One letter's case changed: a copy gone wrong.
      {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", RecipientProblem::BadChecksum, "", {}, ""},
      {"0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", RecipientProblem::BadChecksum, "", {}, ""},
      // Blanks around a pasted address do not count.
      {"  0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed\n", RecipientProblem::None,
       "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", {}, ""},
      {"eth:oeth:0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", RecipientProblem::None,
       "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", {"eth", "oeth"}, ""},
      {"zzz:0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", RecipientProblem::UnknownPrefix, "", {}, ""},
      {"ETH:0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", RecipientProblem::UnknownPrefix, "", {}, ""},
      {":0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", RecipientProblem::UnknownPrefix, "", {}, ""},
      {"eth:oeth:0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", RecipientProblem::BadChecksum, "", {}, ""},
      {"0x1234", RecipientProblem::WrongLength, "", {}, ""},
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed0", RecipientProblem::WrongLength, "", {}, ""},
      {"0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaeg", RecipientProblem::NotHex, "", {}, ""},
      {"0x", RecipientProblem::WrongLength, "", {}, ""},
      {"savings", RecipientProblem::NotAnAddress, "", {}, ""},
      {"", RecipientProblem::Empty, "", {}, ""},
      {" \t", RecipientProblem::Empty, "", {}, ""},
      // ENS names, lower-cased; a dot alone or at an end, or a blank inside, is none.
      {"Alice.eth", RecipientProblem::None, "", {}, "alice.eth"},
      {"oeth:pay.alice.eth", RecipientProblem::None, "", {"oeth"}, "pay.alice.eth"},
      {"\xc3\xa9t\xc3\xa9.eth", RecipientProblem::None, "", {}, "\xc3\xa9t\xc3\xa9.eth"},
      {"alice..eth", RecipientProblem::NotAnAddress, "", {}, ""},
      {".eth", RecipientProblem::NotAnAddress, "", {}, ""},
      {"alice.", RecipientProblem::NotAnAddress, "", {}, ""},
      {"al ice.eth", RecipientProblem::NotAnAddress, "", {}, ""},
  };
  for (const auto& c : cases) {
    // The same three chains serve each row, so UnknownPrefix depends on the text alone.
    const auto read = readRecipient(c.text, kShortNames);
    EXPECT_EQ(read.problem, c.problem) << c.text;
    EXPECT_EQ(read.address, c.address) << c.text;
    EXPECT_EQ(read.ensName, c.ensName) << c.text;
    // Prefixes are compared only for accepted texts. What a refusal leaves in that field is not
    // fixed by this test.
    if (c.problem == RecipientProblem::None) EXPECT_EQ(read.prefixes, c.prefixes) << c.text;
    // "0x" and 40 digits make 42. ENS rows have no address yet and are passed over.
    if (!read.address.empty()) EXPECT_EQ(read.checksummed.size(), 42u) << c.text;
  }
  // The checksummed form is worked out from the digits, so lower-case input also gets its mixed
  // case. An empty chain list does no harm to an address without a prefix.
  EXPECT_EQ(readRecipient("0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed", {}).checksummed,
            "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed");
}

// Empty is a problem to the reader but has no text, so a field not yet filled in shows no
// complaint.
TEST(RecipientText, EveryRefusalSaysWhyAndNoneIsSaidOfAnEmptyField) {
  EXPECT_EQ(recipientProblemText(RecipientProblem::None), "");
  EXPECT_EQ(recipientProblemText(RecipientProblem::Empty), "");
  // The problems are listed by hand; a new one is not checked until it is added here.
  for (const auto problem : {RecipientProblem::NotAnAddress, RecipientProblem::NotHex, RecipientProblem::WrongLength,
                             RecipientProblem::BadChecksum, RecipientProblem::UnknownPrefix})
    EXPECT_FALSE(recipientProblemText(problem).empty()) << int(problem);
  // A wrong letter case and a wrong length must be told apart by their texts.
  EXPECT_NE(recipientProblemText(RecipientProblem::BadChecksum),
            recipientProblemText(RecipientProblem::WrongLength));
}

}  // namespace
