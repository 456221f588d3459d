// Wallet data synced from paired devices ("messages.new"): watch-only accounts
// updated, removed and added, keypairs known and new, positions, and a signal whose
// account names a keypair the store does not hold, which must not stop the other
// followers of the signal.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/rpc/signal_type.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"

namespace {

using namespace wallet_account_test;
using records::wallet::AccountArgs;
using records::wallet::KeypairArgs;

class SyncedTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    start();
    saved = record<AccountArgs>(records::wallet::kAccountSavedEvent);
    updated = record<AccountArgs>(records::wallet::kWalletAccountUpdatedEvent);
    deleted = record<AccountArgs>(records::wallet::kAccountDeletedEvent);
    synced = record<KeypairArgs>(records::wallet::kKeypairSyncedEvent);
    positions = std::make_shared<int>(0);
    events->on(records::wallet::kPositionUpdatedEvent, [p = positions](const Args&) { ++*p; });
  }

  // Emits "signal:messages.new" with the event as the signals manager would.
  void emitMessages(const std::string& event) {
    const auto signal =
        signal_records::decodeMessageSignal(SignalType::MessagesNew, R"({"type":"messages.new","event":)" + event + "}");
    const auto* messages = dynamic_cast<const signal_records::MessageSignal*>(signal.get());
    ASSERT_NE(messages, nullptr);
    events->emitEvent(signal_records::kMessagesNewSignal, *messages);
  }

  std::shared_ptr<std::vector<AccountArgs>> saved, updated, deleted;
  std::shared_ptr<std::vector<KeypairArgs>> synced;
  std::shared_ptr<int> positions;
};

TEST_F(SyncedTest, WatchOnlyAccountsAreUpdatedRemovedAndAdded) {
  const std::string fresh = "0xf7e5000000000000000000000000000000000001";
  fake_backend::script("accounts_getWatchOnlyAccounts", "[" + account(fresh, "", "Fresh", 6) + "]");
  fake_backend::script("accounts_getAccounts", "[]");
  emitMessages(R"({"watchOnlyAccounts":[)" + account(kWatch, "", "", 3, R"("removed":true)") + "," +
               account(fresh, "", "Fresh", 6) + "]}");
  // The removed one goes, announced; the unknown one comes from the backend, announced.
  EXPECT_EQ(service->getAccountByAddress(kWatch), nullptr);
  ASSERT_EQ(deleted->size(), 1u);
  EXPECT_EQ((*deleted)[0].account->address, kWatch);
  ASSERT_EQ(saved->size(), 1u);
  EXPECT_EQ((*saved)[0].account->address, fresh);
  EXPECT_EQ(fake_backend::requests("accounts_getAccounts").size(), 1u);  // positions refreshed before the removal
  EXPECT_TRUE(synced->empty());
  EXPECT_EQ(*positions, 0);
}

TEST_F(SyncedTest, AKnownKeypairTakesTheSyncedFieldsAndLosesWhatItNoLongerHolds) {
  fake_backend::script("accounts_getAccounts", "[]");
  // Seed B is gone from the synced keypair; Seed A (in other letter case) is renamed.
  std::string upperA = kSeedA;
  for (std::size_t i = 2; i < upperA.size(); ++i) upperA[i] = static_cast<char>(std::toupper(upperA[i]));
  emitMessages(R"({"keypairs":[{"key-uid":")" + kSeedUid +
               R"(","name":"Seed renamed","type":"seed","last-used-derivation-index":7,"synced-from":"laptop","cold-wallet":"","accounts":[)" +
               account(upperA, kSeedUid, "Seed A2", 4) + "]}]}");
  const auto keypair = service->getKnownKeypairByKeyUid(kSeedUid);
  ASSERT_NE(keypair, nullptr);
  EXPECT_EQ(keypair->name, "Seed renamed");
  EXPECT_EQ(keypair->lastUsedDerivationIndex, 7);
  EXPECT_EQ(keypair->syncedFrom, "laptop");
  EXPECT_EQ(service->getAccountByAddress(kSeedB), nullptr);
  EXPECT_EQ(service->getAccountByAddress(kSeedA)->name, "Seed A2");
  // Nothing of it is announced one by one; the keypair is, as the signal gave it.
  EXPECT_TRUE(deleted->empty());
  EXPECT_TRUE(updated->empty());
  ASSERT_EQ(synced->size(), 1u);
  EXPECT_EQ(synced->front().keypair->name, "Seed renamed");
}

