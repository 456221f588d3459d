// The chat list row's last message in the logged-in window on the local backend
// follows what the user does to the chat's newest message: an edit shows the new
// text, a deletion the message before it, and the last deletion nothing. And links in
// a message, the user's own or Echo's answer, show as links in their rows. Any QML
// warning fails.
#include "tests/ui/chat_section_window.h"
#include "tests/support/eventually.h"

namespace {

using ui_test::json;

class ChatRowLastMessageWindow : public ui_test::ChatSectionWindow {
 protected:
  ChatRowLastMessageWindow() : ui_test::ChatSectionWindow("veltrix-chat-row-last-message-ui") {}

  void beforeWindow() override {
    ChatSectionWindow::beforeWindow();
    // A chat with someone the backend does not play: nothing answers, so the user's
    // own message stays the newest.
    ASSERT_TRUE(m_chat->createOneToOneChat("", m_quiet, ""));
  }

  QString quietId() const { return QString::fromStdString(m_quiet); }
  // Opens the quiet chat by its row: its message list, once the composer shows.
  bridge::MessagesModel* openQuietChat() {
    if (!waitFor("chatRow_" + quietId())) return nullptr;
    click(item("chatRow_" + quietId()));
    if (!runEventsUntil([&] { return section().activeItem().getId() == quietId(); })) return nullptr;
    if (!waitFor("composerInput") || !waitFor("messageList")) return nullptr;
    chat_content::Module* content = m_module->personalChatSection()->chatContentModule(quietId());
    return content ? &content->messagesModule().model() : nullptr;
  }
  // What the list shows as the chat's last message: its role and the row's text.
  QString modelLastMessage(const QString& chatId) {
    const auto row = section().chatsModel().getItemById(chatId);
    return row ? row->lastMessageText : QStringLiteral("<no row>");
  }
  QString shownLastMessage(const QString& chatId) {
    QQuickItem* row = item("chatRow_" + chatId);
    QQuickItem* text = row ? row->findChild<QQuickItem*>("rowLastMessage") : nullptr;
    return text ? text->property("text").toString() : QStringLiteral("<no row>");
  }
  bool rowShows(const QString& chatId, const QString& text) {
    return modelLastMessage(chatId) == text && shownLastMessage(chatId) == text;
  }
  // Sends text in the open chat and waits for its row: its id.
  QString sendAndWait(const QString& text) {
    typeAndSend(text);
    if (!runEventsUntil([&] { return rowWithText(*m_model, text) != nullptr; })) return {};
    return rowWithText(*m_model, text)->id;
  }
  void editTo(const QString& id, const char* appended) {
    pickFromMessageMenu(id, "editMenuItem");
    QQuickItem* field = waitFor("editField_" + id);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
    QTest::keyClick(m_window.get(), Qt::Key_End);
    for (const char* c = appended; *c; ++c) QTest::keyClick(m_window.get(), *c);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
  }
  bridge::MessagesModel::ReadOnlyItem rowOf(const QString& id) {
    const int index = m_model->findIndexForMessageId(id);
    return index < 0 ? nullptr : m_model->items()[std::size_t(index)];
  }

