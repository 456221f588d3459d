/*
 * Feeds complete localPairing signal texts through decode and checks the record, the emitted name
 * and the log line that come out. A dropped signal gives a null record, so the tests assert on the
 * pointer before they read its fields. The type inside the event decides how its data is read: as
 * a list of file names, as account data or as an installation. Values of the wrong kind mostly
 * read as empty or unknown, while a missing event or a broken account drops the whole signal.
 */
#include "records/signals/local_pairing_signal.h"
#include "tests/records/signals/signal_record_fixture.h"

namespace {

using namespace signal_records;
using devices::LocalPairingAction;
using devices::LocalPairingEventType;

using LocalPairingSignalTest = SignalRecordTest;

TEST_F(LocalPairingSignalTest, TypeAndActionAreReadExactly) {
  struct Case {
    const char* event;
    LocalPairingEventType type;
    LocalPairingAction action;
  };
  const Case cases[] = {
      {R"({"type":"connection-success","action":1})", LocalPairingEventType::EventConnectionSuccess,
       LocalPairingAction::ActionConnect},
      {R"({"action":4,"data":{"id":"x"}})", LocalPairingEventType::EventConnectionError,
       LocalPairingAction::ActionPairingInstallation},
      {R"({"type":"Connection-Success","action":0})", LocalPairingEventType::EventUnknown,
       LocalPairingAction::ActionUnknown},
      {R"({"type":"received-keystore-files","action":5})", LocalPairingEventType::EventReceivedKeystoreFiles,
       LocalPairingAction::ActionUnknown},  // 5 is never read from a signal
      {R"({"type":7,"action":-1})", LocalPairingEventType::EventUnknown, LocalPairingAction::ActionUnknown},
      {R"({"type":"process-error","action":3.0})", LocalPairingEventType::EventProcessError,
       LocalPairingAction::ActionUnknown},
      {R"({"type":"process-success","action":"2"})", LocalPairingEventType::EventProcessSuccess,
       LocalPairingAction::ActionUnknown},
      {R"({"type":"transfer-success","action":2,"data":{"password":"p"}})", LocalPairingEventType::EventTransferSuccess,
       LocalPairingAction::ActionPairingAccount},
  };
  // The type text is matched with its case, so "Connection-Success" is unknown, yet a missing type
  // reads as EventConnectionError. An action must be a JSON integer: 3.0 and the text "2" both
  // give ActionUnknown, although 2 as a number is ActionPairingAccount.
  for (const Case& c : cases) {
    auto record = decode<LocalPairingSignal>(std::string(R"({"type":"localPairing","event":)") + c.event + "}");
    ASSERT_TRUE(record) << c.event;
    EXPECT_EQ(lastName(), "signal:localPairing");
    EXPECT_EQ(record->eventType, c.type) << c.event;
    EXPECT_EQ(record->action, c.action) << c.event;
    // Data is read only for the three "received" events.
    EXPECT_FALSE(record->accountData) << c.event;
    EXPECT_FALSE(record->installation) << c.event;
  }
  // Direct calls pin the upper end of the accepted range: 4 still maps to an action, while 5 and 6
  // fall back to ActionUnknown.
  EXPECT_EQ(localPairingAction(5), LocalPairingAction::ActionUnknown);
  EXPECT_EQ(localPairingAction(6), LocalPairingAction::ActionUnknown);
  EXPECT_EQ(localPairingAction(4), LocalPairingAction::ActionPairingInstallation);
}

TEST_F(LocalPairingSignalTest, ReceivedDataByEventType) {
  auto files = decode<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"data":["a.json","b.json",3],"type":"received-keystore-files"}})");
  ASSERT_TRUE(files);
  // The number 3 is no file name, but it keeps its place as an empty string, so the list stays as
  // long as the one sent. The data also stands before the type here, which shows that the order of
  // the keys does not matter.
  EXPECT_EQ(files->keystoreFiles, (std::vector<std::string>{"a.json", "b.json", ""}));

  auto account = decode<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"received-account","action":2,"error":"",)"
      R"("data":{"password":12,"chatKey":"0xkey","quilletPairings":"{}","account":{"name":"Ann","key-uid":"0xk"}}}})");
  ASSERT_TRUE(account && account->accountData);
  // The password was sent as the number 12; a value that is not text reads as empty and does not
  // fail the signal.
  EXPECT_EQ(account->accountData->password, "");
  EXPECT_EQ(account->accountData->chatKey, "0xkey");
  EXPECT_EQ(account->accountData->quilletPairings, "{}");
  EXPECT_EQ(account->accountData->account.name, "Ann");
  auto notObject =
      decode<LocalPairingSignal>(R"({"type":"localPairing","event":{"type":"received-account","data":[1]}})");
  // Data that is a list still creates the account data, with empty fields. A null pointer
  // therefore means that no account was read for this event, not that its data was odd.
  ASSERT_TRUE(notObject && notObject->accountData);
  EXPECT_EQ(notObject->accountData->chatKey, "");

  auto installation = decode<LocalPairingSignal>(
      R"({"type":"localPairing","event":{"type":"received-installation","data":{"id":"i1","enabled":true,)"
      R"("version":2,"metadata":{"name":"Laptop","deviceType":"desktop"}}}})");
  ASSERT_TRUE(installation && installation->installation);
  EXPECT_EQ(installation->installation->id, "i1");
  EXPECT_TRUE(installation->installation->enabled);
  EXPECT_EQ(installation->installation->version, 2);
  EXPECT_EQ(installation->installation->metadata.name, "Laptop");
  EXPECT_EQ(installation->installation->metadata.deviceType, "desktop");
}

TEST_F(LocalPairingSignalTest, UnreadableEventsAreDropped) {
  // The three texts have no event, an event that is no object, and an account that is the number
  // 5. The last one marks the limit of the tolerance shown above: odd data reads as empty, but an
  // odd account inside proper data drops the signal.
  for (const char* text : {R"({"type":"localPairing"})", R"({"type":"localPairing","event":"x"})",
                           R"({"type":"localPairing","event":{"type":"received-account","data":{"account":5}}})"}) {
    // Without this, the error line of an earlier text would satisfy the search for the next one.
    clearConsole();
    EXPECT_FALSE(decode<LocalPairingSignal>(text)) << text;
    EXPECT_NE(console().find("Error decoding signal"), std::string::npos) << text;
  }
}

TEST_F(LocalPairingSignalTest, TheLogCarriesTheStepButNoSecretOrSignalText) {
  const std::string text =
      R"({"type":"localPairing","event":{"type":"received-account","action":2,"error":"peer gone",)"
      R"("data":{"password":"hunter2-secret","chatKey":"0xchatkey-secret","account":{"name":"Ann"}}}})";
  ASSERT_TRUE(decode<LocalPairingSignal>(text));
  const std::string log = console();
  EXPECT_NE(log.find("local pairing event"), std::string::npos);
  EXPECT_NE(log.find("EventReceivedAccount"), std::string::npos);
  EXPECT_NE(log.find("ActionPairingAccount"), std::string::npos);
  EXPECT_NE(log.find("peer gone"), std::string::npos);
  // The size of the signal text is logged in place of the text itself, so the expected number is
  // taken from the string that was decoded.
  EXPECT_NE(log.find(std::to_string(text.size())), std::string::npos);
  EXPECT_EQ(log.find("hunter2-secret"), std::string::npos);
  EXPECT_EQ(log.find("0xchatkey-secret"), std::string::npos);
  EXPECT_EQ(log.find("received-account"), std::string::npos);  // not the event's own text either
}

}  // namespace
