// Signal texts emitted by the backend's thread reach the event bus as records, on
// the main thread, one type of each group of records.
#include "core/events/event_emitter.h"
#include "services/signals/signals_manager.h"
#include "records/signals/community_signals.h"
#include "records/signals/connector_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/message_signals.h"
#include "records/signals/network_signals.h"
#include "records/signals/signal_intake.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "tests/core/tasks/run_events.h"

#include <gtest/gtest.h>

#include <QThread>

#include <memory>
#include <string>
#include <vector>

using namespace signal_records;

namespace {

class SignalRecordIntakeTest : public ::testing::Test {
 protected:
  void SetUp() override { connectSignalIntake(&manager); }
  void TearDown() override { disconnectSignalIntake(); }

  // Keeps the record of each emission of `name`, checking it arrives on the main thread.
  void keep(const std::string& name) {
    events->on(name, [this](const Args& args) {
      EXPECT_EQ(QThread::currentThread(), mainThread);
      received.push_back(std::static_pointer_cast<const Signal>(argsAs<Signal>(args).shared_from_this()));
    });
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  QThread* mainThread = QThread::currentThread();
  std::vector<std::shared_ptr<const Signal>> received;
};

}  // namespace

TEST_F(SignalRecordIntakeTest, OneTypeOfEachGroupArrivesAsItsRecord) {
  for (const char* name : {"signal:messages.new", "signal:community.found", "signal:connector.sendTransaction",
                           "signal:community.discordChannelImportFinished", "signal:envelope.sent"})
    keep(name);
  fake_backend::emitSignal(R"({"type":"messages.new","event":{"messages":[{"id":"m1"}]}})");
  fake_backend::emitSignal(R"({"type":"community.found","event":{"id":"k"}})");
  fake_backend::emitSignal(R"({"type":"connector.sendTransaction","event":{"chainId":10}})");
  fake_backend::emitSignal(
      R"({"type":"community.discordChannelImportFinished","event":{"communityId":"k","channelId":"h"}})");
  fake_backend::emitSignal(R"({"type":"envelope.sent","event":{"ids":["e"]}})");
  // Undecodable: a keypair whose accounts are no list, and an envelope signal without event.
  fake_backend::emitSignal(R"({"type":"messages.new","event":{"messages":[{"id":"m"}],"keypairs":[{"accounts":5}]}})");
  fake_backend::emitSignal(R"({"type":"envelope.sent"})");
  ASSERT_TRUE(fake_backend::waitForSignals());
  ASSERT_TRUE(runEventsUntil([&] { return received.size() >= 5; }));
  runEventsFor(50);
  ASSERT_EQ(received.size(), 5u);

  auto messages = std::dynamic_pointer_cast<const MessageSignal>(received[0]);
  ASSERT_TRUE(messages);
  EXPECT_EQ(messages->signalType, SignalType::MessagesNew);
  ASSERT_EQ(messages->messages.size(), 1u);
  EXPECT_EQ(messages->messages[0].id, "m1");
  auto community = std::dynamic_pointer_cast<const CommunitySignal>(received[1]);
  ASSERT_TRUE(community);
  EXPECT_EQ(community->community.id, "k");
  auto transaction = std::dynamic_pointer_cast<const ConnectorSendTransactionSignal>(received[2]);
  ASSERT_TRUE(transaction);
  EXPECT_EQ(transaction->chainId, 10);
  auto channel = std::dynamic_pointer_cast<const DiscordChannelImportFinishedSignal>(received[3]);
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->channelId, "h");
  auto envelope = std::dynamic_pointer_cast<const EnvelopeSentSignal>(received[4]);
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->ids, std::vector<std::string>{"e"});
}