  std::string m_quiet = local_backend::ChatStore::peerKey("someone who never answers");
};

TEST_F(ChatRowLastMessageWindow, TheRowsLastMessageFollowsAnEditAndDeletionsOfTheNewestMessage) {
  m_model = openQuietChat();
  ASSERT_NE(m_model, nullptr);
  const QString first = sendAndWait("first");
  ASSERT_FALSE(first.isEmpty());
  const QString second = sendAndWait("second");
  ASSERT_FALSE(second.isEmpty());
  ASSERT_EVENTUALLY(rowShows(quietId(), "second"));

  // Edited in its row: the chat's row shows the new text.
  editTo(second, " edited");
  ASSERT_TRUE(runEventsUntil([&] { return rowOf(second) && rowOf(second)->unparsedText == "second edited"; }));
  ASSERT_EVENTUALLY(rowShows(quietId(), "second edited"));

  // Deleted: the message before it is the chat's last message again.
  deleteFromMessageMenu(second);
  ASSERT_TRUE(runEventsUntil([&] { return rowOf(second) && rowOf(second)->deleted; }));
  ASSERT_EVENTUALLY(rowShows(quietId(), "first"));

  // And with that one deleted too, the row shows no last message.
  deleteFromMessageMenu(first);
  ASSERT_TRUE(runEventsUntil([&] { return rowOf(first) && rowOf(first)->deleted; }));
  ASSERT_EVENTUALLY(rowShows(quietId(), ""));
  // The chat stays listed and open, and Echo's row is untouched.
  EXPECT_EQ(section().activeItem().getId(), quietId());
  EXPECT_TRUE(rowShows(QString::fromStdString(m_echo), ""));
}

// The rendered text keeps a link as its address; the row makes each web address a
// link to itself, and a click opens it with the text's escapes undone.
TEST_F(ChatRowLastMessageWindow, LinksShowAsLinksInTheUsersRowAndInEchosAnswer) {
  const auto said = sayToEcho("see https://example.org/a?x=1&y=2.");
  const QString mine = said.first, answer = said.second;
  ASSERT_FALSE(answer.isEmpty());
  ASSERT_FALSE(mine.isEmpty());
  const QString address = "https://example.org/a?x=1&amp;y=2";
  const QString link = "<a href=\"" + address + "\">" + address + "</a>.";
  for (const QString& id : {mine, answer}) {
    EXPECT_TRUE(row(id)->messageText.contains(address + ".")) << row(id)->messageText.toStdString();
    EXPECT_FALSE(row(id)->messageText.contains("<a ")) << row(id)->messageText.toStdString();
    ASSERT_EVENTUALLY(item("messageText_" + id) && item("messageText_" + id)->property("text").toString().contains(link));
  }
  EXPECT_TRUE(row(answer)->messageText.startsWith("<p>echo: see ")) << row(answer)->messageText.toStdString();
  QVariant opened;
  ASSERT_TRUE(QMetaObject::invokeMethod(item("messagesView"), "unescapedAddress", Q_RETURN_ARG(QVariant, opened),
                                        Q_ARG(QVariant, address)));
  EXPECT_EQ(opened.toString(), QStringLiteral("https://example.org/a?x=1&y=2"));
  // The chat's row shows the last text as it was written, without markup.
  const QString echo = QString::fromStdString(m_echo);
  ASSERT_EVENTUALLY(rowShows(echo, "echo: see https://example.org/a?x=1&y=2.") ||
                    rowShows(echo, "see https://example.org/a?x=1&y=2."));
}

// A chat whose last message is a sticker shows "🖼️" in its row, one whose last message
// mentions Nova shows "@Nova": the rows show each message's one-line preview, as the
// backend's signal brings the chats.
TEST_F(ChatRowLastMessageWindow, TheRowsShowAStickerAsAnImageAndAMentionByName) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  const std::string nova = local_backend::ChatStore::peerKey("Nova");
  const std::string orion = local_backend::ChatStore::peerKey("Orion");
  const std::string vega = local_backend::ChatStore::peerKey("Vega");
  const auto chat = [](const std::string& id, std::int64_t clock, const json& lastMessage) {
    return json{{"id", id},          {"name", ""},      {"chatType", 1}, {"active", true},
                {"timestamp", clock}, {"lastClockValue", clock}, {"lastMessage", lastMessage}};
  };
  const json sticker = {{"id", "0x" + std::string(64, '5')}, {"chatId", orion}, {"localChatId", orion},
                        {"from", orion},  {"text", "Update to the latest version to see a nice sticker here!"},
                        {"contentType", 2}, {"sticker", {{"hash", "0xabc"}, {"pack", 1}}}, {"clock", 5}};
  const json mention = {{"id", "0x" + std::string(64, '6')}, {"chatId", vega}, {"localChatId", vega},
                        {"from", vega}, {"text", "hi @" + nova}, {"contentType", 1}, {"clock", 6},
                        {"parsedText", json::array({{{"type", "paragraph"},
                                                     {"children", json::array({{{"literal", "hi "}},
                                                                               {{"type", "mention"}, {"literal", nova}}})}}})}};
  peerAction({{"do", "signal"},
              {"signal",
               {{"type", "messages.new"},
                {"event",
                 {{"contacts", json::array({{{"id", nova}, {"displayName", "Nova"}, {"added", true}, {"hasAddedUs", true}}})},
                  {"chats", json::array({chat(orion, 5, sticker), chat(vega, 6, mention)})}}}}}});
  ASSERT_EVENTUALLY(rowShows(QString::fromStdString(orion), QString::fromUtf8("🖼️")));
  ASSERT_EVENTUALLY(rowShows(QString::fromStdString(vega), "hi @Nova"));
}

