// A community's permissions page in a narrow window, on the local backend, for a
// community the user owns: where the page would get less than 420 px beside the channel
// list it takes the list's place, and the list comes back once the page closes; the new
// permission's fields stand in four, two or one columns as the page's width allows, and
// every control the page draws lies inside it down to the window's least width (360 px).
// The owner deletes the permission from its row, after a question that Escape gives up.
// Any QML warning fails.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QRectF>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/chat_section/module.h"
#include "tests/ui/community_window.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::runAction;

const QString kWrens = "0x03" + QString(64, '7');

// "Wrens", the user's own, with one membership permission of 10 VLX.
json wrens() {
  return {{"id", kWrens.toStdString()},
          {"name", "Wrens"},
          {"memberRole", 1},
          {"chats", {{"general", {{"id", "general"}, {"name", "general"}, {"categoryId", ""}, {"position", 0}}}}},
          {"tokenPermissions", {{"pm", ui_test::membershipOfTenVlx()}}}};
}

class CommunityNarrowWindow : public ui_test::CommunityWindow {
 protected:
  void beforeStart() override {
    runAction("community", {{"community", wrens()}});
    reopen();
  }

  QRectF sceneRect(QQuickItem* target) const {
    return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
  }
  // The controls and the drawn items (texts, frames) below `from` that stick out of
  // `bounds` sideways, each as "objectName (or type) left..right". Plain items, which
  // draw nothing (a list keeps some of its own), do not count; what they hold does.
  void collectOverflow(QQuickItem* from, const QRectF& bounds, QStringList& out) const {
    for (QQuickItem* child : from->childItems()) {
      if (!child->isVisible() || child->width() <= 0 || child->height() <= 0) continue;
      const QRectF rect = sceneRect(child);
      const bool shown = child->inherits("QQuickControl") || child->flags().testFlag(QQuickItem::ItemHasContents);
      // Half a pixel for rounding of fractional layouts.
      if (shown && (rect.left() < bounds.left() - 0.5 || rect.right() > bounds.right() + 0.5)) {
        const QString name = child->objectName().isEmpty() ? child->metaObject()->className() : child->objectName();
        out << QString("%1 %2..%3").arg(name).arg(rect.left()).arg(rect.right());

      }
      collectOverflow(child, bounds, out);
    }
  }
  // The new permission's fields, as rows of the grid they stand in: fields whose
  // heights overlap share a row (fields of one row differ in height).
  int fieldRows() {
    std::vector<QRectF> fields;
    for (const char* name : {"newPermissionGrantBox", "newPermissionTokenBox", "newPermissionAmountField",
                             "saveNewPermissionButton"}) {
      QQuickItem* field = item(name);
      if (!field) return 0;
      fields.push_back(sceneRect(field));
    }
    std::sort(fields.begin(), fields.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    int rows = 0;
    qreal bottom = -1e9;
    for (const QRectF& field : fields) {
      if (field.top() >= bottom) ++rows;
      bottom = std::max(bottom, field.bottom());
    }
    return rows;
  }
};

TEST_F(CommunityNarrowWindow, ThePermissionsPageFitsEveryWidthAndTakesTheListsPlaceWhenNarrow) {
  ASSERT_NE(openSection(kWrens), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("communityPermissionsButton"); }));
  click(item("communityPermissionsButton"));
  ASSERT_NE(waitFor("tokenPermissionsView"), nullptr);
  ASSERT_NE(waitFor("newPermissionEditor"), nullptr) << "the owner may add permissions";
  ASSERT_NE(waitFor("tokenPermission_pm"), nullptr);

  // Window width; whether the page takes the list's place; the columns the four fields
  // stand in (one column: four rows).
  const struct {
    int width;
    bool inListPlace;
    int rows;
  } cases[] = {
      {1400, false, 1},
      {700, false, 2},  // 435 px beside the list
      {600, true, 2},   // 335 px beside the list: too little
      {360, true, 4},   // the window's least width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    m_window->resize(c.width, 700);
    QQuickItem* page = waitFor("tokenPermissionsView");
    ASSERT_NE(page, nullptr);
    QQuickItem* section = item("sectionView");
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return qAbs(sceneRect(section).right() - c.width) < 1; }));
    ASSERT_TRUE(settled(item("saveNewPermissionButton")));
    ASSERT_TRUE(settled(page));

    QQuickItem* list = item("chatListPane");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(!list->isVisible(), c.inListPlace);
    const QRectF pageRect = sceneRect(page);
    if (c.inListPlace) {
      EXPECT_NEAR(pageRect.left(), sceneRect(section).left(), 1) << "the page starts where the list did";
    } else {
      EXPECT_GE(pageRect.width(), 420);
      EXPECT_GE(pageRect.left(), sceneRect(list).right());
    }
    EXPECT_LE(pageRect.right(), c.width + 0.5);
    EXPECT_EQ(fieldRows(), c.rows);

    // Every control, text and frame of the page, the fields and the permission's row
    // among them, within the page.
    QStringList overflow;
    collectOverflow(page, pageRect, overflow);
    EXPECT_TRUE(overflow.isEmpty()) << "page " << pageRect.left() << ".." << pageRect.right() << ": "
                                    << overflow.join(", ").toStdString();
    if (c.width == 360) shot("community_narrow_permissions_360");
  }

  // Closing the page brings the list back, with the keyboard in it.
  click(item("closeTokenPermissions"));
  ASSERT_TRUE(runEventsUntil([&] { return !item("tokenPermissionsView"); }));
  ASSERT_TRUE(runEventsUntil([&] { return drawn("chatListPane"); }));
  EXPECT_TRUE(runEventsUntil([&] { return item("chatList") && item("chatList")->hasActiveFocus(); }));
}

