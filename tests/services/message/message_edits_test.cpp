// The user's own messages and single look-ups, each a synchronous backend call: one
// message by id, deleting, editing and resending. What is sent, what is announced,
// and what a refused or unreadable reply leaves: a log line, no event.
#include "tests/services/message/message_service_fixture.h"

#include "records/messages/message_event_args.h"

namespace {

using namespace records::messages;

class MessageEditsTest : public MessageServiceTest {};

TEST_F(MessageEditsTest, OneMessageIsFetchedOrSaysWhyNot) {
  fake_backend::script("zephelext_messageByMessageID", R"({"id":"m1","text":"found","localChatId":"c"})");
  auto [message, error] = service->getMessageByMessageId("m1");
  EXPECT_EQ(params("zephelext_messageByMessageID")[0], Json::parse(R"(["m1"])"));
  EXPECT_EQ(error, "");
  EXPECT_EQ(message.id, "m1");
  EXPECT_EQ(message.text, "found");

  // No message in the reply: the caller learns which one, nothing is logged.
  for (const char* result : {"null", "{}", R"({"id":""})", "[]", R"("m1")"}) {
    clearConsole();
    fake_backend::script("zephelext_messageByMessageID", result);
    auto [none, why] = service->getMessageByMessageId("gone");
    EXPECT_EQ(why, "message with id: gone doesn't exist") << result;
    EXPECT_EQ(none.id, "") << result;
    EXPECT_FALSE(logged("error: ")) << result;
  }

  // A failed call gives its message, and is logged.
  fake_backend::scriptError("zephelext_messageByMessageID", -32000, "database closed");
  auto [failed, reason] = service->getMessageByMessageId("m2");
  EXPECT_EQ(failed.id, "");
  EXPECT_NE(reason.find("database closed"), std::string::npos);
  EXPECT_TRUE(logged("procName=getMessageByMessageId"));
  EXPECT_TRUE(logged("errName=RpcException"));
}

TEST_F(MessageEditsTest, ADeletionAnnouncesTheFirstRemovedMessageAsTheUsers) {
  auto removed = record<MessageRemovedArgs>("messageRemoved");
  fake_backend::script("zephelext_deleteMessageAndSend",
                       R"({"removedMessages":[{"chatId":"c","messageId":"m1","deletedBy":"x"},
                                              {"chatId":"c","messageId":"m2"}]})");
  service->deleteMessage("m1");
  EXPECT_EQ(params("zephelext_deleteMessageAndSend")[0], Json::parse(R"(["m1"])"));
  ASSERT_EQ(removed->size(), 1u);
  EXPECT_EQ((*removed)[0].chatId, "c");
  EXPECT_EQ((*removed)[0].messageId, "m1");
  EXPECT_EQ((*removed)[0].deletedBy, kSelfKey);  // the user deleted it, whatever the reply says
}

TEST_F(MessageEditsTest, ADeletionThatDoesNotReadIsLoggedAndAnnouncesNothing) {
  auto removed = record<MessageRemovedArgs>("messageRemoved");
  const struct {
    const char* result;
    const char* logged;
  } cases[] = {
      {"null", "errDesription=\"no messages remove or it's not an array\""},
      {R"({"removedMessages":{}})", "errDesription=\"no messages remove or it's not an array\""},
      {R"({"removedMessages":[]})", "errDesription=\"array has no message to remove\""},
      {R"({"removedMessages":[{"chatId":"c"}]})", "errDesription=\"there is no set chat id or message id in response\""},
      {R"({"removedMessages":[{"chatId":1,"messageId":"m"}]})",
       "errDesription=\"there is no set chat id or message id in response\""},
      {R"({"removedMessages":["m"]})", "errDesription=\"there is no set chat id or message id in response\""},
  };
  for (const auto& c : cases) {
    clearConsole();
    fake_backend::script("zephelext_deleteMessageAndSend", c.result);
    service->deleteMessage("m");
    EXPECT_TRUE(logged("procName=removeMessage")) << c.result;
    EXPECT_TRUE(logged(c.logged)) << c.result << "\n" << console();
  }
  clearConsole();
  fake_backend::scriptError("zephelext_deleteMessageAndSend", -32000, "message was deleted");
  service->deleteMessage("m");
  EXPECT_TRUE(logged("procName=deleteMessage"));
  EXPECT_TRUE(logged("errName=RpcException"));
  EXPECT_TRUE(logged("message was deleted"));
  EXPECT_TRUE(removed->empty());
}

