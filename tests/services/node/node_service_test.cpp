// The node service's online flag: false until the node says otherwise, read from
// the connection status at start-up, then following the connection signal.
#include <gtest/gtest.h>

#include <memory>

#include "core/events/event_emitter.h"
#include "core/rpc/signal_type.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/signals/connector_signals.h"
#include "services/node/service.h"
#include "records/signals/signal_events.h"

namespace {

class NodeServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override {
    node->destroy();
    fake_backend::reset();
  }

  void change(bool online) {
    signal_records::MessagingConnectionSignal signal;
    signal.signalType = SignalType::ZephelConnectionStatusChange;
    signal.isOnline = online;
    events->emitEvent(signal_records::kZephelConnectionStatusChangeSignal, signal);
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<node::Service> node = std::make_shared<node::Service>(events, nullptr, nullptr);
};

TEST_F(NodeServiceTest, OnlineFromTheStatusThenFromTheSignal) {
  fake_backend::script("zephelext_connectionStatus", R"({"isOnline":true})");
  EXPECT_FALSE(node->isOnline());
  node->init();
  EXPECT_TRUE(node->isOnline());
  EXPECT_EQ(fake_backend::requests("zephelext_connectionStatus").size(), 1u);
  change(false);
  EXPECT_FALSE(node->isOnline());
  change(true);
  EXPECT_TRUE(node->isOnline());
}

TEST_F(NodeServiceTest, AnUnreadableOrFailedStatusLeavesItOffline) {
  for (const char* reply : {R"({"isOnline":"yes"})", "null", "true"}) {
    fake_backend::script("zephelext_connectionStatus", reply);
    node->init();
    EXPECT_FALSE(node->isOnline()) << reply;
    node->destroy();
  }
  fake_backend::scriptError("zephelext_connectionStatus", -32000, "no node");
  node->init();
  EXPECT_FALSE(node->isOnline());
  change(true);  // still followed
  EXPECT_TRUE(node->isOnline());
}

}  // namespace
