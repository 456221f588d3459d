// The user's own messages and single look-ups, each a synchronous backend call: one
// message by id, deleting, editing and resending. What is sent, what is announced,
// and what a refused or unreadable reply leaves: a log line, no event.
#include "tests/services/message/message_service_fixture.h"

#include <functional>
#include <tuple>

#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"

namespace {

using namespace records::messages;

// Each test scripts the fake backend's reply for one method, calls the service directly, then
// checks the params sent, the events recorded and the captured log. The calls are synchronous, so
// results are checked right after the call without running an event loop. A recorder hears only
// events emitted after it is created, so it has to be set up before the operation.
class MessageEditsTest : public MessageServiceTest {};

TEST_F(MessageEditsTest, OneMessageIsFetchedOrSaysWhyNot) {
  fake_backend::script("zephelext_messageByMessageID", R"({"id":"m1","text":"found","localChatId":"c"})");
  auto [message, error] = service->getMessageByMessageId("m1");
  // params() holds one entry per request, each being that request's whole params array, so this
  // also proves that the id is the sole argument.
  EXPECT_EQ(params("zephelext_messageByMessageID")[0], Json::parse(R"(["m1"])"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(message.id, "m1");
  EXPECT_EQ(message.text, "found");

  // No message in the reply: the caller learns which one, nothing is logged.
  for (const char* result : {"null", "{}", R"({"id":""})", "[]", R"("m1")"}) {
    // Emptied for each reply, so the check that no error was logged speaks for this row alone.
    clearConsole();
    fake_backend::script("zephelext_messageByMessageID", result);
    // The id asked for differs from the "m1" in the last reply, so the reason must be built from
    // the request and not from what came back.
    auto [none, why] = service->getMessageByMessageId("gone");
    EXPECT_EQ(why, "message with id: gone doesn't exist") << result;
    EXPECT_EQ(none.id, "") << result;
    EXPECT_FALSE(logged("error: ")) << result;
  }

  // A failed call gives its message, and is logged.
  fake_backend::scriptError("zephelext_messageByMessageID", -32000, "database closed");
  auto [failed, reason] = service->getMessageByMessageId("m2");
  EXPECT_EQ(failed.id, "");
  // Searched for rather than compared whole, because the reason may carry more text around the
  // backend's message.
  EXPECT_NE(reason.find("database closed"), std::string::npos);
  EXPECT_TRUE(logged("procName=getMessageByMessageId"));
  EXPECT_TRUE(logged("errName=RpcException"));
}

TEST_F(MessageEditsTest, ADeletionAnnouncesTheFirstRemovedMessageAsTheUsers) {
  auto removed = record<MessageRemovedArgs>(records::messages::kMessageRemoved);
  // The reply lists two removed messages for one deletion. Exactly one event is expected, for m1;
  // m2 brings none.
  fake_backend::script("zephelext_deleteMessageAndSend",
                       R"({"removedMessages":[{"chatId":"c","messageId":"m1","deletedBy":"x"},
                                              {"chatId":"c","messageId":"m2"}]})");
  service->deleteMessage("m1");
  EXPECT_EQ(params("zephelext_deleteMessageAndSend")[0], Json::parse(R"(["m1"])"));
  // An ASSERT, since indexing the empty vector below would be undefined behaviour if no event
  // came.
  ASSERT_EQ(removed->size(), 1u);
  EXPECT_EQ((*removed)[0].chatId, "c");
  EXPECT_EQ((*removed)[0].messageId, "m1");
  EXPECT_EQ((*removed)[0].deletedBy, kSelfKey);  // the user deleted it, whatever the reply says
}

TEST_F(MessageEditsTest, AnEditAnnouncesTheEditedMessageOfItsChat) {
  auto edited = record<MessageEditedArgs>(records::messages::kMessageEdited);
  // The second message has neither a chat nor an edit time. One event is expected, built from the
  // first.
  fake_backend::script("zephelext_editMessage",
                       R"({"messages":[{"id":"m1","chatId":"c","text":"new","editedAt":5},{"id":"m9"}]})");
  // The text sent differs from the "new" in the reply: the request must carry it unchanged, while
  // the announced text must be the one the backend returned.
  service->editMessage("m1", "new @0x00001");
  EXPECT_EQ(params("zephelext_editMessage")[0], Json::parse(R"([{"id":"m1","text":"new @0x00001"}])"));
  ASSERT_EQ(edited->size(), 1u);
  EXPECT_EQ((*edited)[0].chatId, "c");
  EXPECT_EQ((*edited)[0].message.id, "m1");
  EXPECT_EQ((*edited)[0].message.text, "new");
  EXPECT_EQ((*edited)[0].message.editedAt, 5);
}

// A message of the reply nested deeper than the reader goes costs only itself: the
// edited message before it is still announced.
TEST_F(MessageEditsTest, AnEditWhoseReplyHoldsAMessageNestedTooDeepIsStillAnnounced) {
  auto edited = record<MessageEditedArgs>(records::messages::kMessageEdited);
  // 600 nested lists inside the message's object make it 601 deep on its own, while the brackets
  // still balance. The reply is therefore well formed and only its depth is at issue.
  const std::string deep = R"({"id":"m9","parsedText":)" + std::string(600, '[') + std::string(600, ']') + "}";
  fake_backend::script("zephelext_editMessage",
                       R"({"messages":[{"id":"m1","chatId":"c","text":"new","editedAt":5},)" + deep + "]}");
  service->editMessage("m1", "new");
  ASSERT_EQ(edited->size(), 1u);
  EXPECT_EQ((*edited)[0].message.id, "m1");
  EXPECT_EQ((*edited)[0].message.text, "new");
}

TEST_F(MessageEditsTest, ADeletionOrEditThatIsNotConfirmedIsLoggedAndAnnouncesNothing) {
  auto removed = record<MessageRemovedArgs>(records::messages::kMessageRemoved);
  auto edited = record<MessageEditedArgs>(records::messages::kMessageEdited);
  // Held as std::function because two lambdas have two distinct types: the table's call field and
  // the list of tuples further down both need one common type.
  const std::function<void()> remove = [this] { service->deleteMessage("m"); };
  const std::function<void()> edit = [this] { service->editMessage("m", "new"); };
  // Each row pairs an unusable result with the log line it must leave. A value of the wrong type
  // counts as a missing one, as with the numeric chatId, and an editedAt of 0 counts as no
  // editedAt. Deletion rows expect the name removeMessage here, whereas a backend refusal is
  // logged under deleteMessage.
  const struct {
    const char* method;
    std::function<void()> call;
    const char* result;
    const char* procName;
    const char* description;
  } cases[] = {
      {"zephelext_deleteMessageAndSend", remove, "null", "removeMessage", "no messages remove or it's not an array"},
      {"zephelext_deleteMessageAndSend", remove, R"({"removedMessages":{}})", "removeMessage",
       "no messages remove or it's not an array"},
      {"zephelext_deleteMessageAndSend", remove, R"({"removedMessages":[]})", "removeMessage",
       "array has no message to remove"},
      {"zephelext_deleteMessageAndSend", remove, R"({"removedMessages":[{"chatId":"c"}]})", "removeMessage",
       "there is no set chat id or message id in response"},
      {"zephelext_deleteMessageAndSend", remove, R"({"removedMessages":[{"chatId":1,"messageId":"m"}]})",
       "removeMessage", "there is no set chat id or message id in response"},
      {"zephelext_deleteMessageAndSend", remove, R"({"removedMessages":["m"]})", "removeMessage",
       "there is no set chat id or message id in response"},
      {"zephelext_editMessage", edit, "null", "editMessage", "messages array is empty"},
      {"zephelext_editMessage", edit, R"({"messages":{}})", "editMessage", "messages array is empty"},
      {"zephelext_editMessage", edit, R"({"messages":[]})", "editMessage", "messages array is empty"},
      {"zephelext_editMessage", edit, R"({"messages":[{"id":"m","chatId":"c","editedAt":0}]})", "editMessage",
       "message is not edited"},
      {"zephelext_editMessage", edit, R"({"messages":[{"id":"m","chatId":"c"}]})", "editMessage",
       "message is not edited"},
  };
  for (const auto& c : cases) {
    // Several rows expect the same description, so a line left by an earlier row would let a later
    // one pass.
    clearConsole();
    fake_backend::script(c.method, c.result);
    c.call();
    EXPECT_TRUE(logged(std::string("procName=") + c.procName)) << c.result;
    // The quotes around the description make the match cover all of it, not just a part of a
    // longer text.
    EXPECT_TRUE(logged(std::string("errDesription=\"") + c.description + "\"")) << c.result << "\n" << console();
  }
  // A refusal of the backend is logged with its kind under the operation's name.
  for (const auto& [method, call, procName] :
       {std::tuple{"zephelext_deleteMessageAndSend", remove, "deleteMessage"},
        std::tuple{"zephelext_editMessage", edit, "editMessage"}}) {
    clearConsole();
    fake_backend::scriptError(method, -32000, "message was deleted");
    call();
    EXPECT_TRUE(logged(std::string("procName=") + procName)) << method;
    EXPECT_TRUE(logged("errName=RpcException")) << method;
    EXPECT_TRUE(logged("message was deleted")) << method;
  }
  // Checked once at the end, as both recorders have listened through all the rows and refusals
  // above.
  EXPECT_TRUE(removed->empty());
  EXPECT_TRUE(edited->empty());
}

// A reply without "result" and "error" has no result, whatever its id: every operation
// that reads the result takes it as it takes a null result, never as a success.
TEST_F(MessageEditsTest, AReplyWithoutResultIsNoSuccessForTheOperationsThatReadTheResult) {
  auto removed = record<MessageRemovedArgs>(records::messages::kMessageRemoved);
  auto edited = record<MessageEditedArgs>(records::messages::kMessageEdited);
  for (const char* reply : {R"({"jsonrpc":"2.0"})", R"({"jsonrpc":"2.0","id":7})", R"({"jsonrpc":"2.0","error":null})"}) {
    // scriptReply sets the whole reply, not just its result, which is what allows a reply with no
    // "result" member at all.
    for (const char* method : {"zephelext_messageByMessageID", "zephelext_deleteMessageAndSend", "zephelext_editMessage"})
      fake_backend::scriptReply(method, reply);
    // One clearing per reply is enough, since the deletion and the edit log different
    // descriptions.
    clearConsole();
    auto [none, why] = service->getMessageByMessageId("m");
    EXPECT_EQ(none.id, "") << reply;
    EXPECT_EQ(why, "message with id: m doesn't exist") << reply;
    service->deleteMessage("m");
    EXPECT_TRUE(logged(R"(errDesription="no messages remove or it's not an array")")) << reply << "\n" << console();
    service->editMessage("m", "new");
    EXPECT_TRUE(logged(R"(errDesription="messages array is empty")")) << reply << "\n" << console();
  }
  EXPECT_TRUE(removed->empty());
  EXPECT_TRUE(edited->empty());
}

TEST_F(MessageEditsTest, AResendAnswersNothingOrTheFailureItsRowShows) {
  fake_backend::script("zephelext_reSendChatMessage", "null");
  // An empty string means success. A null result is fine here, unlike for the deletion and the
  // edit, which need messages in theirs.
  EXPECT_EQ(service->resendChatMessage("m1"), "");
  EXPECT_EQ(params("zephelext_reSendChatMessage")[0], Json::parse(R"(["m1"])"));
  EXPECT_FALSE(logged("error: "));

  // The backend's refusal as the call raises it, naming the method and the code, after
  // the failure's kind.
  fake_backend::scriptError("zephelext_reSendChatMessage", -32000, "unknown message");
  // Compared whole, line breaks included, so any change to the wording of the raised error shows
  // up here.
  EXPECT_EQ(service->resendChatMessage("m2"),
            "RpcException: \nveltrixd error [methodName:zephelext_reSendChatMessage, code:-32000, "
            "message:unknown message ]\n");
  EXPECT_TRUE(logged("procName=resendChatMessage"));
  EXPECT_TRUE(logged("errName=RpcException"));

  // A reply that is no reply fails too, and says so.
  clearConsole();
  fake_backend::scriptReply("zephelext_reSendChatMessage", std::string("not a reply"));
  const std::string error = service->resendChatMessage("m3");
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(error.rfind("RpcException: ", 0), 0u) << error;
  // Some reason must follow the kind, but its wording is left open.
  EXPECT_GT(error.size(), std::string("RpcException: ").size());
  EXPECT_TRUE(logged("procName=resendChatMessage"));
}

}  // namespace
