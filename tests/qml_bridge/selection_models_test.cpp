/*
 * Tests the two Discord import lists, whose rows are ticked and edited through setData, and the
 * empty start of a MessagesModel. The edit tests walk a table: each entry names a row, a role and
 * a value, then the answer setData must give and the exact signals that must follow. EditLog
 * gathers those signals in the order they are sent, and take() empties it between entries. Each
 * table runs on one model, so an entry starts from what the earlier ones left behind and cannot be
 * reordered freely.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJSEngine>

#include <memory>

#include "bridge_fixture.h"
#include "qml_bridge/discord_channels_model.h"
#include "qml_bridge/discord_file_list_model.h"
#include "qml_bridge/guard_check.h"
#include "qml_bridge/messages_model.h"

using bridge::DiscordChannelsModel;
using bridge::DiscordFileListModel;

namespace {

// Logs a model's dataChanged notifications and its own selection signals, in order.
class EditLog {
 public:
  // The lambdas hold `this` and the connections have no receiver object, so they last as long as
  // the model. The model must not be edited once its log is gone, and a copy of the log would
  // receive nothing.
  explicit EditLog(QAbstractItemModel& model) {
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                       QStringList numbers;
                       for (int role : roles) numbers << QString::number(role);
                       lines << QStringLiteral("changed %1-%2 [%3]").arg(a.row()).arg(b.row()).arg(numbers.join(','));
                     });
    // The cast picks the signals that belong to the actual model. It gives null for the other
    // type, so one log class serves both lists.
    if (auto* files = qobject_cast<DiscordFileListModel*>(&model)) {
      QObject::connect(files, &DiscordFileListModel::selectedCountChanged, [this] { lines << "selectedCountChanged"; });
      QObject::connect(files, &DiscordFileListModel::selectedFilesValidChanged,
                       [this] { lines << "selectedFilesValidChanged"; });
    }
    if (auto* channels = qobject_cast<DiscordChannelsModel*>(&model))
      QObject::connect(channels, &DiscordChannelsModel::hasSelectedItemsChanged,
                       [this] { lines << "hasSelectedItemsChanged"; });
  }
  // Hands over the lines and leaves an empty list, so each entry is compared with its own signals
  // only.
  QStringList take() { return std::exchange(lines, {}); }

 private:
  QStringList lines;
};

struct Edit {
  const char* name;
  int row;  // -1: an invalid index
  int role;
  QVariant value;
  // What setData returns. True means that the row and the role can be edited, not that something
  // changed: setting an equal value answers true and sends nothing.
  bool answer;
  QStringList sent;
};

}  // namespace

TEST(SelectionModels, FileListEdits) {
  const Edit edits[] = {
      {"same selected value", 0, 260, false, true, {}},
      // Ticking a file not validated, or unticking it, turns selectedFilesValid round, but
      // only a change of `validated` is followed by selectedFilesValidChanged.
      {"toggle selected", 0, 260, true, true, {"changed 0-0 [260]", "selectedCountChanged"}},
      {"untick the file not validated", 0, 260, false, true, {"changed 0-0 [260]", "selectedCountChanged"}},
      {"tick it again", 0, 260, true, true, {"changed 0-0 [260]", "selectedCountChanged"}},
      {"tick a validated file", 1, 260, true, true, {"changed 1-1 [260]", "selectedCountChanged"}},
      {"validated", 1, 261, false, true, {"changed 1-1 [261]", "selectedFilesValidChanged"}},
      {"file path", 1, 257, "c.json", true, {"changed 1-1 [257]"}},
      {"error code from a number text", 0, 259, "12", true, {"changed 0-0 [259]"}},
      {"error code from no number", 0, 259, "abc", true, {"changed 0-0 [259]"}},
      {"role of the channels model", 0, 262, true, false, {}},
      {"role below the range", 0, 256, true, false, {}},
      {"row out of range", 2, 260, true, false, {}},
      {"invalid index", -1, 260, true, false, {}},
  };
  DiscordFileListModel model;
  // The two flags are `selected` and `validated`: both files start unticked, and only b.json is
  // validated.
  model.setItems({{"a.json", "", 0, false, false}, {"b.json", "", 0, false, true}});
  EditLog log(model);
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    // Row 2 is the first one past the two files, and index() itself gives an invalid index for it.
    // setData therefore sees the same kind of index as for row -1.
    const QModelIndex index = e.row < 0 ? QModelIndex() : model.index(e.row, 0);
    if (e.row >= 2) EXPECT_FALSE(index.isValid());
    EXPECT_EQ(model.setData(index, e.value, e.role), e.answer);
    EXPECT_EQ(log.take(), e.sent);
  }
  // The file was ticked, unticked and ticked again, so it ends selected.
  EXPECT_TRUE(model.items()[0].selected);
  // The code was 12 after the entry before it, so the 0 comes from the failed conversion and not
  // from the start value.
  EXPECT_EQ(model.items()[0].errorCode, 0);  // "abc" gives 0
  EXPECT_FALSE(model.items()[1].validated);
  EXPECT_EQ(model.items()[1].filePath, "c.json");
  EXPECT_EQ(model.data(model.index(1, 0), 257), QVariant(QStringLiteral("c.json")));
  EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "filePath"}, {258, "errorMessage"}, {259, "errorCode"},
                                                       {260, "selected"}, {261, "validated"}}));
}

// count, selectedCount and selectedFilesValid as QML reads them, on lists that mix ticked
// and unticked, validated and not validated files, and what each change of the list says.
TEST(SelectionModels, FileListCountsAndTheirSignals) {
  struct Case {
    const char* name;
    std::vector<bridge::DiscordFileItem> items;
    qlonglong count;
    qlonglong selected;
    bool valid;
  };
  // `valid` asks only about ticked files: one of them not validated makes it false, an unticked
  // one does not matter, and with nothing ticked it is true.
  const Case cases[] = {
      {"empty", {}, 0, 0, true},
      {"nothing ticked", {{"a", "", 0, false, false}}, 1, 0, true},
      {"a ticked file not validated", {{"a", "", 0, true, false}, {"b", "", 0, true, true}}, 2, 2, false},
      {"ticked files all validated", {{"a", "", 0, true, true}, {"b", "", 0, false, false}, {"c", "", 0, true, true}}, 3,
       2, true},
  };
  DiscordFileListModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QStringList sent;
  QObject::connect(&model, &DiscordFileListModel::countChanged, [&] { sent << "countChanged"; });
  QObject::connect(&model, &DiscordFileListModel::selectedCountChanged, [&] { sent << "selectedCountChanged"; });
  QObject::connect(&model, &DiscordFileListModel::selectedFilesValidChanged, [&] { sent << "selectedFilesValidChanged"; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    model.setItems(c.items);
    // A reset announces all three properties without comparing. The first case replaces an empty
    // list with an empty one and still sends them.
    EXPECT_EQ(sent, QStringList({"countChanged", "selectedCountChanged", "selectedFilesValidChanged"}));
    EXPECT_EQ(model.property("count"), QVariant(c.count));
    EXPECT_EQ(model.property("selectedCount"), QVariant(c.selected));
    EXPECT_EQ(model.property("selectedFilesValid"), QVariant(c.valid));
  }
  sent.clear();
  model.removeItemByPath("nope");
  EXPECT_TRUE(sent.isEmpty());
  // The list is that of the last case: `a` and `c` ticked, `b` not. Removing `b` leaves two
  // ticked, validated files, so only the count is announced.
  model.removeItemByPath("b");
  EXPECT_EQ(sent, QStringList({"countChanged"}));
  EXPECT_EQ(model.getCount(), 2);
  sent.clear();
  model.clearItems();
  EXPECT_EQ(sent, QStringList({"countChanged", "selectedCountChanged", "selectedFilesValidChanged"}));
  EXPECT_EQ(model.getCount(), 0);
  EXPECT_EQ(bridge::unguardedEntries(model), QStringList());
}

TEST(SelectionModels, ChannelEdits) {
  // In this model role 262 is `selected` and 259 is the name, while in the file list 259 is the
  // error code and 262 does not exist. Role numbers therefore cannot be carried from one model to
  // the other.
  const Edit edits[] = {
      {"toggle selected", 0, 262, true, true, {"changed 0-0 [262]", "hasSelectedItemsChanged"}},
      {"rename", 0, 259, "general", true, {"changed 0-0 [259]"}},
      {"same name", 0, 259, "general", true, {}},
      {"role above the range", 0, 263, true, false, {}},
  };
  DiscordChannelsModel model;
  model.setItems({{"1", "c1", "chat", "", "a.json", false}});
  EditLog log(model);
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    // The third entry repeats the name set by the second, so it has to be accepted without a
    // signal.
    EXPECT_EQ(model.setData(model.index(e.row, 0), e.value, e.role), e.answer);
    EXPECT_EQ(log.take(), e.sent);
  }
  EXPECT_EQ(model.items()[0].name, "general");
  EXPECT_EQ(model.roleNames().value(262), "selected");
}

TEST(MessagesModel, StartsEmptyAndAloneButSharesItsMetaObject) {
  std::unique_ptr<bridge::MessagesModel> first = bridge::newMessagesModel();
  std::unique_ptr<bridge::MessagesModel> second = bridge::newMessagesModel();
  for (bridge::MessagesModel* model : {first.get(), second.get()}) {
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->property("count"), QVariant(qlonglong(0)));
    EXPECT_EQ(model->property("newMessagesCount"), QVariant(qlonglong(0)));
    EXPECT_TRUE(model->firstUnseenMessageId().isEmpty());
    EXPECT_TRUE(model->pendingDeliveryStates().isEmpty());
    // The unique_ptr owns the model. With this ownership the JavaScript engine does not delete it
    // during garbage collection, which would otherwise end in a double delete.
    EXPECT_EQ(QJSEngine::objectOwnership(model), QJSEngine::CppOwnership);
  }
  EXPECT_EQ(first->metaObject(), second->metaObject());
  // Compares addresses, not content: both are empty and would be equal, but each model needs its
  // own storage or the states of one chat would show up in another.
  EXPECT_NE(&first->pendingDeliveryStates(), &second->pendingDeliveryStates());
  EXPECT_EQ(bridge::unguardedEntries(*first), QStringList());
}
