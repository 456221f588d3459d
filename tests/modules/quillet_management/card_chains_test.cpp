// The card flows that need the account services: the two-step moves of a keypair onto
// a card (the card's load, then the wallet's or the profile's conversion), adding a
// keypair that lives on a card, the card login's data, and the module the onboarding
// makes without a wallet. Also what a flow leaves behind: no phrase or password once
// it has ended, and a word on restarting once every backend call is refused.
#include "card_module_fixture.h"

#include <QAbstractItemModelTester>

#include <fstream>
#include <regex>

#include "core/rpc/rpc_core.h"
#include "core/utils/keccak.h"
#include "modules/shared_models/key_pair_model.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

using namespace card_module_test;
using wallet_account_test::kProfileUid;
using wallet_account_test::kSeedUid;

// Only the master key is filled in. The other keys a card can export are left out on purpose: the
// login test below relies on this to see them come out as empty entries and not go missing.
Json loadedKeys() {
  return {{"keys", {{"masterKey", {{"address", "0xmaster"}, {"publicKey", "0x04master"}, {"privateKey", "secret"}}}}}};
}

// The tests share one pattern: script the fake card and the fake backend, call the view as the
// dialogs would, let waitForResults() run until the given number of results is in, then compare
// results->emitted() as an ordered list. start() is called where a test needs the wallet's
// keypairs; tests without it show what the module does on its own.
class CardChainTest : public CardModuleTest {
 protected:
  // The base set-up runs first, then the profile is given kProfileUid, the uid the profile flows
  // compare a phrase or a card with. Load succeeds by default, so only a test about a failing or
  // held card has to change that reply.
  void SetUp() override {
    CardModuleTest::SetUp();
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04", false, true);
    fake_card::setReply("Load", cardResult(loadedKeys()));
  }
  // The login's own members come after the four every request has.
  static Json loginParams(const std::string& pairingPassword, Json own) {
    // Requests are compared as dump() text, so a member too many, one missing or a changed value
    // fails the test. The pairing password goes in through withFixedKeys, since every request
    // carries it, and not through own.
    Json params = withFixedKeys(Json::object(), pairingPassword);
    params.update(own);
    return params;
  }
  // The card's load request with its freshly drawn PUK (12 digits, checked) set apart
  // and replaced by "drawn".
  static std::pair<Json, std::string> loadRequest() {
    Json load = requestOf("Load");
    // value() throws on JSON that is no object. Returning early lets the caller's comparison fail
    // with readable text when no usable Load request is there.
    if (!load.is_object()) return {load, ""};
    // A missing PUK reads as "" and fails the check too. regex_match takes the whole string, so 11
    // or 13 digits fail just as letters do.
    const std::string puk = load.value("puk", std::string());
    EXPECT_TRUE(std::regex_match(puk, std::regex("[0-9]{12}"))) << puk;
    // The PUK differs on each run, so a fixed word takes its place and the rest can be compared
    // exactly. The real value is handed back beside the request, because the tests still search
    // the log for it.
    load["puk"] = "drawn";
    return {load, puk};
  }
  // Writes the file that maps a card's uid to its pairing key and index. The folder is made first
  // because ofstream does not create folders, and the stream is a temporary, so the file is
  // flushed and closed before the module can read it. The tests call this before makeModule().
  void writePairings(const Json& pairings) {
    const std::string& path = startup::folders().quilletPairingsPath;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << pairings.dump();
  }
};

