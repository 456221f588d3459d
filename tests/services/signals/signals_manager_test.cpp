/*
 * Feeds signal texts to a signals manager and checks which become records on the event emitter,
 * which are counted as skipped and which are dropped as invalid. Tests on the plain fixture call
 * the manager directly and collect what is emitted through listeners that must be registered
 * beforehand. Tests on the intake fixture send texts through the installed callbacks from another
 * thread, so they name the receivers first and then run the Qt event loop until the queued calls
 * have arrived. The decoder table given to a manager decides which types it handles.
 */
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/signals/signal_receivers.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_events.h"
#include "services/signals/signals_manager.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/guard_check.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "tests/core/tasks/run_events.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QMetaMethod>
#include <QThread>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

namespace {

struct Emitted {
  std::string name;
  SignalType type;
  // Shares ownership, so a test can still look into the record after the emission is over.
  std::shared_ptr<const Signal> record;
};

class SignalsManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::vector<Emitted> emitted;

  // The name is captured by value because the local string is gone when the handler runs. Name and
  // type are stored separately, so a record emitted under another type's name would show.
  // shared_from_this works only because the emitted record is already owned by a shared pointer.
  void listen(SignalType type) {
    std::string name = signalEventName(type);
    events->on(name, [this, name](const Args& a) {
      const auto& s = argsAs<Signal>(a);
      emitted.push_back({name, s.signalType, std::static_pointer_cast<const Signal>(s.shared_from_this())});
    });
  }
  void listenAll() {
    // Relies on the enum values running from 0 to kTypes - 1 without gaps.
    for (std::size_t i = 0; i < SignalTable::kTypes; ++i) listen(static_cast<SignalType>(i));
  }
};

TEST_F(SignalsManagerTest, PlainAndFieldlessTypesAreEmittedUnderTheirTableText) {
  SignalsManager manager(events);
  listenAll();
  struct Case {
    std::string text;
    std::string name;
    SignalType type;
  };
  // The capital in "discovery.Started" makes no difference, but the first letter of a type does:
  // "Unknown" is emitted here, while "unknown" is skipped in the next test.
  const Case cases[] = {
      {R"({"type":"discovery.started","event":{"anything":[1,2]}})", "signal:discovery.started", SignalType::DiscoveryStarted},
      {R"({"type": "discovery.stopped","event":null})", "signal:discovery.stopped", SignalType::DiscoveryStopped},
      {R"({"type":"discovery.Started","event":{}})", "signal:discovery.started", SignalType::DiscoveryStarted},
      {R"({"type":"Unknown","event":{}})", "signal:Unknown", SignalType::Unknown},
      {R"({"type":"mailserver.request.expired","event":{}})", "signal:mailserver.request.expired",
       SignalType::MailserverRequestExpired},
  };
  for (const Case& c : cases) {
    emitted.clear();
    manager.receiveSignal(c.text.c_str());
    ASSERT_EQ(emitted.size(), 1u) << c.text;
    EXPECT_EQ(emitted[0].name, c.name);
    EXPECT_EQ(emitted[0].type, c.type);
  }
  // The vector still holds the last case, whose record must be of its own class and not a plain
  // Signal.
  EXPECT_TRUE(std::dynamic_pointer_cast<const MailserverRequestExpiredSignal>(emitted[0].record));
}

TEST_F(SignalsManagerTest, UnhandledTypesAreSkippedBeforeParsing) {
  SignalTable table = defaultSignalTable();
  // Taking the decoder out turns a known type into an unhandled one for this manager only, as the
  // table is a copy.
  table.remove(SignalType::NodeReady);
  SignalsManager manager(events, table);
  listenAll();
  for (const char* text : {
           R"({"type":"foo.bar","event":{}})",
           R"({"type":"foo.bar","event":{ broken)",           // never parsed
           R"({"type":"node.ready","event":{}})",              // a known type without a decoder
           R"({"type":"unknown","event":{}})",                 // the first letter keeps its case
           // The first type text wherever it stands, also inside the event.
           R"({"event":{"type":"foo.bar"},"type":"local.message.backup.done"})",
       })
    manager.receiveSignal(text);
  EXPECT_TRUE(emitted.empty());
  // All five count, the broken text too: it is skipped for its type before anyone finds out that
  // it does not parse.
  EXPECT_EQ(manager.skippedSignals(), 5u);
}

