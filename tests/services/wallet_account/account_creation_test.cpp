// Adding accounts through the wallet account service on the fake backend: the
// request of each store, the password's backend form, the refresh after a store,
// what a refusal hands back, and the three questions the add-account popup asks.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include <algorithm>

#include "core/utils/keccak.h"
#include "records/accounts/account_request_values.h"

namespace {

using namespace wallet_account_test;
using records::wallet::AccountArgs;

// These texts serve as input and, in the refusal test, as the secrets the console is searched for,
// so they must be distinctive enough not to turn up in a log line by chance.
const std::string kPassword = "secret-password";
const std::string kPhrase = "zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong";
const std::string kKey = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
const std::string kNew = "0x0e0e000000000000000000000000000000000000";

// The keypairs of the fixture with one more account of the profile keypair.
std::string keypairsWithNewAccount() {
  // Index 0 has to be the profile keypair in the fixture's list, since the new account carries its
  // key uid.
  Json keypairs = Json::parse(keypairsJson());
  keypairs[0]["accounts"].push_back(Json::parse(account(kNew, kProfileUid, "Account 2", 5)));
  return keypairs.dump();
}

// The add itself is answered with a bare null, so the account found afterwards comes from the
// second read of the keypairs. That reply is scripted after init, which has by then read the
// fixture's own list.
TEST_F(WalletAccountTest, AnAddedAccountSendsItsRecordThenTheStoreReadsTheBackendAgain) {
  service->init();
  const auto saved = record<AccountArgs>(records::wallet::kAccountSavedEvent);
  fake_backend::script("accounts_addAccount", "null");
  fake_backend::script("accounts_getKeypairs", keypairsWithNewAccount());
  EXPECT_EQ(service->addWalletAccount(kPassword, true, "Account 2", kNew, "m/44'/60'/0'/0/5", "0x04new", kProfileUid,
                                      "generated", "sky", "🦊", false),
            "");
  const auto sent = fake_backend::requests("accounts_addAccount");
  ASSERT_EQ(sent.size(), 1u);
  // The first parameter is the hash because hashing was asked for, and the second is the whole
  // account record. Both sides are compared as dumped text.
  EXPECT_EQ(params(sent[0]).dump(),
            Json::array({hashPassword(kPassword),
                         Json{{"address", kNew}, {"key-uid", kProfileUid}, {"wallet", false}, {"chat", false},
                              {"type", "generated"}, {"path", "m/44'/60'/0'/0/5"}, {"public-key", "0x04new"},
                              {"name", "Account 2"}, {"emoji", "🦊"}, {"colorId", "sky"}, {"hidden", false}}})
                .dump());
  ASSERT_NE(service->getAccountByAddress(kNew), nullptr);
  ASSERT_EQ(saved->size(), 1u);
  EXPECT_EQ((*saved)[0].account->address, kNew);
}

// An add of either kind reads the store up to date again: the new account is stored,
// looked up and announced once; the profile keypair's chat account, which the wallet
// accounts leave out, is offered again, refused as stored already (one log line) and
// looked up, but neither stored twice nor announced.
struct AddCase {
  // Names the case twice: in failure messages through PrintTo and as the suffix of the generated
  // test name, where GoogleTest takes letters, digits and underscores only.
  const char* what;
  const char* type;
  // Chooses which backend list gains the account and whether the add passes the profile's key uid
  // or an empty one.
  bool ofTheProfile;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const AddCase& c, std::ostream* out) { *out << c.what; }

class AnAdd : public WalletAccountTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AnAdd, StoresOnlyTheNewAccountAndRefusesTheChatAccount) {
  const AddCase& c = GetParam();
  service->init();
  // Init looks up six names. Waiting for all of them before the add keeps late ones from being
  // counted as its own; the index 6 further down rests on this number.
  ASSERT_TRUE(runEventsUntil([&] { return fake_backend::requests("ens_getName").size() == 6; }));
  const auto saved = record<AccountArgs>(records::wallet::kAccountSavedEvent);
  // Drops what init logged, so that the line counts below cover the add alone.
  clearConsole();
  fake_backend::script("accounts_addAccount", "null");
  // Just the list that belongs to the added kind is scripted anew; the other keeps the fixture's
  // reply and so offers nothing new.
  if (c.ofTheProfile) {
    fake_backend::script("accounts_getKeypairs", keypairsWithNewAccount());
  } else {
    Json watched = Json::parse(watchOnlyJson());
    watched.push_back(Json::parse(account(kNew, "", "Watched 2", 5, R"("type":"watch","path":"")")));
    fake_backend::script("accounts_getWatchOnlyAccounts", watched.dump());
  }
  EXPECT_EQ(service->addWalletAccount("", false, "New", kNew, "", "", c.ofTheProfile ? kProfileUid : "", c.type, "sky",
                                      "", false),
            "");
  ASSERT_NE(service->getAccountByAddress(kNew), nullptr);
  ASSERT_EQ(saved->size(), 1u);
  EXPECT_EQ((*saved)[0].account->address, kNew);
  // The short text matches every refusal and the long one a single kind. One hit for each means
  // that the sole refusal is the keypair related one. The text must match the log letter for
  // letter, spelling included.
  EXPECT_EQ(consoleLinesWith("trying to store").size(), 1u) << console();
  EXPECT_EQ(consoleLinesWith("trying to store an already existing keytpair related account").size(), 1u);
  // Six lookups from init plus two from the add make 8. A further one that has arrived by then is
  // not hidden by the >=, because everything from index 6 on is compared.
  ASSERT_TRUE(runEventsUntil([&] { return fake_backend::requests("ens_getName").size() >= 8; }));
  const auto lookups = fake_backend::requests("ens_getName");
  std::vector<std::string> looked;
  for (std::size_t i = 6; i < lookups.size(); ++i) looked.push_back(params(lookups[i])[1]);
  // The lookups may arrive in either order, so both lists are sorted before they are compared.
  std::sort(looked.begin(), looked.end());
  std::vector<std::string> expected{kNew, kChat};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(looked, expected);
  const auto profile = service->getKnownKeypairByKeyUid(kProfileUid);
  ASSERT_NE(profile, nullptr);
  const auto& accounts = profile->accounts;
  // A count of 1 shows both that the chat account is still in the keypair and that the refused
  // offer did not add a second copy.
  EXPECT_EQ(std::count_if(accounts.begin(), accounts.end(), [](const auto& a) { return a->address == kChat; }), 1);
}