// The owner's Delete on a permission asks first: Escape keeps the permission and gives
// the keyboard back to the button; Delete in the question removes it from the page and
// from the community.
TEST_F(CommunityNarrowWindow, TheOwnerDeletesAPermissionAfterAQuestion) {
  ASSERT_NE(openSection(kWrens), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return drawn("communityPermissionsButton"); }));
  click(item("communityPermissionsButton"));
  ASSERT_NE(waitFor("tokenPermission_pm"), nullptr);
  const auto question = [&] { return m_window->rootObject()->findChild<QObject*>("deletePermissionDialog"); };
  const auto asked = [&] { return question() && question()->property("opened").toBool(); };

  click(waitFor("deletePermission_pm"));
  ASSERT_TRUE(runEventsUntil(asked));
  QQuickItem* said = waitFor("deletePermissionQuestion");
  ASSERT_NE(said, nullptr);
  EXPECT_EQ(said->property("text").toString().toStdString(), "Delete the permission \u201c" "Become a member\u201d of Wrens?");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !asked(); }));
  ASSERT_TRUE(runEventsUntil([&] {
    QQuickItem* focused = m_window->activeFocusItem();
    return focused && focused->objectName() == "deletePermission_pm";
  })) << "the keyboard goes back to the row's Delete";
  EXPECT_TRUE(drawn("tokenPermission_pm"));
  EXPECT_EQ(m_community->getCommunityById(kWrens.toStdString())->tokenPermissions.size(), 1u);

  click(waitFor("deletePermission_pm"));
  ASSERT_TRUE(runEventsUntil(asked));
  click(waitFor("confirmDeletePermission"));
  ASSERT_TRUE(runEventsUntil([&] { return item("tokenPermission_pm") == nullptr; })) << "the row goes";
  EXPECT_TRUE(m_community->getCommunityById(kWrens.toStdString())->tokenPermissions.empty());
  EXPECT_TRUE(drawn("noTokenPermissionsText"));
}

}  // namespace
