// The composer's emoji picker in Echo's chat of the logged-in window on the local backend:
// the ☺ button opens it (and not the stickers, which keep a button of their own), a search
// by name filters it, a click or Enter puts the emoji at the caret and gives the composer
// the keyboard back, the picked emoji lead its Recent row, the arrows move in its grid and
// Escape closes it. The reactions' "+" opens the same picker for any emoji, which lands on
// the message. A message or a sticker sent while the list stands higher up brings the list
// down to it. Any QML warning fails.
#include <QAbstractItemModel>
#include <QQmlProperty>

#include "tests/ui/sticker_chat_window.h"

namespace {

class EmojiPickerWindow : public ui_test::StickerChatWindow {
 protected:
  EmojiPickerWindow() : StickerChatWindow("veltrix-emoji-picker-ui") {}

  // The composer's popups are found from the window's root; the reactions' picker lives in
  // the shown message list, which a view of the kept lists made.
  QObject* popup(const char* name) {
    if (QObject* found = m_window->rootObject()->findChild<QObject*>(name)) return found;
    QQuickItem* list = item("messagesView");
    return list ? list->findChild<QObject*>(name) : nullptr;
  }
  bool opened(const char* name) {
    QObject* found = popup(name);
    return found && found->property("opened").toBool();
  }
  // An item inside one of the two pickers: the composer's or the reactions'.
  QQuickItem* inPicker(const char* picker, const QString& name) {
    QObject* found = popup(picker);
    auto* content = found ? found->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? ui_test::findItem(content, name) : nullptr;
  }
  static QString accessibleName(QQuickItem* target) {
    return QQmlProperty(target, "Accessible.name", qmlContext(target)).read().toString();
  }
  QQuickItem* composer() { return item("composerInput"); }
  QString composerText() { return composer()->property("text").toString(); }
  // The names the picker's grid shows, in order.
  QStringList shownNames(const char* picker = "emojiPicker") {
    QStringList names;
    QQuickItem* grid = inPicker(picker, "emojiGrid");
    auto* model = grid ? qobject_cast<QAbstractItemModel*>(grid->property("model").value<QObject*>()) : nullptr;
    const int nameRole = model ? model->roleNames().key("name", -1) : -1;
    for (int row = 0; model && row < model->rowCount(); ++row)
      names << model->data(model->index(row, 0), nameRole).toString();
    return names;
  }
  // Opens the picker by the ☺ button, once it stands open with its search holding the keyboard.
  void openEmojiPicker() {
    click(waitFor("emojiButton"));
    ASSERT_TRUE(runEventsUntil([&] { return opened("emojiPicker"); }));
    QQuickItem* search = nullptr;
    ASSERT_TRUE(runEventsUntil([&] { return (search = inPicker("emojiPicker", "emojiSearchField")) != nullptr; }));
    ASSERT_TRUE(runEventsUntil([&] { return search->hasActiveFocus(); }));
  }
  void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(m_window.get(), c.toLatin1());
  }
  // Puts "ab" in the composer with the caret between the two letters.
  void typeAroundTheCaret() {
    QQuickItem* field = waitFor("composerInput");
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus();
    ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
    type("ab");
    QTest::keyClick(m_window.get(), Qt::Key_Left);
    ASSERT_EQ(field->property("cursorPosition").toInt(), 1);
  }
  // The picker closed and the composer holds the keyboard, its caret right after `at`.
  void composerHasItBack(const QString& text, int caret) {
    ASSERT_TRUE(runEventsUntil([&] { return !opened("emojiPicker"); }));
    ASSERT_TRUE(runEventsUntil([&] { return composer()->hasActiveFocus(); }));
    EXPECT_EQ(composerText(), text);
    EXPECT_EQ(composer()->property("cursorPosition").toInt(), caret);
  }
  // Installs the first sticker pack from the market and sends its first sticker.
  void sendASticker() {
    click(waitFor("stickerButton"));
    ASSERT_TRUE(runEventsUntil([&] { return opened("stickersPicker"); }));
    ASSERT_NE(waitFor("stickersPickerContent"), nullptr);
    click(waitFor("stickersTab_market"));
    click(waitFor("installPack_1"));
    ASSERT_NE(waitFor("stickersTab_1"), nullptr);
    click(item("stickersTab_1"));
    click(waitFor("sticker_0xe30101a1"));
  }
  // Scrolls Echo's list up to an older message, until the newest row is out of sight.
  void scrollUpTo(const bridge::MessagesModel& model, const QString& text) {
    const auto older = rowWithText(model, text);
    ASSERT_TRUE(older) << text.toStdString();
    QMetaObject::invokeMethod(item("messageList"), "positionViewAtIndex",
                              Q_ARG(int, model.findIndexForMessageId(older->id)), Q_ARG(int, 1));
    ASSERT_TRUE(settled(item("messageList")));
    ASSERT_FALSE(item("messageList")->property("atYEnd").toBool());
  }
};