// The plain path of a two-step move: the card loads the phrase, and only then is the wallet asked
// to mark the keypair as living on a card. Both steps give a result of their own.
TEST_F(CardChainTest, MovingASeedKeypairLoadsTheCardThenMarksTheKeypair) {
  fake_backend::script("accounts_migrateNonProfileKeypairToColdWallet", "null");
  start();
  makeModule();
  // Entry 1 of the test keypairs is the seed keypair, not yet on a card. Its name and its two
  // account paths are what the Load request below must carry, in the same order.
  fake_backend::script("accounts_getKeypairByKeyUID", Json::parse(wallet_account_test::keypairsJson())[1].dump());

  view().startMigratingNonProfileKeypairToQuillet("app password", "123456", QString::fromStdString(kSeedPhrase));
  const auto [load, puk] = loadRequest();
  // The keypair goes on the card under its name, with the full paths of its accounts.
  EXPECT_EQ(load.dump(), withFixedKeys(Json{{"pin", "123456"},
                                            {"puk", "drawn"},
                                            {"mnemonic", kSeedPhrase},
                                            {"metadataName", "Seed"},
                                            {"metadataPaths", {"m/44'/60'/0'/0/4", "m/44'/60'/0'/0/2"}}},
                                       "")
                             .dump());
  ASSERT_TRUE(waitForResults(2));
  // The order is part of the check: the card's success comes first, the keypair's move second.
  // When a keypair is added or imported, the tests below expect the two the other way round.
  EXPECT_EQ(results->emitted(),
            (std::vector<std::string>{"quilletInteractionSuccessfullyCompleted", "quilletMoveKeyPairSuccess"}));
  const auto marked = fake_backend::requests("accounts_migrateNonProfileKeypairToColdWallet");
  ASSERT_EQ(marked.size(), 1u);
  // The backend gets the keypair's uid, the hashed password and the name of the card type, in this
  // order. The password as typed must not leave the app, so the expected value goes through
  // hashPassword.
  EXPECT_EQ(Json::parse(marked[0])["params"].dump(),
            Json::array({kSeedUid, hashPassword("app password"), "veltrix-quillet"}).dump());
  EXPECT_FALSE(module->holdsFlowSecrets());
  // Neither the phrase, the password, the PIN nor the drawn PUK reach a log line.
  for (const std::string& secret : {kSeedPhrase, std::string("app password"), std::string("123456"), puk})
    EXPECT_TRUE(consoleLinesWith(secret).empty()) << secret;
}

