// The card worker's guarantees, over an in-process card that can hold a call: one
// card request at a time, a time limit that answers a request the card never
// answers, Stop and cancel reaching the card past a waiting operation, and a stop
// that gives up after its wait.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/quillet/quillet_args.h"
#include "tests/services/quillet/fake_card_fixture.h"

namespace {

namespace rq = records::quillet;
using QuilletWorkerTest = QuilletServiceTest;

template <class T>
std::vector<std::string> errorsOf(const std::shared_ptr<EventEmitter>& events, Event<T> event,
                                  std::shared_ptr<std::vector<std::string>> into) {
  events->on(event, [into](const rq::QuilletArgs& args) { into->push_back(args.error); });
  return {};
}

TEST_F(QuilletWorkerTest, CardRequestsReachTheCardOneAtATime) {
  auto logins = std::make_shared<std::vector<std::string>>();
  errorsOf(m_events, rq::kQuilletLoginFinishedEvent, logins);
  fake_card::setReply("Login", R"({"result":{"keys":{}},"error":null})");
  fake_card::hold("Login");
  for (int i = 0; i < 3; ++i) m_service->login("0xk", "111111", "", false, "");
  ASSERT_EVENTUALLY(fake_card::inside() == 1);
  // The other two wait on the worker, not inside the card.
  EXPECT_EQ(fake_card::requests().size(), 1u);
  fake_card::release("Login");
  ASSERT_EVENTUALLY(logins->size() == 3u);
  EXPECT_EQ(fake_card::mostInside(), 1);
  EXPECT_EQ(*logins, std::vector<std::string>(3, ""));
}

// Answers that pile up while the main thread is busy reach it together; each still
// becomes its own request's event, in the order the requests were made, whatever
// the operation.
TEST_F(QuilletWorkerTest, AnswersTakenTogetherBecomeEventsInRequestOrder) {
  auto seen = std::make_shared<std::vector<std::string>>();
  const auto note = [&](auto event, std::string name) {
    m_events->on(event, [seen, name](const rq::QuilletArgs& args) { seen->push_back(name + ":" + args.error); });
  };
  note(rq::kQuilletLoginFinishedEvent, "login");
  note(rq::kQuilletChangePinFinishedEvent, "pin");
  note(rq::kQuilletSignFinishedEvent, "sign");
  fake_card::setReply("Login", R"({"result":{"keys":{}},"error":null})");
  fake_card::setReply("Sign", R"({"result":null,"error":{"message":"refused"}})");
  fake_card::hold("Login");
  m_service->login("0xk", "111111", "", false, "");
  m_service->changePin("0xk", "111111", "222222", "uid", "");
  m_service->sign("0xk", "111111", "0xh", "m/0", "");
  m_service->login("0xk", "111111", "", false, "");
  m_service->sign("0xk", "111111", "0xh", "m/0", "");
  ASSERT_EVENTUALLY(fake_card::inside() == 1);
  fake_card::release("Login");
  ASSERT_EVENTUALLY(seen->size() == 5u);
  const std::string refused = "sign:sign action quillet response error: refused";
  EXPECT_EQ(*seen, (std::vector<std::string>{"login:", "pin:", refused, "login:", refused}));
  EXPECT_EQ(m_service->pendingRequestCount(), 0u);
}

TEST_F(QuilletWorkerTest, StopAndCancelPassAnOperationWaitingInTheCard) {
  auto logins = std::make_shared<std::vector<std::string>>();
  errorsOf(m_events, rq::kQuilletLoginFinishedEvent, logins);
  fake_card::hold("Login");
  m_service->login("0xk", "111111", "", false, "");
  ASSERT_EVENTUALLY(fake_card::inside() == 1);
  m_service->stopAsync();
  m_service->cancelCurrentOperation();
  ASSERT_EVENTUALLY(fake_card::requests().size() == 3u);
  ASSERT_EVENTUALLY(console().find("quillet stopped") != std::string::npos);
  EXPECT_TRUE(logins->empty());
  fake_card::release("Login");
  ASSERT_EVENTUALLY(logins->size() == 1u);
}

TEST_F(QuilletWorkerTest, ARequestTheCardNeverAnswersIsAnsweredAsTimedOut) {
  m_service->setRequestTimeout(std::chrono::milliseconds(300));
  auto pins = std::make_shared<std::vector<std::string>>();
  errorsOf(m_events, rq::kQuilletChangePinFinishedEvent, pins);
  auto metadata = std::make_shared<std::vector<std::string>>();
  errorsOf(m_events, rq::kQuilletGetQuilletMetadataFinishedEvent, metadata);
  fake_card::hold("ChangeQuilletPIN");
  m_service->changePin("0xk", "111111", "222222", "uid", "");
  ASSERT_EVENTUALLY(pins->size() == 1u);
  EXPECT_EQ(pins->at(0), "change quillet PIN parsing response error: the card did not answer in time");
  EXPECT_EQ(m_service->pendingRequestCount(), 0u);
  // The next request waits for the late call to end, within its own limit, and then
  // goes to the card.
  m_service->getQuilletMetadata("111111", "");
  ASSERT_EVENTUALLY(metadata->size() == 1u);
  EXPECT_EQ(metadata->at(0), "get quillet metadata parsing response error: the card did not answer in time");
  fake_card::release("ChangeQuilletPIN");
  m_service->getQuilletMetadata("111111", "");
  ASSERT_EVENTUALLY(metadata->size() == 2u);
  EXPECT_EQ(metadata->at(1), "");
  EXPECT_EQ(fake_card::requests().size(), 2u);
}

TEST_F(QuilletWorkerTest, TheSynchronousStopWaitsForTheCardAtMostItsWait) {
  m_service->setStopWait(std::chrono::milliseconds(200));
  fake_card::hold("Stop");
  m_service->stop();
  EXPECT_NE(console().find("error stop"), std::string::npos);
  EXPECT_NE(console().find("did not answer the stop in time"), std::string::npos);
  fake_card::release("Stop");
}

}  // namespace
