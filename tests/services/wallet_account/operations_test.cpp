// The wallet account operations through the fake backend: each one's request, its
// event, and what a refusal of the backend leaves.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/utils/keccak.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

using namespace wallet_account_test;
using records::wallet::AccountArgs;
using records::wallet::KeypairsArgs;
using wallet_account::AccountRef;

// Runs the service's account operations against scripted backend replies and checks what leaves a
// trace: the request that was sent, the record in the store, the event that was recorded and,
// where it matters, the log. All the tests call init before the first operation, because init
// fills the store from the backend's replies. The recorders are attached after init, so they count
// only what the operations announce. A reply must be scripted before the call that uses it, and a
// later script for the same method takes the place of the earlier one. An AccountRef points at the
// store's own record, so a reference taken early shows later changes.
TEST_F(WalletAccountTest, LocalUpdatesChangeOnlyWhatDiffersAndAnnounce) {
  service->init();
  const auto updated = record<AccountArgs>(records::wallet::kWalletAccountUpdatedEvent);
  const auto positions = record<Args>(records::wallet::kPositionUpdatedEvent);
  const AccountRef seedA = service->getAccountByAddress(kSeedA);
  // An empty text means "leave this field alone": the colour is passed as "" here and stays
  // PRIMARY, while the name, emoji and ENS name are replaced.
  service->updateAccountInLocalStoreAndNotify(kSeedA, "New", "", "🙂", "alice.eth", "Fully", std::nullopt, true);
  EXPECT_EQ(seedA->name, "New");
  EXPECT_EQ(seedA->colorId, "PRIMARY");  // as read: upper-cased
  EXPECT_EQ(seedA->emoji, "🙂");
  EXPECT_EQ(seedA->ens, "alice.eth");
  EXPECT_EQ(seedA->operable, "fully");  // "Fully" is none of the three texts
  service->updateAccountInLocalStoreAndNotify(kSeedA, "", "", "", "", "no", std::nullopt, true);
  EXPECT_EQ(seedA->operable, "no");
  // Only empty texts and no wish to announce, so the count below stays at two: one event for the
  // call with "New" and one for the call with "no".
  service->updateAccountInLocalStoreAndNotify(kSeedA, "", "", "", "", "", std::nullopt, false);
  ASSERT_EQ(updated->size(), 2u);
  // The event carries the same shared record as the store, not a copy: the pointers are equal.
  EXPECT_EQ((*updated)[0].account, seedA);
  // Unknown address: nothing. No address: positions only, when asked.
  service->updateAccountInLocalStoreAndNotify("0xnone", "X", "", "", "", "", std::nullopt, true);
  service->updateAccountInLocalStoreAndNotify("", "X", "", "", "", "", std::nullopt, true);
  EXPECT_EQ(updated->size(), 2u);
  EXPECT_TRUE(positions->empty());
  // With no address, the optional flag decides: nullopt did nothing above, false announces the
  // positions without asking the backend, and true, further down, reads them first.
  service->updateAccountInLocalStoreAndNotify("", "", "", "", "", "", false, true);
  EXPECT_EQ(positions->size(), 1u);
  EXPECT_TRUE(fake_backend::requests("accounts_getAccounts").empty());
  fake_backend::script("accounts_getAccounts", "[" + account(kSeedA, kSeedUid, "Seed A", 8) + "]");
  service->updateAccountInLocalStoreAndNotify("", "", "", "", "", "", true, true);
  EXPECT_EQ(positions->size(), 2u);
  // The 8 comes from the scripted reply and is visible through the reference taken at the top, so
  // the position was written into the existing record.
  EXPECT_EQ(seedA->position, 8);
}

