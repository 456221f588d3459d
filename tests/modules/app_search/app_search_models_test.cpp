// The app search's list models under Qt's model tester: every role of a hit, the
// location menu with its sub-models and their JSON, and the quick chat list, which
// builds itself inside its first size question, once, and again after a build that
// failed.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/app_search/chat_search_model.h"
#include "modules/app_search/io_interface.h"
#include "modules/app_search/location_menu_item.h"
#include "modules/app_search/location_menu_model.h"
#include "modules/app_search/search_results_model.h"
#include "modules/app_search/sub_model.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using namespace app_search;
using Tester = QAbstractItemModelTester;
// In this mode the tester ends the process with qFatal as soon as a model breaks the rules of Qt's
// model interface, so a tester needs no expectation of its own.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
// The tests name roles as offsets from the first one, so adding a role in the middle of a model's
// list shifts the numbers expected below.
constexpr int kRole = bridge::kFirstRole;

// A row past the end gives an invalid index, and the model is then asked for the data of that.
QVariant at(const QAbstractItemModel& model, int row, int role) { return model.data(model.index(row, 0), role); }

TEST(SearchResultsModelTest, EveryRoleOfAHitAndAClearThatCountsOnce) {
  SearchResultsModel model;
  Tester tester(&model, kFatal);
  QSignalSpy counted(&model, &SearchResultsModel::countChanged);
  model.setItems({SearchResultItem("m1", "hello", "1700", "0xfrom", "You", "Messages", "img", "#111", "Comm", "#general",
                                   "badge", "#222", true, 7)});
  ASSERT_EQ(model.rowCount(), 1);
  // The item is built from fourteen values but has fifteen roles: the `false` at offset 12 is not
  // passed in, so the flag and the number given last, `true` and 7, land at offsets 13 and 14.
  const std::vector<QVariant> expected{"m1",     "hello", "1700",  "0xfrom",  "You",  "Messages", "img", "#111",
                                       "Comm",   "#general", "badge", "#222", false, true, qlonglong(7)};
  for (int i = 0; i < int(expected.size()); ++i) EXPECT_EQ(at(model, 0, kRole + i), expected[i]) << "role " << kRole + i;
  // Comparing two QVariants converts between number types, so the loop above would also accept a
  // plain int here; the type has to be checked separately.
  EXPECT_EQ(at(model, 0, kRole + 14).typeId(), QMetaType::LongLong);
  // One role before the first, one after the last and one row too many have to give an invalid
  // variant rather than a neighbour's value.
  EXPECT_FALSE(at(model, 0, kRole - 1).isValid());
  EXPECT_FALSE(at(model, 0, kRole + 15).isValid());
  EXPECT_FALSE(at(model, 1, kRole).isValid());
  EXPECT_EQ(model.roleNames().value(kRole + 12), "badgeIsLetterIdenticon");
  // Drops the signal that filling the model sent, so that the count below belongs to clear()
  // alone.
  counted.clear();
  model.clear();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.property("count").toInt(), 0);
  EXPECT_EQ(counted.size(), 1);
}

