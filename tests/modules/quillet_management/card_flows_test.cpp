// The card management module's flows on the fake card: the request each start sends
// (its members in order, the pairing file, the pairing password, the library's log
// switched off) and the one signal its answer ends in, success or the card's refusal
// with the flow's prefix; answers meant for another flow change nothing; the view
// mirrors the card's reports.
#include "card_module_fixture.h"

#include <functional>
#include <regex>

namespace {

using namespace card_module_test;

// One row of the table behind PlainFlowTest: how to start the flow, what the card must be asked,
// and the signals of its two endings. The start takes the view as a parameter because the rows are
// built before a module exists.
struct PlainFlow {
  const char* name;
  std::function<void(quillet_management::View&)> start;
  const char* action;
  Json params;  // without the four fixed keys
  const char* pairingPassword;
  const char* success;
  const char* failure;
  const char* prefix;  // before the card service's text in the failure
  // GoogleTest finds this friend when it prints the parameter of a failed test; without it the row
  // would be shown as raw bytes.
  friend void PrintTo(const PlainFlow& flow, std::ostream* out) { *out << flow.name; }
};

// The uids expected in the PIN, PUK and unblock rows are not passed to the start calls: they come
// from the card's last report. The params are compared as dumped text, so a member that prints in
// another place fails the test.
std::vector<PlainFlow> plainFlows() {
  return {
      {"change PIN", [](auto& v) { v.startChangeQuilletPIN("123456", "654321", "pairing"); }, "ChangeQuilletPIN",
       Json{{"keyUid", kCardKeyUid}, {"quilletUid", kCardUid}, {"pin", "123456"}, {"newPin", "654321"}}, "pairing",
       "quilletChangePinSuccess", "quilletChangePinError", "quillet change PIN error: "},
      {"change PUK", [](auto& v) { v.startChangeQuilletPUK("123456", "999999999999", ""); }, "ChangeQuilletPUK",
       Json{{"keyUid", kCardKeyUid}, {"quilletUid", kCardUid}, {"pin", "123456"}, {"newPuk", "999999999999"}}, "",
       "quilletChangePukSuccess", "quilletChangePukError", "quillet change PUK error: "},
      // Of the metadata accounts only an object's text "path" counts.
      {"rename",
       [](auto& v) {
         // Four entries go in and one path comes out: the object without a path, the one whose
         // path is the number 5 and the bare string are dropped without an error.
         v.startRenameQuillet("123456", "Travel card",
                              R"([{"path":"m/44'/60'/0'/0/0"},{"name":"no path"},{"path":5},"m/44'/60'/0'/0/1"])", "");
       },
       "StoreQuilletMetadata", Json{{"pin", "123456"}, {"name", "Travel card"}, {"paths", {"m/44'/60'/0'/0/0"}}}, "",
       "quilletRenameSuccess", "quilletRenameError", "quillet rename error: "},
      {"unblock with the PUK", [](auto& v) { v.startUnblockQuilletUsingPuk("111111", "123456789012", "p"); },
       "UnblockUsingPUK",
       Json{{"keyUid", kCardKeyUid}, {"quilletUid", kCardUid}, {"puk", "123456789012"}, {"newPin", "111111"}}, "p",
       "quilletUnblockSuccess", "quilletUnblockError", "quillet unblock error: "},
      // The factory reset never sends a pairing password.
      {"factory reset", [](auto& v) { v.startFactoryReset(QString::fromStdString(kCardUid)); }, "FactoryResetQuillet",
       Json{{"quilletUid", kCardUid}}, "", "quilletFactoryResetSuccess", "quilletFactoryResetError", ""},
  };
}

// WithParamInterface only adds GetParam() to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class PlainFlowTest : public CardModuleTest, public testing::WithParamInterface<PlainFlow> {};

// Runs the flow twice on one module, first to success and then to a refusal, so it also shows that
// a finished flow can be started again.
TEST_P(PlainFlowTest, SendsItsRequestAndEndsInItsOneSignal) {
  const PlainFlow& flow = GetParam();
  makeModule();
  // Must come before the start: it gives the module the key uid and card uid that the PIN, PUK and
  // unblock requests carry.
  reportCard();

  flow.start(view());
  EXPECT_EQ(requestOf(flow.action).dump(), withFixedKeys(flow.params, flow.pairingPassword).dump());
  // The wait ends at the first signal; comparing the whole list afterwards fails if a second one
  // came along with it.
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(), std::vector<std::string>{flow.success});

