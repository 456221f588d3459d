// The chat list of a section: its 37 roles, the hidden and permission rules as QML sees
// them, where rows are inserted, and the exact roles each operation announces.
#include "modules/chat_section/chats_model.h"

#include <functional>

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "tests/qml_bridge/notification_log.h"

using chat_section::ChatItem;
using chat_section::ChatsModel;
using chat_section::MemberRole;
using chat_section::newChatItem;
using chat_section_test::categoryRow;
using chat_section_test::chatRow;
using chat_section_test::chatDto;
using chat_section_test::QmlRows;

namespace {

// A model under Qt's model tester from its empty state on, and what it tells its views.
struct Fixture {
  ChatsModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::Log log;
  Fixture() { log.follow(model, "m"); }
  void add(const ChatItem::Fields& fields, bool appendToEnd = false) { model.addItem(newChatItem(fields), appendToEnd); }
  QStringList ids() const {
    QStringList out;
    for (const auto& item : model.items()) out << item->id;
    return out;
  }
};

}  // namespace

TEST(ChatsModelTest, RolesFrom257InOrderAndNothingOutsideThem) {
  Fixture f;
  const QList<QByteArray> expected{
      "itemId", "name", "usesDefaultName", "memberRole", "icon", "color", "colorId", "emoji", "description", "type",
      "lastMessageTimestamp", "lastMessageText", "hasUnreadMessages", "notificationsCount", "muted", "blocked",
      "active", "position", "categoryId", "categoryPosition", "highlight", "categoryOpened", "trustStatus",
      "onlineStatus", "isCategory", "loaderActive", "locked", "requiresPermissions", "canPost", "canView",
      "canPostReactions", "viewersCanPostReactions", "hideIfPermissionsNotMet",
      "shouldBeHiddenBecausePermissionsAreNotMet", "missingEncryptionKey", "permissionsCheckOngoing", "hidden"};
  const QHash<int, QByteArray> names = f.model.roleNames();
  ASSERT_EQ(names.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(names.value(257 + i), expected[i]) << 257 + i;
  EXPECT_EQ(f.model.getCount(), 0);
  EXPECT_EQ(f.model.getItemIdxById("x"), -1);

  ChatItem::Fields c = chatRow("c1", 2);
  c.emoji = "🙂";
  c.colorId = 7;
  c.memberRole = MemberRole::Admin;
  f.add(c);
  const QModelIndex index = f.model.index(0);
  EXPECT_FALSE(f.model.data(index, 256).isValid());
  EXPECT_FALSE(f.model.data(index, 294).isValid());
  EXPECT_FALSE(f.model.data(f.model.index(1), 257).isValid());

  // Read through QML by role name, as a delegate reads them.
  QmlRows qml(&f.model);
  EXPECT_EQ(qml.value(0, "itemId").toString(), "c1");
  EXPECT_EQ(qml.value(0, "emoji").toString(), "🙂");
  EXPECT_EQ(qml.value(0, "colorId").toLongLong(), 7);
  EXPECT_EQ(qml.value(0, "memberRole").toLongLong(), 4);
  EXPECT_EQ(qml.value(0, "type").toLongLong(), 6);
  EXPECT_EQ(qml.value(0, "position").toLongLong(), 2);
  EXPECT_EQ(qml.value(0, "isCategory").toBool(), false);
  EXPECT_EQ(qml.value(0, "trustStatus").toLongLong(), 0);
  EXPECT_EQ(qml.value(0, "permissionsCheckOngoing").toBool(), false);
}

// One case per line: which rows the view draws for a chat in a collapsed category.
struct HiddenCase {
  const char* name;
  bool active, unread, muted;
  std::int64_t notifications;
  bool drawn;
};

class ChatsModelHidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(ChatsModelHidden, ACollapsedCategoryHidesOnlyQuietInactiveChats) {
  const HiddenCase& c = GetParam();
  Fixture f;
  f.add(categoryRow("cat", 0, false));
  ChatItem::Fields row = chatRow("c", 0, "cat");
  row.categoryOpened = false;
  row.active = c.active;
  row.hasUnreadMessages = c.unread;
  row.muted = c.muted;
  row.notificationsCount = c.notifications;
  f.add(row);
  QmlRows qml(&f.model);
  EXPECT_EQ(qml.drawnIds(), c.drawn ? QStringList({"cat", "c"}) : QStringList({"cat"}));
  // Opening the category shows every chat of it.
  f.model.changeCategoryOpened("cat", true);
  EXPECT_EQ(qml.drawnIds(), QStringList({"cat", "c"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChatsModelHidden,
    ::testing::Values(HiddenCase{"quiet", false, false, false, 0, false},
                      HiddenCase{"active", true, false, false, 0, true},
                      HiddenCase{"unread", false, true, false, 0, true},
                      HiddenCase{"unreadButMuted", false, true, true, 0, false},
                      HiddenCase{"notifications", false, false, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChatsModelTest, MutingACollapsedCategoryHidesItsUnreadChat) {
  Fixture f;
  f.add(categoryRow("cat", 0, false));
  ChatItem::Fields row = chatRow("c", 0, "cat");
  row.categoryOpened = false;
  row.hasUnreadMessages = true;
  f.add(row);
  QmlRows qml(&f.model);
  EXPECT_EQ(qml.drawnIds(), QStringList({"cat", "c"}));
  f.log.take();
  f.model.setMutedForCategory("cat", true);
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [271,293]", "m changed 1-1 [271,293]"}));
  EXPECT_EQ(qml.drawnIds(), QStringList({"cat"}));
  f.model.setMutedForCategory("cat", true);
  f.model.changeCategoryOpened("nobody", true);
  EXPECT_TRUE(f.log.take().isEmpty());
}

TEST(ChatsModelTest, PermissionsHideChatsAndCategoriesUnlessTheUserManages) {
  Fixture f;
  f.add(categoryRow("empty", 0));
  f.add(categoryRow("cat", 1));
  ChatItem::Fields locked = chatRow("locked", 0, "cat");
  locked.hideIfPermissionsNotMet = true;
  locked.canPost = locked.canView = false;
  ChatItem::Fields open = chatRow("open", 1, "cat");
  f.add(locked);
  f.add(open);
  QmlRows qml(&f.model);
  // An empty category stays; a category with one viewable chat stays.
  EXPECT_EQ(qml.drawnIds(), QStringList({"empty", "cat", "open"}));
  EXPECT_EQ(f.model.firstChatIdNotHiddenByPermissions(), "open");

  f.log.take();
  EXPECT_EQ(f.model.updatePermissions("open", false, false, true, true), QList<int>({286, 285, 289, 290}));
  EXPECT_EQ(f.model.updateDetails("open", "name-open", "", "", "", true), QList<int>({290, 289}));
  EXPECT_EQ(f.log.take(), QStringList({"m changed 3-3 [286,285,289,290]", "m changed 3-3 [290,289]",
                                       "m changed 1-1 [290]"}));
  // Every chat of the category hidden: the category goes too.
  EXPECT_EQ(qml.drawnIds(), QStringList({"empty"}));
  EXPECT_EQ(f.model.firstChatIdNotHiddenByPermissions(), "");

  // Owners, admins and token masters see everything.
  for (const auto& item : f.model.items()) item->memberRole = MemberRole::TokenMaster;
  EXPECT_FALSE(f.model.shouldBeHiddenBecausePermissionsAreNotMet(*f.model.items()[1]));
  EXPECT_FALSE(f.model.shouldBeHiddenBecausePermissionsAreNotMet(*f.model.items()[2]));
  for (const auto& item : f.model.items()) item->memberRole = MemberRole::ModerateContent;
  EXPECT_TRUE(f.model.shouldBeHiddenBecausePermissionsAreNotMet(*f.model.items()[1]));
}

TEST(ChatsModelTest, AddItemPlacesRowsByKindAndPosition) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.add(chatRow("b", 1));
  f.add(chatRow("c", 2));
  f.add(categoryRow("cat", 99));  // beyond the end: the end
  f.add(chatRow("first", -5));    // negative: the top
  f.add(chatRow("inCat", 0, "cat"));
  f.add(chatRow("appended", 0, "cat"), true);
  EXPECT_EQ(f.ids(), QStringList({"first", "a", "b", "c", "cat", "inCat", "appended"}));
  EXPECT_EQ(f.log.take().filter(" count").size(), 7);
}

// Items set together take the rows one addItem after another into an empty list gives
// them, in one reset followed by the count; set again, they replace every row.
TEST(ChatsModelTest, ItemsSetTogetherTakeTheRowsOfOneByOne) {
  const std::vector<ChatItem::Fields> rows = {chatRow("a", 0), chatRow("b", 1), categoryRow("cat", 99),
                                              chatRow("first", -5), chatRow("inCat", 0, "cat"), chatRow("top", 0)};
  Fixture oneByOne;
  for (const auto& row : rows) oneByOne.add(row);
  Fixture together;
  std::vector<chat_section::ChatItemPtr> items;
  for (const auto& row : rows) items.push_back(newChatItem(row));
  items.insert(items.begin() + 2, nullptr);
  together.model.setItems(items);
  EXPECT_EQ(together.ids(), oneByOne.ids());
  EXPECT_EQ(together.log.take(), QStringList({"m reset", "m count"}));
  EXPECT_EQ(together.model.getItemIdxById("inCat"), oneByOne.model.getItemIdxById("inCat"));

  together.model.setItems({newChatItem(chatRow("late", 1)), newChatItem(chatRow("later", 0))});
  EXPECT_EQ(together.log.take(), QStringList({"m reset", "m count"}));
  EXPECT_EQ(together.ids(), QStringList({"later", "late"}));
  EXPECT_EQ(together.model.getItemIdxById("inCat"), -1);
  // Emptied, the list still tells its count.
  together.model.setItems({});
  EXPECT_EQ(together.log.take(), QStringList({"m reset", "m count"}));
  EXPECT_TRUE(together.model.items().empty());
}

// Chats outside categories set together are placed by their positions alone, the way one
// addItem after another into an empty list places them: at the top, below earlier rows,
// beyond the end, and every row of a long list at the top, as a personal section's build
// sets them.
TEST(ChatsModelTest, ChatsSetTogetherByPositionTakeTheRowsOfOneByOne) {
  std::vector<std::int64_t> longList;
  for (int i = 0; i < 300; ++i) longList.push_back((i * 37) % 11 == 0 ? 0 : (i * 7919) % 23 - 4);
  const struct {
    const char* what;
    std::vector<std::int64_t> positions;
  } cases[] = {
      {"every row at the top", {0, 0, 0, 0, 0}},
      {"mixed places", {0, 1, 3, -5, 99, 2, 0, 4}},
      {"each below the last", {0, 1, 2, 3}},
      {"beyond the end and back", {7, 7, 1, 0, 7}},
      {"a long list of rows", longList},
      {"one row", {3}},
  };
  for (const auto& c : cases) {
    Fixture oneByOne;
    Fixture together;
    std::vector<chat_section::ChatItemPtr> items;
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      const auto row = chatRow(QStringLiteral("c%1").arg(i), c.positions[i]);
      oneByOne.add(row);
      items.push_back(newChatItem(row));
      if (i == 1) items.push_back(nullptr);
    }
    together.model.setItems(items);
    EXPECT_EQ(together.ids(), oneByOne.ids()) << c.what;
    EXPECT_EQ(together.log.take(), QStringList({"m reset", "m count"})) << c.what;
    for (const QString& id : oneByOne.ids())
      EXPECT_EQ(together.model.getItemIdxById(id), oneByOne.model.getItemIdxById(id)) << c.what << " " << id.toStdString();
  }
}

class ChatsModelLog : public LogCapture {};

TEST_F(ChatsModelLog, AChatWhoseCategoryIsMissingIsAppendedWithAWarning) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.add(chatRow("b", 1));
  f.log.take();
  f.add(chatRow("orphan", 0, "missing"));
  EXPECT_EQ(f.ids(), QStringList({"a", "b", "orphan"}));
  EXPECT_EQ(f.log.take(), QStringList({"m insert 2-2", "m count"}));
  const std::string out = console();
  EXPECT_NE(out.find("chat's category row is missing, the chat is appended"), std::string::npos) << out;
  EXPECT_NE(out.find("categoryId=missing"), std::string::npos) << out;
}

// Each row whose active flag changed is announced once, with `hidden` (293) re-read.
TEST(ChatsModelTest, SetActiveItemAnnouncesEachChangedRowOnce) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.add(chatRow("b", 1));
  f.log.take();
  f.model.setActiveItem("a");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [273,282,293]"}));
  f.model.setActiveItem("a");
  EXPECT_TRUE(f.log.take().isEmpty());
  // The loader of a chat once shown stays on.
  f.model.setActiveItem("b");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [273,293]", "m changed 1-1 [273,282,293]"}));
  EXPECT_TRUE(f.model.items()[0]->loaderActive);
  f.model.setActiveItem("a");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [273,293]", "m changed 1-1 [273,293]"}));
  f.model.setActiveItem("nobody");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [273,293]"}));
  EXPECT_FALSE(f.model.items()[0]->active());
  EXPECT_FALSE(f.model.items()[1]->active());
}

TEST(ChatsModelTest, SetActiveItemNamesHiddenForAChatOfACollapsedCategory) {
  Fixture f;
  f.add(categoryRow("cat", 0, false));
  ChatItem::Fields quiet = chatRow("c", 0, "cat");
  quiet.categoryOpened = false;
  f.add(quiet);
  f.add(chatRow("top", 1));
  QmlRows qml(&f.model);
  EXPECT_EQ(qml.drawnIds(), QStringList({"cat", "top"}));
  f.log.take();
  // The active chat is drawn in its collapsed category, and hidden again once left.
  ASSERT_EQ(f.ids(), QStringList({"cat", "top", "c"}));
  f.model.setActiveItem("c");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 2-2 [273,282,293]"}));
  EXPECT_EQ(qml.drawnIds(), QStringList({"cat", "top", "c"}));
  f.model.setActiveItem("top");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 1-1 [273,282,293]", "m changed 2-2 [273,293]"}));
  EXPECT_EQ(qml.drawnIds(), QStringList({"cat", "top"}));
}

TEST(ChatsModelTest, SingleRowSettersAnnounceTheirRoleOnlyOnAChange) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.log.take();
  f.model.setHasUnreadMessages("a", true);
  f.model.setRequiresPermissions("a", true);
  f.model.setLocked("a", true);
  f.model.setMissingEncryptionKey("a", true);
  f.model.setBlocked("a", true);
  f.model.updateOneToOneDetails("a", "Ada", true, "img", chat_section::TrustStatus::Trusted);
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [269]", "m changed 0-0 [284]", "m changed 0-0 [283]",
                                       "m changed 0-0 [291]", "m changed 0-0 [272]",
                                       "m changed 0-0 [258,261,279,259]"}));
  f.model.setHasUnreadMessages("a", true);
  f.model.setBlocked("a", true);
  f.model.setLocked("nobody", true);
  f.model.updateOneToOneDetails("a", "Ada", true, "img", chat_section::TrustStatus::Trusted);
  EXPECT_TRUE(f.model.updateDetails("a", "Ada", "", "", "", false).isEmpty());
  EXPECT_TRUE(f.model.updatePermissions("a", true, true, true, true).isEmpty());
  EXPECT_TRUE(f.log.take().isEmpty());
  EXPECT_EQ(f.model.updateDetails("a", "Bea", "d", "e", "#f00", false), QList<int>({258, 265, 264, 262}));
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [258,265,264,262]"}));
}