TEST_F(MessageEditsTest, AnEditAnnouncesTheEditedMessageOfItsChat) {
  auto edited = record<MessageEditedArgs>("messageEdited");
  fake_backend::script("zephelext_editMessage",
                       R"({"messages":[{"id":"m1","chatId":"c","text":"new","editedAt":5},{"id":"m9"}]})");
  service->editMessage("m1", "new @0x00001");
  EXPECT_EQ(params("zephelext_editMessage")[0], Json::parse(R"([{"id":"m1","text":"new @0x00001"}])"));
  ASSERT_EQ(edited->size(), 1u);
  EXPECT_EQ((*edited)[0].chatId, "c");
  EXPECT_EQ((*edited)[0].message.id, "m1");
  EXPECT_EQ((*edited)[0].message.text, "new");
  EXPECT_EQ((*edited)[0].message.editedAt, 5);
}

TEST_F(MessageEditsTest, AnEditThatIsNotConfirmedIsLoggedAndAnnouncesNothing) {
  auto edited = record<MessageEditedArgs>("messageEdited");
  const struct {
    const char* result;
    const char* logged;
  } cases[] = {
      {"null", "errDesription=\"messages array is empty\""},
      {R"({"messages":{}})", "errDesription=\"messages array is empty\""},
      {R"({"messages":[]})", "errDesription=\"messages array is empty\""},
      {R"({"messages":[{"id":"m1","chatId":"c","editedAt":0}]})", "errDesription=\"message is not edited\""},
      {R"({"messages":[{"id":"m1","chatId":"c"}]})", "errDesription=\"message is not edited\""},
  };
  for (const auto& c : cases) {
    clearConsole();
    fake_backend::script("zephelext_editMessage", c.result);
    service->editMessage("m1", "new");
    EXPECT_TRUE(logged("procName=editMessage")) << c.result;
    EXPECT_TRUE(logged(c.logged)) << c.result << "\n" << console();
  }
  clearConsole();
  fake_backend::scriptError("zephelext_editMessage", -32602, "parameter 0 needs an id and a text");
  service->editMessage("m1", "new");
  EXPECT_TRUE(logged("procName=editMessage"));
  EXPECT_TRUE(logged("errName=RpcException"));
  EXPECT_TRUE(edited->empty());
}

TEST_F(MessageEditsTest, AResendAnswersNothingOrTheFailureItsRowShows) {
  fake_backend::script("zephelext_reSendChatMessage", "null");
  EXPECT_EQ(service->resendChatMessage("m1"), "");
  EXPECT_EQ(params("zephelext_reSendChatMessage")[0], Json::parse(R"(["m1"])"));
  EXPECT_FALSE(logged("error: "));

  // The backend's refusal in its text form, after the failure's kind.
  fake_backend::scriptError("zephelext_reSendChatMessage", -32000, "unknown message");
  EXPECT_EQ(service->resendChatMessage("m2"),
            "RpcException: Error resending chat message: RpcError(\n      code: -32000,\n"
            "      message: unknown message,\n      )");
  EXPECT_TRUE(logged("procName=resendChatMessage"));
  EXPECT_TRUE(logged("errName=RpcException"));

  // A reply that is no reply fails too, and says so.
  clearConsole();
  fake_backend::scriptReply("zephelext_reSendChatMessage", std::string("not a reply"));
  const std::string error = service->resendChatMessage("m3");
  EXPECT_EQ(error.rfind("RpcException: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("RpcException: ").size());
  EXPECT_TRUE(logged("procName=resendChatMessage"));
}

}  // namespace
