// Sending from the composer through the chat service on the fake backend: what goes out,
// and how the busy state follows this chat's results.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "input_area_fixture.h"
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/chat_section/chat_content/input_area/urls_model.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/payment_request_model.h"
#include "records/chat/chat_event_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"
#include "records/chat/chat_events.h"
#include "tests/support/chat_keys.h"

namespace input_area_test {
namespace {

using Json = nlohmann::ordered_json;

// The chat of these sends: one-to-one, named by its peer's chat key.
const std::string kChat = test_keys::chatKey(0xc);
const std::string kSentReply =
    R"({"chats":[{"id":")" + kChat + R"(","chatType":1,"active":true}],"messages":[{"id":"m1","chatId":")" + kChat + R"("}]})";

class SendingTest : public InputAreaTest {
 protected:
  void SetUp() override {
    InputAreaTest::SetUp();
    global::getUserProfile()->setPreferredName("alice.veltrix.eth");
    makeModule(kChat);
    QObject::connect(&view(), &View::sendingInProgressChanged, [this] { ++busySignals; });
  }
  // The parameter object of the n-th send that reached the backend.
  Json sent(const char* method, std::size_t n = 0) {
    EXPECT_TRUE(runEventsUntil([&] { return fake_backend::requests(method).size() > n; }));
    const auto requests = fake_backend::requests(method);
    return requests.size() > n ? Json::parse(requests[n])["params"][0] : Json();
  }
  int busySignals = 0;
};

TEST_F(SendingTest, ATextGoesOutAndItsChatsResultEndsTheBusyState) {
  fake_backend::script("zephelext_sendChatMessage", kSentReply);
  int succeeded = 0;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++succeeded; });
  EXPECT_TRUE(view().sendMessage("  hi @everyone\n", "m0", 1));
  EXPECT_TRUE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 1);
  // The text's links are planned again, without unfurling anything new.
  ASSERT_EQ(services->planRequests.size(), 1u);
  EXPECT_EQ(services->planRequests[0].text, "  hi @everyone\n");
  const Json params = sent("zephelext_sendChatMessage");
  EXPECT_EQ(params["chatId"], kChat);
  EXPECT_EQ(params["text"], "  hi @0x00001\n");  // sent as typed, mentions rewritten
  EXPECT_EQ(params["responseTo"], "m0");
  EXPECT_EQ(params["communityId"], "");
  EXPECT_EQ(params["ensName"], "alice.veltrix.eth");
  ASSERT_TRUE(runEventsUntil([&] { return succeeded == 1; }));
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 2);
  // The composer's text stays for the interface to clear.
  view().preservedProperties().setText("kept");
  EXPECT_EQ(view().preservedProperties().getText(), "kept");
}

TEST_F(SendingTest, OnlyWhiteSpaceSendsNothingUnlessAPaymentRequestGoesWithIt) {
  EXPECT_FALSE(view().sendMessage(" \t\r\n\v\f", "", 1));
  EXPECT_FALSE(view().sendMessage("", "", 1));
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 0);
  EXPECT_TRUE(services->planRequests.empty());

  fake_backend::script("zephelext_sendChatMessage", kSentReply);
  view().addPaymentRequest("0xreceiver", "1.5", "ETH", "ETH", "logo");
  EXPECT_TRUE(view().sendMessage("  ", "", 1));
  const Json params = sent("zephelext_sendChatMessage");
  EXPECT_EQ(params["text"], "  ");
  ASSERT_EQ(params["paymentRequests"].size(), 1u);
  EXPECT_EQ(params["paymentRequests"][0]["receiver"], "0xreceiver");
  // The requests stay until the interface removes them.
  EXPECT_EQ(view().paymentRequestModel().items().size(), 1u);
}

TEST_F(SendingTest, UnfurledPreviewsGoWithTheMessageAndAreResetForTheNext) {
  fake_backend::script("zephelext_sendChatMessage", kSentReply);
  setStoredMode(UrlUnfurlingMode::EnableAll);
  module->destroy();
  module.reset();
  makeModule(kChat);
  view().setText("see https://a.example and https://b.example");
  answerPlan({{"https://a.example", 0, false}, {"https://b.example", 0, false}});
  ASSERT_EQ(services->unfurlRequests.size(), 1u);
  answerUnfurl({{"https://a.example"}, services->unfurlRequests[0].requestUuid});  // b is not back yet
  view().sendMessage("see https://a.example and https://b.example", "", 1);
  const Json params = sent("zephelext_sendChatMessage");
  ASSERT_EQ(params["linkPreviews"].size(), 1u);
  EXPECT_EQ(params["linkPreviews"][0]["url"], "https://a.example");
  EXPECT_EQ(view().linkPreviewModel().rowCount(), 0);
  EXPECT_FALSE(module->controller().linkPreviewCache().isCached("https://a.example"));
}

TEST_F(SendingTest, AnEmptyTextWithAPaymentRequestSendsNoPreviewOfTheEarlierText) {
  fake_backend::script("zephelext_sendChatMessage", kSentReply);
  view().setText("https://a.example");
  answerPlan({{"https://a.example", 0, false}});
  view().linkPreviewModel().setLinkPreviews({{"https://a.example", standardPreview("https://a.example")}});
  view().addPaymentRequest("0xr", "1", "ETH", "ETH", "");
  view().sendMessage("", "", 1);
  EXPECT_EQ(sent("zephelext_sendChatMessage")["linkPreviews"].size(), 0u);
  EXPECT_EQ(view().urlsModel().rowCount(), 0);
}

