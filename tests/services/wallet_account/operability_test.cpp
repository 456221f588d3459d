// Keypair operability through the fake backend: a typed password (the
// "passwordProvided" event) cleans the key files and makes partially operable
// accounts fully operable, with the password hashed unless the profile is on the
// card; and a profile keypair conversion that did not succeed changes nothing.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/utils/keccak.h"
#include "records/accounts/account_events.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

using namespace wallet_account_test;
using records::wallet::AccountArgs;
using records::wallet::PasswordProvidedArgs;

class OperabilityTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("accounts_cleanKeystoreFiles", "null");
    // One address the wallet knows, one it does not, an empty one and a number. A consumer that
    // trusted the list would trip over the last three, so the reply shows that unusable entries
    // are passed over without losing the usable one.
    fake_backend::script("accounts_makePartiallyOperableAccoutsFullyOperable",
                         "[\"" + kImported + "\",\"0xunknown\",\"\",7]");
  }
  // The user profile is shared by the whole process, so a card flag left on would carry over into
  // later tests.
  void TearDown() override {
    onCard(false);
    WalletAccountTest::TearDown();
  }
  static void onCard(bool value) {
    // Only the card flag varies; the profile keeps kProfileUid, which is the UID the service can
    // compare a keypair with.
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04", value, true);
  }
  // Emits the event as a password prompt would. The tests check the requests straight afterwards
  // without running the event loop, so they rely on the handler finishing within the emit.
  void provide(const std::string& keyUid, const std::string& password) {
    PasswordProvidedArgs args;
    args.keyUid = keyUid;
    args.password = password;
    events->emitEvent(records::wallet::kPasswordProvidedEvent, args);
  }
  // The sum over both methods: 0 shows that neither was asked, and where a test expects 2 it then
  // reads the first request of each.
  static std::size_t sent() {
    return fake_backend::requests("accounts_cleanKeystoreFiles").size() +
           fake_backend::requests("accounts_makePartiallyOperableAccoutsFullyOperable").size();
  }
};

// The four attempts share one check at the end, so a single request from any of them fails the
// test.
TEST_F(OperabilityTest, APasswordForNothingOperableSendsNothing) {
  onCard(false);
  start();
  provide(kSeedUid, "   ");       // blanks only
  provide(kSeedUid, "\t\n");
  provide("0xnone", "secret");    // no such keypair
  provide(kKeyUid, "secret");     // on the card, and not the profile's
  EXPECT_EQ(sent(), 0u);
}

TEST_F(OperabilityTest, ThePasswordGoesHashedAndTheNamedAccountsBecomeFullyOperable) {
  onCard(false);
  start();
  const auto updated = record<AccountArgs>(records::wallet::kWalletAccountUpdatedEvent);
  // The password is given for the seed keypair, yet the account that changes below is the imported
  // one: which accounts are marked follows from the backend's answer, not from the keypair named
  // in the event.
  provide(kSeedUid, "secret");
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(params(fake_backend::requests("accounts_cleanKeystoreFiles")[0]), Json::array({hashPassword("secret")}));
  EXPECT_EQ(params(fake_backend::requests("accounts_makePartiallyOperableAccoutsFullyOperable")[0]),
            Json::array({hashPassword("secret")}));
  // Only the known address of the answer is marked and announced, once.
  ASSERT_EQ(updated->size(), 1u);
  EXPECT_EQ((*updated)[0].account->address, kImported);
  EXPECT_EQ(service->getAccountByAddress(kImported)->operable, "fully");
  EXPECT_EQ(console().find("secret"), std::string::npos);
  EXPECT_EQ(console().find(hashPassword("secret")), std::string::npos);
}

// The counterpart of the refused card keypair above: here the keypair is the profile's own, so its
// password is used, and sent unhashed because the profile is on the card.
TEST_F(OperabilityTest, AProfileOnTheCardSendsThePasswordAsTyped) {
  onCard(true);
  start();
  provide(kProfileUid, "card-given");
  ASSERT_EQ(sent(), 2u);
  EXPECT_EQ(params(fake_backend::requests("accounts_cleanKeystoreFiles")[0]), Json::array({"card-given"}));
  EXPECT_EQ(params(fake_backend::requests("accounts_makePartiallyOperableAccoutsFullyOperable")[0]),
            Json::array({"card-given"}));
}

// The two requests are independent: an error from the clean-up is logged under its own name, and
// the accounts request still goes out once.
TEST_F(OperabilityTest, AFailedCleanUpStillMakesTheAccountsOperable) {
  onCard(false);
  start();
  fake_backend::scriptError("accounts_cleanKeystoreFiles", -32000, "locked");
  provide(kSeedUid, "secret");
  EXPECT_EQ(fake_backend::requests("accounts_makePartiallyOperableAccoutsFullyOperable").size(), 1u);
  EXPECT_NE(console().find("procName=cleanKeystoreFiles"), std::string::npos);
  // Called directly, because the event path drops an empty password before it gets this far.
  service->cleanKeystoreFiles("");
  EXPECT_NE(console().find("password must be provided"), std::string::npos);
}

// With success false the handler must stop before it fetches the keypair or announces a new
// quillet; both are checked right after the emit.
TEST_F(OperabilityTest, AConversionThatFailedChangesNothing) {
  start();
  bool announced = false;
  events->on(wallet_account::kNewQuilletSetEvent, [&](const Args&) { announced = true; });
  records::accounts::ConvertingProfileKeypairArgs args;
  args.success = false;
  events->emitEvent(records::accounts::kConvertingProfileKeypairEvent, args);
  EXPECT_FALSE(announced);
  EXPECT_TRUE(fake_backend::requests("accounts_getKeypairByKeyUID").empty());
}

}  // namespace
