// The wallet account store through the fake backend: what init reads and stores,
// the lookups with their case rules, the order of the wallet accounts, the card
// test, the keypair read and replacement, and the positions.
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;
using wallet_account::AccountRef;

// Checks what the store holds after init and how lookups, sorting, replacement and position
// updates treat it. Init is what reads the watch-only accounts and the keypairs, so a test that
// needs other accounts scripts those replies before calling it; the last test leaves init out on
// purpose. Lookups hand out the store's own records, and some tests change the store through them.
// The helper here turns a list of accounts into names, so that order, gaps and repeats are
// compared in one step.
std::vector<std::string> namesOf(const std::vector<AccountRef>& accounts) {
  std::vector<std::string> names;
  for (const AccountRef& account : accounts) names.push_back(account->name);
  return names;
}

TEST_F(WalletAccountTest, InitStoresAndAsksInOrder) {
  service->init();
  EXPECT_EQ(service->getKnownKeypairs().size(), 3u);
  ASSERT_NE(service->getAccountByAddress(kWatch), nullptr);
  // The watch-only accounts, then the keypairs, then the ENS names of every address
  // (the chat account's too) on the app chain.
  std::vector<std::string> methods;
  // The chain list request is left out, because only the order of the account reads is under test.
  // Just the first two of the remaining methods are compared, as background requests may already
  // follow them.
  for (const std::string& request : fake_backend::requests()) {
    const std::string method = Json::parse(request)["method"];
    if (method != "networks_getFlatEthereumChains") methods.push_back(method);
  }
  // Six names: the five wallet addresses and the chat account. They are looked up in the
  // background, so the event loop has to run until all are asked.
  ASSERT_TRUE(runEventsUntil([&] { return fake_backend::requests("ens_getName").size() == 6; }));
  EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + 2),
            (std::vector<std::string>{"accounts_getWatchOnlyAccounts", "accounts_getKeypairs"}));
  // The watch-only accounts were stored first, so the first name asked for is that of kWatch. The
  // 1 is the chain.
  EXPECT_EQ(params(fake_backend::requests("ens_getName")[0]), Json::parse(R"([1,")" + kWatch + R"("])"));
  // Then one forced build of every wallet address, in the wallet's order.
  ASSERT_TRUE(runEventsUntil([&] { return fake_backend::requests("wallet_fetchOrGetCachedWalletBalances").size() == 1; }));
  // Sorted by position across all sources, which puts the watch-only account between two accounts
  // of the seed keypair. The chat account is missing here although its name was looked up. The
  // final true is the forced flag.
  EXPECT_EQ(params(fake_backend::requests("wallet_fetchOrGetCachedWalletBalances")[0]),
            (Json::array({Json::array({kImported, kDefault, kSeedB, kWatch, kSeedA}), true})));
}

TEST_F(WalletAccountTest, StoringRefusesEmptyAndRepeatedKeys) {
  service->init();
  auto again = std::make_shared<records::accounts::WalletAccountDto>();
  again->address = kWatch;
  again->name = "Other";
  // The address is already stored, so the first record wins and keeps the name "Watched".
  service->storeWatchOnlyAccount(again);
  EXPECT_EQ(service->getAccountByAddress(kWatch)->name, "Watched");
  auto keypair = std::make_shared<records::accounts::KeypairDto>();
  keypair->name = "No uid";
  // The same object is offered twice: first without a key UID, then with one the store already
  // has. Both are refused with a log line and the count stays at three, as after init.
  service->storeKeypair(keypair);
  keypair->keyUid = kSeedUid;
  service->storeKeypair(keypair);
  EXPECT_EQ(service->getKnownKeypairByKeyUid(kSeedUid)->name, "Seed");
  EXPECT_EQ(service->getKnownKeypairs().size(), 3u);
  EXPECT_NE(console().find("trying to store an already existing watch only account"), std::string::npos);
  EXPECT_NE(console().find("trying to store a keypair with empty keyUid"), std::string::npos);
  EXPECT_NE(console().find("trying to store an already existing keypair"), std::string::npos);
}

