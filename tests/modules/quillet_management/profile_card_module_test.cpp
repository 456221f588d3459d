// The profile settings' card module over the wallet fixture's keypairs (the profile,
// a seed keypair in the app, a key keypair on a card) and the pairings file.
#include "card_module_fixture.h"

#include <filesystem>
#include <fstream>

#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/quillet/module.h"
#include "modules/profile_section/quillet/view.h"

namespace {

using namespace card_module_test;

// Counts the module's reports instead of keeping a flag, so a load that reported twice would show
// as 2.
class Section : public profile_section::AccessInterface {
 public:
  void quilletNewModuleDidLoad() override { ++loaded; }
  int loaded = 0;
};

class ProfileCardModuleTest : public CardModuleTest {
 protected:
  // A fixture member, so it outlives the modules that the test bodies build on a reference to it.
  Section section;
};

TEST_F(ProfileCardModuleTest, LoadsOnceAskedAndReportsToTheSection) {
  profile_quillet::Module module(section, service);
  EXPECT_FALSE(module.isLoaded());
  module.load();
  EXPECT_TRUE(module.isLoaded());
  EXPECT_EQ(section.loaded, 1);
  EXPECT_EQ(module.getModuleAsVariant().value<QObject*>(), module.view());
}

TEST_F(ProfileCardModuleTest, AnswersFromTheWalletsKeypairs) {
  start();
  profile_quillet::Module module(section, service);
  auto& view = *module.view();
  EXPECT_TRUE(view.isKnownKeyUid(QString::fromStdString(wallet_account_test::kSeedUid)));
  EXPECT_FALSE(view.isKnownKeyUid("0xnobody"));
  // The seed keypair still lives in the app.
  EXPECT_FALSE(view.allNonProfileKeyPairsMigratedToColdWallet());

  QSignalSpy itemChanged(&view, &profile_quillet::View::notifyKeyPairItemChanged);
  // Fetched once on purpose: resolving refills this same object, so a holder sees the new values
  // without fetching it again.
  auto* item = view.getKeyPairItem().value<QObject*>();
  view.resolveKeyPairItemForKeyUid(QString::fromStdString(wallet_account_test::kKeyUid));
  EXPECT_EQ(item->property("name").toString(), "Key");
  // An unknown key UID still rewrites the item, to pair type -1, and announces it. With the known
  // UID before it, that makes two signals.
  view.resolveKeyPairItemForKeyUid("0xnobody");
  EXPECT_EQ(view.getKeyPairItem().value<QObject*>(), item);
  EXPECT_EQ(item->property("pairType").toLongLong(), -1);
  EXPECT_EQ(itemChanged.count(), 2);
}

TEST_F(ProfileCardModuleTest, KeypairsOnCardsOrRemovedCountAsMigrated) {
  // No keypair is left to migrate: the profile is not asked about, the seed one is removed and the
  // key one names a cold wallet.
  fake_backend::script("accounts_getKeypairs",
                       R"([{"key-uid":"0xp","name":"Ada","type":"profile","cold-wallet":"","accounts":[]},)"
                       R"({"key-uid":"0xs","name":"Gone","type":"seed","removed":true,"cold-wallet":"","accounts":[]},)"
                       R"({"key-uid":"0xk","name":"Card","type":"key","cold-wallet":"veltrix-quillet","accounts":[]}])");
  start();
  profile_quillet::Module module(section, service);
  EXPECT_TRUE(module.allNonProfileKeyPairsMigratedToColdWallet());
  EXPECT_FALSE(module.isKnownKeyUid("0xs"));
  // Without a service there are no keypairs to object, so the answer is true while the remaining
  // capacity is 0.
  profile_quillet::Module without(section, nullptr);
  EXPECT_TRUE(without.allNonProfileKeyPairsMigratedToColdWallet());
  EXPECT_EQ(without.remainingKeypairCapacity(), 0);
}

TEST_F(ProfileCardModuleTest, APairingCountsOnlyWhenTheFileHoldsOneForTheCard) {
  profile_quillet::Module module(section, service);
  auto& view = *module.view();
  EXPECT_FALSE(view.quilletPairingExists(""));
  EXPECT_FALSE(view.quilletPairingExists(QString::fromStdString(kCardUid)));
  const std::string& path = startup::folders().quilletPairingsPath;
  // An ofstream creates no directories, so without this the open would fail silently.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of the statement, which puts the text on disk before
  // the next query. The same module answered no earlier, so that answer must not be kept.
  std::ofstream(path) << Json{{kCardUid, {{"key", "k"}, {"index", 0}}}}.dump();
  EXPECT_TRUE(view.quilletPairingExists(QString::fromStdString(kCardUid)));
  EXPECT_FALSE(view.quilletPairingExists("another"));
}

}  // namespace