TEST_F(WalletAccountTest, RenamingSendsTheWholeAccountThenUpdatesTheStore) {
  service->init();
  const auto updated = record<AccountArgs>(records::wallet::kWalletAccountUpdatedEvent);
  fake_backend::script("accounts_updateAccount", "null");
  // An empty return text means success. On failure the text holds the reason, which the refused
  // call below relies on.
  EXPECT_EQ(service->updateWalletAccount(kDefault, "Main", "sky", "🦊"), "");
  const auto sent = fake_backend::requests("accounts_updateAccount");
  ASSERT_EQ(sent.size(), 1u);
  // The full set of keys is compared, so a field added to or dropped from the request fails here.
  // The request already carries the new name, emoji and colour, the colour as the caller wrote it.
  EXPECT_EQ(params(sent[0]).dump(),
            Json::array({Json{{"address", kDefault}, {"key-uid", kProfileUid}, {"wallet", true}, {"chat", false},
                              {"type", "generated"}, {"path", "m/44'/60'/0'/0/1"}, {"public-key", "0x04Account 1"},
                              {"name", "Main"}, {"emoji", "🦊"}, {"colorId", "sky"}, {"hidden", false}}})
                .dump());
  EXPECT_EQ(service->getAccountByAddress(kDefault)->name, "Main");
  EXPECT_EQ(updated->size(), 1u);

  // Refused by the backend: the store stays, nothing is announced and the caller
  // learns why.
  fake_backend::scriptError("accounts_updateAccount", -32000, "locked");
  EXPECT_NE(service->updateWalletAccount(kDefault, "Other", "red", "").find("locked"), std::string::npos);
  EXPECT_EQ(service->getAccountByAddress(kDefault)->name, "Main");
  EXPECT_EQ(updated->size(), 1u);
  // An address the store does not hold sends nothing.
  EXPECT_FALSE(service->updateWalletAccount("0xnone", "X", "", "").empty());
  // Two requests: the accepted rename and the refused one. The unknown address was turned down
  // before anything was sent.
  EXPECT_EQ(fake_backend::requests("accounts_updateAccount").size(), 2u);
  EXPECT_NE(console().find("account's address is not among known addresses: "), std::string::npos);
}

TEST_F(WalletAccountTest, HidingAnAccountFromTheTotal) {
  service->init();
  const auto hidden = record<AccountArgs>(records::wallet::kAccountHiddenChangedEvent);
  fake_backend::script("accounts_updateAccount", "null");
  service->updateWatchAccountHiddenFromTotalBalance(kWatch, true);
  EXPECT_TRUE(service->getAccountByAddress(kWatch)->hideFromTotalBalance);
  // The request carries the new flag together with the rest of the account, such as its unchanged
  // name, because the backend call takes a whole account.
  EXPECT_EQ(params(fake_backend::requests("accounts_updateAccount").at(0))[0]["hidden"], true);
  EXPECT_EQ(params(fake_backend::requests("accounts_updateAccount").at(0))[0]["name"], "Watched");
  service->updateWatchAccountHiddenFromTotalBalance(kWatch, true);  // announced again, unchanged
  // One event per accepted call, even though the second found the flag already true.
  EXPECT_EQ(hidden->size(), 2u);
  fake_backend::scriptError("accounts_updateAccount", -32000, "locked");
  service->updateWatchAccountHiddenFromTotalBalance(kWatch, false);
  // The refused call asked for false. The store still holds true and no third event came, so the
  // record changes only once the backend has agreed.
  EXPECT_TRUE(service->getAccountByAddress(kWatch)->hideFromTotalBalance);
  EXPECT_EQ(hidden->size(), 2u);
}

TEST_F(WalletAccountTest, DeletingSendsTheHashedPasswordAndNeverLogsIt) {
  service->init();
  const auto deleted = record<AccountArgs>(records::wallet::kAccountDeletedEvent);
  const std::string password = "correct horse battery";
  // The refusal comes first, while the account is still stored, so the same address can then be
  // deleted successfully.
  fake_backend::scriptError("accounts_deleteAccount", -32000, "invalid password");
  service->deleteAccount(kSeedA, password);
  EXPECT_NE(service->getAccountByAddress(kSeedA), nullptr);
  EXPECT_TRUE(deleted->empty());
  fake_backend::script("accounts_deleteAccount", "null");
  service->deleteAccount(kSeedA, password);
  const auto sent = fake_backend::requests("accounts_deleteAccount");
  ASSERT_EQ(sent.size(), 2u);
  // Index 1 is the accepted call. The password goes out hashed, as the second parameter after the
  // address.
  EXPECT_EQ(params(sent[1]), Json::array({kSeedA, hashPassword(password)}));
  EXPECT_EQ(service->getAccountByAddress(kSeedA), nullptr);
  ASSERT_EQ(deleted->size(), 1u);
  // The store has dropped the account by now, but the event shares ownership of the record, so
  // followers can still read its name.
  EXPECT_EQ((*deleted)[0].account->name, "Seed A");
  // Every level was captured: neither the password nor its hash is in any line.
  EXPECT_EQ(console().find(password), std::string::npos);
  // Leaves out the first two characters of the hash, so a line that printed the rest without them
  // would be found too.
  EXPECT_EQ(console().find(hashPassword(password).substr(2)), std::string::npos);
  // Shows that the calls were logged at all. Without it, the two searches above would also pass on
  // an empty log.
  EXPECT_NE(console().find("deleteAccount"), std::string::npos);

  // A card profile's password goes unchanged.
  global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04aa", true, false);
  service->deleteAccount(kSeedB, "0x04card");
  EXPECT_EQ(params(fake_backend::requests("accounts_deleteAccount").back()), Json::array({kSeedB, "0x04card"}));
  // The user profile is a process-wide object that outlives this test, so the card flag is put
  // back to false. The check above is an EXPECT, which lets the test reach this line even when it
  // fails.
  global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04aa", false, false);
}