TEST_F(SyncedTest, AnUnknownKeypairIsReadFromTheBackendWithoutAnnouncements) {
  const std::string other = "0x07e4000000000000000000000000000000000001";
  const std::string keypairs = keypairsJson();
  fake_backend::script("accounts_getKeypairs",
                       keypairs.substr(0, keypairs.size() - 1) + R"(,{"key-uid":"0xnew","name":"New","type":"seed","accounts":[)" +
                           account(other, "0xnew", "Other", 9) + "]}]");
  emitMessages(R"({"keypairs":[{"key-uid":"0xnew","name":"New","type":"seed","accounts":[]},)"
               R"({"key-uid":"0xnew2","name":"Second","type":"seed","accounts":[]}]})");
  EXPECT_NE(service->getAccountByAddress(other), nullptr);
  EXPECT_TRUE(saved->empty());
  ASSERT_EQ(synced->size(), 2u);  // in the signal's order
  EXPECT_EQ((*synced)[0].keypair->keyUid, "0xnew");
  EXPECT_EQ((*synced)[1].keypair->keyUid, "0xnew2");
}

TEST_F(SyncedTest, PositionsAreReadOnceAndAnnouncedOnce) {
  fake_backend::script("accounts_getAccounts", "[" + account(kSeedB, kSeedUid, "Seed B", 0) + "]");
  emitMessages(R"({"accountsPositions":[)" + account(kSeedA, kSeedUid, "Seed A", 0) + "," +
               account(kSeedB, kSeedUid, "Seed B", 1) + "]}");
  EXPECT_EQ(*positions, 1);
  EXPECT_EQ(service->getAccountByAddress(kSeedB)->position, 0);  // the backend's, not the signal's
  emitMessages("{}");
  EXPECT_EQ(*positions, 1);
  EXPECT_TRUE(saved->empty() && updated->empty() && deleted->empty() && synced->empty());
}

// The backend lists an account of the known seed keypair under a key UID of no stored
// keypair: it is logged and skipped, the rest of the signal is handled, and the
// followers after the service still get the signal.
TEST_F(SyncedTest, AnAccountOfAnUnknownKeyUidIsLoggedAndSkipped) {
  const std::string stray = "0x57a7000000000000000000000000000000000001";
  const std::string keypairs = keypairsJson();
  const std::string seedAccounts = account(kSeedA, kSeedUid, "Seed A", 4) + "," + account(kSeedB, kSeedUid, "Seed B", 2);
  std::string changed = keypairs;
  changed.replace(changed.find(seedAccounts), seedAccounts.size(),
                  seedAccounts + "," + account(stray, "0xnowhere", "Stray", 8));
  fake_backend::script("accounts_getKeypairs", changed);
  const std::string fresh = "0xf7e5000000000000000000000000000000000001";
  fake_backend::script("accounts_getWatchOnlyAccounts",
                       "[" + account(kWatch, "", "Watched", 3) + "," + account(fresh, "", "Fresh", 6) + "]");
  bool laterFollowerRan = false;
  events->on(signal_records::kMessagesNewSignal, [&](const Args&) { laterFollowerRan = true; });
  EXPECT_NO_THROW(emitMessages(R"({"watchOnlyAccounts":[)" + account(fresh, "", "Fresh", 6) + R"(],"accountsPositions":[)" +
                               account(kSeedA, kSeedUid, "Seed A", 0) + "]}"));
  EXPECT_TRUE(laterFollowerRan);
  EXPECT_EQ(service->getAccountByAddress(stray), nullptr);
  EXPECT_NE(service->getAccountByAddress(fresh), nullptr);
  EXPECT_EQ(*positions, 1);  // the positions of the same signal were still handled
  EXPECT_NE(console().find("trying to store an account of an unknown keypair"), std::string::npos) << console();
}

}  // namespace