  // Without this the success of the first run would satisfy the next wait at once, before the
  // refusal has arrived.
  results->clear();
  fake_card::reset();
  fake_card::setReply(flow.action, cardError("wrong pin"));
  flow.start(view());
  ASSERT_TRUE(waitForResults());
  const auto emitted = results->emitted();
  ASSERT_EQ(emitted.size(), 1u);
  // For the PIN row the text must begin "quilletChangePinError: quillet change PIN error: " and
  // end in "wrong pin"; what stands between the two is left open. The factory reset row has no
  // prefix, so there only the signal name is fixed at the start.
  EXPECT_TRUE(emitted[0].starts_with(std::string(flow.failure) + ": " + flow.prefix)) << emitted[0];
  EXPECT_TRUE(emitted[0].ends_with("wrong pin")) << emitted[0];
}

INSTANTIATE_TEST_SUITE_P(Flows, PlainFlowTest, testing::ValuesIn(plainFlows()),
                         [](const auto& info) {
                           // GoogleTest accepts letters, digits and underscores in a parameter's
                           // name and needs the names to differ. "unblock with the PUK" becomes
                           // "unblockwiththePUK".
                           std::string name = info.param.name;
                           std::erase(name, ' ');
                           return name;
                         });

// No card is reported first, as this request carries the PIN and the fixed keys but no uid. The
// name and accounts in the view can therefore only have come from the reply.
TEST_F(CardModuleTest, MetadataReadSetsTheNameAndAccountsBeforeItsSignal) {
  makeModule();
  fake_card::setReply("GetQuilletMetadata",
                      cardResult({{"name", "Read card"},
                                  {"wallets", {{{"path", "m/44'/60'/0'/0/3"}, {"address", "0xb3"}, {"publicKey", "0x04b3"}}}}}));
  view().startGetMetadata("123456", "");
  EXPECT_EQ(requestOf("GetQuilletMetadata").dump(), withFixedKeys(Json{{"pin", "123456"}}, "").dump());
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(), std::vector<std::string>{"quilletGetMetadataSuccess"});
  EXPECT_EQ(view().getCardMetadataName(), "Read card");
  // The reply's "wallets" list comes back as compact text with path, address and publicKey in that
  // order; other spacing or another order breaks this comparison.
  EXPECT_EQ(view().getCardMetadataWalletAccountsJson(),
            R"([{"path":"m/44'/60'/0'/0/3","address":"0xb3","publicKey":"0x04b3"}])");

  results->clear();
  fake_card::setReply("GetQuilletMetadata", cardError("no card"));
  view().startGetMetadata("123456", "");
  ASSERT_TRUE(waitForResults());
  const auto emitted = results->emitted();
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_TRUE(emitted[0].starts_with("quilletGetMetadataError: ") && emitted[0].ends_with("no card")) << emitted[0];
}

