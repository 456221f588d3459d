// The records of this folder's node, pairing and health signals on the whole road:
// emitted by the fake backend from its own thread, received on the main thread.
#include "records/signals/blockchain_health_signal.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/node_signals.h"
#include "platform/backend/fake/fake_backend.h"
#include "tests/services/signals/backend_signal_intake.h"
#include "tests/core/tasks/run_events.h"
#include "tests/records/signals/signal_record_fixture.h"
#include "records/signals/signal_events.h"

#include <QThread>

namespace {

using namespace signal_records;

// Connects the fixture's manager to the backend's signals for the length of each test, so that
// signals travel the real road between threads and are not handed to decode directly.
class NodeDeviceSignalsIntakeTest : public SignalRecordTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the intake is connected to the fixture's manager.
    SignalRecordTest::SetUp();
    connectSignalIntake(&manager);
  }
  void TearDown() override {
    // The order is the reverse of the set-up: the intake lets go of the manager before the base
    // fixture is torn down.
    disconnectSignalIntake();
    SignalRecordTest::TearDown();
  }
};

TEST_F(NodeDeviceSignalsIntakeTest, RecordsArriveOnTheMainThread) {
  // Starts as null, so the later comparison with the current thread also proves that the handler
  // ran.
  QThread* handlerThread = nullptr;
  events->on(signal_records::kNodeLoginSignal, [&](const Args&) { handlerThread = QThread::currentThread(); });
  fake_backend::emitSignal(R"({"type":"node.login","event":{"error":"","account":{"name":"Alice","key-uid":"0x1"}}})");
  fake_backend::emitSignal(R"({"type":"localPairing","event":{"type":"connection-success","action":1}})");
  fake_backend::emitSignal(
      R"({"type":"networks.blockchainHealthChanged","event":{"status":{"name":"n","last_success_at":1,)"
      R"("last_error_at":0,"status":"up","total_duration_ms":1,"total_requests":1,"total_timeout_count":0,)"
      R"("total_error_count":0},"statusPerChain":{},"statusPerChainPerProvider":{}}})");
  ASSERT_TRUE(fake_backend::waitForSignals());
  // Delivery needs this thread's event loop, so the test has to run it until three records have
  // been noted. The assert also guards the indexes below.
  ASSERT_TRUE(runEventsUntil([&] { return emitted.size() == 3; }));
  EXPECT_EQ(handlerThread, QThread::currentThread());

  EXPECT_EQ(emitted[0].name, "signal:node.login");
  // Records arrive as pointers to a common base, so the cast checks the actual type as well; a
  // wrong one gives null.
  auto login = std::dynamic_pointer_cast<const NodeSignal>(emitted[0].record);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->account.name, "Alice");
  EXPECT_EQ(emitted[1].name, "signal:localPairing");
  auto pairing = std::dynamic_pointer_cast<const LocalPairingSignal>(emitted[1].record);
  ASSERT_TRUE(pairing);
  EXPECT_EQ(pairing->eventType, devices::LocalPairingEventType::EventConnectionSuccess);
  EXPECT_EQ(emitted[2].name, "signal:networks.blockchainHealthChanged");
  auto health = std::dynamic_pointer_cast<const BlockchainHealthChangedSignal>(emitted[2].record);
  // The status sits behind two more pointers, and each is checked before the next is followed.
  ASSERT_TRUE(health && health->blockchainHealth && health->blockchainHealth->status);
  EXPECT_EQ(health->blockchainHealth->status->status, ProviderHealthState::Up);
}

}  // namespace