TEST_F(EmojiPickerWindow, TheSmileButtonOpensTheEmojiPickerWhoseSearchAndKeysPutAnEmojiAtTheCaret) {
  ASSERT_NE(openEchosChat(), nullptr);
  QQuickItem* smile = waitFor("emojiButton");
  ASSERT_NE(smile, nullptr) << "the composer's emoji button";
  EXPECT_EQ(smile->property("text").toString(), QStringLiteral("\u263A"));
  EXPECT_EQ(accessibleName(smile), "Emoji");
  typeAroundTheCaret();
  openEmojiPicker();
  EXPECT_FALSE(opened("stickersPicker"));
  const int everyFace = int(shownNames().size());
  EXPECT_GT(everyFace, 100);
  EXPECT_TRUE(shownNames().contains("grinning face"));

  // "heart" leaves the hearts; a click on the red one puts it at the caret.
  type("heart");
  ASSERT_TRUE(runEventsUntil([&] { return shownNames().contains("red heart") && !shownNames().contains("grinning face"); }));
  for (const QString& name : shownNames()) EXPECT_TRUE(name.contains("heart")) << name.toStdString();
  shot("emoji_search_heart");
  QQuickItem* heart = nullptr;
  ASSERT_TRUE(runEventsUntil([&] { return (heart = inPicker("emojiPicker", QStringLiteral("emoji_❤️"))) != nullptr; }));
  click(heart);
  composerHasItBack(QStringLiteral("a❤️b"), 3);

  // The heart leads the Recent row; Enter in the search picks the best match.
  openEmojiPicker();
  ASSERT_NE(inPicker("emojiPicker", QStringLiteral("recentEmoji_❤️")), nullptr);
  EXPECT_TRUE(inPicker("emojiPicker", "emojiRecentRow")->isVisible());
  EXPECT_EQ(inPicker("emojiPicker", "emojiSearchField")->property("text").toString(), "");
  shot("emoji_picker");
  type("thumbs up");
  ASSERT_TRUE(runEventsUntil([&] { return !shownNames().isEmpty() && shownNames().front() == "thumbs up"; }));
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  composerHasItBack(QStringLiteral("a❤️👍b"), 5);

  // Down enters the grid, Right moves a cell on, Enter picks it.
  openEmojiPicker();
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  QQuickItem* grid = inPicker("emojiPicker", "emojiGrid");
  ASSERT_TRUE(runEventsUntil([&] { return grid->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Right);
  ASSERT_TRUE(runEventsUntil([&] { return grid->property("currentIndex").toInt() == 1; }));
  EXPECT_EQ(inPicker("emojiPicker", "emojiCurrentName")->property("text").toString(), "grinning face with big eyes");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  composerHasItBack(QStringLiteral("a❤️👍😃b"), 7);

  // Escape closes it and leaves the text as it was.
  openEmojiPicker();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  composerHasItBack(QStringLiteral("a❤️👍😃b"), 7);
}

TEST_F(EmojiPickerWindow, TheStickerButtonOpensStickersAndWhatIsSentWhileScrolledUpComesIntoView) {
  storeEchoHistory(40);
  bridge::MessagesModel* model = openEchosChat();
  ASSERT_NE(model, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "history 25") != nullptr; }));
  QQuickItem* stickers = waitFor("stickerButton");
  ASSERT_NE(stickers, nullptr);
  EXPECT_EQ(accessibleName(stickers), "Stickers");
  EXPECT_NE(stickers->property("text").toString(), QStringLiteral("\u263A"));

  // A text sent from higher up in the list.
  scrollUpTo(*model, "history 25");
  ASSERT_FALSE(HasFatalFailure());
  typeAndSend("seen at once");
  // The row shows at once under a temporary id, and the backend's id comes with its reply.
  ASSERT_TRUE(runEventsUntil([&] {
    const auto sent = rowWithText(*model, "seen at once");
    return sent && shownInList(item("messageRow_" + sent->id));
  }));

  // A sticker, from the stickers' own button.
  ASSERT_TRUE(runEventsUntil([&] { return rowWithText(*model, "echo: seen at once") != nullptr; }));
  scrollUpTo(*model, "history 25");
  ASSERT_FALSE(HasFatalFailure());
  sendASticker();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(opened("emojiPicker"));
  ASSERT_TRUE(runEventsUntil([&] {
    for (const auto& row : model->items())
      if (row->contentType == ContentType::Sticker && row->amISender && shownInList(item("messageRow_" + row->id)))
        return true;
    return false;
  })) << "atYEnd " << item("messageList")->property("atYEnd").toBool();
}