INSTANTIATE_TEST_SUITE_P(WalletAccountTest, AnAdd,
                         ::testing::Values(AddCase{"watchOnly", "watch", false},
                                           AddCase{"profileKeypair", "generated", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The password's backend form: hashed when asked and not empty, else as typed.
TEST_F(WalletAccountTest, EachStoreSendsThePasswordInItsBackendForm) {
  service->init();
  for (const char* method : {"accounts_addAccount", "accounts_addKeypairViaSeedPhrase", "accounts_addKeypairViaPrivateKey"})
    fake_backend::script(method, "null");
  // Read in the order name, path, emoji, colour, as the expected request below shows.
  const records::accounts::NewWalletAccount first{"Zoo 1", "m/44'/60'/0'/0/0", "🐒", "army"};
  struct Case {
    std::string password;
    bool hashing;
    std::string sent;
  };
  // With hashing on, "secret-password" goes out as its hash; with hashing off it goes out
  // unchanged; an empty password stays empty even with hashing on, rather than becoming the hash
  // of an empty text.
  const Case cases[] = {{kPassword, true, hashPassword(kPassword)}, {kPassword, false, kPassword}, {"", true, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(service->addWalletAccount(c.password, c.hashing, "W", kNew, "", "", "", "watch", "sky", "", true), "");
    EXPECT_EQ(service->addNewSeedPhraseKeypair(kPhrase, c.password, c.hashing, "Zoo", first), "");
    EXPECT_EQ(service->addNewPrivateKeyKeypair(kKey, c.password, c.hashing, "Mine", {"Key", "m", "", "sky"}), "");
    // Each pass adds a request to the same history, so back() is the one this case has just sent.
    EXPECT_EQ(params(fake_backend::requests("accounts_addAccount").back())[0], c.sent) << c.password << c.hashing;
    // The empty text after the keypair's name comes from no argument of the call. The private key
    // request below has no such place.
    EXPECT_EQ(params(fake_backend::requests("accounts_addKeypairViaSeedPhrase").back()).dump(),
              Json::array({kPhrase, c.sent, "Zoo", "",
                           Json{{"name", "Zoo 1"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", "🐒"}, {"colorId", "army"}}})
                  .dump());
    EXPECT_EQ(params(fake_backend::requests("accounts_addKeypairViaPrivateKey").back()).dump(),
              Json::array({kKey, c.sent, "Mine", Json{{"name", "Key"}, {"path", "m"}, {"emoji", ""}, {"colorId", "sky"}}})
                  .dump());
  }
}

TEST_F(WalletAccountTest, ARefusedStoreHandsBackItsMessageAndLogsNoSecret) {
  service->init();
  const auto saved = record<AccountArgs>(records::wallet::kAccountSavedEvent);
  struct Case {
    const char* method;
    const char* procName;
  };
  // The order must match that of the calls in errors below, because both arrays are walked with
  // one index.
  const Case cases[] = {{"accounts_addAccount", "addWalletAccount"},
                        {"accounts_addKeypairViaSeedPhrase", "addNewSeedPhraseKeypair"},
                        {"accounts_addKeypairViaPrivateKey", "addNewPrivateKeyKeypair"}};
  for (const Case& c : cases) fake_backend::scriptError(c.method, -32000, "invalid password");
  // Counted after init and before the refused stores, so an equal count at the end proves that no
  // refresh followed them.
  const std::size_t reads = fake_backend::requests("accounts_getKeypairs").size();
  // A braced list is evaluated from left to right, so the three stores run in the order written.
  const std::string errors[] = {
      service->addWalletAccount(kPassword, true, "Account 2", kNew, "m/44'/60'/0'/0/5", "", kProfileUid, "generated",
                                "sky", "", false),
      service->addNewSeedPhraseKeypair(kPhrase, kPassword, true, "Zoo", {"Zoo 1", "m/44'/60'/0'/0/0", "", "army"}),
      service->addNewPrivateKeyKeypair(kKey, kPassword, true, "Mine", {"Key", "m", "", "sky"})};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Searched for rather than compared whole, so text around the backend's message does not
    // matter.
    EXPECT_NE(errors[i].find("invalid password"), std::string::npos) << cases[i].method << ": " << errors[i];
    EXPECT_NE(console().find(std::string("procName=") + cases[i].procName), std::string::npos) << cases[i].procName;
  }
  // Nothing was read again and nothing announced.
  EXPECT_EQ(fake_backend::requests("accounts_getKeypairs").size(), reads);
  EXPECT_TRUE(saved->empty());
  // The hash is on the list as well as the password, since it is the form that goes into the
  // request and could reach the log with it.
  for (const std::string& secret : {kPassword, hashPassword(kPassword), kPhrase, kKey})
    EXPECT_EQ(console().find(secret), std::string::npos) << secret;
}

TEST_F(WalletAccountTest, ThePopupsQuestionsGiveTextOrZeroOnAnythingButTheirKind) {
  service->init();
  struct Case {
    const char* reply;  // none: an error reply
    std::string path;
    std::int64_t count;
  };
  // All three methods get the same reply, which suits one kind at most: the quoted path gives a
  // path and 0, the bare 20 gives an empty path and 20, and null or an error gives an empty path
  // and 0. The error comes last because the console keeps its lines between cases.
  const Case cases[] = {{R"("m/44'/60'/0'/0/3")", "m/44'/60'/0'/0/3", 0}, {"20", "", 20}, {"null", "", 0}, {nullptr, "", 0}};
  for (const Case& c : cases) {
    for (const char* method : {"accounts_resolveSuggestedPathForKeypair", "accounts_getNumOfAddressesToGenerateForKeypair",
                               "accounts_remainingWatchOnlyAccountCapacity"}) {
      if (c.reply)
        fake_backend::script(method, c.reply);
      else
        fake_backend::scriptError(method, -32000, "down");
    }
    const std::string reply = c.reply ? c.reply : "error";
    EXPECT_EQ(service->resolveSuggestedPathForKeypair(kSeedUid), c.path) << reply;
    EXPECT_EQ(service->getNumOfAddressesToGenerateForKeypair(kSeedUid), c.count) << reply;
    EXPECT_EQ(service->remainingWatchOnlyAccountCapacity(), c.count) << reply;
    // A reply of the wrong kind becomes 0 without a log line from this method. The check holds
    // while no error has been answered yet, so an error case placed earlier would break it for
    // those after it.
    if (c.reply) EXPECT_EQ(console().find("procName=remainingWatchOnlyAccountCapacity"), std::string::npos) << reply;
  }
  EXPECT_EQ(params(fake_backend::requests("accounts_resolveSuggestedPathForKeypair")[0]), Json::array({kSeedUid}));
  EXPECT_EQ(params(fake_backend::requests("accounts_getNumOfAddressesToGenerateForKeypair")[0]), Json::array({kSeedUid}));
  // The capacity question takes no argument and sends an empty list, whereas the two above send
  // the key uid alone.
  EXPECT_EQ(params(fake_backend::requests("accounts_remainingWatchOnlyAccountCapacity")[0]), Json::array());
  // Checked after the loop, when the error case has made each of the three methods log under its
  // own name.
  for (const char* procName : {"resolveSuggestedPathForKeypair", "getNumOfAddressesToGenerateForKeypair",
                               "remainingWatchOnlyAccountCapacity"})
    EXPECT_NE(console().find(std::string("procName=") + procName), std::string::npos) << procName;
}

}  // namespace