// What the intake makes of a text, without the event bus: one reading decides, and
// only a failure reads the text again to tell text that is not JSON (with where it
// stops being JSON) from an event that cannot be decoded.
TEST(SignalIntakeOutcomes, EachTextEndsInOneOutcome) {
  using O = SignalIntake::Outcome;
  struct Case {
    std::string text;
    O outcome;
    std::string typeText;
    std::string error;  // a part of the error text
    int line = 0;
    int column = 0;
  };
  const Case cases[] = {
      {R"({"type":"node.ready","event":{}})", O::Decoded, "node.ready", ""},
      {R"({"type":"foo.bar","event":{ broken)", O::Skipped, "foo.bar", ""},
      // The early look takes the characters as they stand, escapes too: they name no type.
      {R"({"type":"node\u002eready","event":{}})", O::Skipped, "node\\u002eready", ""},
      {R"( {"type":"node.ready","event":{}})", O::Decoded, "node.ready", ""},
      // Other spellings the type's parser takes.
      {R"({"type":"node.REA_DY","event":{}})", O::Decoded, "node.REA_DY", ""},
      {R"( {"type":"node.READY","event":{}})", O::Decoded, "node.READY", ""},
      // The first `"type":"` wherever it stands, inside the event too: it skips a signal
      // whose envelope names a handled type, and lets through one whose envelope does not,
      // which then fails on its envelope's type.
      {R"({"event":{"type":"x"},"type":"node.ready"})", O::Skipped, "x", ""},
      {R"({"event":{"type":"node.ready"},"type":"foo.bar"})", O::Undecodable, "foo.bar",
       "Unknown signal received: foo.bar"},
      {"{\"type\":\"n\xc3\xb6" "de.ready\",\"event\":{}}", O::Skipped, "n\xc3\xb6" "de.ready", ""},
      {R"({"type":"node.ready)", O::Invalid, "", "", 1, 9},
      {R"({"event":{"x":[1,2]},"type":"foo.bar"})", O::Skipped, "foo.bar", ""},
      {R"({"type":"node.ready","event":{"x":[1,}})", O::Invalid, "node.ready", "unknown character", 1, 38},
      {"{\"type\":\"node.ready\",\n\"event\":{}}\n}", O::Invalid, "node.ready", "text after the value", 3, 1},
      {R"({"event":[}, "type":"node.ready"})", O::Invalid, "", "unknown character", 1, 11},
      // The event fails first; the text after it is broken, which is what counts.
      {R"({"type":"wallet","event":{"type":"t"},"x":nul})", O::Invalid, "wallet", "", 1, 43},
      {R"({"type":"wallet","event":{"type":"t"}})", O::Undecodable, "wallet", "key not found: accounts"},
      {R"({"type":7,"event":{}})", O::Undecodable, "", "Unknown signal received: "},
      {"[]", O::Undecodable, "", "Unknown signal received: "},
      {"", O::Invalid, "", "unknown character", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SignalIntake intake = decodeSignalText(defaultSignalTable(), c.text);
    EXPECT_EQ(intake.outcome, c.outcome);
    EXPECT_EQ(intake.typeText, c.typeText);
    EXPECT_EQ(intake.record != nullptr, c.outcome == O::Decoded);
    EXPECT_NE(intake.error.find(c.error), std::string::npos) << intake.error;
    if (c.outcome == O::Invalid) {
      EXPECT_EQ(intake.line, c.line);
      EXPECT_EQ(intake.column, c.column);
    }
  }
}

// A text whose type the intake finds as the backend writes it is decoded from the end of
// that member on: the record, or the failure and where it is, are those of reading the
// whole text. The cases put what follows the type member every way a reader tells
// apart; the whole reading is the same table with the decoders set anew, without their
// form after the type.
TEST(SignalIntakeOutcomes, DecodingAfterTheTypeEndsAsReadingTheWholeText) {
  SignalTable whole = defaultSignalTable();
  for (std::size_t i = 0; i < SignalTable::kTypes; ++i) {
    const auto type = static_cast<SignalType>(i);
    whole.set(type, whole.decoder(type));
  }
  ASSERT_NE(defaultSignalTable().decoderAfterType(SignalType::ConnectorSendRequestAccounts), nullptr);
  ASSERT_EQ(whole.decoderAfterType(SignalType::ConnectorSendRequestAccounts), nullptr);
  const std::string request = R"({"type":"connector.sendRequestAccounts")";
  const std::string event = R"("event":{"url":"https://d.example","name":"D\u00e9","requestId":"r-1","clientId":"c"})";
  const std::string texts[] = {
      request + "," + event + "}",
      request + " ,\n " + event + "\n}",
      request + "/* note */," + event + "}",
      request + "," + event + R"(,"type":"node.ready"})",
      request + R"(,"event":{"requestId":"first"},)" + event + "}",
      request + "}",
      request + ",}",
      request + " " + event + "}",
      request + ",," + event + "}",
      request + "," + event,
      request + "," + event + "}}",
      request + R"(,"event":{"requestId":"r","url":[1,}})",
      request + R"(,"event":{"requestId":"r","url":"\q"}})",
      request + R"(,"event":7})",
      request,
      R"({"type":"connector.Sign",)" + event + "}",
      R"({"type":"connector.Sign"})",
      R"({"type":"envelope.sent","event":{"ids":["e"]}})",
      R"({"type":"envelope.sent","event":{"ids":[}})",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const SignalIntake resumed = decodeSignalText(defaultSignalTable(), text);
    const SignalIntake read = decodeSignalText(whole, text);
    EXPECT_EQ(resumed.outcome, read.outcome);
    EXPECT_EQ(resumed.typeText, read.typeText);
    EXPECT_EQ(resumed.error, read.error);
    EXPECT_EQ(resumed.line, read.line);
    EXPECT_EQ(resumed.column, read.column);
    ASSERT_EQ(resumed.record != nullptr, read.record != nullptr);
    if (!read.record) continue;
    EXPECT_EQ(resumed.record->signalType, read.record->signalType);
    const auto* a = dynamic_cast<const ConnectorSendRequestAccountsSignal*>(resumed.record.get());
    const auto* b = dynamic_cast<const ConnectorSendRequestAccountsSignal*>(read.record.get());
    ASSERT_EQ(a != nullptr, b != nullptr);
    if (!a) continue;
    EXPECT_EQ(a->url, b->url);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->iconUrl, b->iconUrl);
    EXPECT_EQ(a->requestId, b->requestId);
    EXPECT_EQ(a->clientId, b->clientId);
  }
}