// What the app knows of the card's keypair follows each report of the card and each
// flow's end, announced once per change: the card reports nothing new when a flow moves
// its keypair in the app.
TEST_F(CardChainTest, TheCardsKeypairIsAskedAgainAtEachReportAndAtAFlowsEnd) {
  fake_backend::script("accounts_migrateNonProfileKeypairToColdWallet", "null");
  start();
  makeModule();
  // The spy is attached once the module is up, so the counts below start at zero and cover only
  // the reports and the flow of this test.
  QSignalSpy changed(&view(), &quillet_management::View::cardKeypairChanged);
  // Read the pair as "the app knows this keypair" and "the app has it on a card". Both are false
  // while no card has been reported.
  const auto state = [&] { return std::pair(view().getCardKeypairKnown(), view().getCardKeypairOnCard()); };
  EXPECT_EQ(state(), std::pair(false, false));

  reportCard("Card", 3, kSeedUid);
  EXPECT_EQ(state(), std::pair(true, false));
  EXPECT_EQ(changed.count(), 1);
  // The report itself differs from the one before (2, not 3), but the keypair is the same and its
  // state is still known and not on a card, so the count stays at 1.
  reportCard("Card", 2, kSeedUid);
  EXPECT_EQ(changed.count(), 1) << "an unchanged keypair stays quiet";

  // The backend's answer is changed before the flow starts, so that the question asked at the
  // flow's end finds the keypair on a card. No card report comes in between: the step from (true,
  // false) to (true, true) and the second signal can only come from the flow.
  Json onCard = Json::parse(wallet_account_test::keypairsJson())[1];
  onCard["cold-wallet"] = "veltrix-quillet";
  fake_backend::script("accounts_getKeypairByKeyUID", onCard.dump());
  view().startMigratingNonProfileKeypairToQuillet("app password", "123456", QString::fromStdString(kSeedPhrase));
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(state(), std::pair(true, true));
  EXPECT_EQ(changed.count(), 2);

  // An unknown uid takes the state from (true, true) to (false, false), which is the third signal.
  // The empty uid after it gives (false, false) again, so the count ends at 3 and not at 4.
  reportCard("Card", 2, "0xnobody");
  EXPECT_EQ(state(), std::pair(false, false));
  reportCard("Card", 2, "");
  EXPECT_EQ(state(), std::pair(false, false));
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(CardChainTest, MovingTheProfileKeypairConvertsItWithTheCardsPairing) {
  // Two cards are in the file, so the right entry has to be picked by uid: the conversion must
  // carry "pairing-key", the key of kCardUid, and not the "x" of the other card.
  writePairings({{kCardUid, {{"key", "pairing-key"}, {"index", 0}}}, {"other", {{"key", "x"}, {"index", 1}}}});
  start();
  makeModule();
  reportCard();
  view().startMigratingProfileKeypairToQuillet("app password", "123456", QString::fromStdString(kProfilePhrase));
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(results->emitted(),
            (std::vector<std::string>{"quilletInteractionSuccessfullyCompleted", "quilletMoveProfileKeyPairSuccess"}));
  const auto converted = fake_backend::calls("ConvertToQuilletAccount");
  ASSERT_EQ(converted.size(), 1u);
  // The first argument names the logged-in account together with its key derivation rounds, the
  // second carries the pairing key alone. Both are compared as text, so an extra member passed to
  // the backend would show up here.
  EXPECT_EQ(converted[0].args.at(0), Json({{"key-uid", accounts->loggedInAccount().keyUid}, {"kdfIterations", 256000}}).dump());
  EXPECT_EQ(converted[0].args.at(1), R"({"quillet-pairing":"pairing-key"})");
  // Two things the move leaves behind: the setting for storing to the keychain reads "notNow", and
  // backend calls are not blocked.
  EXPECT_EQ(global::getLocalAccountSettings()->getStoreToKeychainValue(), "notNow");
  EXPECT_FALSE(dbBlockedByMigration());
}

// The conversion raised out of the card's answer before: the dialog then waited for
// good, with the phrase and the password kept in the module.
TEST_F(CardChainTest, AConversionThatCannotStartEndsTheFlowWithItsReason) {
  // No pairings file is written here, in contrast to the test above. The card still takes the
  // phrase and reports success; the flow fails afterwards, when it looks up the pairing key it
  // needs for the conversion.
  start();
  makeModule();
  reportCard();
  view().startMigratingProfileKeypairToQuillet("app password", "123456", QString::fromStdString(kProfilePhrase));
  ASSERT_TRUE(waitForResults(2));
  const auto emitted = results->emitted();
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_EQ(emitted[0], "quilletInteractionSuccessfullyCompleted");
  EXPECT_EQ(emitted[1], "quilletMoveProfileKeyPairError: failed to convert profile keypair to quillet: cannot read the "
                        "card pairings file");
  EXPECT_TRUE(fake_backend::calls("ConvertToQuilletAccount").empty());
  EXPECT_FALSE(module->holdsFlowSecrets());
}

// The card already holds keys here, so the flow sends Login in place of Load and checks whose
// keypair it is before it converts anything. start() is not needed: the profile's uid comes from
// the profile set in SetUp.
TEST_F(CardChainTest, TheProfileMoveOntoACardThatHoldsItLogsInFirst) {
  writePairings({{kCardUid, {{"key", "pairing-key"}, {"index", 0}}}});
  makeModule();
  reportCard();
  // Another keypair's phrase: nothing is asked of the card.
  view().startMigratingProfileKeypairUsingExistingQuillet("pw", "123456", QString::fromStdString(kSeedPhrase), "");
  // There is no waitForResults() before this check: the phrase is refused within the call itself,
  // before the flow has anything to wait for.
  EXPECT_EQ(results->emitted(),
            std::vector<std::string>{"quilletMoveProfileKeyPairError: provided seed phrase doesn't match the profile key pair"});
  EXPECT_TRUE(fake_card::requests().empty());

  // The card reports a keypair other than the profile's.
  results->clear();
  fake_card::setReply("Login", cardResult(loadedKeys()));
  view().startMigratingProfileKeypairUsingExistingQuillet("pw", "123456", QString::fromStdString(kProfilePhrase), "pp");
  // The given pairing password "pp" has to reach the card. The extended response is not asked for,
  // whereas the onboarding's login further down does ask for it.
  EXPECT_EQ(requestOf("Login").dump(),
            loginParams("pp", {{"keyUid", kProfileUid}, {"pin", "123456"}, {"xPubPath", ""}, {"extendedResponse", false}}).dump());
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(),
            std::vector<std::string>{"quilletMoveProfileKeyPairError: the quillet doesn't hold the profile key pair"});
  // A pairing key for this card is on file, so the mismatch of the keypair is the one thing that
  // holds the conversion back.
  EXPECT_TRUE(fake_backend::calls("ConvertToQuilletAccount").empty());
}