TEST_F(SendingTest, ImagesGoOutEvenWithoutACaption) {
  fake_backend::script("zephelext_sendChatMessages", kSentReply);
  view().sendImages(R"(["/tmp/none-such.png"])", "", "");
  EXPECT_TRUE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 1);
  // Whatever becomes of the file, the chat service answers for this chat.
  ASSERT_TRUE(runEventsUntil([&] { return !view().getSendingInProgress(); }));
  EXPECT_EQ(busySignals, 2);
}

TEST_F(SendingTest, OnlyThisChatsResultsEndTheBusyState) {
  view().sendMessage("hi", "", 1);
  records::chat::MessageSendingSuccessArgs elsewhere;
  elsewhere.chat.id = "other";
  events->emitEvent(records::chat::kMessageSendingSuccess, elsewhere);
  records::chat::MessageSendingFailureArgs failedElsewhere;
  failedElsewhere.chatId = "other";
  events->emitEvent(records::chat::kMessageSendingFailed, failedElsewhere);
  EXPECT_TRUE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 1);
  records::chat::MessageSendingFailureArgs failed;
  failed.chatId = kChat;
  events->emitEvent(records::chat::kMessageSendingFailed, failed);
  events->emitEvent(records::chat::kMessageSendingFailed, failed);  // announced again, though already idle
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 3);
}

TEST_F(SendingTest, AFailureBeforeTheTaskStillLeavesTheNextMessageWithoutPreviews) {
  services->failSendsOn = events;
  view().setText("https://a.example");
  answerPlan({{"https://a.example", 0, false}});
  view().linkPreviewModel().setLinkPreviews({{"https://a.example", standardPreview("https://a.example")}});
  EXPECT_TRUE(view().sendMessage("https://a.example", "", 1));
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_EQ(busySignals, 2);
  EXPECT_EQ(view().linkPreviewModel().rowCount(), 0);
}

TEST_F(SendingTest, ABackendRefusalEndsTheBusyState) {
  fake_backend::scriptError("zephelext_sendChatMessage", -32000, "offline");
  EXPECT_TRUE(view().sendMessage("hi", "", 1));
  ASSERT_TRUE(runEventsUntil([&] { return !view().getSendingInProgress(); }));
}

// Enter while a send is out: each text goes out once, as it was when sent, in the order
// the user sent them, each once the one before is answered; the busy state lasts until
// the last is answered. Twenty texts while the backend holds its replies.
TEST_F(SendingTest, TextsSentWhileOneIsOutGoOutOnceEachInTheirOrder) {
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
  };
  const auto gate = std::make_shared<Gate>();
  const auto release = [gate] {
    {
      const std::lock_guard lock(gate->mutex);
      gate->open = true;
    }
    gate->changed.notify_all();
  };
  // Whatever fails, no task stays blocked when the pool shuts down.
  const std::unique_ptr<void, std::function<void(void*)>> releaseAll(gate.get(), [release](void*) { release(); });
  fake_backend::onRpc("zephelext_sendChatMessage", [gate](const std::string& request) -> fake_backend::Reply {
    std::unique_lock lock(gate->mutex);
    gate->changed.wait_for(lock, std::chrono::seconds(20), [&] { return gate->open; });
    return Json{{"jsonrpc", "2.0"}, {"id", Json::parse(request)["id"]}, {"result", Json::parse(kSentReply)}}.dump();
  });
  int succeeded = 0;
  events->on(records::chat::kMessageSendingSuccess, [&](const Args&) { ++succeeded; });
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(view().sendMessage(QString("Bulk message %1").arg(n), "", 1));
  EXPECT_TRUE(view().getSendingInProgress());
  // Only the first is out while its reply is held.
  ASSERT_TRUE(runEventsUntil([&] { return fake_backend::requests("zephelext_sendChatMessage").size() == 1; }));
  runEventsFor(50);
  EXPECT_EQ(fake_backend::requests("zephelext_sendChatMessage").size(), 1u);
  EXPECT_EQ(view().queuedSends(), 19u);

  release();
  ASSERT_TRUE(runEventsUntil([&] { return succeeded == 20; }));
  EXPECT_FALSE(view().getSendingInProgress());
  const auto requests = fake_backend::requests("zephelext_sendChatMessage");
  ASSERT_EQ(requests.size(), 20u);
  for (int n = 1; n <= 20; ++n)
    EXPECT_EQ(Json::parse(requests[n - 1])["params"][0]["text"], "Bulk message " + std::to_string(n));
}

// A send that fails among waiting ones: the rest still go out, and the failure stays
// shown once the composer is idle; the next send from the idle composer clears it.
TEST_F(SendingTest, AFailureAmongWaitingSendsStaysShownAndTheRestGoOut) {
  view().sendMessage("one", "", 1);
  view().sendMessage("two", "", 1);
  view().sendMessage("three", "", 1);
  records::chat::MessageSendingFailureArgs failed;
  failed.chatId = kChat;
  failed.error = "peer gone";
  events->emitEvent(records::chat::kMessageSendingFailed, failed);
  EXPECT_TRUE(view().getSendingInProgress());
  records::chat::MessageSendingSuccessArgs done;
  done.chat.id = kChat;
  events->emitEvent(records::chat::kMessageSendingSuccess, done);
  EXPECT_TRUE(view().getSendingInProgress());
  events->emitEvent(records::chat::kMessageSendingSuccess, done);
  EXPECT_FALSE(view().getSendingInProgress());
  EXPECT_EQ(view().getSendError(), "peer gone");
  EXPECT_EQ(view().queuedSends(), 0u);
  view().sendMessage("four", "", 1);
  EXPECT_EQ(view().getSendError(), "");
}

}  // namespace
}  // namespace input_area_test
