// The node service: the connection state read at start and followed from the
// connection signal, each change logged once and emitted as connected or
// disconnected; a repeat, an unreadable answer or a failed call emits nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/rpc/signal_type.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/connector_signals.h"
#include "records/signals/signal_events.h"
#include "services/node/node_events.h"
#include "services/node/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

// The handlers fill seen in the order of emission, so a test can check which events came and in
// what order, not just how many.
class NodeServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // Both handlers go in before a test calls init(), because an online start emits connected from
    // within init() and a later handler would miss it.
    events->on(node::kMessagingNetworkConnected, [this](const Args&) { seen.push_back("connected"); });
    events->on(node::kMessagingNetworkDisconnected, [this](const Args&) { seen.push_back("disconnected"); });
  }
  void TearDown() override {
    node->destroy();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  // Emits on the emitter the service was built with. The tests check the outcome straight after
  // the call without running an event loop, so the service must react before emitEvent returns.
  void change(bool online) {
    signal_records::MessagingConnectionSignal signal;
    signal.signalType = SignalType::ZephelConnectionStatusChange;
    signal.isOnline = online;
    events->emitEvent(signal_records::kZephelConnectionStatusChangeSignal, signal);
  }
  std::size_t changeLines() const { return consoleLinesWith("zephel connection status changed").size(); }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // Built from events, so events must stay declared above it: members are initialized in
  // declaration order.
  std::shared_ptr<node::Service> node = std::make_shared<node::Service>(events, nullptr, nullptr);
  std::vector<std::string> seen;
};

TEST_F(NodeServiceTest, IsAServiceObject) { EXPECT_STREQ(node->metaObject()->className(), "node::Service"); }

TEST_F(NodeServiceTest, AnOnlineStartEmitsConnectedOnceThenFollowsOnlyChanges) {
  fake_backend::script("zephelext_connectionStatus", R"({"isOnline":true})");
  change(false);  // before init: not followed
  EXPECT_FALSE(node->isOnline());
  node->init();
  EXPECT_TRUE(node->isOnline());
  EXPECT_EQ(seen, std::vector<std::string>{"connected"});
  EXPECT_EQ(changeLines(), 1u);
  const auto sent = fake_backend::requests("zephelext_connectionStatus");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(R"("params":[])"), std::string::npos) << sent[0];

  seen.clear();
  clearConsole();
  // From online, true and true are repeats, false gives disconnected, the next false is a repeat,
  // and true gives connected: five signals, two events and two log lines.
  for (bool online : {true, true, false, false, true}) change(online);
  EXPECT_EQ(seen, (std::vector<std::string>{"disconnected", "connected"}));
  EXPECT_EQ(changeLines(), 2u);
  EXPECT_NE(consoleLinesWith("zephel connection status changed")[0].find("connected=false"), std::string::npos);
}

TEST_F(NodeServiceTest, AnswersOtherThanTrueOrAFailedCallLeaveItOfflineQuietly) {
  // Valid JSON of the wrong shape counts as offline, not as an error: "yes" and a bare true are
  // not taken as online, nor is an object inside an array.
  for (const char* reply : {R"({"isOnline":false})", R"({"isOnline":null})", R"({"isOnline":"yes"})", R"({})",
                            "null", "true", R"([{"isOnline":true}])"}) {
    fake_backend::script("zephelext_connectionStatus", reply);
    node->init();
    EXPECT_FALSE(node->isOnline()) << reply;
    // Ends the round, so the next init() starts on a service that has stopped, and a round that
    // went online would not carry over.
    node->destroy();
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(changeLines(), 0u);
  EXPECT_TRUE(consoleLinesWith("methodName=getConnectionStatus").empty());

  fake_backend::scriptError("zephelext_connectionStatus", -32000, "no node");
  node->init();
  EXPECT_FALSE(node->isOnline());
  const auto errors = consoleLinesWith("methodName=getConnectionStatus");
  ASSERT_EQ(errors.size(), 1u) << console();
  EXPECT_NE(errors[0].find("errName="), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no node"), std::string::npos) << errors[0];
  EXPECT_TRUE(seen.empty());
  // The failed query must not stop init() from following the signal; otherwise the service would
  // stay offline for the rest of its run.
  change(true);  // still followed
  EXPECT_TRUE(node->isOnline());
  EXPECT_EQ(seen, std::vector<std::string>{"connected"});
}

}  // namespace