TEST_F(WalletAccountTest, RemovingAccountsFromTheStore) {
  // Scripted before init, since init is what reads the keypairs. One keypair with three accounts
  // allows a removal from the middle and then the removal of the last one.
  fake_backend::script("accounts_getKeypairs",
                       R"([{"key-uid":"0xk","type":"seed","accounts":[)" + account("0x1", "0xk", "One", 0) + "," +
                           account("0x2", "0xk", "Two", 1) + "," + account("0x3", "0xk", "Three", 2) + "]}]");
  service->init();
  const auto deleted = record<AccountArgs>(records::wallet::kAccountDeletedEvent);
  service->removeAccountFromLocalStoreAndNotify("0x2", true);
  const auto keypair = service->getKnownKeypairByKeyUid("0xk");
  // Stops the test on a wrong count, because the next lines index into the list. The remaining
  // accounts keep their order.
  ASSERT_EQ(keypair->accounts.size(), 2u);
  EXPECT_EQ(keypair->accounts[0]->name, "One");
  EXPECT_EQ(keypair->accounts[1]->name, "Three");
  service->removeAccountFromLocalStoreAndNotify(kWatch, false);  // watch-only, silently
  EXPECT_EQ(service->getAccountByAddress(kWatch), nullptr);
  service->removeAccountFromLocalStoreAndNotify("0xnone", true);
  // Only "0x2" was announced: the watch-only account was removed silently and the unknown address
  // removed nothing.
  EXPECT_EQ(deleted->size(), 1u);
  // The last account takes its keypair with it.
  service->removeAccountFromLocalStoreAndNotify("0x1", true);
  // Written with a capital X, yet it removes "0x3": addresses of keypair accounts match in any
  // letter case.
  service->removeAccountFromLocalStoreAndNotify("0X3", true);
  EXPECT_EQ(service->getKnownKeypairByKeyUid("0xk"), nullptr);
  EXPECT_TRUE(service->getWalletAccounts().empty());
  // The announced removals are "0x2", "0x1" and "0x3".
  EXPECT_EQ(deleted->size(), 3u);
}

TEST_F(WalletAccountTest, KeypairOperability) {
  service->init();
  const auto imported = record<KeypairsArgs>(records::wallet::kImportedKeypairsEvent);
  service->updateKeypairOperabilityInLocalStoreAndNotify({});
  // One unknown key UID holds back the whole list: the keypair that is known gets no event either.
  service->updateKeypairOperabilityInLocalStoreAndNotify({kKeyUid, "0xnone"});
  EXPECT_EQ(service->getAccountByAddress(kImported)->operable, "fully");
  EXPECT_TRUE(imported->empty());
  EXPECT_NE(console().find("there is no known keypair"), std::string::npos);
  // Moves the account off "fully", so that the value read back at the end can only come from the
  // update.
  service->getAccountByAddress(kImported)->operable = "partially";
  // Both keypairs are known, so a single event carries the two of them, in the order given here.
  service->updateKeypairOperabilityInLocalStoreAndNotify({kKeyUid, kSeedUid});
  ASSERT_EQ(imported->size(), 1u);
  ASSERT_EQ((*imported)[0].keypairs.size(), 2u);
  EXPECT_EQ((*imported)[0].keypairs[0]->keyUid, kKeyUid);
  EXPECT_EQ((*imported)[0].error, "");
  EXPECT_EQ(service->getAccountByAddress(kImported)->operable, "fully");
}

TEST_F(WalletAccountTest, RefreshGoesOnPastFailures) {
  service->init();
  // Both steps of the refresh are made to fail. The second request must still go out after the
  // first error, and each failure gets its own log line.
  fake_backend::scriptError("wallet_restartWalletReloadTimer", -32000, "no timer");
  fake_backend::scriptError("wallet_refetchOwnedCollectibles", -32000, "no collectibles");
  service->refreshWalletData();
  EXPECT_EQ(fake_backend::requests("wallet_refetchOwnedCollectibles").size(), 1u);
  EXPECT_NE(console().find("error restartWalletReloadTimer: "), std::string::npos);
  EXPECT_NE(console().find("error refetchOwnedCollectibles: "), std::string::npos);
}

}  // namespace
