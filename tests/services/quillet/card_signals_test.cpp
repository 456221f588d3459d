// The card library's signals through the card service: status changes into card
// states with the number the screens show, channel states passed on, and signals
// the service cannot read logged without an event; none once the service is destroyed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>

#include <string>
#include <vector>

#include "core/signals/signal_receivers.h"
#include "records/quillet/channel_state_args.h"
#include "records/quillet/quillet_records.h"
#include "tests/services/quillet/fake_card_fixture.h"

namespace {

namespace rq = records::quillet;
using QuilletSignalTest = QuilletServiceTest;

TEST_F(QuilletSignalTest, SignalsBecomeStatesAndChannelStates) {
  std::vector<rq::QuilletStatusDto> states;
  std::vector<std::string> channels;
  m_events->on(rq::kQuilletStateUpdatedEvent,
               [&](const Args& a) { states.push_back(argsAs<rq::QuilletStatusArgs>(a).status); });
  m_events->on(rq::kChannelStateUpdatedEvent,
               [&](const Args& a) { channels.push_back(argsAs<rq::ChannelStateArgs>(a).state); });
  struct Case {
    const char* signal;
    int state;      // -1: no state event
    int uiState;
    const char* channel;  // nullptr: no channel event
    bool logged;
  };
  const Case cases[] = {
      {R"({"type":"status-changed","event":{"state":"ready","quilletInfo":{"keyUID":"ab"}}})", 16, 10, nullptr, false},
      {R"({"type":"status-changed","event":{"state":"cancelled"}})", 18, 13, nullptr, false},
      {R"({"type":"status-changed","event":{"state":"pairing-error"}})", 10, 14, nullptr, false},
      {R"({"type":"status-changed","event":{"state":"blocked-pin"}})", 13, 7, nullptr, false},
      {R"({"type":"status-changed","event":{"state":"internal-error"}})", 2, 0, nullptr, false},
      {R"({"type":"status-changed","event":{"state":"no-such-state"}})", 0, 0, nullptr, false},
      {R"({"type":"status-changed","event":[1]})", 0, 0, nullptr, false},
      {R"({"type":"status-changed"})", -1, 0, nullptr, true},
      {R"({"type":5,"event":{}})", -1, 0, nullptr, false},
      {R"({"type":"other","event":{}})", -1, 0, nullptr, false},
      {R"({"event":{}})", -1, 0, nullptr, true},
      {R"({"type":"channel-state-changed","event":{"state":"waiting-for-card"}})", -1, 0, "waiting-for-card", false},
      {R"({"type":"channel-state-changed","event":{"state":5}})", -1, 0, "", false},
      {R"({"type":"channel-state-changed","event":{}})", -1, 0, nullptr, true},
      {"[", -1, 0, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal);
    states.clear();
    channels.clear();
    clearConsole();
    m_service->receiveQuilletSignalV2(QString::fromUtf8(c.signal));
    if (c.state < 0) {
      EXPECT_TRUE(states.empty());
    } else {
      ASSERT_EQ(states.size(), 1u);
      EXPECT_EQ(states[0].state, c.state);
      EXPECT_EQ(states[0].uiState, c.uiState);
    }
    EXPECT_EQ(channels, c.channel ? std::vector<std::string>{c.channel} : std::vector<std::string>{});
    EXPECT_EQ(console().find("error receiving a quillet signal") != std::string::npos, c.logged) << console();
  }
}

TEST_F(QuilletSignalTest, AQueuedReplyIsLoggedWithoutItsBytes) {
  std::vector<std::string> errors;
  m_service->asyncCallQuilletRPC(quillet::QuilletAction::Sign, nlohmann::ordered_json::object(),
                                 [&](const nlohmann::ordered_json&, const std::string& error) { errors.push_back(error); });
  const std::string id = std::to_string(m_service->lastAsyncRequestId());
  // Handled before the event loop brings the card's own reply, which then finds its id gone.
  m_service->onAsyncResponse(QString::fromStdString(
      R"({"requestId":)" + id + R"(,"response":"{\"result\":{\"privateKey\":\"0xSECRETKEY\"","error":""})"));
  ASSERT_EVENTUALLY(m_service->pendingRequestCount() == 0u);
  // A reply that does not read is the channel's log alone: its callback never runs.
  EXPECT_TRUE(errors.empty());
  EXPECT_NE(console().find("onAsyncResponse"), std::string::npos);
  EXPECT_EQ(console().find("SECRETKEY"), std::string::npos) << console();
  m_service->onAsyncResponse(QString::fromStdString(R"({"requestId":)" + id + R"(,"response":"","error":""})"));
  EXPECT_NE(console().find("unexpected request id"), std::string::npos);
}

// The controller's tear-down destroys the service while the card library may still
// signal: what the callback posts from then on becomes no state and no event. The same
// road carries both signals before.
TEST_F(QuilletSignalTest, AfterDestroyTheCardsSignalsReachNothing) {
  int states = 0;
  int channels = 0;
  m_events->on(rq::kQuilletStateUpdatedEvent, [&](const Args&) { ++states; });
  m_events->on(rq::kChannelStateUpdatedEvent, [&](const Args&) { ++channels; });
  setSignalReceivers(nullptr, m_service.get());
  const auto clear = qScopeGuard([] { clearSignalReceivers(); });
  const auto signalBoth = [] {
    onSmartCardSignal(R"({"type":"status-changed","event":{"state":"ready","quilletInfo":{"keyUID":"ab"}}})");
    onSmartCardSignal(R"({"type":"channel-state-changed","event":{"state":"waiting-for-card"}})");
    QCoreApplication::sendPostedEvents();
  };
  signalBoth();
  ASSERT_EQ(states, 1);
  ASSERT_EQ(channels, 1);
  m_service->destroy();
  signalBoth();
  m_service->receiveQuilletSignalV2(R"({"type":"status-changed","event":{"state":"cancelled"}})");
  EXPECT_EQ(states, 1);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(m_service->lastQuilletStatus()->state, 16) << "the last state read before the tear-down stays";
}

}  // namespace