TEST_F(SignalsManagerTest, InvalidOrUndecodableTextsEmitNothing) {
  SignalsManager manager(events);
  listenAll();
  // The first six are broken or name no usable type; most of the others are complete signals with
  // something left over, such as a second brace, a comma or another value.
  for (const char* text : {"{}", "[]", R"({"type":"discovery.started","event":{)", R"({"type":7})",
                           R"({"type":"discovery.started"} trailing)", "",
                           // Whatever decoder the type has, the text ends with its one value.
                           R"({"type":"messages.new","event":{}}})", R"({"type":"node.ready","event":{}} {})",
                           "{\"type\":\"wallet\",\"event\":null}\n}", R"({"type":"wallet.token-lists.updated","event":null},)",
                           R"({"type":"mailserver.request.expired","event":{}} 1)",
                           "{\"type\":\"community.found\",\"event\":{}}\r\n\r\n x",
                           // Not skipped by the type text inside the event, then its envelope names no type.
                           R"({"event":{"type":"discovery.started"},"type":"foo.bar"})"})
    manager.receiveSignal(text);
  EXPECT_TRUE(emitted.empty());
  // Invalid is not the same as skipped: these texts are dropped without being counted.
  EXPECT_EQ(manager.skippedSignals(), 0u);
}

TEST_F(SignalsManagerTest, BlanksAndCommentsMayFollowTheSignal) {
  SignalsManager manager(events);
  listenAll();
  // Both comment styles and Windows line ends are accepted after the value. The discovery.started
  // text has no event member at all and is emitted all the same.
  for (const char* text : {"{\"type\":\"node.ready\",\"event\":{}}\n  ", "{\"type\":\"messages.new\",\"event\":{}} // done\n",
                           "{\"type\":\"discovery.started\"}\r\n/* a\nb */\r\n", "\n{\"type\":\"wallet\",\n\"event\":null}\n"})
    manager.receiveSignal(text);
  EXPECT_EQ(emitted.size(), 4u);
}

// Of two "type" members of the envelope the first names the signal; a later one is
// read past.
TEST_F(SignalsManagerTest, TheFirstTypeOfTheEnvelopeCounts) {
  SignalsManager manager(events);
  listenAll();
  manager.receiveSignal(R"({"type":"discovery.started","type":"foo.bar","event":{}})");
  manager.receiveSignal(R"({"type":"node.ready","event":{},"type":"envelope.sent"})");
  manager.receiveSignal(R"({"type":"foo.bar","type":"discovery.started","event":{}})");
  // A first type that is no text is not made good by the later one: the signal is neither emitted
  // nor counted as skipped.
  manager.receiveSignal(R"({"type":7,"type":"discovery.started","event":{}})");
  ASSERT_EQ(emitted.size(), 2u);
  EXPECT_EQ(emitted[0].name, "signal:discovery.started");
  EXPECT_EQ(emitted[1].name, "signal:node.ready");
  // Only the third text counts, because its first type is foo.bar.
  EXPECT_EQ(manager.skippedSignals(), 1u);
}

std::shared_ptr<Signal> failingDecoder(SignalType, std::string_view) { throw ValueError("key not found: event"); }

// Reads the event's "n" member; a missing member throws a JSON error.
struct CountSignal : Signal {
  using Signal::Signal;
  int n = 0;
};
// Both at() calls throw when the member is missing, so the decoder never returns a half-filled
// record.
std::shared_ptr<Signal> countDecoder(SignalType type, std::string_view text) {
  auto record = std::make_shared<CountSignal>(type);
  record->n = nlohmann::json::parse(text).at("event").at("n").get<int>();
  return record;
}

TEST_F(SignalsManagerTest, DecodersFromTheTableBuildTheRecordsAndTheirFailuresDropTheSignal) {
  // Failures of two sorts are tried: node.ready without "n" raises the JSON library's own
  // exception, node.stopped always a ValueError. Both must cost only the signal concerned.
  SignalTable table = defaultSignalTable();
  table.set(SignalType::NodeReady, countDecoder);
  table.set(SignalType::NodeStopped, failingDecoder);
  SignalsManager manager(events, table);
  listenAll();
  manager.receiveSignal(R"({"type":"node.ready","event":{"n":3}})");
  manager.receiveSignal(R"({"type":"node.ready","event":{}})");
  manager.receiveSignal(R"({"type":"node.stopped","event":{}})");
  ASSERT_EQ(emitted.size(), 1u);
  EXPECT_EQ(emitted[0].name, "signal:node.ready");
  // The unchecked cast holds because countDecoder is the only decoder this table has for
  // node.ready.
  EXPECT_EQ(std::static_pointer_cast<const CountSignal>(emitted[0].record)->n, 3);
}

