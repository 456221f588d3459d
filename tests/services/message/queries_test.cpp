// One-shot queries of the messages service: a community member's messages, the
// message search, link unfurling and single messages by id, with the readers of
// their results (the unfurling plan, the request UUID).
#include "tests/services/message/message_service_fixture.h"

#include "records/messages/message_event_args.h"
#include "records/messages/url_unfurling_plan.h"
#include "services/message/request_uuid.h"
#include "records/messages/message_events.h"

namespace {

using namespace records::messages;

// Runs the messages service against a scripted fake backend and checks the request sent, the
// events announced and the lines logged. A test registers its recorders and scripts a reply first,
// then starts an async call and runs the event loop until the answer or log line arrives. Other
// steps hand JSON text straight to the slot that reads a task's result, which needs no waiting
// because the slot announces or logs before it returns. The recorders keep growing within a test,
// so expected counts include the events of earlier steps. The UUID reader at the end is tested
// without a service.
class QueriesTest : public MessageServiceTest {};

TEST_F(QueriesTest, AMembersMessagesAreLoaded) {
  auto loaded = record<CommunityMemberAllMessagesArgs>(records::messages::kCommunityMemberAllMessages);
  fake_backend::script("zephelext_getCommunityMemberAllMessages", R"([{"id":"m1"},{"id":"m2"}])");
  service->asyncLoadCommunityMemberAllMessages("K", kPeerKey);
  // Asserted rather than expected, because the lines below index into the recorded events and
  // would read past the end if none had come.
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 1; }));
  // The backend takes one object as its only parameter, so the expected value is an array holding
  // a single object.
  EXPECT_EQ(params("zephelext_getCommunityMemberAllMessages")[0],
            Json::parse(R"([{"communityId":"K","memberPublicKey":")" + kPeerKey + R"("}])"));
  EXPECT_EQ((*loaded)[0].communityId, "K");
  EXPECT_EQ((*loaded)[0].messages.size(), 2u);

  // An empty array is still an answer: a member without messages gets an event with an empty list,
  // unlike the null reply below, which gets none.
  fake_backend::script("zephelext_getCommunityMemberAllMessages", "[]");
  service->asyncLoadCommunityMemberAllMessages("K", kPeerKey);
  ASSERT_TRUE(runEventsUntil([&] { return loaded->size() == 2; }));
  EXPECT_TRUE((*loaded)[1].messages.empty());

  // A null result says nothing; a failure is logged by the task and by the slot.
  fake_backend::script("zephelext_getCommunityMemberAllMessages", "null");
  service->asyncLoadCommunityMemberAllMessages("K", kPeerKey);
  fake_backend::scriptError("zephelext_getCommunityMemberAllMessages", -1, "banned");
  service->asyncLoadCommunityMemberAllMessages("K", kPeerKey);
  ASSERT_TRUE(runEventsUntil([&] { return logged("procName=onAsyncLoadCommunityMemberAllMessages"); }));
  // Keeps the loop running a little longer, so that a wrongly announced event would have time to
  // arrive before the count is checked.
  runEventsFor(30);
  EXPECT_EQ(loaded->size(), 2u);
  EXPECT_TRUE(logged("procName=asyncLoadCommunityMemberAllMessagesTask"));
  EXPECT_TRUE(logged("memberPubKey=" + kPeerKey));
  // Feeds the slot an object where the array of messages belongs, to reach the type check without
  // a backend reply of that shape.
  service->onAsyncLoadCommunityMemberAllMessages(R"({"messages":{}})");
  EXPECT_TRUE(logged("invalid messages type in response"));
}

