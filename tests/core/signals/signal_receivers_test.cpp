#include "core/signals/signal_receivers.h"
#include "core/signals/backend_signal_sink.h"
#include "tests/core/tasks/run_events.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Stands in for the signals manager's and the card service's receiving slots. It
// counts the queued calls that reach it: each is one wake-up of its thread.
class Receiver : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> texts;
  int queuedCalls = 0;
  int slotCalls = 0;
  // Runs inside the slot, after the text is kept.
  std::function<void(const std::string&)> onText;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::MetaCall) ++queuedCalls;
    return QObject::event(e);
  }
 public slots:
  void receiveSignal(const QString& signal) {
    ++slotCalls;
    keep(signal.toStdString());
  }
  void receiveQuilletSignalV2(const QString& signal) {
    ++slotCalls;
    keep(signal.toStdString());
  }

 protected:
  void keep(const std::string& text) {
    texts.push_back(text);
    if (onText) onText(text);
  }
};

// Takes the backend's texts as views, as the signals manager does; its slot is there
// too and must not be called.
class ViewReceiver : public Receiver, public BackendSignalSink {
 public:
  int views = 0;
  void receiveSignalText(std::string_view text) override {
    ++views;
    keep(std::string(text));
  }
};

std::unique_ptr<Receiver> makeReceiver(bool views) {
  if (views) return std::make_unique<ViewReceiver>();
  return std::make_unique<Receiver>();
}
int viewsOf(const Receiver& receiver) {
  const auto* viewing = dynamic_cast<const ViewReceiver*>(&receiver);
  return viewing ? viewing->views : 0;
}

std::string numbered(int i) { return R"({"type":"n","event":{"i":)" + std::to_string(i) + "}}"; }
std::vector<std::string> numberedTexts(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(numbered(i));
  return out;
}

// A callback held inside its post until the test lets it go.
std::atomic<bool> g_held{false};
std::atomic<bool> g_release{false};
void holdPost() {
  g_held = true;
  while (!g_release) std::this_thread::yield();
}

// Spins until `done` holds or a while has passed.
template <class Done>
bool spinUntil(Done done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  return done();
}

TEST(SignalReceivers, ClearingWaitsForACallbackThatIsStillPosting) {
  g_held = false;
  g_release = false;
  Receiver receiver;
  setSignalReceivers(&receiver, nullptr);
  setSignalPostProbe(holdPost);
  std::thread library([] { onBackendSignal(R"({"type":"x"})"); });
  ASSERT_TRUE(spinUntil([] { return g_held.load(); }, std::chrono::seconds(5)));

  std::atomic<bool> cleared{false};
  std::thread shutDown([&] {
    clearSignalReceivers();
    cleared = true;
  });
  // While the callback is inside its post, clearing must not return: the receiver
  // could otherwise be deleted under it.
  EXPECT_FALSE(spinUntil([&] { return cleared.load(); }, std::chrono::milliseconds(100)));
  EXPECT_EQ(backendSignalReceiver(), nullptr);
  g_release = true;
  library.join();
  shutDown.join();
  setSignalPostProbe(nullptr);
  EXPECT_TRUE(cleared);
  // The post that was under way when clearing began is delivered; nothing after it.
  onBackendSignal(R"({"type":"late"})");
  runEventsFor(20);
  EXPECT_EQ(receiver.texts, (std::vector<std::string>{R"({"type":"x"})"}));
  clearSignalReceivers();
}

// The roads in, as a table: the backend's callback, to a slot and to a receiver that
// takes views, and the card's.
struct RoadCase {
  const char* name;
  void (*callback)(const char*);
  void (*receive)(Receiver*);
  bool views;
};
const RoadCase kRoads[] = {
    {"backend", onBackendSignal, [](Receiver* r) { setSignalReceivers(r, nullptr); }, false},
    {"backend_views", onBackendSignal, [](Receiver* r) { setSignalReceivers(r, nullptr); }, true},
    {"card", onSmartCardSignal, [](Receiver* r) { setSignalReceivers(nullptr, r); }, false},
};

void PrintTo(const RoadCase& road, std::ostream* out) { *out << road.name; }

class SignalRoad : public ::testing::TestWithParam<RoadCase> {
 protected:
  void TearDown() override { clearSignalReceivers(); }
};

// A burst that the library hands over while the main thread is busy arrives whole and
// in order, and wakes the main thread once for a hundred-odd signals, not once per signal.
TEST_P(SignalRoad, ABurstArrivesInOrderWithOneWakeUp) {
  const auto owned = makeReceiver(GetParam().views);
  Receiver& receiver = *owned;
  GetParam().receive(&receiver);
  const std::vector<std::string> texts = numberedTexts(300);
  const auto callback = GetParam().callback;
  std::thread library([&] {
    for (const std::string& text : texts) callback(text.c_str());
  });
  library.join();
  ASSERT_TRUE(runEventsUntil([&] { return receiver.texts.size() >= texts.size(); }));
  runEventsFor(20);
  EXPECT_EQ(receiver.texts, texts);
  EXPECT_GE(receiver.queuedCalls, 1);
  EXPECT_LE(receiver.queuedCalls, 3) << "one wake-up per 128 signals at most";
  // Each text went one way only: to the views where the receiver takes them.
  EXPECT_EQ(viewsOf(receiver), GetParam().views ? 300 : 0);
  EXPECT_EQ(receiver.slotCalls, GetParam().views ? 0 : 300);
}

