// The emoji picker's data: the reader of the emoji table takes groups and named emoji and
// refuses a malformed line by its number; the table the program carries has Unicode's
// groups and base emoji; the recent row keeps each emoji once, newest first; the search
// finds emoji by the beginnings of the words of their names, best matches first.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSet>
#include <QSignalSpy>

#include <stdexcept>
#include <string>

#include "qml_bridge/emoji_model.h"
#include "qml_bridge/emoji_table.h"
#include "qml_bridge/qml_types/emoji_search_model.h"
#include "qml_bridge/recent_emojis.h"

namespace {

using bridge::EmojiEntry;

// The sample mixes what the reader has to tolerate: a comment, a CRLF line end, blank lines and
// spaces after a name. Its last line starts with # and holds tabs, yet counts as a comment, so
// only two entries come out. Each entry carries the group of the nearest @ line above it.
TEST(EmojiTableTest, ReadsGroupsAndNamedEmojiAndNamesAMalformedLine) {
  const auto entries = bridge::readEmojiTable(
      u"# a comment\n@Smileys & Emotion\n\xD83D\xDE00\tgrinning face\r\n\n"
      u"@Flags\n\xD83C\xDFC1\tchequered flag  \n#\t\tnot an emoji\n");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].emoji, QStringLiteral("😀"));
  EXPECT_EQ(entries[0].name, "grinning face");
  EXPECT_EQ(entries[0].group, "Smileys & Emotion");
  EXPECT_EQ(entries[1].emoji, QStringLiteral("🏁"));
  EXPECT_EQ(entries[1].name, "chequered flag");
  EXPECT_EQ(entries[1].group, "Flags");
  EXPECT_TRUE(bridge::readEmojiTable(u"").empty());

  // Each text breaks one rule, and the error has to name the line where that happens.
  struct Case {
    const char16_t* text;
    const char* error;
  };
  for (const Case& c : {
           Case{u"\xD83D\xDE00\tgrinning face\n", "line 1: an emoji before the first group"},
           Case{u"@Smileys\n\xD83D\xDE00 grinning face\n", "line 2: no tab"},
           Case{u"@Smileys\n\n\tgrinning face\n", "line 3: an empty emoji or name"},
           Case{u"@Smileys\n\xD83D\xDE00\t \n", "line 2: an empty emoji or name"},
           Case{u"@Smileys\n@ \n", "line 2: a group without a name"},
       }) {
    try {
      bridge::readEmojiTable(c.text);
      ADD_FAILURE() << "read without an error: " << c.error;
    } catch (const std::invalid_argument& error) {
      // Only a part of the message is compared, so the reader may put other words around the line
      // number and the reason.
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
  }
}

TEST(EmojiTableTest, TheBuiltInTableHoldsUnicodesGroupsAndBaseEmojiOnce) {
  const auto& table = bridge::builtInEmojiTable();
  // An assertion that stops the test, because front() further down needs a table that is not
  // empty.
  ASSERT_GT(table.size(), 1500u);
  QStringList groups;
  QSet<QString> seen;
  const EmojiEntry* heart = nullptr;
  for (const EmojiEntry& entry : table) {
    // A group is noted whenever it differs from the one before. A group whose emoji were split
    // into two runs would therefore be listed twice and fail the comparison below, so this checks
    // that groups are contiguous as well as their order.
    if (groups.isEmpty() || groups.last() != entry.group) groups.append(entry.group);
    EXPECT_FALSE(seen.contains(entry.emoji)) << entry.name.toStdString();
    seen.insert(entry.emoji);
    // The skin-tone variants are left out: the picker offers the base emoji.
    for (const char32_t point : entry.emoji.toUcs4())
      EXPECT_FALSE(point >= 0x1F3FB && point <= 0x1F3FF) << entry.name.toStdString();
    // The pointer stays usable after the loop because table is a reference to the built-in table
    // and the loop does not copy its entries.
    if (entry.name == "red heart") heart = &entry;
  }
  EXPECT_EQ(groups, (QStringList{"Smileys & Emotion", "People & Body", "Animals & Nature", "Food & Drink",
                                 "Travel & Places", "Activities", "Objects", "Symbols", "Flags"}));
  ASSERT_NE(heart, nullptr);
  EXPECT_EQ(heart->emoji, QStringLiteral("❤️"));
  EXPECT_EQ(heart->group, "Smileys & Emotion");
  EXPECT_EQ(table.front().emoji, QStringLiteral("😀"));
}

// With a limit of 3 the cases cover the first use, a new emoji in a row with room, and an emoji
// already present, which moves to the front without making the row longer. A new emoji in a full
// row pushes out the oldest, here the thumbs up. An empty string leaves the row as it was.
TEST(EmojiTableTest, TheRecentRowKeepsEachEmojiOnceNewestFirst) {
  struct Case {
    QStringList before;
    QString used;
    int limit;
    QStringList after;
  };
  for (const Case& c : {
           Case{{}, "😀", 3, {"😀"}},
           Case{{"😀", "🎉"}, "👍", 3, {"👍", "😀", "🎉"}},
           Case{{"😀", "🎉", "👍"}, "🎉", 3, {"🎉", "😀", "👍"}},
           Case{{"😀", "🎉", "👍"}, "❤️", 3, {"❤️", "😀", "🎉"}},
           Case{{"😀", "🎉"}, "", 3, {"😀", "🎉"}},
       })
    EXPECT_EQ(bridge::withRecentEmoji(c.before, c.used, c.limit), c.after) << c.used.toStdString();
}