TEST(LocationMenuModelTest, SubItemsReachQmlAsAnObjectAndHasSubItemsFollowsThem) {
  LocationMenuModel model;
  Tester tester(&model, kFatal);
  // An item whose value is the empty string is still found by that value, which keeps it apart
  // from a failed lookup, whose result is null.
  auto empty = std::make_shared<LocationMenuItem>("", "Nowhere", "", "", "");
  auto community = std::make_shared<LocationMenuItem>("K1", "Crafts", "thumb.png", "", "#abc");
  model.setItems({empty, community});
  Tester subTester(&community->subItems(), kFatal);
  EXPECT_EQ(model.getItemForValue(""), empty);
  EXPECT_EQ(model.getItemForValue("K1"), community);
  EXPECT_EQ(model.getItemForValue("k1"), nullptr);
  EXPECT_EQ(at(model, 1, kRole + 1).toString(), "Crafts");
  // The role hands out the address of the sub-model the item itself holds, not a copy, so the
  // pointer stays right when the sub-items are replaced.
  EXPECT_EQ(at(model, 1, kRole + 5).value<QObject*>(), &community->subItems());
  EXPECT_FALSE(at(model, 1, kRole + 6).toBool());

  QSignalSpy counted(&community->subItems(), &SubModel::countChanged);
  // The item is already in the menu when its sub-items arrive; the menu's flag has to turn true
  // without a second setItems on the menu.
  community->setSubItems({std::make_shared<LocationMenuSubItem>("c1", "general", "😀", "", "#def", false, false, 4,
                                                                1700, 0)});
  EXPECT_EQ(counted.size(), 1);
  EXPECT_TRUE(at(model, 1, kRole + 6).toBool());
  EXPECT_EQ(community->subItems().property("count").toInt(), 1);
  EXPECT_EQ(at(community->subItems(), 0, kRole + 7).toLongLong(), 4);
  EXPECT_EQ(community->getSubItemForValue("c1")->text(), "general");
  EXPECT_EQ(community->getSubItemForValue("c2"), nullptr);

  // The text is compared whole, so the order of the keys counts too: they stay in the order they
  // were inserted, while a plain nlohmann::json would sort them and begin with iconColor.
  EXPECT_EQ(community->toJsonNode().dump(),
            R"({"value":"K1","title":"Crafts","imageSource":"thumb.png","iconName":"","iconColor":"#abc"})");
  EXPECT_EQ(community->getSubItemForValue("c1")->toJsonNode().dump(),
            R"({"value":"c1","text":"general","position":4,"lastMessageTimestamp":1700,"imageSource":"😀",)"
            R"("iconName":"","iconColor":"#def","isUserIcon":false,"isImage":false,"colorId":0})");
}

// Builds the chat list from a table it is handed; a build can be made to fail.
class ChatListSource : public AccessInterface {
 public:
  // Counts the attempt before it can fail, so a failed build shows in `builds` too. The throw
  // comes before the model is touched, and `failNext` resets itself, so just one build fails.
  void buildChatSearchModel() override {
    ++builds;
    if (failNext) {
      failNext = false;
      throw std::runtime_error("no chats yet");
    }
    std::vector<std::shared_ptr<ChatSearchItem>> items;
    for (const auto& item : chats) items.push_back(std::make_shared<ChatSearchItem>(item));
    model->setItems(std::move(items));
  }
  // Set by the fixture after construction: the model takes the source by reference, so the source
  // exists first and can learn of the model only later. It is not owned.
  ChatSearchModel* model = nullptr;
  std::vector<ChatSearchItem> chats;
  int builds = 0;
  bool failNext = false;
};

ChatSearchItem chat(const char* id, const char* name, const char* section = "self") {
  ChatSearchItem item;
  item.chatId = id;
  item.name = name;
  item.color = "#111";
  item.icon = "icon";
  item.emoji = "🙂";
  item.sectionId = section;
  item.sectionName = "Messages";
  return item;
}

class ChatSearchModelTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    source.model = &model;
    source.chats = {chat("a", "Alice"), chat("b", "Bob", "K1"), chat("c", "Carol", "K1")};
  }
  QStringList ids() const {
    QStringList list;
    for (const auto& item : model.items()) list << item->chatId;
    return list;
  }
  // The source has to stay declared before the model, which is built with a reference to it and is
  // destroyed first.
  ChatListSource source;
  ChatSearchModel model{source};
};

// The first question for the size builds the list and answers with it, without a
// model signal; a chat added before it is left to the build (no insertion that
// would ask the size in its middle), and the build runs once.
TEST_F(ChatSearchModelTest, TheFirstSizeQuestionBuildsTheListOnceAndAnswersWithIt) {
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  model.addItem(std::make_shared<ChatSearchItem>(chat("z", "Zed")));
  EXPECT_EQ(inserted.size(), 0);
  EXPECT_EQ(source.builds, 0);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(source.builds, 1);
  EXPECT_TRUE(model.modelBuilt());
  EXPECT_EQ(ids(), (QStringList{"a", "b", "c"})) << "the build's list replaces what came before it";
  // A reset sent from inside a size question would reach views that are still in the middle of
  // asking, so the build has to fill the list silently.
  EXPECT_EQ(resets.size(), 0);
  EXPECT_EQ(inserted.size(), 0);
  // The tester comes this late because it asks for the size itself and would have set off the
  // build before the checks above.
  Tester tester(&model, kFatal);
  model.rowCount();
  EXPECT_EQ(source.builds, 1);
}