TEST_F(EmojiPickerWindow, AnyEmojiFromTheReactionsFullPickerLandsOnTheMessage) {
  const auto said = sayToEcho("react to me");
  const QString answer = said.second;
  ASSERT_FALSE(answer.isEmpty());
  QQuickItem* bubble = waitFor("messageBubble_" + answer);
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(settled(bubble));
  QTest::mouseMove(m_window.get(), bubble->mapToScene(QPointF(bubble->width() / 2, bubble->height() / 2)).toPoint());
  ASSERT_NE(waitFor("messageActionBar_" + answer), nullptr);
  click(ui_test::findItem(item("messageActionBar_" + answer), "messageActionReact"));
  QQuickItem* more = waitFor("moreReactions");
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(accessibleName(more), "More reactions");
  click(more);
  ASSERT_TRUE(runEventsUntil([&] { return opened("reactionEmojiPicker") && !opened("reactionPicker"); }));
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* search = inPicker("reactionEmojiPicker", "emojiSearchField");
    return search && search->hasActiveFocus();
  }));
  type("party popper");
  ASSERT_TRUE(runEventsUntil([&] {
    const QStringList names = shownNames("reactionEmojiPicker");
    return !names.isEmpty() && names.front() == "party popper";
  }));
  shot("emoji_reaction_picker");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return !opened("reactionEmojiPicker"); }));
  ASSERT_NE(waitFor(QStringLiteral("reaction_") + answer + QStringLiteral("_🎉")), nullptr);
  ASSERT_EVENTUALLY(storedReactions(answer) == QStringList{m_self + QStringLiteral(" 🎉")});
}

// A chat and its section make their pickers, menus and dialogs at their first opening: an
// open chat holds none of their controls, and a closed emoji picker holds no cell.
TEST_F(EmojiPickerWindow, TheSectionsPopupsAreMadeAtTheirFirstOpeningAndAClosedPickerHoldsNoCell) {
  ASSERT_NE(openEchosChat(), nullptr);
  for (const char* name : {"emojiPicker", "gifPicker", "stickerBuyDialog", "reactionEmojiPicker", "deleteMessageDialog",
                           "newChatDialog", "createGroupDialog", "groupSettingsDialog", "contactRequestsDialog",
                           "chatRowMenu", "communityMenu", "sectionConfirmDialog"})
    EXPECT_EQ(popup(name), nullptr) << name << " was made before it opened";

  openEmojiPicker();
  QQuickItem* grid = inPicker("emojiPicker", "emojiGrid");
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return grid->property("count").toInt() > 100; }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !opened("emojiPicker"); }));
  ASSERT_TRUE(runEventsUntil([&] { return grid->property("count").toInt() == 0; }))
      << "a closed picker holds " << grid->property("count").toInt() << " cells";
  // Opened again, it shows its emoji as before.
  openEmojiPicker();
  ASSERT_TRUE(runEventsUntil([&] { return shownNames().contains("grinning face"); }));
}

}  // namespace