TEST_F(WalletAccountTest, LookupsAndTheirCaseRules) {
  service->init();
  struct Case {
    std::string address;
    const char* name;  // none: not found
  };
  std::string lowerDefault = kDefault;
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values, which a plain char can hold.
  for (char& c : lowerDefault) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string lowerWatch = kWatch;
  for (char& c : lowerWatch) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The two rules side by side: the lower-cased address still finds a keypair account but not a
  // watch-only one. The second case needs capitals in kWatch, or both spellings would be the same
  // text.
  const Case cases[] = {
      {kDefault, "Account 1"},  {lowerDefault, "Account 1"},
      {kWatch, "Watched"},      {lowerWatch, nullptr},  // a watch-only account: exact text only
      {"0xunknown", nullptr},   {"", nullptr},
  };
  for (const Case& c : cases) {
    const AccountRef found = service->getAccountByAddress(c.address);
    if (c.name) {
      ASSERT_NE(found, nullptr) << c.address;
      EXPECT_EQ(found->name, c.name) << c.address;
    } else {
      EXPECT_EQ(found, nullptr) << c.address;
    }
  }
  // The store's own record: a change through a lookup is a change of the store.
  service->getAccountByAddress(lowerDefault)->name = "Renamed";
  EXPECT_EQ(service->getAccountByAddress(kDefault)->name, "Renamed");
  EXPECT_EQ(service->getKeypairByAccountAddress(lowerDefault)->keyUid, kProfileUid);
  // A watch-only account belongs to no keypair, so its address gives null although the account
  // itself is stored.
  EXPECT_EQ(service->getKeypairByAccountAddress(kWatch), nullptr);
  EXPECT_EQ(service->getKnownKeypairByKeyUid("0xPROFILE"), nullptr);  // key UIDs: exact text
  // The result follows the request: unknown addresses are skipped and a repeated address gives its
  // account twice, so the result can be shorter than the list passed in.
  EXPECT_EQ(namesOf(service->getAccountsByAddresses({kSeedA, "0xnone", kSeedA})),
            (std::vector<std::string>{"Seed A", "Seed A"}));
}

TEST_F(WalletAccountTest, AKeypairHoldingAnAddressTwiceGivesNoneForIt) {
  fake_backend::script("accounts_getKeypairs", R"([{"key-uid":"0xk","name":"Twice","type":"seed","accounts":[)" +
                                                   account("0xdup", "0xk", "One", 0) + "," +
                                                   account("0xDUP", "0xk", "Two", 1) + "]}]");
  // No watch-only accounts, so the duplicate pair is the only thing the lookup can meet.
  fake_backend::script("accounts_getWatchOnlyAccounts", "[]");
  service->init();
  // "0xdup" and "0xDUP" are the same address once letter case is ignored. Two matches in one
  // keypair are ambiguous, so neither account is returned.
  EXPECT_EQ(service->getAccountByAddress("0xdup"), nullptr);
  // The keypair lookup needs only a match inside the keypair, and both matches lead to the same
  // one.
  EXPECT_EQ(service->getKeypairByAccountAddress("0xdup")->keyUid, "0xk");
}

TEST_F(WalletAccountTest, WalletAccountsLeaveOutTheProfileChatAccountAndSortStably) {
  // Two chat accounts, one in the profile keypair and one in a seed keypair, show that only the
  // profile's is left out. Position 1 is shared by three accounts to test the tie.
  fake_backend::script("accounts_getKeypairs",
                       "[" R"({"key-uid":"0xp","type":"profile","accounts":[)" +
                           account("0xc", "0xp", "Chat", 0, R"("chat":true)") + "," + account("0xa", "0xp", "P2", 2) +
                           "," + account("0xb", "0xp", "P0", 0) + "]}," +
                           R"({"key-uid":"0xs","type":"seed","accounts":[)" +
                           account("0xd", "0xs", "S-chat", 1, R"("chat":true)") + "," +
                           account("0xe", "0xs", "S1", 1) + "]}]");
  fake_backend::script("accounts_getWatchOnlyAccounts", "[" + account("0xw", "", "W1", 1) + "]");
  service->init();
  // Equal positions keep their gathering order: keypairs first, then watch-only.
  EXPECT_EQ(namesOf(service->getWalletAccounts()), (std::vector<std::string>{"P0", "S-chat", "S1", "W1", "P2"}));
  EXPECT_EQ(service->getWalletAddresses(), (std::vector<std::string>{"0xb", "0xd", "0xe", "0xw", "0xa"}));
}