// A derived account completes the account of its own full path: "0/1" never lands on
// the account at .../10/1, which lists first.
TEST_F(CardChainTest, AddingACardKeypairStoresEachAccountWithItsOwnDerivation) {
  fake_backend::script("accounts_addKeypairStoredToColdWallet", "null");
  start();
  makeModule();
  fake_card::setReply("ExportExtendedPublicKey",
                      cardResult({{"extendedPublicKey", {{"xpub", "xpub-card"}}}, {"masterKeyAddress", "0xmaster"}}));
  // Both paths end in the characters "0/1": .../10/1 and .../0/1. A match by ending would give the
  // derived "0/1" to "Ten", which comes first in the list, so the match has to be made on the full
  // path.
  view().startAddingKeyPairToVeltrixFromQuillet(
      "123456", QString::fromStdString(kNewKeyUid), "Travel",
      R"([{"name":"Ten","path":"m/44'/60'/0'/10/1"},{"name":"One","path":"m/44'/60'/0'/0/1"}])", "");
  // One request fetches all that is needed: the extended public key at the wallet root, from which
  // the accounts are derived in the app, and the master address, which is stored with the keypair.
  EXPECT_EQ(requestOf("ExportExtendedPublicKey").dump(),
            withFixedKeys(Json{{"keyUid", kNewKeyUid}, {"path", "m/44'/60'/0'"}, {"exportMasterAddr", true}, {"pin", "123456"}}, "")
                .dump());
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(results->emitted(),
            (std::vector<std::string>{"quilletAddKeyPairSuccess", "quilletInteractionSuccessfullyCompleted"}));
  const auto stored = fake_backend::requests("accounts_addKeypairStoredToColdWallet");
  ASSERT_EQ(stored.size(), 1u);
  const Json params = Json::parse(stored[0])["params"];
  EXPECT_EQ(params[0], kNewKeyUid);
  EXPECT_EQ(params[1], "0xmaster");
  EXPECT_EQ(params[2], "Travel");
  EXPECT_EQ(params[3], "xpub-card");
  EXPECT_EQ(params[4], "veltrix-quillet");
  ASSERT_EQ(params[5].size(), 2u);
  // The fake derivation names its results after the path below the root. Without m/44'/60'/0' the
  // path m/44'/60'/0'/10/1 is "10/1", which gives the address "0xof-10/1" and the public key
  // "0x04of-10/1". Members the caller did not give, such as the emoji, are sent as empty strings
  // and not left out.
  EXPECT_EQ(params[5][0].dump(), Json({{"address", "0xof-10/1"}, {"key-uid", kNewKeyUid}, {"wallet", false},
                                       {"chat", false}, {"type", "seed"}, {"path", "m/44'/60'/0'/10/1"},
                                       {"public-key", "0x04of-10/1"}, {"name", "Ten"}, {"emoji", ""},
                                       {"colorId", ""}, {"hidden", false}})
                                     .dump());
  // "One" lies at .../0/1 and gets "0xof-0/1". Together with the entry above this shows that
  // neither account took the other's address and that the caller's order is kept.
  EXPECT_EQ(params[5][1]["address"], "0xof-0/1");
  EXPECT_EQ(params[5][1]["name"], "One");
}

// The backend refusing to store the card's keypair ends the flow with its reason, and
// the log line names the reply's error code beside its text.
TEST_F(CardChainTest, ARefusedCardKeypairIsLoggedWithItsErrorCode) {
  fake_backend::scriptError("accounts_addKeypairStoredToColdWallet", -32017, "keypair store refused");
  start();
  makeModule();
  fake_card::setReply("ExportExtendedPublicKey",
                      cardResult({{"extendedPublicKey", {{"xpub", "xpub-card"}}}, {"masterKeyAddress", "0xmaster"}}));
  view().startAddingKeyPairToVeltrixFromQuillet("123456", QString::fromStdString(kNewKeyUid), "Travel",
                                                R"([{"name":"One","path":"m/44'/60'/0'/0/1"}])", "");
  // The card's part went well; the flow ends in the store's refusal.
  ASSERT_TRUE(waitForResults(2));
  const auto emitted = results->emitted();
  ASSERT_EQ(emitted.size(), 2u);
  // Only the start of the message is fixed; the backend's own text follows it and is looked for
  // separately, so its exact wrapping may change without breaking this test.
  EXPECT_TRUE(emitted[0].starts_with("quilletAddKeyPairError: failed to add new quillet stored keypair: ")) << emitted[0];
  EXPECT_NE(emitted[0].find("keypair store refused"), std::string::npos) << emitted[0];
  EXPECT_EQ(emitted[1], "quilletInteractionSuccessfullyCompleted");
  // Exactly one line is expected: a refusal logged at two levels would fail here. The fields are
  // then looked for one by one, so their order in the line does not matter.
  const auto lines = consoleLinesWith("veltrixd error adding keypair");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("procName=addNewColdWalletStoredKeypair"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errCode=-32017"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("errDesription="), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("keypair store refused"), std::string::npos) << lines[0];
}

// Two refusals for the same known uid show the order of the checks. With an empty xpub the flow
// complains about the xpub although the keypair is known as well; with a usable xpub it gets as
// far as the lookup and finds the keypair. start() is needed for the wallet to know it.
TEST_F(CardChainTest, AKnownKeypairIsNotAddedFromACardAgain) {
  start();
  makeModule();
  fake_card::setReply("ExportExtendedPublicKey", cardResult({{"extendedPublicKey", {{"xpub", ""}}}}));
  view().startAddingKeyPairToVeltrixFromQuillet("1", QString::fromStdString(kSeedUid), "Seed", "[]", "");
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(),
            std::vector<std::string>{"quilletAddKeyPairError: quillet export extended public key returned empty xpub"});
  results->clear();
  fake_card::setReply("ExportExtendedPublicKey", cardResult({{"extendedPublicKey", {{"xpub", "xpub-card"}}}}));
  view().startAddingKeyPairToVeltrixFromQuillet("1", QString::fromStdString(kSeedUid), "Seed", "[]", "");
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(), std::vector<std::string>{"quilletAddKeyPairError: key pair already exists in db, "
                                                         "cannot be added, keyUid: " + kSeedUid});
  EXPECT_TRUE(fake_backend::requests("accounts_addKeypairStoredToColdWallet").empty());
}