TEST_F(ChatSearchModelTest, AFailedBuildIsLoggedAndTheNextQuestionTriesAgain) {
  source.failNext = true;
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  // The exception stays inside rowCount, which answers with an empty list and leaves the model
  // marked as not built.
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(source.builds, 1);
  EXPECT_FALSE(model.modelBuilt());
  EXPECT_EQ(consoleLinesWith("building the chat search list failed").size(), 1u);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(source.builds, 2);
  EXPECT_TRUE(model.modelBuilt());
  EXPECT_EQ(resets.size(), 0);
}

TEST_F(ChatSearchModelTest, AddRemoveAndUpdatesNameExactlyWhatChanged) {
  // Attaching the tester asks for the size and so builds the list; without that, the items added
  // below would be left to a later build and not be inserted.
  Tester tester(&model, kFatal);
  ASSERT_TRUE(model.modelBuilt());
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

  // The id "a" is already in the list, so nothing is inserted, even though the name differs.
  model.addItem(std::make_shared<ChatSearchItem>(chat("a", "Another Alice")));
  EXPECT_EQ(inserted.size(), 0);
  model.addItem(std::make_shared<ChatSearchItem>(chat("d", "Dan")));
  EXPECT_EQ(ids(), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(model.findIndexByChatId("nobody"), -1);

  // With four rows the valid indexes are 0 to 3; -1 and 4 are ignored, and then 0 removes "a".
  model.removeItemByIndex(-1);
  model.removeItemByIndex(4);
  model.removeItemByIndex(0);
  EXPECT_EQ(ids(), (QStringList{"b", "c", "d"}));

  // Each case starts from what the one before left in row "b". The third, for instance, changes
  // "Bob" to "Bobby" and empties the colour but keeps the emoji of the second, so just the roles
  // at offsets 1 and 2 are named.
  const struct {
    const char* name;
    const char* color;
    const char* icon;
    const char* emoji;
    QList<int> roles;
  } cases[] = {
      {"Bob", "#111", "icon", "🙂", {}},
      {"Bob", "#111", "icon", "🎉", {kRole + 7}},
      {"Bobby", "", "icon", "🎉", {kRole + 1, kRole + 2}},
      {"Bobby", "", "", "", {kRole + 4, kRole + 7}},
  };
  for (const auto& c : cases) {
    changed.clear();
    model.updateItemDetails("b", c.name, c.color, c.icon, c.emoji);
    // Nothing changed has to mean no signal at all: Qt reads a dataChanged with an empty role list
    // as a change of all roles.
    if (c.roles.isEmpty()) {
      EXPECT_EQ(changed.size(), 0) << c.name;
      continue;
    }
    ASSERT_EQ(changed.size(), 1) << c.name;
    EXPECT_EQ(changed[0].at(2).value<QList<int>>(), c.roles) << c.name << c.emoji;
  }
  EXPECT_EQ(at(model, 0, kRole + 1).toString(), "Bobby");
  EXPECT_EQ(at(model, 0, kRole + 2).toString(), "");

  changed.clear();
  // Of these three calls just the first is reported: the second brings the same text, the third an
  // unknown chat.
  model.updateLastMessageText("c", "hi there");
  model.updateLastMessageText("c", "hi there");
  model.updateLastMessageText("nobody", "x");
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0].at(2).value<QList<int>>(), QList<int>{kRole + 9});

  changed.clear();
  // The rows are now b, c and d. The first two are in K1 and send one signal each; d, at row 2, is
  // in "self" and keeps its name.
  model.updateSectionName("K1", "Renamed");
  EXPECT_EQ(changed.size(), 2) << "both rows of the community, none of another section";
  EXPECT_EQ(at(model, 2, kRole + 6).toString(), "Messages");
}

}  // namespace