TEST_F(WalletAccountTest, QuilletAccounts) {
  service->init();
  struct Case {
    const char* name;
    std::string keyUid;
    std::string path;
    bool expected;
  };
  // After the prefix "m/44'/60'/0'/0/" exactly one plain index may follow. "3" passes, "3/1" has a
  // further slash and "3'" a further apostrophe. The path alone is not enough: the key UID must
  // also lead to a stored keypair that is on the card.
  const Case cases[] = {
      {"default path and one index on the card", kKeyUid, "m/44'/60'/0'/0/3", true},
      {"a further segment", kKeyUid, "m/44'/60'/0'/0/3/1", false},
      {"no final slash of the prefix", kKeyUid, "m/44'/60'/0'/0", false},
      {"another apostrophe", kKeyUid, "m/44'/60'/0'/0/3'", false},
      {"keypair not on the card", kSeedUid, "m/44'/60'/0'/0/3", false},
      {"key UID not stored", "0xnone", "m/44'/60'/0'/0/3", false},
      {"no key UID", "", "m/44'/60'/0'/0/3", false},
      {"no path", kKeyUid, "", false},
  };
  for (const Case& c : cases) {
    // The probe is never stored. The test reads its key UID and path and looks up the keypair by
    // that key UID, so a bare record is enough.
    auto probe = std::make_shared<records::accounts::WalletAccountDto>();
    probe->keyUid = c.keyUid;
    probe->path = c.path;
    EXPECT_EQ(service->isQuilletAccount(probe), c.expected) << c.name;
  }
  // A null account is a valid question with the answer false, so callers may pass on a failed
  // lookup.
  EXPECT_FALSE(service->isQuilletAccount(nullptr));
  // The cold wallet's text is compared whole, letter case included.
  service->getKnownKeypairByKeyUid(kKeyUid)->coldWallet = "Veltrix-Quillet";
  EXPECT_FALSE(service->isQuilletAccount(service->getAccountByAddress(kImported)));
}