TEST_F(CardChainTest, ImportingChecksThePhraseBeforeAnythingGoesToTheCard) {
  makeModule();
  view().startImportingKeyPair("123456", "not a phrase", "Name", "");
  // The phrase is turned into a key uid first, and that fails at once, so the error is there
  // without waiting and the card has received nothing.
  EXPECT_EQ(results->emitted(),
            std::vector<std::string>{"quilletImportKeyPairError: failed to get key uid for seed phrase"});
  EXPECT_TRUE(fake_card::requests().empty());
  // With no accounts text the keypair goes on the card without paths.
  view().startImportingKeyPair("123456", QString::fromStdString(kNewPhrase), "Name", "");
  // An empty accounts text means "no accounts", not broken JSON: the request still carries
  // metadataPaths, as an empty array.
  EXPECT_EQ(requestOf("Load")["metadataPaths"], Json::array());
}

// A phrase new to the app goes onto the card under its name with its account's path,
// and the keypair is stored as one that lives on the card, its account derived from the
// phrase's extended key.
TEST_F(CardChainTest, ANewPhraseGoesOntoTheCardAndItsKeypairIsStoredAsOnIt) {
  fake_backend::script("accounts_addKeypairStoredToColdWallet", "null");
  start();
  makeModule();
  // The caller passes no key uid, and the account comes with an empty address and public key. All
  // three have to be worked out from the phrase before the keypair can be stored.
  view().startImportingKeyPair(
      "111111", QString::fromStdString(kNewPhrase), "Cold keys",
      R"([{"name":"Cold keys","colorId":"primary","emoji":"","path":"m/44'/60'/0'/0/0","address":"","publicKey":""}])");
  const auto [load, puk] = loadRequest();
  EXPECT_EQ(load.dump(), withFixedKeys(Json{{"pin", "111111"},
                                            {"puk", "drawn"},
                                            {"mnemonic", kNewPhrase},
                                            {"metadataName", "Cold keys"},
                                            {"metadataPaths", {"m/44'/60'/0'/0/0"}}},
                                       "")
                             .dump());
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(results->emitted(),
            (std::vector<std::string>{"quilletImportKeyPairSuccess", "quilletInteractionSuccessfullyCompleted"}));
  const auto stored = fake_backend::requests("accounts_addKeypairStoredToColdWallet");
  ASSERT_EQ(stored.size(), 1u);
  const Json params = Json::parse(stored[0])["params"];
  // The extended key is the phrase's own, "xpub-of-the-phrase", not one exported by the card. The
  // account's path leaves "0/0" below the root, so the empty address becomes "0xof-0/0" and the
  // empty public key "0x04of-0/0", while the name and colour pass through unchanged.
  EXPECT_EQ(params.dump(),
            Json::array({kNewKeyUid, "0xmaster", "Cold keys", "xpub-of-the-phrase", "veltrix-quillet",
                         Json::array({{{"address", "0xof-0/0"}, {"key-uid", kNewKeyUid}, {"wallet", false},
                                       {"chat", false}, {"type", "seed"}, {"path", "m/44'/60'/0'/0/0"},
                                       {"public-key", "0x04of-0/0"}, {"name", "Cold keys"}, {"emoji", ""},
                                       {"colorId", "primary"}, {"hidden", false}}})})
                .dump());
  EXPECT_FALSE(module->holdsFlowSecrets());
  for (const std::string& secret : {kNewPhrase, std::string("111111"), puk})
    EXPECT_TRUE(consoleLinesWith(secret).empty()) << secret;
}

// The onboarding's module has no wallet: it must not report a keypair as stored when
// nothing stored it.
TEST_F(CardChainTest, ImportingWithoutTheWalletServiceIsNoSuccess) {
  makeModule(quillet_management::Owner::Onboarding);
  view().startImportingKeyPair("123456", QString::fromStdString(kNewPhrase), "Name", "");
  ASSERT_TRUE(waitForResults(2));
  // The card did its part, so its success is still reported, but after the error: a caller that
  // looks only at the last result would miss that the keypair was not stored.
  EXPECT_EQ(results->emitted(),
            (std::vector<std::string>{"quilletImportKeyPairError: failed to add new quillet stored keypair: wallet "
                                      "account service not available",
                                      "quilletInteractionSuccessfullyCompleted"}));
  EXPECT_TRUE(fake_backend::requests("accounts_addKeypairStoredToColdWallet").empty());
}

TEST_F(CardChainTest, TheOnboardingsModuleAnswersNeutrallyWithoutItsServices) {
  makeModule(quillet_management::Owner::Onboarding);
  QSignalSpy modelChanged(&view(), &quillet_management::View::keyPairModelChanged);
  view().populateKeyPairModel();
  // The signal comes even when there is nothing to show, so a dialog that waits for the model gets
  // an empty one and not silence.
  EXPECT_EQ(modelChanged.count(), 1);
  auto* model = qobject_cast<shared_models::KeyPairModel*>(view().getKeyPairModel().value<QObject*>());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->rowCount(), 0);
  // Without a wallet each query answers with its neutral value: zero capacity, false, an empty
  // text. The account paths give "[]", which still parses as JSON. The log says that the calls
  // were cut short.
  EXPECT_EQ(view().remainingKeypairCapacity(), 0);
  EXPECT_EQ(view().remainingAccountCapacity(), 0);
  EXPECT_FALSE(view().isMnemonicBackedUp());
  EXPECT_EQ(view().getMnemonic(), "");
  EXPECT_FALSE(view().isKnownKeyUid(QString::fromStdString(kSeedUid)));
  EXPECT_EQ(view().getKeyPairAccountPathsJsonForKeyUid(QString::fromStdString(kSeedUid)), "[]");
  EXPECT_FALSE(consoleLinesWith("call short-circuits").empty());
}

