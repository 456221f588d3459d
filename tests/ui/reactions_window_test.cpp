// Reactions in Echo's chat of the logged-in window on the local backend: the user's own
// reaction shows at once and stays once the backend has it; a second click before the
// backend answered leaves none, in the row and in what the backend keeps (what the next
// start loads); a peer's reaction of the same emoji toggles its chip. Any QML warning
// fails.
#include "tests/ui/chat_section_window.h"
#include "records/messages/message_events.h"

namespace {

using ui_test::json;

class ReactionsWindow : public ui_test::ChatSectionWindow {
 protected:
  QString chipText(const QString& messageId, const QString& emoji) {
    QQuickItem* chip = item("reaction_" + messageId + "_" + emoji);
    return chip ? chip->property("text").toString() : QString();
  }
  QString mineWith(const char* emoji) const { return m_self + " " + QString::fromUtf8(emoji); }
};

TEST_F(ReactionsWindow, AReactionShowsAtOnceAndStaysOnceTheBackendHasIt) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(answer.isEmpty());

  pickFromMessageMenu(answer, "reactMenuItem_❤");
  // The row has it before the backend answered, under a temporary id.
  ASSERT_NE(row(answer)->getReactionId("❤", m_self), QString());
  ASSERT_NE(waitFor("reaction_" + answer + "_❤"), nullptr);
  EXPECT_EQ(chipText(answer, "❤"), QStringLiteral("❤ 1"));
  EXPECT_TRUE(item("reaction_" + answer + "_❤")->property("primary").toBool());

  ASSERT_EVENTUALLY(storedReactions(answer) == QStringList{mineWith("❤")});
  // The backend's id replaced the temporary one, and the chip is still there.
  ASSERT_EVENTUALLY(row(answer)->getReactionId("❤", m_self).startsWith("0x"));
  EXPECT_EQ(chipText(answer, "❤"), QStringLiteral("❤ 1"));
  EXPECT_EQ(storedReactions(mine), QStringList());
}

TEST_F(ReactionsWindow, ASecondClickBeforeTheBackendAnsweredLeavesNoReaction) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(answer.isEmpty());

  // The take-back goes to the backend once the add is answered; the backend holds
  // nothing only after both, and before the add arrived it held nothing either.
  const auto removals = std::make_shared<int>(0);
  m_events->on(records::messages::kMessageReactionRemoved, [removals](const Args&) { ++*removals; });

  // The menu adds the reaction; the chip it shows at once takes it back right away,
  // while the backend may not have answered the add yet.
  pickFromMessageMenu(answer, "reactMenuItem_👍");
  QQuickItem* chip = item("reaction_" + answer + "_👍");
  ASSERT_TRUE(chip || runEventsUntil([&] { return (chip = item("reaction_" + answer + "_👍")) != nullptr; }));
  clickNow(chip);
  ASSERT_EVENTUALLY(!item("reaction_" + answer + "_👍"));

  // Once both requests are answered, neither the row nor the backend keeps one, so the
  // next start shows none either.
  // The removal's event comes with the backend's answer to the take-back, the last of the
  // two: nothing about the reaction is under way after it.
  ASSERT_EVENTUALLY(*removals == 1);
  EXPECT_EQ(storedReactions(answer), QStringList());
  EXPECT_EQ(item("reaction_" + answer + "_👍"), nullptr);
  EXPECT_TRUE(row(answer)->getReactionId("👍", m_self).isEmpty());
  QQuickItem* error = item("reactionError");
  EXPECT_TRUE(!error || error->property("text").toString().isEmpty());

  // A reaction made afterwards is kept as usual.
  pickFromMessageMenu(answer, "reactMenuItem_👍");
  ASSERT_EVENTUALLY(storedReactions(answer) == QStringList{mineWith("👍")});
  ASSERT_NE(waitFor("reaction_" + answer + "_👍"), nullptr);
}

TEST_F(ReactionsWindow, APeersReactionTogglesItsChip) {
  const auto saidMine = sayToEcho("hi");
  const QString mine = saidMine.first, answer = saidMine.second;
  ASSERT_FALSE(mine.isEmpty());
  const QString echoKey = QString::fromStdString(m_echo);

  peerAction({{"do", "peerReaction"}, {"peer", "Echo"}, {"emoji", "😂"}});
  ASSERT_NE(waitFor("reaction_" + mine + "_😂"), nullptr);
  EXPECT_EQ(chipText(mine, "😂"), QStringLiteral("😂 1"));
  // Echo's, not the user's: the chip is not marked as the user's own.
  EXPECT_FALSE(item("reaction_" + mine + "_😂")->property("primary").toBool());
  EXPECT_TRUE(row(mine)->getReactionId("😂", m_self).isEmpty());
  EXPECT_FALSE(row(mine)->getReactionId("😂", echoKey).isEmpty());

  // The user joins in: two on the chip, the user's marked.
  click(item("reaction_" + mine + "_😂"));
  ASSERT_EVENTUALLY(chipText(mine, "😂") == QStringLiteral("😂 2"));
  ASSERT_EVENTUALLY(storedReactions(mine).size() == 2);

  // Echo's same reaction again takes Echo's away; the user's stays.
  peerAction({{"do", "peerReaction"}, {"peer", "Echo"}, {"emoji", "😂"}});
  ASSERT_EVENTUALLY(chipText(mine, "😂") == QStringLiteral("😂 1"));
  EXPECT_TRUE(row(mine)->getReactionId("😂", echoKey).isEmpty());
  EXPECT_FALSE(row(mine)->getReactionId("😂", m_self).isEmpty());
  EXPECT_TRUE(item("reaction_" + mine + "_😂")->property("primary").toBool());

  // And once more brings it back.
  peerAction({{"do", "peerReaction"}, {"peer", "Echo"}, {"emoji", "😂"}});
  ASSERT_EVENTUALLY(chipText(mine, "😂") == QStringLiteral("😂 2"));
}

}  // namespace