TEST_F(SignalsManagerTest, HandlerFailuresReachHandleSignalButNotTheSlotsCaller) {
  SignalsManager manager(events);
  events->on(signal_records::kDiscoveryStartedSignal, [](const Args&) { throw std::runtime_error("handler failed"); });
  const char* text = R"({"type":"discovery.started","event":{}})";
  // The same text goes in by both ways: handleSignal passes the handler's exception on to its
  // caller, the slot keeps it in.
  EXPECT_THROW(manager.handleSignal(text), std::runtime_error);
  EXPECT_NO_THROW(manager.receiveSignal(text));
}

// The slot is an entry from Qt: it runs under the boundary guard, which reports a
// handler's programming error and lets nothing through.
TEST_F(SignalsManagerTest, TheSlotRunsUnderTheBoundaryGuard) {
  SignalsManager manager(events);
  EXPECT_EQ(bridge::unguardedEntries(manager), QStringList());
  // A logic_error this time, where the test before threw a runtime_error: this is the kind that
  // must be reported, with the guard's tag and the exception's text on stderr.
  events->on(signal_records::kDiscoveryStartedSignal, [](const Args&) { throw std::logic_error("handler defect"); });
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(manager.receiveSignal(R"({"type":"discovery.started","event":{}})"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(bridge::boundaryTag()), std::string::npos) << err;
  EXPECT_NE(err.find("handler defect"), std::string::npos) << err;
}

// What Qt sees of the manager: no signal and no property, one slot that takes the
// signal's text as a string.
TEST_F(SignalsManagerTest, QtSeesOneSlotTakingTheSignalText) {
  const QMetaObject& meta = SignalsManager::staticMetaObject;
  EXPECT_STREQ(meta.className(), "SignalsManager");
  // propertyCount includes inherited properties and propertyOffset is the number of those, so
  // equal values mean that the class adds none. The same subtraction below counts its own methods.
  EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
  ASSERT_EQ(meta.methodCount() - meta.methodOffset(), 1);
  const QMetaMethod slot = meta.method(meta.methodOffset());
  EXPECT_EQ(slot.methodType(), QMetaMethod::Slot);
  // Qt normalises signatures, so a parameter taken by const reference reads as a plain QString
  // here.
  EXPECT_EQ(slot.methodSignature(), QByteArray("receiveSignal(QString)"));
  EXPECT_EQ(slot.parameterNames(), QList<QByteArray>{"signal"});
  EXPECT_EQ(slot.returnType(), QMetaType::Void);

  SignalsManager manager(events);
  listen(SignalType::DiscoveryStarted);
  // Caller and manager live on the same thread, so the call is made directly and the result is
  // there without running the event loop.
  ASSERT_TRUE(QMetaObject::invokeMethod(&manager, "receiveSignal",
                                        Q_ARG(QString, R"({"type":"discovery.started","event":{}})")));
  EXPECT_EQ(emitted.size(), 1u);
}

class SignalIntakeTest : public SignalsManagerTest {
 protected:
  // Installs the callbacks without a receiver, because each test makes its own manager and names
  // it when it is ready.
  void SetUp() override { connectSignalIntake(); }
  void TearDown() override { disconnectSignalIntake(); }
};

TEST_F(SignalIntakeTest, BackendSignalsReachTheBusOnTheMainThread) {
  SignalsManager manager(events);
  QThread* handlerThread = nullptr;
  events->on(signal_records::kDiscoveryStartedSignal, [&](const Args&) { handlerThread = QThread::currentThread(); });
  listen(SignalType::DiscoveryStarted);
  setSignalReceivers(&manager, nullptr);
  EXPECT_TRUE(fake_backend::callbackInstalled());
  fake_backend::emitSignal(R"({"type":"discovery.started","event":{}})");
  fake_backend::emitSignal(R"({"type":"foo.bar","event":{}})");
  ASSERT_TRUE(fake_backend::waitForSignals());
  // Waiting for the backend only ensures that the callback has run; the calls it queued need the
  // event loop. The skipped foo.bar is awaited as well, so both signals are known to have arrived.
  ASSERT_TRUE(runEventsUntil([&] { return !emitted.empty() && manager.skippedSignals() == 1; }));
  EXPECT_EQ(handlerThread, QThread::currentThread());
  // Shows that the signal really came from another thread, without which the check above would
  // prove little.
  EXPECT_NE(fake_backend::signalThreadId(), std::this_thread::get_id());
}

// The callback hands the manager the backend's bytes as they came: texts reach the
// record as UTF-8, ill-formed sequences as replacement characters, as they did
// when the text went through UTF-16 on its way.
TEST_F(SignalIntakeTest, BackendTextsReachTheRecordAsUtf8) {
  SignalsManager manager(events);
  listen(SignalType::MessagesNew);
  setSignalReceivers(&manager, nullptr);
  // The last literal is split after \xff because a hex escape takes in every hex digit that
  // follows, and the "b" is one.
  fake_backend::emitSignal("{\"type\":\"messages.new\",\"event\":{\"messages\":[{\"id\":\"caf\xc3\xa9 \xf0\x9f\x98\x80\"},"
                           "{\"id\":\"a\xff" "b\"}]}}");
  ASSERT_TRUE(fake_backend::waitForSignals());
  ASSERT_TRUE(runEventsUntil([&] { return !emitted.empty(); }));
  // The temporary pointer is gone after this line, but the entry in emitted still owns the record.
  const auto& record = *std::static_pointer_cast<const signal_records::MessageSignal>(emitted[0].record);
  ASSERT_EQ(record.messages.size(), 2u);
  EXPECT_EQ(record.messages[0].id, "caf\xc3\xa9 \xf0\x9f\x98\x80");
  // The single byte ff becomes the three bytes of U+FFFD, and the letters around it stay.
  EXPECT_EQ(record.messages[1].id, "a\xef\xbf\xbd" "b");
}

// Stands in for the smart-card service's receiving slot.
class CardReceiver : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> texts;
 public slots:
  // The class is declared in a source file, which is why this file includes its own moc output at
  // the end.
  void receiveQuilletSignalV2(const QString& signal) { texts.push_back(signal.toStdString()); }
};