// The PUK is drawn behind the start call and not passed in, so the test checks its form, replaces
// it with a fixed word and then compares the whole request. It takes two rounds to see that the
// second PUK is a new one.
TEST_F(CardModuleTest, RecoveryPhraseUnblockSendsAFreshPukAndNoPairingPassword) {
  makeModule();
  reportCard();
  std::vector<std::string> puks;
  for (int i = 0; i < 2; ++i) {
    // Drops the request of the round before; otherwise requestOf() would find that one at once and
    // hand back the same PUK.
    fake_card::reset();
    fake_card::setReply("Recover", cardResult({{"keys", Json::object()}}));
    view().startUnblockQuilletUsingRecoveryPhrase("111111", "words of the phrase", "Card",
                                                  R"([{"path":"m/44'/60'/0'/0/0"}])");
    Json params = requestOf("Recover");
    // requestOf() gives null when the request does not come, and reading the PUK out of null as a
    // string would throw.
    ASSERT_TRUE(params.is_object());
    const std::string puk = params["puk"];
    // regex_match needs the whole text to fit, so 11 or 13 digits fail, while leading zeros as in
    // 000000000042 pass. A PUK sent as a number would lose them.
    EXPECT_TRUE(std::regex_match(puk, std::regex("[0-9]{12}"))) << puk;
    puks.push_back(puk);
    // Overwriting leaves the member where it was, so the order in the dump is still that of the
    // request.
    params["puk"] = "drawn";
    EXPECT_EQ(params.dump(), withFixedKeys(Json{{"pin", "111111"},
                                                {"puk", "drawn"},
                                                {"mnemonic", "words of the phrase"},
                                                {"metadataName", "Card"},
                                                {"metadataPaths", {"m/44'/60'/0'/0/0"}},
                                                {"quilletUid", kCardUid}},
                                           "")
                                 .dump());
  }
  // If the digits are drawn evenly, two equal PUKs turn up by chance about once in 10^12 runs.
  EXPECT_NE(puks[0], puks[1]);
  // The loop waits for the requests and not for the answers, so both endings are collected here.
  ASSERT_TRUE(waitForResults(2));
  EXPECT_EQ(results->emitted(), (std::vector<std::string>{"quilletUnblockSuccess", "quilletUnblockSuccess"}));
}

// Both flows parse the accounts text before they ask the card for anything, so bad text ends them
// with their own error signal.
TEST_F(CardModuleTest, MetadataTextThatIsNoJsonEndsTheFlowWithoutARequest) {
  makeModule();
  view().startRenameQuillet("123456", "Name", "{not json", "");
  view().startUnblockQuilletUsingRecoveryPhrase("111111", "words", "Card", "[");
  // Read without a wait: the error has to be out by the time the start call returns.
  const auto emitted = results->emitted();
  // The list is sorted by signal name and not by time: the rename error is first because
  // "quilletRenameError" sorts before "quilletUnblockError".
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_TRUE(emitted[0].starts_with("quilletRenameError: failed to parse quillet metadata accounts json: "));
  EXPECT_TRUE(emitted[1].starts_with("quilletUnblockError: failed to parse quillet metadata accounts json: "));
  // An object is no list of accounts: the card keeps the name with no paths.
  view().startRenameQuillet("123456", "Name", "{}", "");
  // The member must be present as an empty array; a missing one would read as null here and fail.
  EXPECT_EQ(requestOf("StoreQuilletMetadata")["paths"], Json::array());
  EXPECT_EQ(requestedActions(), std::vector<std::string>{"StoreQuilletMetadata"});
}

// Holds back the card's answer to keep a PUK change open, then plays the finished events of other
// flows at the module. Reacting to one of them would report a result that the PUK change has not
// reached.
TEST_F(CardModuleTest, AnAnswerForAnotherFlowChangesNothing) {
  makeModule();
  fake_card::hold("ChangeQuilletPUK");
  view().startChangeQuilletPUK("123456", "999999999999", "");
  // Called for its wait alone: the PUK change must have reached the card before the foreign
  // answers arrive.
  requestOf("ChangeQuilletPUK");
  // The last two rows are events of the wallet account service and not answers from the card; they
  // too must not end the flow.
  const struct {
    const char* name;
    std::function<void()> emitAnswer;
  } answers[] = {
      {"PIN change", [&] { events->emitEvent(records::quillet::kQuilletChangePinFinishedEvent, records::quillet::QuilletArgs{}); }},
      {"rename", [&] { events->emitEvent(records::quillet::kQuilletStoreQuilletMetadataFinishedEvent, records::quillet::QuilletArgs{}); }},
      {"unblock", [&] { events->emitEvent(records::quillet::kQuilletUnblockFinishedEvent, records::quillet::QuilletArgs{}); }},
      {"recover", [&] { events->emitEvent(records::quillet::kQuilletRecoverFinishedEvent, records::quillet::QuilletKeysArgs{}); }},
      {"login", [&] { events->emitEvent(records::quillet::kQuilletLoginFinishedEvent, records::quillet::QuilletKeysArgs{}); }},
      {"extended key", [&] {
         events->emitEvent(records::quillet::kQuilletExportExtendedPublicKeysFinishedEvent,
                           records::quillet::QuilletExtendedPublicKeyArgs{});
       }},
      {"cards deleted", [&] { events->emitEvent(wallet_account::kAllQuilletsDeletedEvent, wallet_account::QuilletMigrationArgs{}); }},
      {"card set", [&] { events->emitEvent(wallet_account::kNewQuilletSetEvent, wallet_account::QuilletMigrationArgs{}); }},
  };
  // emitEvent() has run its listeners when it returns, so no wait is needed. Counting after each
  // event lets the message name the one that got through.
  for (const auto& answer : answers) {
    answer.emitAnswer();
    EXPECT_EQ(results->count(), 0u) << answer.name;
  }
  // Shows that the flow was still open: had an event above ended it, this answer would bring no
  // PUK success.
  fake_card::release("ChangeQuilletPUK");
  ASSERT_TRUE(waitForResults());
  EXPECT_EQ(results->emitted(), std::vector<std::string>{"quilletChangePukSuccess"});
}

TEST_F(CardModuleTest, StateReportsMirrorIntoTheViewAndUnchangedValuesStayQuiet) {
  makeModule();
  EXPECT_EQ(view().getCardMetadataWalletAccountsJson(), "[]");
  EXPECT_FALSE(view().getKeyPairModel().isValid());
  // Before a report the model is invalid, yet the item is a real object. Its type is read by
  // property name; a missing property would give 0 and not -1.
  auto* item = view().getKeyPairItem().value<QObject*>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->property("pairType").toLongLong(), -1);

  reportCard("Card", 3);
  EXPECT_EQ(view().getQuilletState(), "ready");
  EXPECT_TRUE(view().getQuilletStatusAvailable());
  EXPECT_EQ(view().getRemainingPinAttempts(), 3);
  EXPECT_EQ(view().getRemainingPukAttempts(), 5);
  EXPECT_EQ(view().getAvailableSlots(), 4);
  EXPECT_EQ(view().getKeyUid().toStdString(), kCardKeyUid);
  EXPECT_EQ(view().getQuilletUid().toStdString(), kCardUid);
  EXPECT_EQ(view().getCardMetadataName(), "Card");
  EXPECT_EQ(view().getCardMetadataWalletAccountsJson(),
            R"([{"path":"m/44'/60'/0'/0/0","address":"0xa1","publicKey":"0x04a1"}])");

  // Recording starts after the first report, so the lists below hold just the signals of the later
  // ones.
  std::vector<std::string> order;
  std::vector<QMetaObject::Connection> connections;
  // The order of the change signals of one report, by connection to each.
  auto record = [&](auto signal, const char* name) {
    connections.push_back(QObject::connect(&view(), signal, [&order, name] { order.push_back(name); }));
  };
  using V = quillet_management::View;
  record(&V::quilletStateChanged, "quilletStateChanged");
  record(&V::quilletStatusAvailableChanged, "quilletStatusAvailableChanged");
  record(&V::remainingPinAttemptsChanged, "remainingPinAttemptsChanged");
  record(&V::remainingPukAttemptsChanged, "remainingPukAttemptsChanged");
  record(&V::availableSlotsChanged, "availableSlotsChanged");
  record(&V::keyUidChanged, "keyUidChanged");
  record(&V::quilletUidChanged, "quilletUidChanged");
  record(&V::cardMetadataNameChanged, "cardMetadataNameChanged");
  record(&V::cardMetadataWalletAccountsJsonChanged, "cardMetadataWalletAccountsJsonChanged");

  // An equal report leaves the state, the availability, the attempts and the slots silent, but the
  // two uids, the name and the accounts signal again although their values are the same.
  reportCard("Card", 3);
  EXPECT_EQ(order, (std::vector<std::string>{"keyUidChanged", "quilletUidChanged", "cardMetadataNameChanged",
                                             "cardMetadataWalletAccountsJsonChanged"}));
  order.clear();
  // Going from 3 PIN attempts to 2 adds one signal, ahead of the four repeated ones.
  reportCard("Card", 2);
  EXPECT_EQ(order, (std::vector<std::string>{"remainingPinAttemptsChanged", "keyUidChanged", "quilletUidChanged",
                                             "cardMetadataNameChanged", "cardMetadataWalletAccountsJsonChanged"}));
  // The lambdas write to a local of this test, while the view lives on until TearDown(); a signal
  // sent in between would reach a destroyed vector.
  for (const auto& c : connections) QObject::disconnect(c);
}

// The card reports only its changes: a module made after the card went in takes the
// card's last report at once, and follows the reports after it.
TEST_F(CardModuleTest, ACardPutInBeforeTheModuleShowsItsStateAtOnce) {
  // Builds the report as the text the card service receives, one level below reportCard(), because
  // the report has to pass through that service for a later module to find it. The state is a word
  // here and a number in the event's record.
  const auto status = [](const char* state, int pinAttempts) {
    return QString::fromStdString(
        Json{{"type", "status-changed"},
             {"event",
              {{"state", state},
               {"quilletInfo",
                {{"initialized", true}, {"instanceUID", kCardUid}, {"version", "3.1"}, {"availableSlots", 4},
                 {"keyUID", kCardKeyUid}}},
               {"quilletStatus",
                {{"remainingAttemptsPIN", pinAttempts}, {"remainingAttemptsPUK", 5}, {"keyInitialized", true},
                 {"path", ""}}},
               {"metadata", {{"name", "Travel card"}, {"wallets", Json::array()}}}}}}
            .dump());
  };
  // The two reports differ in state and PIN attempts, so "connecting-card" or 3 in the view would
  // mean the module took the older one.
  quilletService->receiveQuilletSignalV2(status("connecting-card", 3));
  quilletService->receiveQuilletSignalV2(status("ready", 2));
  makeModule();
  EXPECT_EQ(view().getQuilletState(), "ready");
  EXPECT_TRUE(view().getQuilletStatusAvailable());
  EXPECT_EQ(view().getRemainingPinAttempts(), 2);
  EXPECT_EQ(view().getRemainingPukAttempts(), 5);
  EXPECT_EQ(view().getAvailableSlots(), 4);
  EXPECT_EQ(view().getKeyUid().toStdString(), kCardKeyUid);
  EXPECT_EQ(view().getQuilletUid().toStdString(), kCardUid);
  EXPECT_EQ(view().getCardMetadataName(), "Travel card");
  // A flow started at once goes to that card.
  view().startChangeQuilletPIN("123456", "654321", "");
  const Json request = requestOf("ChangeQuilletPIN");
  // value() with a default turns a missing key into a failed comparison; operator[] on a const
  // object requires the key to exist.
  EXPECT_EQ(request.value("keyUid", std::string()), kCardKeyUid);
  EXPECT_EQ(request.value("quilletUid", std::string()), kCardUid);
  quilletService->receiveQuilletSignalV2(status("blocked-pin", 0));
  EXPECT_EQ(view().getQuilletState(), "blocked-pin");
  EXPECT_EQ(view().getRemainingPinAttempts(), 0);
}

// The interface can be created as it stands, so the compiler does not notice a method that a
// subclass leaves out. It shows up at the call, as an exception that names the method.
TEST(CardModuleInterface, AnOperationNotImplementedSaysSo) {
  quillet_management::AccessInterface bare;
  const struct {
    const char* name;
    std::function<void()> call;
  } calls[] = {
      {"startGetMetadata", [&] { bare.startGetMetadata("", ""); }},
      {"onQuilletStateUpdated", [&] { bare.onQuilletStateUpdated(records::quillet::QuilletStatusArgs{}); }},
      {"remainingAccountCapacity", [&] { bare.remainingAccountCapacity(); }},
      {"getModuleAsVariant", [&] { bare.getModuleAsVariant(); }},
  };
  for (const auto& c : calls) {
    try {
      c.call();
      // Reached when the call did not throw; ADD_FAILURE records that and lets the loop go on to
      // the next row.
      ADD_FAILURE() << c.name << " returned";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), std::string("No implementation available: ") + c.name);
    }
  }
}

// The Module object itself lives until TearDown(), so a listener left connected would still run on
// the two events below. Nothing is checked after them: the test passes when they do not touch the
// deleted view.
TEST_F(CardModuleTest, AfterDestroyNoReportReachesTheModule) {
  makeModule();
  module->destroy();
  EXPECT_FALSE(module->getModuleAsVariant().isValid());
  reportCard();  // would reach a deleted view
  events->emitEvent(records::quillet::kQuilletChangePinFinishedEvent, records::quillet::QuilletArgs{});
}

}  // namespace
