// A messages module of one chat, loaded, with its list under the model tester and a
// stand-in owner that counts the load reports.
#pragma once

#include "modules/chat_section/chat_content/messages/controller.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/messages/view.h"
#include "modules/chat_section/chat_content/module_interface.h"
#include "tests/modules/chat_section/chat_content/content_fixture.h"

namespace content_test {

// Passed to the module as its owner. Just the load report is overridden; other operations keep the
// interface's own behaviour, where onChatMuted, for one, throws.
struct CountingOwner : chat_content::AccessInterface {
  int messagesLoaded = 0;
  void messagesDidLoad() override { ++messagesLoaded; }
};

class MessagesFixture : public ContentFixture {
 protected:
  // A group chat of the personal section unless the test says otherwise.
  void makeModule(ChatType type = ChatType::PrivateGroupChat, const std::string& sectionId = kSelf,
                  bool belongsToCommunity = false, const std::string& chatId = "c1") {
    // A chat outside a community is stored with an empty community id, though the module still
    // gets sectionId.
    chat = addChat(chatId, type, belongsToCommunity ? sectionId : std::string());
    // On a second call the new module is built before the assignment frees the old one, so tests
    // that rebuild drop the old tester first.
    module = std::make_unique<chat_content::messages::Module>(&owner, events, sectionId, chatId, belongsToCommunity,
                                                              services);
    // Attached before load(), so the rows that loading inserts are checked too.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void loadModule(ChatType type = ChatType::PrivateGroupChat) {
    makeModule(type);
    module->load();
  }
  void TearDown() override {
    // The tester watches the module's model, so it goes first; the module uses the base fixture's
    // events and services, so it goes before the base tears down.
    tester.reset();
    module.reset();
    ContentFixture::TearDown();
  }

  bridge::MessagesModel& model() const { return module->model(); }
  chat_content::messages::View& view() const { return module->view(); }
  const bridge::MessageListItem& row(const QString& id) const {
    // The id must be in the list, as the index goes unchecked into the vector.
    return *model().items()[std::size_t(model().findIndexForMessageId(id))];
  }

  void page(const std::vector<MessageDto>& messages, const std::vector<ReactionDto>& reactions = {}) {
    records::messages::MessagesLoadedArgs args;
    args.chatId = chat.id;
    args.messages = messages;
    args.reactions = reactions;
    send("messagesLoaded", args);
  }
  void answerMessageLookup(const std::string& messageId, const std::string& error = {},
                           ContentType type = ContentType::Message) {
    records::messages::GetMessageFinishedArgs args;
    // An answer with another request id is ignored, so a lookup must be running when this is
    // called.
    args.requestId = module->getMessageRequestId();
    args.messageId = messageId;
    args.message = message(messageId, 1);
    args.message.contentType = type;
    args.error = error;
    send("getMessageFinished", args);
  }

  CountingOwner owner;
  ChatDto chat;
  std::unique_ptr<chat_content::messages::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace content_test