// What a signal's slot queues (a notification, a reply's slot) runs before the signals
// that came long after it in the same burst: a burst of a thousand does not hold a
// thousand such calls, each with its copies, until its end. The texts keep their order.
TEST_P(SignalRoad, TheWorkATextQueuesRunsBeforeTextsFarBehindItInItsBurst) {
  const auto owned = makeReceiver(GetParam().views);
  Receiver& receiver = *owned;
  GetParam().receive(&receiver);
  // For each text, how many texts had arrived when the work it queued ran.
  std::vector<std::size_t> ranAfter;
  receiver.onText = [&](const std::string&) {
    QMetaObject::invokeMethod(
        &receiver, [&] { ranAfter.push_back(receiver.texts.size()); }, Qt::QueuedConnection);
  };
  const std::vector<std::string> texts = numberedTexts(1000);
  const auto callback = GetParam().callback;
  std::thread library([&] {
    for (const std::string& text : texts) callback(text.c_str());
  });
  library.join();
  ASSERT_TRUE(runEventsUntil([&] { return ranAfter.size() >= texts.size(); }));
  EXPECT_EQ(receiver.texts, texts);
  EXPECT_LE(ranAfter.front(), 256u) << "the first text's work waited for " << ranAfter.front() << " texts";
  EXPECT_LE(ranAfter[500], 756u) << "the 501st text's work waited for " << ranAfter[500] << " texts";
}

// Signals that stream in while the main thread takes them, in bursts of every size the
// two threads happen to make, all arrive, in order, and none waits for a later one.
TEST_P(SignalRoad, AStreamTakenWhileItComesArrivesWholeAndInOrder) {
  const auto owned = makeReceiver(GetParam().views);
  Receiver& receiver = *owned;
  GetParam().receive(&receiver);
  const std::vector<std::string> texts = numberedTexts(5000);
  const auto callback = GetParam().callback;
  std::thread library([&] {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      callback(texts[i].c_str());
      if (i % 97 == 0) std::this_thread::yield();
    }
  });
  const bool all = runEventsUntil([&] { return receiver.texts.size() >= texts.size(); }, 60000);
  library.join();
  ASSERT_TRUE(all) << receiver.texts.size();
  EXPECT_EQ(receiver.texts, texts);
}

// A slot that runs the event loop itself (a modal wait the signal set off) while more
// signals come gets the rest of its burst first and the newer texts after them: a
// nested call goes on where the outer one stands.
TEST_P(SignalRoad, ASlotsOwnEventLoopKeepsTheOrder) {
  const auto owned = makeReceiver(GetParam().views);
  Receiver& receiver = *owned;
  GetParam().receive(&receiver);
  const auto callback = GetParam().callback;
  bool nested = false;
  receiver.onText = [&](const std::string&) {
    if (nested) return;
    nested = true;
    callback(numbered(10).c_str());
    callback(numbered(11).c_str());
    QCoreApplication::sendPostedEvents();
  };
  std::thread library([&] {
    for (int i = 0; i < 3; ++i) callback(numbered(i).c_str());
  });
  library.join();
  ASSERT_TRUE(runEventsUntil([&] { return receiver.texts.size() >= 5; }));
  runEventsFor(20);
  EXPECT_EQ(receiver.texts,
            (std::vector<std::string>{numbered(0), numbered(1), numbered(2), numbered(10), numbered(11)}));
}

INSTANTIATE_TEST_SUITE_P(EachRoad, SignalRoad, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts handed over before the receiver changed go to the receiver they were handed
// to, those after to the new one: a new receiver never gets, nor loses to, the old one's.
TEST(SignalReceivers, TextsStayWithTheReceiverTheyWereHandedTo) {
  Receiver first;
  Receiver second;
  setSignalReceivers(&first, nullptr);
  std::thread([] {
    onBackendSignal(numbered(1).c_str());
    onBackendSignal(numbered(2).c_str());
  }).join();
  setSignalReceivers(&second, nullptr);
  std::thread([] { onBackendSignal(numbered(3).c_str()); }).join();
  ASSERT_TRUE(runEventsUntil([&] { return first.texts.size() >= 2 && second.texts.size() >= 1; }));
  runEventsFor(20);
  EXPECT_EQ(first.texts, (std::vector<std::string>{numbered(1), numbered(2)}));
  EXPECT_EQ(second.texts, (std::vector<std::string>{numbered(3)}));
  clearSignalReceivers();
}

// A receiver whose slot deletes it (a shut-down the signal set off) gets nothing more
// of its burst, as queued calls to a deleted object went with it; the road then serves
// the next receiver.
void deleteReceiverInItsOwnSlot(bool views) {
  Receiver* doomed = makeReceiver(views).release();
  std::vector<std::string>* seen = new std::vector<std::string>;
  doomed->onText = [doomed, seen](const std::string& text) {
    seen->push_back(text);
    clearSignalReceivers();
    delete doomed;
  };
  setSignalReceivers(doomed, nullptr);
  std::thread([] {
    for (int i = 0; i < 3; ++i) onBackendSignal(numbered(i).c_str());
  }).join();
  ASSERT_TRUE(runEventsUntil([&] { return !seen->empty(); }));
  runEventsFor(50);
  EXPECT_EQ(*seen, (std::vector<std::string>{numbered(0)}));
  delete seen;

  Receiver next;
  setSignalReceivers(&next, nullptr);
  std::thread([] { onBackendSignal(numbered(7).c_str()); }).join();
  ASSERT_TRUE(runEventsUntil([&] { return !next.texts.empty(); }));
  EXPECT_EQ(next.texts, (std::vector<std::string>{numbered(7)}));
  clearSignalReceivers();
}

TEST(SignalReceivers, AReceiverDeletedByItsOwnSlotGetsNothingMore) {
  for (const bool views : {false, true}) {
    SCOPED_TRACE(views ? "views" : "slot");
    deleteReceiverInItsOwnSlot(views);
  }
}

}  // namespace

#include "signal_receivers_test.moc"