TEST_F(SignalIntakeTest, CardSignalsGoToTheCardReceiverUnchanged) {
  SignalsManager manager(events);
  CardReceiver card;
  listenAll();
  setSignalReceivers(&manager, &card);
  EXPECT_EQ(cardSignalReceiver(), &card);
  // Called from a thread of its own, so the text has to be queued to the receiver; joining first
  // makes sure it has been handed over before the wait begins.
  std::thread cardThread([] { onSmartCardSignal(R"({"type":"quillet.card-inserted","event":{}})"); });
  cardThread.join();
  const std::string ours = R"({"type":"quillet.card-inserted","event":{}})";
  ASSERT_TRUE(runEventsUntil([&] { return std::find(card.texts.begin(), card.texts.end(), ours) != card.texts.end(); }));
  // With listeners on every type, this shows that a card signal does not reach the manager's bus
  // as well.
  EXPECT_TRUE(emitted.empty());
}

TEST_F(SignalIntakeTest, NothingIsPostedWithoutAReceiver) {
  SignalsManager manager(events);
  listenAll();
  fake_backend::emitSignal(R"({"type":"discovery.started","event":{}})");  // before the receivers are set
  // Without this wait the callback might run only after the receivers are set, and the signal
  // would then be delivered.
  ASSERT_TRUE(fake_backend::waitForSignals());
  setSignalReceivers(&manager, nullptr);
  clearSignalReceivers();
  fake_backend::emitSignal(R"({"type":"discovery.started","event":{}})");  // after they were emptied
  ASSERT_TRUE(fake_backend::waitForSignals());
  // Gives anything wrongly posted the chance to arrive before the check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(emitted.empty());
}

TEST_F(SignalIntakeTest, ReceiverDeletedRightAfterClearingWhileSignalsStreamIn) {
  listenAll();
  for (int round = 0; round < 20; ++round) {
    auto* manager = new SignalsManager(events);
    setSignalReceivers(manager, nullptr);
    for (int i = 0; i < 50; ++i) fake_backend::emitSignal(R"({"type":"discovery.started","event":{}})");
    // A short pause lets part of the fifty signals through, so that clearing falls into the middle
    // of the stream: some calls are queued already, others are still to come.
    QThread::usleep(200);
    // Clearing has to come before the delete, so that no later callback can post to a manager that
    // is gone.
    clearSignalReceivers();
    EXPECT_EQ(backendSignalReceiver(), nullptr);
    delete manager;  // queued calls still pending for it are dropped with it
    // The event loop runs only once the round's manager is deleted, so a queued call that outlived
    // it would show up here.
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(fake_backend::waitForSignals());
  QCoreApplication::processEvents();
  // Nothing reached the bus: what was queued went with its manager, and nothing was
  // posted after clearing.
  EXPECT_TRUE(emitted.empty()) << emitted.size();

  // The same stream reaches a manager that stays, so the silence above is not the
  // intake's doing.
  SignalsManager kept(events);
  // Here the manager is still alive while events run, the one difference from the rounds above
  // that lets the signal through.
  setSignalReceivers(&kept, nullptr);
  fake_backend::emitSignal(R"({"type":"discovery.started","event":{}})");
  ASSERT_TRUE(fake_backend::waitForSignals());
  EXPECT_TRUE(runEventsUntil([&] { return emitted.size() == 1; }));
}

}  // namespace

#include "signals_manager_test.moc"
#include "records/signals/signal_events.h"
