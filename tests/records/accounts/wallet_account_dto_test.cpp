// Reading wallet accounts and keypairs: the colour id upper-cased, members of the wrong
// kind read as empty fields instead of failing the account or its keypair, the
// keypair's accounts null, a list, or something that is no keypair at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/accounts/wallet_account_dto.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using records::accounts::toKeypairDto;
using records::accounts::toWalletAccountDto;

TEST(WalletAccountDto, MembersOfTheWrongKindReadAsEmptyFields) {
  struct Case {
    const char* name;
    const char* account;
    std::string colorId;
    bool isWallet;
    bool isChat;
    std::int64_t createdAt;
    std::string address;
  };
  const std::vector<Case> cases = {
      {"as stored", R"({"address":"0xa1","colorId":"primary","wallet":true,"chat":false,"createdAt":5})", "PRIMARY",
       true, false, 5, "0xa1"},
      {"mixed case", R"({"colorId":"yinYang"})", "YINYANG", false, false, 0, ""},
      {"beyond ASCII", R"({"colorId":"straße"})", "STRASSE", false, false, 0, ""},
      {"no colour", R"({"address":"0xa2"})", "", false, false, 0, "0xa2"},
      {"a flag as text", R"({"address":"0xa3","wallet":"true","chat":1})", "", false, false, 0, "0xa3"},
      {"a time as text", R"({"address":"0xa4","createdAt":"5","colorId":"sky"})", "SKY", false, false, 0, "0xa4"},
      {"a time as float", R"({"createdAt":5.5})", "", false, false, 0, ""},
      {"texts of other kinds", R"({"address":7,"colorId":["sky"],"wallet":true})", "", true, false, 0, ""},
      {"nulls", R"({"address":null,"colorId":null,"wallet":null,"createdAt":null})", "", false, false, 0, ""},
      {"not an object", R"([1,2])", "", false, false, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<records::accounts::WalletAccountDto> account;
    ASSERT_NO_THROW(account = toWalletAccountDto(Json::parse(c.account)));
    EXPECT_EQ(account->colorId, c.colorId);
    EXPECT_EQ(account->isWallet, c.isWallet);
    EXPECT_EQ(account->isChat, c.isChat);
    EXPECT_EQ(account->createdAt, c.createdAt);
    EXPECT_EQ(account->address, c.address);
  }
}

// One mistyped member of one account no longer costs the keypair: its other accounts
// and its own fields are all there.
TEST(WalletAccountDto, AKeypairKeepsEveryAccountWhateverOneOfThemHolds) {
  const auto keypair = toKeypairDto(Json::parse(R"({
    "key-uid":"0xk1","name":"Main","type":"profile","last-used-derivation-index":"2","removed":"no",
    "accounts":[{"address":"0xa1","colorId":"primary","wallet":"true"},
                {"address":"0xa2","createdAt":"5","colorId":"Sky","operable":"fully"},
                7]})"));
  EXPECT_EQ(keypair->keyUid, "0xk1");
  EXPECT_EQ(keypair->keypairType, "profile");
  EXPECT_EQ(keypair->lastUsedDerivationIndex, 0);
  EXPECT_FALSE(keypair->removed);
  ASSERT_EQ(keypair->accounts.size(), 3u);
  EXPECT_EQ(keypair->accounts[0]->address, "0xa1");
  EXPECT_EQ(keypair->accounts[0]->colorId, "PRIMARY");
  EXPECT_FALSE(keypair->accounts[0]->isWallet);
  EXPECT_EQ(keypair->accounts[1]->colorId, "SKY");
  EXPECT_EQ(keypair->accounts[1]->createdAt, 0);
  EXPECT_EQ(keypair->accounts[1]->operable, "fully");
  // An element that is no object is an all-empty account.
  EXPECT_EQ(keypair->accounts[2]->address, "");
  EXPECT_EQ(keypair->accounts[2]->colorId, "");
}

TEST(WalletAccountDto, AKeypairsAccountsAreNullAListOrNoKeypair) {
  struct Case {
    const char* name;
    const char* keypair;
    std::size_t accounts;
  };
  const std::vector<Case> read = {
      {"null", R"({"key-uid":"0xk","type":"seed","accounts":null})", 0},
      {"absent", R"({"key-uid":"0xk","type":"seed"})", 0},
      {"empty", R"({"key-uid":"0xk","type":"seed","accounts":[]})", 0},
      {"two", R"({"key-uid":"0xk","type":"seed","accounts":[{},{"colorId":"army"}]})", 2},
  };
  for (const auto& c : read) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<records::accounts::KeypairDto> keypair;
    ASSERT_NO_THROW(keypair = toKeypairDto(Json::parse(c.keypair)));
    EXPECT_EQ(keypair->keyUid, "0xk");
    EXPECT_EQ(keypair->accounts.size(), c.accounts);
  }
  // Accounts that are neither null nor a list make no keypair.
  for (const char* malformed : {R"({"accounts":5})", R"({"accounts":{"address":"0xa"}})", R"({"accounts":"0xa"})"}) {
    SCOPED_TRACE(malformed);
    EXPECT_THROW(toKeypairDto(Json::parse(malformed)), VeltrixError);
  }
}

// A keypair of a type outside "profile", "seed" and "key" is still read, and said so
// in one line of no topic, unless it was removed.
TEST(WalletAccountDto, AKeypairOfAnUnknownTypeIsLoggedWithoutATopic) {
  struct Case {
    const char* keypair;
    const char* logged;  // the kpType property, or nullptr for no line
  };
  for (const Case& c : {Case{R"({"type":"watch"})", "kpType=watch"}, Case{R"({"type":"watch","removed":true})", nullptr},
                        Case{R"({})", "kpType="}, Case{R"({"type":"seed"})", nullptr}}) {
    SCOPED_TRACE(c.keypair);
    ConsoleCapture log;
    std::shared_ptr<records::accounts::KeypairDto> keypair;
    ASSERT_NO_THROW(keypair = toKeypairDto(Json::parse(c.keypair)));
    const auto lines = log.linesWith("unknown keypair type");
    if (!c.logged) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" topic= "), std::string::npos) << lines[0];
  }
}

}  // namespace
