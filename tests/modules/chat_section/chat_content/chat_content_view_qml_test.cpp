// The open chat's QML view over a loaded chat content module: the header from the
// chat's details and its actions, the pinned list, the message list inside, and not
// one QML warning.
#include "modules/chat_section/chat_content/chat_details.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "tests/modules/chat_section/chat_content/content_fixture.h"
#include "tests/modules/chat_section/chat_content/qml_view_fixture.h"

namespace content_test {
namespace {

struct Section : chat_content::Delegate {
  void chatContentDidLoad() override {}
};

class ChatContentViewQmlTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    chat = addChat("c1", ChatType::PrivateGroupChat);
    module = std::make_unique<chat_content::Module>(&section, events, kSelf, chat, false, services);
    chat_content::ChatItemFacts item;
    item.id = "c1";
    item.name = "Team <b>";
    item.type = 3;
    item.hasUnreadMessages = true;
    module->load(item);
    records::messages::PinnedMessagesLoadedArgs pinned;
    pinned.chatId = "c1";
    pinned.pinnedMessages = {records::messages::PinnedMessageEntry{1, kBob, message("p1", 10)}};
    send("pinnedMessagesLoaded", pinned);
    view = std::make_unique<QmlView>("ChatContentView.qml",
                                     QVariantMap{{"chatContentModule", module->getModuleAsVariant()}});
    ASSERT_TRUE(view->root) << view->error.toStdString();
  }
  void TearDown() override {
    if (view) {
      EXPECT_EQ(view->warnings.lines().join("\n").toStdString(), "");
      view.reset();
    }
    module.reset();
    ContentFixture::TearDown();
  }

  Section section;
  ChatDto chat;
  std::unique_ptr<chat_content::Module> module;
  std::unique_ptr<QmlView> view;
};

TEST_F(ChatContentViewQmlTest, TheHeaderShowsTheChatAndItsActionsReachTheServices) {
  ASSERT_TRUE(view->find("chatHeader"));
  QQuickItem* title = view->find("chatTitle");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->property("text").toString(), "Team <b>");
  EXPECT_EQ(title->property("textFormat").toInt(), 0);  // Text.PlainText

  // The chat on screen reads its unread messages itself, once; the button asks again.
  view->settle();
  EXPECT_EQ(services->count("markAllRead c1"), 1u);
  QmlView::click(view->find("markReadButton"));
  EXPECT_EQ(services->count("markAllRead c1"), 2u);
  fake_backend::script("zephelext_muteChatV2", "null");
  QmlView::click(view->find("muteButton"));
  EXPECT_EQ(fake_backend::requests("zephelext_muteChatV2").size(), 1u);
  // The mute shows when the chat service announces it.
  records::chat::ChatArgs muted;
  muted.chatId = "c1";
  send("chatMuted", muted);
  view->settle();
  EXPECT_TRUE(view->find("mutedMark")->isVisible());
  EXPECT_EQ(view->find("muteButton")->property("text").toString(), "Unmute");
  EXPECT_FALSE(view->find("unblockButton")->isVisible());  // not a one-to-one chat
}

TEST_F(ChatContentViewQmlTest, ThePinnedListShowsThePinsAndUnpins) {
  QQuickItem* list = view->find("pinnedList");
  ASSERT_TRUE(list);
  // The button counts the pins while the list is closed; the list holds their rows once
  // it shows (a closed list takes up no chat's rows).
  EXPECT_EQ(view->find("pinnedButton")->property("text").toString(), "Pinned (1)");
  QmlView::click(view->find("pinnedButton"));
  view->settle();
  EXPECT_EQ(list->property("count").toInt(), 1);
  QQuickItem* unpin = view->find("unpin_p1");
  ASSERT_TRUE(unpin);
  QmlView::click(unpin);
  EXPECT_EQ(services->count("unpin c1 p1"), 1u);
  ASSERT_TRUE(view->find("messageList"));
}

}  // namespace
}  // namespace content_test