// A badge names the roles of what changed, and `hidden`, which follows the unread mark;
// an unchanged badge or an unknown id announces nothing.
TEST(ChatsModelTest, ABadgeAnnouncesWhatChangedAndHidden) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.log.take();
  const struct {
    const char* id;
    bool unread;
    std::int64_t count;
    QStringList told;
  } cases[] = {
      {"a", true, 0, {"m changed 0-0 [269,293]"}},
      {"a", true, 2, {"m changed 0-0 [270,293]"}},
      {"a", true, 2, {}},
      {"a", false, 0, {"m changed 0-0 [269,270,293]"}},
      {"nobody", true, 1, {}},
  };
  for (const auto& c : cases) {
    f.model.setBadge(c.id, c.unread, c.count);
    EXPECT_EQ(f.log.take(), c.told) << c.id << " " << c.unread << " " << c.count;
  }
  EXPECT_FALSE(f.model.items()[0]->hasUnreadMessages());
  EXPECT_EQ(f.model.items()[0]->notificationsCount(), 0);
}

// Each value setter names the roles of the fields that changed, on the rows it changed,
// and nothing when nothing changed.
TEST(ChatsModelTest, ValueSettersAnnounceExactlyTheRolesThatChanged) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.add(categoryRow("cat", 1));
  f.add(chatRow("c", 0, "cat"));
  f.log.take();
  const auto told = [&](const QString& id, const QString& roles) {
    const int row = f.model.getItemIdxById(id);
    return QStringList{QString("m changed %1-%1 [%2]").arg(row).arg(roles)};
  };
  const struct {
    const char* step;
    std::function<void()> run;
    QStringList expected;
  } steps[] = {
      {"muted", [&] { f.model.setMuted("a", true); }, told("a", "271")},
      {"muted again", [&] { f.model.setMuted("a", true); }, {}},
      {"chat renamed", [&] { f.model.renameChat("a", "Bea"); }, told("a", "258,259")},
      {"chat renamed alike", [&] { f.model.renameChat("a", "Bea"); }, {}},
      {"group details", [&] { f.model.setGroupChatDetails("a", "Cleo", "#123456", "pic"); }, told("a", "258,262,261")},
      {"group details alike", [&] { f.model.setGroupChatDetails("a", "Cleo", "#123456", "pic"); }, {}},
      {"renamed", [&] { f.model.setName("a", "Ada"); }, told("a", "258")},
      {"last message text", [&] { f.model.setLastMessageText("a", "hi"); }, told("a", "268")},
      {"last message time", [&] { f.model.setLastMessage("a", 5, "hi"); }, told("a", "267")},
      {"last message both", [&] { f.model.setLastMessage("a", 6, "yo"); }, told("a", "267,268")},
      {"online", [&] { f.model.setOnlineStatus("a", chat_section::OnlineStatus::Online); }, told("a", "280")},
      {"category renamed and moved", [&] { f.model.setCategoryDetails("cat", "Games", 3); }, told("cat", "258,276")},
      {"category position",
       [&] { f.model.setCategoryPosition("cat", 4); },
       told("cat", "276") + told("c", "276")},
      {"unknown id", [&] { f.model.setName("nobody", "x"); }, {}},
  };
  for (const auto& step : steps) {
    step.run();
    EXPECT_EQ(f.log.take(), step.expected) << step.step;
  }
  const ChatItem& a = *f.model.getItemById("a");
  EXPECT_TRUE(a.muted());
  EXPECT_EQ(a.name, "Ada");
  EXPECT_EQ(a.lastMessageTimestamp, 6);
  EXPECT_EQ(a.lastMessageText, "yo");
  EXPECT_EQ(f.model.getItemById("c")->categoryPosition, 4);
}

