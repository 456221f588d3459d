// Keypair migrations between the app and a card through the fake backend: the check
// of a reply that did not fail, each task's request and answer, and the events the
// answers end in.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/rpc/rpc_core.h"

namespace {

using namespace wallet_account_test;
using wallet_account::QuilletMigrationArgs;

// Pins down which replies count as failures. The result must be an object whose error is a
// non-empty string: "card is full" fails, while an empty error, the number 5 and results that are
// not objects (true, null, 3) pass. The non-object cases also guard against looking up a key in a
// value that has none.
TEST_F(WalletAccountTest, AReplyIsAFailureOnlyWithAnErrorTextInItsResult) {
  struct Case {
    const char* result;
    bool success;
  };
  const Case cases[] = {{R"({"error":""})", true}, {R"({"error":"card is full"})", false}, {R"({"error":5})", true},
                        {"true", true},           {"null", true},                      {"3", true}};
  for (const Case& c : cases) {
    records::rpc::RpcResponse response;
    response.result = Json::parse(c.result);
    EXPECT_EQ(wallet_account::checkRpcResponse("probe", response), c.success) << c.result;
  }
  // The one failing case must leave its reason in the log, together with the name the caller
  // handed to the check.
  EXPECT_NE(console().find("card is full"), std::string::npos);
  EXPECT_NE(console().find("procName=probe"), std::string::npos);
}

// Each migration call only starts the work; the outcome arrives later as an event. The test
// therefore runs events until the recorder has grown before it looks at the request or at the
// keypair. Both recorders are set up ahead of the calls so that no outcome is missed.
TEST_F(WalletAccountTest, MigrationsAskTheBackendAndAnnounceTheOutcome) {
  start();
  const auto toApp = record<QuilletMigrationArgs>(wallet_account::kAllQuilletsDeletedEvent);
  const auto toCard = record<QuilletMigrationArgs>(wallet_account::kNewQuilletSetEvent);
  // The keypair as the backend describes it, with an empty cold-wallet; the known keypair must
  // show the same value once the move to the app has been announced.
  fake_backend::script("accounts_getKeypairByKeyUID", R"({"key-uid":")" + kKeyUid +
                                                          R"(","name":"Key","type":"key","cold-wallet":"","accounts":[]})");
  fake_backend::script("accounts_migrateNonProfileColdWalletKeypairToApp", "null");
  service->migrateNonProfileColdWalletKeypairToApp(kKeyUid, "one two three", "0xhash");
  ASSERT_TRUE(runEventsUntil([&] { return toApp->size() == 1; }));
  EXPECT_TRUE(toApp->front().success);
  EXPECT_EQ(toApp->front().keyUid, kKeyUid);
  // The password is sent exactly as handed in: 0xhash is not hashed a second time.
  EXPECT_EQ(params(fake_backend::requests("accounts_migrateNonProfileColdWalletKeypairToApp")[0]),
            Json::array({"one two three", "0xhash"}));
  EXPECT_EQ(service->getKnownKeypairByKeyUid(kKeyUid)->coldWallet, "");

  // A result with an error text, then a failed call: both fail, each logged once.
  fake_backend::script("accounts_migrateNonProfileKeypairToColdWallet", R"({"error":"card is full"})");
  service->migrateNonProfileKeypairToColdWallet(kSeedUid, "0xhash", "veltrix-quillet");
  ASSERT_TRUE(runEventsUntil([&] { return toCard->size() == 1; }));
  EXPECT_FALSE(toCard->front().success);
  EXPECT_EQ(toCard->front().keyUid, kSeedUid);
  // The request carries the key UID, the password and the card's identifier in that order.
  EXPECT_EQ(params(fake_backend::requests("accounts_migrateNonProfileKeypairToColdWallet")[0]),
            Json::array({kSeedUid, "0xhash", "veltrix-quillet"}));
  fake_backend::scriptError("accounts_migrateNonProfileKeypairToColdWallet", -32000, "no card");
  service->migrateNonProfileKeypairToColdWallet(kSeedUid, "0xhash", "veltrix-quillet");
  // The recorder still holds the first failure, so the second is awaited as size 2 and read from
  // the back.
  ASSERT_TRUE(runEventsUntil([&] { return toCard->size() == 2; }));
  EXPECT_FALSE(toCard->back().success);
  EXPECT_NE(console().find("error marking a non profile keypair as cold-wallet backed: "), std::string::npos);
  EXPECT_NE(console().find("card is full"), std::string::npos);
  // Neither the phrase nor the password is ever logged.
  EXPECT_EQ(console().find("one two three"), std::string::npos);
  // The console was not cleared during the test, so this covers the successful move and both
  // failures.
  EXPECT_EQ(console().find("0xhash"), std::string::npos);
}

}  // namespace