TEST_F(QueriesTest, ASearchSendsItsListsAndAlwaysAnswers) {
  auto found = record<MessagesArgs>(records::messages::kSearchMessagesLoaded);
  fake_backend::script("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", R"({"messages":[{"id":"m1"}]})");
  service->asyncSearchMessages({}, {"c1"}, "hello", false, 1);
  ASSERT_TRUE(runEventsUntil([&] { return found->size() == 1; }));
  // The request holds four parameters. The fifth argument, the search number 1, is not among them:
  // the service keeps it on its own side.
  EXPECT_EQ(params("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm")[0],
            Json::parse(R"([[],["c1"],"hello",false])"));
  // The result is not tied to one chat, so the event carries an empty chat id even though only c1
  // was searched.
  EXPECT_EQ((*found)[0].chatId, "");
  ASSERT_EQ((*found)[0].messages.size(), 1u);

  // Replies that hold no usable list. Each must still be answered with an event without messages,
  // so whoever asked is not left waiting. A null list counts as a plain empty result, so its row
  // names no log line to look for; the other two rows do.
  const struct {
    const char* result;
    std::size_t messages;
    const char* logged;
  } cases[] = {
      {R"({"messages":null})", 0, nullptr},
      {R"([{"id":"bare"}])", 0, "search messages response doesn't contain messages array"},
      {R"({"messages":5})", 0, "expected messages json array is neither of JArray nor JNull type"},
  };
  for (const auto& c : cases) {
    fake_backend::script("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", c.result);
    const std::size_t before = found->size();
    service->asyncSearchMessages({"K"}, {}, "x", true, 2);
    ASSERT_TRUE(runEventsUntil([&] { return found->size() == before + 1; })) << c.result;
    EXPECT_EQ(found->back().messages.size(), c.messages) << c.result;
    if (c.logged) EXPECT_TRUE(logged(c.logged)) << c.result;
  }
  fake_backend::scriptError("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", -1, "index busy");
  service->asyncSearchMessages({"K"}, {}, "x", true, 2);
  // Five events by now: one from the first search, three from the table and one from this failure,
  // which is logged and answered too.
  ASSERT_TRUE(runEventsUntil([&] { return found->size() == 5; }));
  EXPECT_TRUE(logged("procName=onAsyncSearchMessages"));

  // Nothing to search in, or nothing to search for: no request.
  service->asyncSearchMessages({}, {}, "x", true, 3);
  service->asyncSearchMessages({"K"}, {}, "", true, 4);
  EXPECT_TRUE(logged("either community ids or chat ids or both must be set"));
  EXPECT_TRUE(logged("the searched term cannot be empty"));
  runEventsFor(30);
  // Five scripted searches reached the backend, and the two refused ones added nothing to that
  // number.
  EXPECT_EQ(fake_backend::requests("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm").size(), 5u);
}

// Each answer comes back with the number its search was asked with, also when it failed
// and when two searches ask the same; an answer posted without one has none.
TEST_F(QueriesTest, ASearchAnswerCarriesTheNumberItWasAskedWith) {
  auto found = record<MessagesArgs>(records::messages::kSearchMessagesLoaded);
  std::vector<SearchMessagesArgs> answers;
  // The event is declared with the base type, so the number has to be read through a cast to the
  // search type. A failed assertion here leaves only the lambda; the answer is then not stored,
  // and the waits or counts below fail.
  events->on(records::messages::kSearchMessagesLoaded, [&](const MessagesArgs& args) {
    const auto* answer = dynamic_cast<const SearchMessagesArgs*>(&args);
    ASSERT_NE(answer, nullptr);
    answers.push_back(*answer);
  });
  fake_backend::script("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", R"({"messages":[{"id":"m1"}]})");
  service->asyncSearchMessages({"K"}, {}, "same", false, 41);
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 1; }));
  // Same lists and same term as the search before, so the number is all that tells the two answers
  // apart. Each search is awaited before the next starts, which makes the index in answers follow
  // the order of asking.
  service->asyncSearchMessages({"K"}, {}, "same", false, 42);
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 2; }));
  fake_backend::scriptError("zephelext_allMessagesFromChatsAndCommunitiesWhichMatchTerm", -1, "index busy");
  service->asyncSearchMessages({"K"}, {}, "same", false, 43);
  ASSERT_TRUE(runEventsUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(answers[0].searchNumber, std::optional<std::int64_t>(41));
  EXPECT_EQ(answers[1].searchNumber, std::optional<std::int64_t>(42));
  EXPECT_EQ(answers[2].searchNumber, std::optional<std::int64_t>(43));
  EXPECT_EQ(answers[1].messages.size(), 1u);
  EXPECT_TRUE(answers[2].failed);
  EXPECT_EQ(answers[2].searchTerm, "same");

  // A missing number, a number sent as text and a fraction all read as no number. The answer
  // itself is still announced: "42" is not converted to 42, and 4.5 is not cut to 4.
  for (const char* posted : {R"({"searchTerm":"same","messages":{"messages":[]}})",
                             R"({"searchNumber":"42","searchTerm":"same","messages":{"messages":[]}})",
                             R"({"searchNumber":4.5,"searchTerm":"same","messages":{"messages":[]}})"}) {
    const std::size_t before = answers.size();
    service->onAsyncSearchMessages(posted);
    ASSERT_EQ(answers.size(), before + 1) << posted;
    EXPECT_EQ(answers.back().searchNumber, std::nullopt) << posted;
  }
  // Both subscribers saw the same six events, three from searches and three posted, so each of
  // them passed the cast to the search type.
  EXPECT_EQ(found->size(), answers.size());
}