TEST_F(WalletAccountTest, KeypairReadFromTheBackendAndReplaced) {
  service->init();
  // An empty key UID is answered with null at once, without a request to the backend.
  EXPECT_EQ(service->getKeypairByKeyUid(""), nullptr);
  EXPECT_TRUE(fake_backend::requests("accounts_getKeypairByKeyUID").empty());
  fake_backend::scriptError("accounts_getKeypairByKeyUID", -32000, "no such keypair");
  EXPECT_EQ(service->getKeypairByKeyUid(kSeedUid), nullptr);
  EXPECT_NE(console().find("no known keypair"), std::string::npos);

  // The reply differs from the stored keypair in nearly all fields, type and derived-from
  // included, so that the checks below can tell what is taken over from what is kept.
  fake_backend::script("accounts_getKeypairByKeyUID",
                       R"({"key-uid":")" + kSeedUid +
                           R"(","name":"Seed renamed","type":"key","derived-from":"0xother","last-used-derivation-index":5,
                              "synced-from":"phone","xpub":"xpub1","cold-wallet":"veltrix-quillet","accounts":[)" +
                           account("0x5EED00000000000000000000000000000000000B", kSeedUid, "B new", 9,
                                   R"("colorId":"sky","emoji":"x","operable":"no","removed":true)") +
                           "," + account("0xnew", kSeedUid, "Not stored", 0) + "]}");
  const auto read = service->getKeypairByKeyUid(kSeedUid);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(params(fake_backend::requests("accounts_getKeypairByKeyUID").back()), Json::array({kSeedUid}));
  EXPECT_NE(read, service->getKnownKeypairByKeyUid(kSeedUid));  // a new record, not the stored one
  // Reading changed nothing in the store. Only this call carries the values over.
  service->replaceKeypair(*read);
  const auto stored = service->getKnownKeypairByKeyUid(kSeedUid);
  EXPECT_EQ(stored->name, "Seed renamed");
  EXPECT_EQ(stored->lastUsedDerivationIndex, 5);
  EXPECT_EQ(stored->syncedFrom, "phone");
  EXPECT_EQ(stored->xpub, "xpub1");
  EXPECT_EQ(stored->coldWallet, "veltrix-quillet");
  EXPECT_EQ(stored->keypairType, "seed");  // kept
  EXPECT_EQ(stored->derivedFrom, "");      // kept
  // Still two accounts: "0xnew" from the reply is not added, and Seed A, which the reply leaves
  // out, is not removed and keeps its name.
  ASSERT_EQ(stored->accounts.size(), 2u);  // only stored accounts are updated
  EXPECT_EQ(stored->accounts[0]->name, "Seed A");
  const AccountRef b = stored->accounts[1];
  EXPECT_EQ(b->name, "B new");
  // Sent as "sky"; colour ids are upper-cased when an account is read.
  EXPECT_EQ(b->colorId, "SKY");
  EXPECT_EQ(b->emoji, "x");
  EXPECT_EQ(b->operable, "no");
  EXPECT_TRUE(b->removed);
  // The reply says 9. Positions have their own path, through updateAccountsPositions.
  EXPECT_EQ(b->position, 2);  // not a changeable field

  // A key UID the store does not hold, and then an empty one, are both refused with a log line of
  // their own.
  records::accounts::KeypairDto unknown;
  unknown.keyUid = "0xnone";
  service->replaceKeypair(unknown);
  service->replaceKeypair(records::accounts::KeypairDto{});
  EXPECT_NE(console().find("trying to replace a non existing keypair"), std::string::npos);
  EXPECT_NE(console().find("trying to replace a keypair with empty keyUid"), std::string::npos);
}

TEST_F(WalletAccountTest, PositionsComeFromTheBackendForStoredNonChatAccounts) {
  service->init();
  // The reply mixes the cases: the chat account with 7, which must be ignored, Seed A with 0,
  // which must be taken, and an address the store does not hold.
  fake_backend::script("accounts_getAccounts",
                       "[" + account(kChat, kProfileUid, "Chat", 7, R"("chat":true)") + "," +
                           account(kSeedA, kSeedUid, "Seed A", 0) + "," + account("0xnotstored", "", "X", 9) + "]");
  service->updateAccountsPositions();
  // Seed A sorts last after init, so the 0 is the value from the reply.
  EXPECT_EQ(service->getAccountByAddress(kSeedA)->position, 0);
  EXPECT_EQ(service->getAccountByAddress(kChat)->position, 0);  // the chat account keeps its own
  fake_backend::scriptError("accounts_getAccounts", -32000, "closed");
  service->updateAccountsPositions();
  // A refused read leaves the positions as they were and is only logged.
  EXPECT_EQ(service->getAccountByAddress(kSeedA)->position, 0);
  EXPECT_NE(console().find("getAccounts"), std::string::npos);
}

// Init is not called here. The first lookup finds no keypairs loaded and reads them itself; the
// second is served from the store, so the backend sees one request in all.
TEST_F(WalletAccountTest, BeforeStartUpAKeypairLookupReadsTheKeypairsOnce) {
  EXPECT_EQ(service->getKnownKeypairByKeyUid(kProfileUid)->name, "Ada");
  EXPECT_EQ(service->getKnownKeypairByKeyUid(kSeedUid)->name, "Seed");
  EXPECT_EQ(fake_backend::requests("accounts_getKeypairs").size(), 1u);
}

}  // namespace
