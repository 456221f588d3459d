// The members panel offscreen over a real users module: rows with names as plain text,
// online state and roles; a group admin's add and remove reach the chat service by mouse
// and keyboard, and the rows follow its events; no QML warning.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTest>

#include <nlohmann/json.hpp>

#include "bridge_fixture.h"
#include "core/rpc/rpc_response.h"
#include "modules/chat_section/users/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_warnings_fixture.h"
#include "services/contacts/service.h"
#include "users_fixture.h"
#include "tests/support/eventually.h"

namespace users_test {
namespace {

using Json = nlohmann::ordered_json;

QQuickItem* find(QQuickItem* from, const QString& objectName) {
  if (from->objectName() == objectName) return from;
  for (QQuickItem* child : from->childItems())
    if (QQuickItem* found = find(child, objectName)) return found;
  return nullptr;
}

class MembersPanelTest : public UsersModuleTest {
 protected:
  void SetUp() override {
    UsersModuleTest::SetUp();
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    // b's name is markup that must stay text.
    records::rpc::RpcResponse reply;
    reply.result = Json::parse(R"({"contacts":[{"id":")" + key('b') + R"(","displayName":"<b>Bea</b>"}]})");
    contactsService->parseContactsResponse(reply);
    storeGroupChat("g", "abc");
    module = makeModule(key('a'), "g", false, true);
    module->load();
    warnings = std::make_unique<bridge_test::QmlWarnings>();
  }
  void TearDown() override {
    window.reset();
    EXPECT_EQ(warnings->lines(), QStringList());
    warnings.reset();
    module.reset();
    UsersModuleTest::TearDown();
  }

  void show(bool canEditMembers) {
    window = std::make_unique<QQuickView>();
    window->setInitialProperties({{"usersModule", module->getModuleAsVariant()}, {"canEditMembers", canEditMembers}});
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->resize(360, 480);
    window->setSource(QUrl(QStringLiteral("qrc:/chat_section/MembersPanel.qml")));
    ASSERT_EQ(window->status(), QQuickView::Ready) << window->errors().value(0).toString().toStdString();
    window->show();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QQuickItem* item(const QString& objectName) { return find(window->rootObject(), objectName); }
  // The delegate row of a member, by the digit of their key.
  int rowOf(char digit) { return module->view()->model().getItemPubKeys().indexOf(qkey(digit)); }
  QQuickItem* rowItem(const char* prefix, char digit) { return item(prefix + QString::number(rowOf(digit))); }
  int listed() { return item("membersList")->property("count").toInt(); }
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isVisible());
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }

  std::unique_ptr<users::Module> module;
  std::unique_ptr<QQuickView> window;
  std::unique_ptr<bridge_test::QmlWarnings> warnings;
};

TEST_F(MembersPanelTest, ShowsEachMemberWithOnlineStateAndRoleAsPlainText) {
  show(false);
  EXPECT_EQ(listed(), 3);
  EXPECT_EQ(item("membersTitle")->property("text").toString(), "Members (3)");
  QQuickItem* name = rowItem("memberName_", 'b');
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("text").toString(), "<b>Bea</b>");
  EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);
  EXPECT_TRUE(rowItem("memberName_", 'a')->property("text").toString().endsWith(" (you)"));
  EXPECT_EQ(rowItem("memberRole_", 'a')->property("text").toString(), "Owner");
  EXPECT_FALSE(rowItem("memberRole_", 'b')->isVisible());
  EXPECT_TRUE(rowItem("member_", 'a')->property("online").toBool());
  EXPECT_FALSE(rowItem("member_", 'b')->property("online").toBool());

  // b comes online: the row follows (and moves up among the online members).
  contactsService->contactsStatusUpdated({{key('b'), 1, 9, ""}});
  ASSERT_EVENTUALLY(rowItem("member_", 'b') && rowItem("member_", 'b')->property("online").toBool());
  // Not an admin: no editing controls.
  EXPECT_FALSE(item("addMemberInput")->isVisible());
  EXPECT_FALSE(rowItem("removeMember_", 'b')->isVisible());
}

TEST_F(MembersPanelTest, AnAdminRemovesByMouseAndByKeyAndAddsByEnter) {
  show(true);
  EXPECT_FALSE(rowItem("removeMember_", 'a')->isVisible());  // never the user

  // Mouse: remove c.
  click(rowItem("removeMember_", 'c'));
  ASSERT_EQ(fake_backend::requests("chat_removeMember").size(), 1u);
  EXPECT_NE(fake_backend::requests("chat_removeMember")[0].find(key('c')), std::string::npos);
  ASSERT_EVENTUALLY_EQ(listed(), 2);
  EXPECT_EQ(rowOf('c'), -1);

  // Keyboard: into the key field, type a key and press Enter.
  QQuickItem* field = item("addMemberInput");
  click(field);
  ASSERT_TRUE(field->hasActiveFocus());
  for (const char c : "  " + key('d') + " ") QTest::keyClick(window.get(), c);
  QTest::keyClick(window.get(), Qt::Key_Return);
  ASSERT_EQ(fake_backend::requests("chat_addMembers").size(), 1u);
  EXPECT_NE(fake_backend::requests("chat_addMembers")[0].find(key('d')), std::string::npos);
  ASSERT_EVENTUALLY_EQ(listed(), 3);
  EXPECT_GE(rowOf('d'), 0);
  EXPECT_EQ(field->property("text").toString(), "");
  // The list makes the new member's row at its next layout, after its count has grown: a
  // row still being made stands in the Tab chain without its place yet.
  ASSERT_EVENTUALLY(rowItem("member_", 'd') != nullptr);

  // Tab to the add button and on to the list; Delete removes the current member.
  QTest::keyClick(window.get(), Qt::Key_Tab);
  QTest::keyClick(window.get(), Qt::Key_Tab);
  QQuickItem* list = item("membersList");
  ASSERT_TRUE(list->hasActiveFocus());
  list->setProperty("currentIndex", rowOf('b'));
  QTest::keyClick(window.get(), Qt::Key_Delete);
  ASSERT_EQ(fake_backend::requests("chat_removeMember").size(), 2u);
  EXPECT_NE(fake_backend::requests("chat_removeMember")[1].find(key('b')), std::string::npos);
  ASSERT_EVENTUALLY_EQ(listed(), 2);
  // The user's own row: Delete does nothing.
  list->setProperty("currentIndex", rowOf('a'));
  QTest::keyClick(window.get(), Qt::Key_Delete);
  EXPECT_EQ(fake_backend::requests("chat_removeMember").size(), 2u);
}

}  // namespace
}  // namespace users_test