TEST_F(QueriesTest, TheLinksOfATextAreFoundAndUnfurled) {
  auto plans = record<UrlsUnfurlingPlanReadyArgs>(records::messages::kUrlsUnfurlingPlanReady);
  auto unfurled = record<UrlsUnfurledArgs>(records::messages::kUrlsUnfurled);
  fake_backend::script("linkpreview_getTextURLsToUnfurl", R"({"urls":[
      {"url":"https://a.org","permission":0,"isVeltrixSharedURL":true},{"url":"https://b.org","permission":7}]})");
  fake_backend::script("linkpreview_unfurlURLs", R"({
      "linkPreviews":[{"url":"https://a.org","hostname":"a.org","title":"A","type":1},
                      {"url":"https://same.org","title":"web","type":1}],
      "veltrixLinkPreviews":[{"url":"https://same.org","contact":{"displayName":"X"}}]})");
  service->asyncGetTextURLsToUnfurl("see https://a.org and https://b.org", "uuid-1");
  ASSERT_TRUE(runEventsUntil([&] { return plans->size() == 1; }));
  EXPECT_EQ(params("linkpreview_getTextURLsToUnfurl")[0], Json::parse(R"(["see https://a.org and https://b.org"])"));
  const auto& plan = *(*plans)[0].plan;
  EXPECT_EQ((*plans)[0].requestUuid, "uuid-1");
  ASSERT_EQ(plan.urls.size(), 2u);
  EXPECT_TRUE(plan.urls[0]->isVeltrixSharedURL);
  // The second entry lacks the shared flag and is still kept; its permission of 7 reads as
  // Forbidden.
  EXPECT_EQ(plan.urls[1]->permission, UrlUnfurlingPermission::Forbidden);

  // Four urls with a.org twice. The request passes them on unchanged, duplicate included, while
  // the result is keyed by url and so has three entries.
  service->asyncUnfurlUrls({"https://a.org", "https://c.org", "https://a.org", "https://same.org"}, "");
  ASSERT_TRUE(runEventsUntil([&] { return unfurled->size() == 1; }));
  EXPECT_EQ(params("linkpreview_unfurlURLs")[0],
            Json::parse(R"([["https://a.org","https://c.org","https://a.org","https://same.org"]])"));
  const auto& previews = (*unfurled)[0].linkPreviews;
  EXPECT_EQ((*unfurled)[0].requestUuid, "");
  ASSERT_EQ(previews.size(), 3u);
  EXPECT_EQ(previews.at("https://a.org")->previewType, PreviewType::StandardPreview);
  EXPECT_EQ(previews.at("https://c.org")->previewType, PreviewType::NoPreview);  // asked, not answered
  // The backend answered this url in both lists. The contact preview replaces the standard one
  // titled "web".
  EXPECT_EQ(previews.at("https://same.org")->previewType, PreviewType::VeltrixContactPreview);

  // Failures are logged and announce nothing.
  fake_backend::scriptError("linkpreview_getTextURLsToUnfurl", -1, "offline");
  fake_backend::scriptError("linkpreview_unfurlURLs", -1, "offline");
  service->asyncGetTextURLsToUnfurl("x", "u2");
  service->asyncUnfurlUrls({"https://a.org"}, "u3");
  ASSERT_TRUE(runEventsUntil([&] { return logged("asyncGetTextURLsToUnfurl failed") && logged("asyncUnfurlUrls failed"); }));
  EXPECT_TRUE(logged("asyncGetTextURLsToUnfurlTask failed:"));
  EXPECT_TRUE(logged("unfurlUrlsTask failed"));
  runEventsFor(30);
  EXPECT_EQ(plans->size(), 1u);
  EXPECT_EQ(unfurled->size(), 1u);

  // A plan object without "urls" ends in the slot, logged; a reply that is no object is an empty plan.
  service->onAsyncGetTextURLsToUnfurl(R"({"error":"","response":{},"requestUuid":"u4"})");
  // Still the one plan from the start of the test: the unreadable response announced nothing.
  EXPECT_EQ(plans->size(), 1u);
  EXPECT_TRUE(logged("procName=onAsyncGetTextURLsToUnfurl"));
  service->onAsyncGetTextURLsToUnfurl(R"({"error":"","response":"","requestUuid":"u5"})");
  ASSERT_EQ(plans->size(), 2u);
  EXPECT_TRUE((*plans)[1].plan->urls.empty());
  // A null response brings no previews, yet each requested url gets an entry. The 7 is not a
  // string and reads as an empty url. The request UUID is absent here, which does not stop the
  // event either.
  service->onAsyncUnfurlUrlsFinished(R"({"error":"","response":null,"requestedUrls":["u",7]})");
  ASSERT_EQ(unfurled->size(), 2u);
  EXPECT_EQ((*unfurled)[1].linkPreviews.size(), 2u);  // "u" and ""
  service->onAsyncUnfurlUrlsFinished("[]");
  EXPECT_TRUE(logged("methodName=onAsyncUnfurlUrlsFinished"));
}

class MessageByIdTest : public MessageServiceTest {
 protected:
  // Has to be a well-formed UUID, because the tests parse the same text to get the identity they
  // expect back.
  static constexpr const char* kRequest = "1b4e28ba-2fa1-4d2e-883f-0016d3cca427";
};

TEST_F(MessageByIdTest, AFetchAnswersWithItsRequestsIdentity) {
  auto finished = record<GetMessageFinishedArgs>(records::messages::kGetMessageFinished);
  const Uuid request = message::parseRequestUuid(kRequest);
  fake_backend::script("zephelext_messageByMessageID", R"({"id":"m1","text":"found"})");
  service->asyncGetMessageById(kRequest, "m1");
  ASSERT_TRUE(runEventsUntil([&] { return finished->size() == 1; }));
  EXPECT_EQ(params("zephelext_messageByMessageID")[0], Json::parse(R"(["m1"])"));
  EXPECT_EQ((*finished)[0].requestId, request);
  EXPECT_EQ((*finished)[0].messageId, "m1");
  EXPECT_EQ((*finished)[0].message.text, "found");
  EXPECT_EQ((*finished)[0].error, "");

  // A null reply means that no such message exists. It is announced as an error event carrying the
  // request's id, so the caller can match it to its question.
  fake_backend::script("zephelext_messageByMessageID", "null");
  service->asyncGetMessageById(kRequest, "gone");
  ASSERT_TRUE(runEventsUntil([&] { return finished->size() == 2; }));
  EXPECT_EQ((*finished)[1].requestId, request);
  EXPECT_EQ((*finished)[1].error, "message doesn't exist");

  // A failed fetch found no message; the task's log line says why.
  fake_backend::scriptError("zephelext_messageByMessageID", -32000, "database closed");
  service->asyncGetMessageById(kRequest, "m2");
  ASSERT_TRUE(runEventsUntil([&] { return finished->size() == 3; }));
  EXPECT_EQ((*finished)[2].requestId, request);
  EXPECT_EQ((*finished)[2].messageId, "m2");
  // The same text as for a missing message: the event alone does not tell a failed fetch from an
  // absent message, only the log does.
  EXPECT_EQ((*finished)[2].error, "message doesn't exist");
  EXPECT_TRUE(logged("asyncGetMessageByMessageIdTask failed"));
  EXPECT_TRUE(logged("database closed"));
}

TEST_F(MessageByIdTest, ResultsThatDoNotReadEndInOneErrorEvent) {
  auto finished = record<GetMessageFinishedArgs>(records::messages::kGetMessageFinished);
  // The second row has the digits of kRequest without hyphens, which makes one part instead of
  // five. The third has no fixed error text, so only the logged error name is checked.
  const struct {
    const char* result;
    const char* error;
    const char* errName;
  } cases[] = {
      {"[]", "getMessageById response is not an json object", "RpcException"},
      {R"({"requestId":"1b4e28ba2fa14d2e883f0016d3cca427","messageId":"m","error":"","message":{}})",
       "UUID must consist of 5 parts separated with `-`", "ValueError"},
      {R"({"messageId":"m"})", nullptr, "KeyError"},
  };
  for (const auto& c : cases) {
    // The rows share the line "response processing failed". Without clearing, a line left by an
    // earlier row would satisfy the check for a later one.
    clearConsole();
    const std::size_t before = finished->size();
    service->onAsyncGetMessageById(c.result);
    ASSERT_EQ(finished->size(), before + 1) << c.result;
    // No request id could be read, so the event has a null one. The message id stays empty as
    // well, even in the rows whose JSON contains "m".
    EXPECT_TRUE(finished->back().requestId.isNull()) << c.result;
    EXPECT_EQ(finished->back().messageId, "") << c.result;
    if (c.error) EXPECT_EQ(finished->back().error, c.error) << c.result;
    EXPECT_TRUE(logged("response processing failed")) << c.result;
    EXPECT_TRUE(logged(std::string("errName=") + c.errName)) << c.result;
  }

  // A subscriber that fails gets a second event that still names the request.
  bool failOnce = true;
  events->on(records::messages::kGetMessageFinished, [&](const Args&) {
    // The flag is cleared before the throw, so only the first event fails and the error event that
    // follows can pass through this same subscriber.
    if (std::exchange(failOnce, false)) throw ValueError("view is gone");
  });
  service->onAsyncGetMessageById(QString::fromStdString(
      std::string(R"({"error":"","message":{"id":"m"},"requestId":")") + kRequest + R"(","messageId":"m"})"));
  // Three events from the table, then the successful one, which the recorder also received, and
  // the error event sent after the subscriber threw.
  ASSERT_EQ(finished->size(), 5u);
  EXPECT_EQ(finished->back().error, "view is gone");
  EXPECT_EQ(finished->back().requestId, message::parseRequestUuid(kRequest));
}

TEST(RequestUuid, ReadsGroupsRightAlignedAndNamesWhatIsWrong) {
  const Uuid full = message::parseRequestUuid("1B4E28BA-2fa1-4D2E-883f-0016d3cca427");
  // The high half joins the first three groups, 1b4e28ba, 2fa1 and 4d2e; the low half joins 883f
  // and the twelve digits of the last group. Letter case makes no difference.
  EXPECT_EQ(full.high(), 0x1b4e28ba2fa14d2eULL);
  EXPECT_EQ(full.low(), 0x883f0016d3cca427ULL);
  EXPECT_EQ(full, message::parseRequestUuid("1b4e28ba-2fa1-4d2e-883f-0016d3cca427"));
  // Short groups are padded with zeros on the left to their full width of 8, 4, 4, 4 and 12
  // digits. So 1, 2 and 3 become 00000001, 0002 and 0003 in the high half.
  EXPECT_EQ(message::parseRequestUuid("1-2-3-4-5"), Uuid(0x0000000100020003ULL, 0x0004000000000005ULL));
  // Parts are counted with empty ones included: "1-2--4-5" and "1-2-3-4-" both have five and fail
  // for the empty part, not for the count. The first group of "123456789-2-3-4-5" has nine digits
  // where eight fit. The sign in "+2" is refused, although common number parsers such as strtoul
  // would accept it.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "UUID must consist of 5 parts separated with `-`"},
      {"1-2-3-4-5-6", "UUID must consist of 5 parts separated with `-`"},
      {"123456789-2-3-4-5", "UUID part is longer than expected"},
      {"1-2--4-5", "UUID part is empty"},
      {"1-2-3-4-", "UUID part is empty"},
      {"1-2-3-4-5g", "Invalid hex string: 5g"},
      {"1-+2-3-4-5", "Invalid hex string: +2"},
  };
  for (const auto& c : cases) {
    try {
      message::parseRequestUuid(c.text);
      // Reached only when the text was accepted, which would otherwise pass unnoticed since the
      // comparison sits in the catch block.
      ADD_FAILURE() << c.text;
    } catch (const ValueError& error) {
      EXPECT_STREQ(error.what(), c.error) << c.text;
    }
  }
}

}  // namespace