TEST(ChatsModelTest, CategoryMembershipAndReorderingAnnounceTheirRoles) {
  Fixture f;
  f.add(chatRow("x", 0));
  f.add(chatRow("y", 1));
  f.add(categoryRow("cat", 2, false));
  f.log.take();
  // x joins the collapsed category; y stays out and keeps its row.
  f.model.updateItemsWithCategory({chatDto("x", 3, "cat"), chatDto("y", 1, "")}, "cat", 2);
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [274,275,276,293]"}));
  EXPECT_EQ(f.model.items()[0]->categoryPosition, 2);
  // Out of the category again: its category opens for it.
  f.model.items()[0]->setCategoryOpened(false);
  f.model.updateItemsWithCategory({chatDto("x", 3, "")}, "cat", 2);
  EXPECT_EQ(f.log.take(), QStringList({"m changed 0-0 [275,276,278,293]"}));

  // Reordering: a move into a category takes its position and its opened state (the
  // collapsed one hides it) and its row goes below the category's; into a category
  // that has no row the chat is skipped; out of the category it shows again, back
  // among the chats without one.
  f.model.items()[2]->categoryPosition = 5;
  f.model.reorderItems({chatDto("y", 4, "cat"), chatDto("x", 9, "nowhere"), chatDto("ghost", 0, "")});
  EXPECT_EQ(f.log.take(), QStringList({"m changed 1-1 [274,275,276,278,293]"}));
  EXPECT_EQ(f.ids(), QStringList({"x", "cat", "y"}));
  EXPECT_EQ(f.model.items()[2]->categoryPosition, 5);
  EXPECT_TRUE(f.model.items()[2]->hidden());
  f.model.reorderItems({chatDto("y", 4, "")});
  EXPECT_EQ(f.log.take(), QStringList({"m changed 2-2 [275,276,278,293]"}));
  EXPECT_EQ(f.ids(), QStringList({"x", "y", "cat"}));
  EXPECT_FALSE(f.model.items()[1]->hidden());

  f.model.refreshCategoryHiddenByPermissions("cat");
  f.model.refreshCategoryHiddenByPermissions("x");
  f.model.refreshCategoryHiddenByPermissions("");
  EXPECT_EQ(f.log.take(), QStringList({"m changed 2-2 [290]"}));
}