TEST_F(CardChainTest, KeypairQueriesAndTheModelFollowTheWallet) {
  makeModule();
  view().populateKeyPairModel();  // before the wallet has read its keypairs
  auto* model = qobject_cast<shared_models::KeyPairModel*>(view().getKeyPairModel().value<QObject*>());
  ASSERT_NE(model, nullptr);
  // The tester watches the model through its change from empty to filled and aborts on any row
  // change that is not announced properly. This works because populateKeyPairModel() refills the
  // same model object; the pointer taken above is used again after the second call.
  QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  start();
  view().populateKeyPairModel();
  // The profile keypair first; the keypair already on a card is left out.
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0).data(Qt::UserRole + 1).value<QObject*>()->property("keyUid").toString().toStdString(),
            kProfileUid);
  EXPECT_TRUE(view().isKnownKeyUid(QString::fromStdString(kSeedUid)));
  EXPECT_TRUE(view().isKeypairMigratedToColdWallet(QString::fromStdString(wallet_account_test::kKeyUid)));
  EXPECT_EQ(view().getKeyPairNameForKeyUid(QString::fromStdString(kSeedUid)), "Seed");
  // The paths come as a list of objects with a "path" member, in the keypair's own account order:
  // .../4 before .../2, not sorted.
  EXPECT_EQ(view().getKeyPairAccountPathsJsonForKeyUid(QString::fromStdString(kSeedUid)),
            R"([{"path":"m/44'/60'/0'/0/4"},{"path":"m/44'/60'/0'/0/2"}])");

  QSignalSpy itemChanged(&view(), &quillet_management::View::notifyKeyPairItemChanged);
  // The item is fetched once and read again after each resolve: it is updated in place, so whoever
  // holds it sees the new values.
  auto* item = view().getKeyPairItem().value<QObject*>();
  view().resolveKeyPairItemForKeyUid(QString::fromStdString(kSeedUid));
  EXPECT_EQ(item->property("name").toString(), "Seed");
  // An unknown uid does not leave the last keypair standing. The same item is cleared, with pair
  // type -1 and no name, and the change is announced like a found one, hence two signals in all.
  view().resolveKeyPairItemForKeyUid("0xnobody");
  EXPECT_EQ(view().getKeyPairItem().value<QObject*>(), item);
  EXPECT_EQ(item->property("pairType").toLongLong(), -1);
  EXPECT_EQ(item->property("name").toString(), "");
  EXPECT_EQ(itemChanged.count(), 2);
}