// A contact's ENS name with a bell, a right-to-left override and a NUL: the list keeps
// the name as it came, the row shows each of the three as a visible mark, so that the
// name reads in its order and is not cut short.
TEST_F(ChatRowLastMessageWindow, AnEnsNameShowsItsControlAndBidiCharactersAsMarks) {
  ASSERT_NE(waitFor("chatRow_" + QString::fromStdString(m_echo)), nullptr);
  const std::string bob = local_backend::ChatStore::peerKey("Bob of the ENS name");
  const std::string ens = std::string("bob\x07\u202e") + std::string(1, '\0') + ".eth";
  const json hello = {{"id", "0x" + std::string(64, '7')}, {"chatId", bob}, {"localChatId", bob}, {"from", bob},
                      {"text", "hello"}, {"contentType", 1}, {"clock", 7}};
  peerAction({{"do", "signal"},
              {"signal",
               {{"type", "messages.new"},
                {"event",
                 {{"contacts", json::array({{{"id", bob}, {"name", ens}, {"ensVerified", true}, {"displayName", "Bob"},
                                             {"added", true}, {"hasAddedUs", true}}})},
                  {"chats", json::array({{{"id", bob}, {"name", ""}, {"chatType", 1}, {"active", true},
                                          {"timestamp", 7}, {"lastClockValue", 7}, {"lastMessage", hello}}})}}}}}});
  const QString id = QString::fromStdString(bob);
  const auto shownName = [&] {
    QQuickItem* row = item("chatRow_" + id);
    QQuickItem* name = row ? row->findChild<QQuickItem*>("rowName") : nullptr;
    return name ? name->property("text").toString() : QString();
  };
  ASSERT_EVENTUALLY(shownName() == QStringLiteral("bob<U+0007><U+202E><NUL>.eth"));
  const auto listed = section().chatsModel().getItemById(id);
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->name.toStdString(), ens);
}

// Addresses inside anchors already there (mentions, channel tags) and in other users'
// escaped markup stay as they are; only the address itself becomes a link.
TEST_F(ChatRowLastMessageWindow, OnlyWebAddressesOutsideAnchorsBecomeLinks) {
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* view = item("messagesView");
  ASSERT_NE(view, nullptr);
  const struct {
    const char* html;
    const char* linked;
  } cases[] = {
      {"<p>no address</p>", "<p>no address</p>"},
      {"<p>http://a.b&nbsp;&nbsp;next</p>", "<p><a href=\"http://a.b\">http://a.b</a>&nbsp;&nbsp;next</p>"},
      {"<p>(HTTPS://a.b/c)</p>", "<p>(<a href=\"HTTPS://a.b/c\">HTTPS://a.b/c</a>)</p>"},
      {"<p>&lt;a href=&quot;https://x.y&quot;&gt;</p>",
       "<p>&lt;a href=&quot;<a href=\"https://x.y\">https://x.y</a>&quot;&gt;</p>"},
      {"<p><a href=\"#general\" class=\"veltrix-tag\">#general https://in.tag</a> ftp://x.y javascript:1</p>",
       "<p><a href=\"#general\" class=\"veltrix-tag\">#general https://in.tag</a> ftp://x.y javascript:1</p>"},
  };
  for (const auto& c : cases) {
    QVariant linked;
    ASSERT_TRUE(QMetaObject::invokeMethod(view, "linkedText", Q_RETURN_ARG(QVariant, linked),
                                          Q_ARG(QVariant, QString::fromUtf8(c.html))));
    EXPECT_EQ(linked.toString().toStdString(), c.linked) << c.html;
  }
}

}  // namespace
