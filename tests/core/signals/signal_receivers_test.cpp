#include "core/signals/signal_receivers.h"
#include "tests/core/tasks/run_events.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Stands in for the signals manager's receiving slot.
class Receiver : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> texts;
 public slots:
  void receiveSignal(const QByteArray& signal) { texts.push_back(signal.toStdString()); }
};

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

}  // namespace

#include "signal_receivers_test.moc"
