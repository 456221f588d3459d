// Reading the login account the backend reports.
#include <gtest/gtest.h>

#include <string>

#include "core/json/reader_error.h"
#include "records/accounts/account_dto.h"

namespace {

// Image entries may leave out members: the second has no keyUid or width and is still found by its
// type.
TEST(AccountDto, ReadsEveryMemberAndFindsImagesByType) {
  const records::accounts::AccountDto account = records::accounts::readAccountDto(R"({
    "name": "Fuzzy Wise Owl", "timestamp": 1700000000, "quillet-pairing": "pair-1",
    "key-uid": "0xabc", "kdfIterations": 256000, "colorId": 4, "customizationColor": "blue",
    "images": [{"keyUid": "0xabc", "type": "thumbnail", "localUrl": "file:///t.png", "width": 80},
               {"type": "large", "localUrl": "file:///l.png"}]})");
  EXPECT_EQ(account.name, "Fuzzy Wise Owl");
  EXPECT_EQ(account.timestamp, 1700000000);
  EXPECT_EQ(account.quilletPairing, "pair-1");
  EXPECT_EQ(account.keyUid, "0xabc");
  EXPECT_EQ(account.kdfIterations, 256000);
  EXPECT_EQ(account.colorId, 4);
  EXPECT_EQ(account.image("thumbnail"), "file:///t.png");
  EXPECT_EQ(account.image("large"), "file:///l.png");
  // A type that no image has gives an empty text, not an error.
  EXPECT_EQ(account.image("banner"), "");
  EXPECT_TRUE(account.isLoggedIn());
}

TEST(AccountDto, MissingAndNullMembersKeepTheirDefaults) {
  // An empty object and one whose members are null must read the same, so both texts go through
  // the same checks.
  for (const char* text : {R"({})", R"({"name": null, "key-uid": null, "timestamp": null, "images": null,
                                       "quillet-pairing": null, "kdfIterations": null, "colorId": null})"}) {
    SCOPED_TRACE(text);
    const records::accounts::AccountDto account = records::accounts::readAccountDto(text);
    EXPECT_EQ(account.name, "");
    EXPECT_EQ(account.keyUid, "");
    EXPECT_EQ(account.quilletPairing, "");
    EXPECT_EQ(account.timestamp, 0);
    EXPECT_EQ(account.kdfIterations, 0);
    EXPECT_EQ(account.colorId, 0);
    EXPECT_TRUE(account.images.empty());
    EXPECT_FALSE(account.isLoggedIn());
  }
  const records::accounts::AccountDto nameOnly = records::accounts::readAccountDto(R"({"name": "A", "images": [{"type": "large"}]})");
  // A name alone does not count as logged in; the account at the top, which also has a key-uid,
  // does.
  EXPECT_FALSE(nameOnly.isLoggedIn());
  // The image is found, but it has no localUrl, so the result looks the same as for a missing
  // type.
  EXPECT_EQ(nameOnly.image("large"), "");
}

// What is not an account, or holds a member of another type, is a value error; the
// accounts service turns it into its "fetchLoggedInAccount failed" line and an empty account.
TEST(AccountDto, RejectsTextsThatAreNotAnAccount) {
  // The first four are no object at all; a bare null is refused although null members are
  // accepted. Then come members of the wrong kind, including a number given as text, a fraction
  // for an integer and a mistyped member inside an image. The last text lacks its closing brace.
  for (const char* text : {"", "[]", "\"account\"", "null", R"({"name": 7})", R"({"key-uid": true})",
                           R"({"timestamp": "1700000000"})", R"({"timestamp": 1.5})", R"({"colorId": []})",
                           R"({"images": {}})", R"({"images": ["file:///t.png"]})",
                           R"({"images": [{"localUrl": 3}]})", R"({"name": "A")"}) {
    SCOPED_TRACE(text);
    // Also passes for exceptions derived from ValueError.
    EXPECT_THROW(records::accounts::readAccountDto(text), ValueError);
  }
}

}  // namespace