TEST_F(CardChainTest, LoginDataCarriesTheCardsKeysAndTheDerivedDefaultAccount) {
  makeModule(quillet_management::Owner::Onboarding);
  reportCard();
  Json keys = loadedKeys();
  fake_card::setReply("Login", cardResult(keys));
  view().startAsyncLogin("0xprofile", "123456", false, "");
  EXPECT_EQ(requestOf("Login").dump(),
            loginParams("", {{"keyUid", "0xprofile"}, {"pin", "123456"}, {"xPubPath", ""}, {"extendedResponse", true}}).dump());
  ASSERT_TRUE(waitForResults());
  // The card's answer holds the master key alone. Each of the other keys must still appear in the
  // login data with empty members, so the receiver can read them without checking whether they are
  // there.
  const Json empty = {{"address", ""}, {"publicKey", ""}, {"privateKey", ""}};
  Json exported = {{"eip1581Key", empty},
                   {"encryptionKey", empty},
                   {"masterKey", {{"address", "0xmaster"}, {"publicKey", "0x04master"}, {"privateKey", "secret"}}},
                   {"walletKey", empty},
                   {"walletRootKey", empty},
                   {"whisperKey", empty},
                   {"masterKeyAddress", ""},
                   {"extendedPublicKey", {{"address", ""}, {"publicKey", ""}, {"chainCode", ""}, {"xpub", ""}}}};
  const Json data = {{"flow", "onboarding-login-with-quillet"},
                     {"keyUid", "0xprofile"},
                     {"quilletUid", kCardUid},
                     {"exportedKeys", exported}};
  EXPECT_EQ(results->emitted(), std::vector<std::string>{"quilletAsyncLoginSuccess: " + data.dump()});

  // With the wallet root's extended key the default account is derived from it.
  results->clear();
  fake_card::reset();
  keys["keys"]["extendedPublicKey"] = {{"xpub", "xpub-root"}};
  fake_card::setReply("Login", cardResult(keys));
  view().startAsyncLogin("0xprofile", "123456", true, "");
  // The third argument decides the path: false sent "" above, true asks for the extended key of
  // the wallet root.
  EXPECT_EQ(requestOf("Login")["xPubPath"], "m/44'/60'/0'");
  ASSERT_TRUE(waitForResults());
  const auto emitted = results->emitted();
  ASSERT_EQ(emitted.size(), 1u);
  // The result is one text, the signal's name followed by its data, so the name is cut off before
  // the rest can be parsed.
  const Json sent = Json::parse(emitted[0].substr(std::string("quilletAsyncLoginSuccess: ").size()));
  // The first account below the root, "0/0", becomes the wallet key. Its private key stays empty,
  // because an extended public key can only yield public keys.
  EXPECT_EQ(sent["exportedKeys"]["walletKey"].dump(),
            Json({{"address", "0xof-0/0"}, {"publicKey", "0x04of-0/0"}, {"privateKey", ""}}).dump());

  results->clear();
  fake_card::setReply("Login", cardError("wrong pin"));
  view().startAsyncLogin("0xprofile", "000000", false, "");
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(),
            std::vector<std::string>{"quilletAsyncLoginError: login action quillet response error: wrong pin"});
}

TEST_F(CardChainTest, AFlowForgetsItsPhraseAndPasswordsWhenItEndsOrTheModuleGoes) {
  start();
  makeModule();
  fake_card::setReply("Load", cardError("card removed"));
  view().startMigratingProfileKeypairToQuillet("app password", "123456", QString::fromStdString(kProfilePhrase));
  ASSERT_TRUE(waitForResults());
  const auto emitted = results->emitted();
  // One result only: when the card refuses the load there is no report of a completed interaction,
  // and the profile's conversion is not reached.
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_TRUE(emitted[0].starts_with("quilletMoveProfileKeyPairError: quillet load key pair error: ")) << emitted[0];
  EXPECT_FALSE(module->holdsFlowSecrets());

  fake_card::reset();
  fake_card::hold("Load");
  view().startMigratingProfileKeypairToQuillet("app password", "123456", QString::fromStdString(kProfilePhrase));
  requestOf("Load");
  // With the card's answer held back the flow is still open and has to keep its phrase and
  // password. This also gives the check after destroy() its meaning: there was something to
  // forget, and no answer of the card had cleared it.
  EXPECT_TRUE(module->holdsFlowSecrets());
  module->destroy();
  EXPECT_FALSE(module->holdsFlowSecrets());
}