// Reads the names in row order, so that a position in the list is also the rank the search gave
// that emoji.
QStringList names(const qml_types::EmojiSearchModel& model) {
  QStringList out;
  for (int row = 0; row < model.rowCount(); ++row) out << model.nameAt(row);
  return out;
}

TEST(EmojiSearchModelTest, FindsByTheBeginningsOfNameWordsBestFirstAndFiltersAGroup) {
  qml_types::EmojiSearchModel model;
  // Watches the model through every change of search and group below and aborts at the first
  // signal or index that breaks the rules of Qt's item models.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const int all = model.count();
  EXPECT_EQ(all, int(bridge::builtInEmojiTable().size()));
  EXPECT_EQ(model.groups().size(), 9);
  EXPECT_EQ(model.groupEmojis().size(), 9);
  EXPECT_EQ(model.groupEmojis().front(), QStringLiteral("😀"));
  EXPECT_EQ(model.nameOf(QStringLiteral("❤️")), "red heart");
  EXPECT_EQ(model.nameOf("x"), "");
  // Created after the model is filled, so it counts only changes caused by the searches below.
  QSignalSpy counts(&model, &qml_types::EmojiSearchModel::countChanged);

  model.setSearchText("heart");
  // At least one, not exactly one: the test does not fix in how many steps the rows are replaced.
  EXPECT_GE(counts.count(), 1);
  const QStringList hearts = names(model);
  EXPECT_LT(hearts.size(), 100);
  EXPECT_TRUE(hearts.contains("red heart"));
  EXPECT_TRUE(hearts.contains("smiling face with heart-eyes"));  // a word after a hyphen
  EXPECT_FALSE(hearts.contains("grinning face"));
  for (const QString& name : hearts) EXPECT_TRUE(name.contains("heart")) << name.toStdString();
  // Names that begin with the search come before those that only hold it.
  EXPECT_TRUE(hearts.front().startsWith("heart")) << hearts.front().toStdString();
  EXPECT_LT(hearts.indexOf("heart suit"), hearts.indexOf("red heart"));

  struct Case {
    const char* search;
    const char* first;
  };
  // Every word typed has to begin some word of the name. "  RED He " finds "red heart" because
  // case and outer spaces do not matter and "he" begins "heart"; "flag fr" finds "flag: France"
  // because the colon is not part of the word.
  for (const Case& c : {Case{"red heart", "red heart"}, Case{"  RED He ", "red heart"}, Case{"thumbs up", "thumbs up"},
                        Case{"flag fr", "flag: France"}}) {
    model.setSearchText(c.search);
    ASSERT_GT(model.count(), 0) << c.search;
    EXPECT_EQ(model.nameAt(0), c.first) << c.search;
  }
  model.setSearchText("art");  // inside "heart" but beginning no word of it
  EXPECT_FALSE(names(model).contains("red heart"));
  model.setSearchText("zzqx");
  EXPECT_EQ(model.count(), 0);
  // Asking for a row that does not exist gives an empty string, so a caller may ask for the first
  // match without checking the count.
  EXPECT_EQ(model.emojiAt(0), "");

  // Without a search, a group shows only its own emoji, in the table's order.
  model.setSearchText("");
  // Clearing the search brings back the full table, which proves that the searches above filtered
  // the rows without losing any.
  EXPECT_EQ(model.count(), all);
  model.setGroup("Flags");
  ASSERT_GT(model.count(), 200);
  EXPECT_LT(model.count(), 300);
  EXPECT_EQ(model.nameAt(0), "chequered flag");
  // The role number is looked up by its name, the way QML reaches it, so the check does not depend
  // on how the roles are numbered.
  EXPECT_EQ(model.data(model.index(0, 0), model.roleNames().key("group")).toString(), "Flags");
  // "Flags" is still the chosen group here, and "red heart" belongs to another one: the group
  // filter is set aside while there is a search text.
  model.setSearchText("heart");  // a search looks in every group
  EXPECT_TRUE(names(model).contains("red heart"));
}

TEST(EmojiSearchModelTest, AnEmojiUsedLeadsTheRecentRowOfEveryPicker) {
  // Two separate models stand for two open pickers. Neither knows the other, so what one uses can
  // reach the second only through recent emoji that both share.
  qml_types::EmojiSearchModel first;
  qml_types::EmojiSearchModel second;
  QSignalSpy changed(&second, &qml_types::EmojiSearchModel::recentChanged);
  first.use(QStringLiteral("🎉"));
  first.use(QStringLiteral("❤️"));
  // Only the first two places are compared, since the shared row may already hold emoji from
  // earlier uses.
  EXPECT_EQ(second.recent().mid(0, 2), (QStringList{"❤️", "🎉"}));
  EXPECT_EQ(changed.count(), 2);
  // The table holds no emoji twice, so these are twenty different ones; the row is cut at its
  // limit instead of growing with them.
  for (int i = 0; i < 20; ++i) first.use(bridge::builtInEmojiTable()[size_t(i)].emoji);
  EXPECT_EQ(second.recent().size(), bridge::RecentEmojis::kLimit);
}

}  // namespace
