#include <gtest/gtest.h>

#include <QMetaObject>

#include <memory>

#include "bridge_fixture.h"
#include "qml_bridge/discord_channels_model.h"
#include "qml_bridge/discord_file_list_model.h"
#include "qml_bridge/guard_check.h"
#include "qml_bridge/messages_model.h"

using bridge_test::FailingModel;
using bridge_test::GuardedView;
using bridge_test::StderrCapture;

namespace {

QVariant callFail(GuardedView& view, const QString& text) {
  QVariant result;
  EXPECT_TRUE(QMetaObject::invokeMethod(&view, "fail", Q_RETURN_ARG(QVariant, result), Q_ARG(QString, text)));
  return result;
}

}  // namespace

TEST(BoundaryGuard, CaughtErrorsWriteOneLineReturnTheDefaultAndTheNextCallRuns) {
  struct Case {
    int failure;
    const char* line;
  };
  const Case cases[] = {
      {1, "[qml-bridge] Defect escaped a Qt callback and was suppressed at the boundary: index out of range: x"},
      {2, "[qml-bridge] Exception escaped a Qt callback and was suppressed at the boundary: backend said no: x"},
      {3, "[qml-bridge] Exception escaped a Qt callback and was suppressed at the boundary: unknown error"},
      // Arithmetic errors of the standard library are programming errors too.
      {4, "[qml-bridge] Defect escaped a Qt callback and was suppressed at the boundary: sum overflows: x"},
      {5, "[qml-bridge] Defect escaped a Qt callback and was suppressed at the boundary: value out of range: x"},
      {6, "[qml-bridge] Defect escaped a Qt callback and was suppressed at the boundary: sum underflows: x"},
  };
  GuardedView view;
  for (const Case& c : cases) {
    StderrCapture capture;
    view.failure = c.failure;
    EXPECT_FALSE(callFail(view, "x").isValid());
    EXPECT_EQ(capture.boundaryLines(), QStringList{QString::fromUtf8(c.line)});
    EXPECT_EQ(callFail(view, "y"), QVariant(QStringLiteral("ok y")));
    EXPECT_EQ(capture.boundaryLines().size(), 1);
  }
  EXPECT_EQ(view.getCalls(), 2 * static_cast<qlonglong>(std::size(cases)));
}

TEST(BoundaryGuard, ModelOperationsAnswerTheirDefaultsAfterAnError) {
  FailingModel model;
  const QModelIndex row1 = model.index(1, 0);
  ASSERT_TRUE(row1.isValid());
  model.hasMore = true;
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(row1, bridge::kFirstRole), QVariant(qlonglong(1257)));
  EXPECT_TRUE(model.canFetchMore(QModelIndex()));

  StderrCapture capture;
  model.failing = true;
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_FALSE(model.data(row1, bridge::kFirstRole).isValid());
  EXPECT_FALSE(model.setData(row1, QVariant(1), bridge::kFirstRole));
  EXPECT_TRUE(model.roleNames().isEmpty());
  EXPECT_FALSE(model.canFetchMore(QModelIndex()));
  model.fetchMore(QModelIndex());
  EXPECT_EQ(model.fetches, 0);
  // rowCount, data and setData each fail on the row count; roleNames, canFetchMore, fetchMore on their own.
  EXPECT_EQ(capture.boundaryLines().size(), 6);
}

TEST(BoundaryGuard, ModelDefaults) {
  FailingModel model;
  const QModelIndex row0 = model.index(0, 0);
  EXPECT_EQ(model.flags(row0), Qt::NoItemFlags);
  EXPECT_EQ(model.flags(QModelIndex()), Qt::NoItemFlags);
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_EQ(static_cast<QAbstractItemModel&>(model).columnCount(QModelIndex()), 1);
  EXPECT_FALSE(model.setData(row0, QVariant(1), bridge::kFirstRole));  // nobody overrides it here
  EXPECT_EQ(model.rowCount(row0), 0);                                   // rows have no children
  EXPECT_FALSE(model.data(model.index(5, 0), bridge::kFirstRole).isValid());  // out of range

  // A model that does not page: nothing to fetch, and fetching changes nothing.
  bridge::DiscordFileListModel files;
  files.setItems({{"a.json", "", 0, false, false}});
  EXPECT_FALSE(files.canFetchMore(QModelIndex()));
  files.fetchMore(QModelIndex());
  EXPECT_EQ(files.rowCount(), 1);
}

// A model's index() answers as Qt's own list model does (rows of the root within the
// row count, column 0 only), and under the guard: a failing row count gives an invalid
// index and one boundary line.
TEST(BoundaryGuard, ModelIndexAnswersAsQtsListModel) {
  FailingModel model;
  const QModelIndex row0 = model.QAbstractListModel::index(0, 0);
  const struct {
    int row;
    int column;
    bool childOfRow0;
  } cases[] = {{0, 0, false}, {2, 0, false},  {3, 0, false}, {-1, 0, false}, {0, 1, false},
               {0, -1, false}, {1, 1, false}, {0, 0, true},  {1, 0, true}};
  for (const auto& c : cases) {
    const QModelIndex parent = c.childOfRow0 ? row0 : QModelIndex();
    const QModelIndex ours = model.index(c.row, c.column, parent);
    EXPECT_EQ(ours, model.QAbstractListModel::index(c.row, c.column, parent))
        << c.row << "," << c.column << (c.childOfRow0 ? " under row 0" : "");
    if (ours.isValid()) EXPECT_EQ(ours.model(), &model);
  }

  StderrCapture capture;
  model.failing = true;
  EXPECT_FALSE(model.index(1, 0).isValid());
  EXPECT_EQ(capture.boundaryLines().size(), 1);
}

TEST(GuardCheck, NamesEveryEntryThatRunsOutsideTheGuard) {
  bridge_test::LeakyView leaky;
  const QStringList problems = bridge::unguardedEntries(leaky);
  EXPECT_EQ(problems, (QStringList{
                          "bridge_test::LeakyView::unguardedSlot(): runs outside the boundary guard",
                          "bridge_test::LeakyView::callsGuardedSlot(): its first guard is that of guardedSlot",
                          "bridge_test::LeakyView::label (read): runs outside the boundary guard",
                      }));
}

TEST(GuardCheck, ProbingRunsNoSlotBody) {
  GuardedView view;
  int pinged = 0;
  QObject::connect(&view, &GuardedView::pinged, [&] { ++pinged; });
  EXPECT_EQ(bridge::unguardedEntries(view), QStringList());
  EXPECT_EQ(pinged, 0);
  EXPECT_EQ(view.getCalls(), 0);
  EXPECT_EQ(view.getName(), QString());
}

// Every bridge type of this library, one object each, plus the test types that are meant
// to be sound: none has an entry outside the guard.
TEST(GuardCheck, EveryLiveTypeIsGuarded) {
  GuardedView view;
  bridge_test::DerivedView derived;
  FailingModel failing;
  bridge::DiscordFileListModel files;
  bridge::DiscordChannelsModel channels;
  std::unique_ptr<bridge::MessagesModel> messages = bridge::newMessagesModel();
  EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());
}