// A reorder moves the rows themselves: the list reads in the new order at once,
// without waiting for another update to rebuild it.
TEST(ChatsModelTest, ReorderMovesTheRows) {
  struct Case {
    const char* name;
    std::vector<records::messages::ChatDto> moves;
    QStringList ids;
  };
  const Case cases[] = {
      {"first to last", {chatDto("a", 3, "")}, {"b", "c", "a", "cat", "d", "e"}},
      {"last to first", {chatDto("c", -1, "")}, {"c", "a", "b", "cat", "d", "e"}},
      {"a swap", {chatDto("a", 1, ""), chatDto("b", 0, "")}, {"b", "a", "c", "cat", "d", "e"}},
      {"into the category, first", {chatDto("b", -1, "cat")}, {"a", "c", "cat", "b", "d", "e"}},
      {"out of the category", {chatDto("e", 5, "")}, {"a", "b", "c", "e", "cat", "d"}},
      {"within the category", {chatDto("d", 2, "cat")}, {"a", "b", "c", "cat", "e", "d"}},
      {"nothing changes", {chatDto("b", 1, "")}, {"a", "b", "c", "cat", "d", "e"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.add(chatRow("a", 0));
    f.add(chatRow("b", 1));
    f.add(chatRow("c", 2));
    f.add(categoryRow("cat", 3));
    f.add(chatRow("d", 0, "cat"));
    f.add(chatRow("e", 1, "cat"));
    ASSERT_EQ(f.ids(), QStringList({"a", "b", "c", "cat", "d", "e"})) << c.name;
    f.model.reorderItems(c.moves);
    EXPECT_EQ(f.ids(), c.ids) << c.name;
    for (const auto& move : c.moves) {
      const int row = f.model.getItemIdxById(QString::fromStdString(move.id));
      EXPECT_EQ(f.model.data(f.model.index(row), ChatsModel::Position).toLongLong(), move.position) << c.name;
    }
  }
}

TEST(ChatsModelTest, RemoveAndCountFromQml) {
  Fixture f;
  QSignalSpy count(&f.model, &ChatsModel::countChanged);
  f.add(chatRow("a", 0));
  f.add(chatRow("b", 1));
  QmlRows qml(&f.model);
  EXPECT_EQ(qml.count(), 2);
  f.model.removeItem(0);
  EXPECT_EQ(f.ids(), QStringList({"b"}));
  EXPECT_EQ(qml.count(), 1);
  EXPECT_EQ(count.count(), 3);
  EXPECT_EQ(f.model.property("count").toLongLong(), 1);
  EXPECT_THROW(f.model.removeItem(3), std::out_of_range);
}

// A row found by id is the first row holding that id, whatever inserted, removed or
// moved rows since the id was last looked up: after each step every id, and one the
// list never held, is found where a search of every row finds it.
TEST(ChatsModelTest, LookupsByIdFollowInsertsRemovalsAndMoves) {
  Fixture f;
  const auto searched = [&](const QString& id) {
    for (std::size_t row = 0; row < f.model.items().size(); ++row)
      if (f.model.items()[row]->id == id) return int(row);
    return -1;
  };
  const QStringList ids{"a", "b", "c", "d", "cat", "x"};
  const struct {
    const char* step;
    std::function<void()> run;
  } steps[] = {
      {"chats added at the top", [&] { for (const char* id : {"a", "b", "c"}) f.add(chatRow(id, 0)); }},
      {"a chat appended", [&] { f.add(chatRow("d", 3)); }},
      {"another chat at the top", [&] { f.add(chatRow("x", 0)); }},
      {"the top row removed", [&] { f.model.removeItem(0); }},
      {"a category and a chat in it", [&] {
         f.add(categoryRow("cat", 0));
         ChatItem::Fields inCategory = chatRow("x", 0);
         inCategory.categoryId = "cat";
         f.add(inCategory);
       }},
      {"a second row of one id", [&] { f.add(chatRow("b", 0)); }},
      {"the first of the two removed", [&] { f.model.removeItem(f.model.getItemIdxById("b")); }},
      {"a middle row removed", [&] { f.model.removeItem(2); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    // Looked up before the step too, so that the step meets remembered rows.
    for (const QString& id : ids) f.model.getItemIdxById(id);
    step.run();
    for (const QString& id : ids) EXPECT_EQ(f.model.getItemIdxById(id), searched(id)) << id.toStdString();
    EXPECT_EQ(f.model.getItemIdxById("never"), -1);
  }
}

// The section module hands the model the place its community gives a channel; the model
// alone decides what that changes and says so.
TEST(ChatsModelTest, APlaceAndADeletedCategoryAnnounceExactlyWhatChanged) {
  Fixture f;
  f.add(chatRow("a", 0));
  f.add(chatRow("b", 1));
  f.add(categoryRow("cat", 2, false));
  f.log.take();
  const auto told = [&](const QString& id, const QString& roles) {
    const int row = f.model.getItemIdxById(id);
    return QString("m changed %1-%1 [%2]").arg(row).arg(roles);
  };

  // Into the collapsed category: its position, its closed state, hidden, and the row
  // moves below the category's.
  EXPECT_TRUE(f.model.setPlace("b", "cat", 0));
  QStringList log = f.log.take();
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(), "m changed 1-1 [274,275,276,278,293]");
  EXPECT_EQ(f.ids(), QStringList({"a", "cat", "b"}));
  EXPECT_EQ(f.model.getItemById("b")->categoryPosition, 2);
  EXPECT_FALSE(f.model.setPlace("b", "cat", 0)) << "already there";
  EXPECT_EQ(f.log.take(), QStringList());
  EXPECT_TRUE(f.model.setPlace("b", "cat", 3));
  EXPECT_EQ(f.log.take(), QStringList({told("b", "274")}));
  // A category the list has no row of hides nothing and gives no position.
  EXPECT_TRUE(f.model.setPlace("a", "ghost", 0));
  EXPECT_EQ(f.log.take(), QStringList({told("a", "275")}));
  EXPECT_EQ(f.model.getItemById("a")->categoryPosition, -1);
  EXPECT_FALSE(f.model.setPlace("nobody", "cat", 0));

  // The category goes: its chats stand in none, at the positions given, shown again.
  f.model.removeItem(f.model.getItemIdxById("cat"));
  f.log.take();
  f.model.releaseFromCategory("cat", {chatDto("b", 5, "")});
  EXPECT_EQ(f.log.take(), QStringList({told("b", "274,275,276,278,293")}));
  const ChatItem& b = *f.model.getItemById("b");
  EXPECT_EQ(b.position, 5);
  EXPECT_TRUE(b.categoryId.isEmpty());
  EXPECT_EQ(b.categoryPosition, -1);
  EXPECT_FALSE(b.hidden());
  f.model.releaseFromCategory("cat", {});
  EXPECT_EQ(f.log.take(), QStringList());
}
