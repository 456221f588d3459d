/*
 * Checks that a JSON list of accounts is read into records in list order, that members left out
 * stay empty, and that a wrong shape or an unknown member is refused.
 */
#include "records/accounts/account_data.h"

#include <gtest/gtest.h>

namespace {

using namespace records::accounts;

// An unknown member raises an error with an empty message, so the type name is reported instead,
// as in "unexpected field AccountData".
std::string errorOf(std::string_view text) {
  try {
    readAccountDataSeq(text);
  } catch (const records::ReaderError& error) {
    return error.message().empty() ? std::string("unexpected field ") + error.typeName() : error.message();
  }
  return "no error";
}

TEST(AccountDataTest, ReadsTheListStrictly) {
  const auto accounts = readAccountDataSeq(
      R"([{"name":"Main","colorId":"primary","emoji":"🐱","path":"m/44'/60'/0'/0/0","address":"0xa","publicKey":"0x04p"},{"path":"m/1"}])");
  ASSERT_EQ(accounts.size(), 2u);
  EXPECT_EQ(accounts[0].emoji, "🐱");
  EXPECT_EQ(accounts[0].publicKey, "0x04p");
  EXPECT_EQ(accounts[1].path, "m/1");
  EXPECT_EQ(accounts[1].name, "");
  EXPECT_TRUE(readAccountDataSeq("[]").empty());

  EXPECT_EQ(errorOf("null"), "'[' expected");
  EXPECT_EQ(errorOf("[null]"), "'{' expected");
  EXPECT_EQ(errorOf(R"([{"name":"a","keyUid":"k"}])"), "unexpected field AccountData");
}

}  // namespace