TEST_F(CardChainTest, StoppingACardForAKeypairMovesItBackWithTheHashedPassword) {
  fake_backend::script("accounts_migrateNonProfileColdWalletKeypairToApp", "null");
  start();
  makeModule();
  // Entry 2 of the test keypairs is the one that lives on a card, under kKeyUid, the uid the flow
  // is started for.
  fake_backend::script("accounts_getKeypairByKeyUID", Json::parse(wallet_account_test::keypairsJson())[2].dump());
  view().startStopUsingQuilletForKeyPair(QString::fromStdString(wallet_account_test::kKeyUid), "key words", "new pw");
  ASSERT_TRUE(runEventsUntil(
      [] { return !fake_backend::requests("accounts_migrateNonProfileColdWalletKeypairToApp").empty(); }));
  const auto sent = fake_backend::requests("accounts_migrateNonProfileColdWalletKeypairToApp");
  // The backend gets the phrase and the hash of the new password, without the key uid.
  EXPECT_EQ(Json::parse(sent[0])["params"].dump(), Json::array({"key words", hashPassword("new pw")}).dump());
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(), std::vector<std::string>{"stopUsingQuilletForKeyPairSuccess"});
  EXPECT_FALSE(module->holdsFlowSecrets());
}

// The wallet's answers end only their own flow, and only for the flow's keypair.
TEST_F(CardChainTest, TheWalletsAnswerMustNameTheFlowsKeypair) {
  // The wallet is not started. Its answers are emitted by hand below, so the test decides which
  // keypair they name.
  makeModule();
  const struct {
    const char* name;
    std::function<void()> start;
    Event<wallet_account::QuilletMigrationArgs> event;
    const char* success;
    const char* failure;
  } flows[] = {
      {"stop using", [&] { view().startStopUsingQuilletForKeyPair("0xmine", "words", "pw"); },
       wallet_account::kAllQuilletsDeletedEvent, "stopUsingQuilletForKeyPairSuccess",
       "stopUsingQuilletForKeyPairError: failed to stop using Quillet for key pair"},
  };
  // Each row of the table is run twice, first with an answer for another keypair and then with one
  // for its own. A further flow needs only a further row.
  for (const auto& flow : flows) {
    results->clear();
    flow.start();
    wallet_account::QuilletMigrationArgs other;
    other.success = true;
    other.keyUid = "0xother";
    events->emitEvent(flow.event, other);
    // The event says success, yet the flow ends in failure: "0xother" is not "0xmine", and a
    // success for another keypair must not pass as this flow's own. That answer has ended the
    // flow, so it is started anew before the matching one is sent.
    EXPECT_EQ(results->emitted(), std::vector<std::string>{flow.failure}) << flow.name;
    results->clear();
    flow.start();
    wallet_account::QuilletMigrationArgs mine;
    mine.success = true;
    mine.keyUid = "0xmine";
    events->emitEvent(flow.event, mine);
    EXPECT_EQ(results->emitted(), std::vector<std::string>{flow.success}) << flow.name;
    // The card set for the other flow changes nothing here.
    results->clear();
    events->emitEvent(wallet_account::kNewQuilletSetEvent, mine);
    EXPECT_EQ(results->count(), 0u) << flow.name;
  }
}

TEST_F(CardChainTest, StoppingACardForTheProfileNeedsItsEncryptionKey) {
  // The phrase's derivation answers without any derived key, so there is no encryption public key
  // to convert with. The flow has to stop there: the error comes within the call, and
  // ConvertToRegularAccount is not reached.
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", R"({"derived":{}})");
  makeModule();
  view().startStopUsingQuilletForProfileKeyPair("words", "new password");
  EXPECT_EQ(results->emitted(), std::vector<std::string>{"stopUsingQuilletForProfileKeyPairError: failed to derive "
                                                         "encryption public key from seed phrase"});
  EXPECT_TRUE(fake_backend::calls("ConvertToRegularAccount").empty());
}

// While every backend call is refused the error still reaches the view as the flow
// says it, nothing added. The flag holds for the whole process: the check runs in a
// child.
TEST_F(CardChainTest, AFlowThatEndsWhileTheDataIsClosedSaysItsOwnError) {
  // In this style the child starts the test program anew and runs this test from its beginning,
  // instead of forking a process that may already have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A failed expectation inside the child would not reach the parent, so the verdict travels as
  // the exit code: 0 when there is exactly one result, it begins with the rename's own error and
  // does not mention a restart. The accounts text "[" is broken JSON, which ends the flow within
  // the call.
  EXPECT_EXIT(
      {
        makeModule();
        blockDbForMigration();
        view().startRenameQuillet("1", "Name", "[", "");
        const auto emitted = results->emitted();
        const std::string expected = "quilletRenameError: failed to parse quillet metadata accounts json: ";
        const bool asSaid = emitted.size() == 1 && emitted[0].starts_with(expected) &&
                            emitted[0].find("restart") == std::string::npos;
        std::exit(asSaid ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // The block was set in the child only. The tests that run after this one in the same process
  // must find backend calls open.
  EXPECT_FALSE(dbBlockedByMigration());
}

}  // namespace
