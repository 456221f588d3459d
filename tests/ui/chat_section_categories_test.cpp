// A community's chat list in the section view offscreen: categories collapse and open by
// click and keyboard, a collapsed category hides its quiet channels but not the active
// one, rows hidden by permissions are never drawn, and other people's names stay plain.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QResource>
#include <QTest>

#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "records/messages/chat_dto.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "tests/core/tasks/run_events.h"
#include "tests/modules/chat_section/chat_section_fixture.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/qml_problems.h"
#include "tests/support/eventually.h"
#include "tests/support/temp_data_folder.h"

namespace {

using records::messages::ChatDto;

ChatDto channel(const std::string& id, const std::string& name, std::int64_t position) {
  ChatDto dto = chat_section_test::channelDto(id, "0xc", position);
  dto.name = name;
  return dto;
}

class ChatSectionCategories : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool resources =
        QResource::registerResource(QStringLiteral(VELTRIX_BINARY_DIR "/resources/resources.rcc"));
    ASSERT_TRUE(resources);
    // An opened chat is remembered in the profile's settings.
    ASSERT_TRUE(m_data.start());
    // The section is built empty and shown, as the window shows it (a click on a row opens
    // the chat); then, as a community sends them, the category, then the channels by
    // position. Rows: general, Fun, games (in Fun), secret (hidden by its permissions). The
    // first channel opens as it comes.
    m_section.onChatsLoaded();
    m_section.onActiveSectionChange("0xc");
    m_section.onCommunityCategoryCreated({"fun", "Fun", 1, false}, {});
    m_section.addOrUpdateChat(channel("0xcgeneral", "<b>general</b>", 0), true, false, true, false);
    ChatDto games = channel("0xcgames", "games", 0);
    games.categoryId = "fun";
    m_section.addOrUpdateChat(games, true, false, true, false);
    ChatDto secret = channel("0xcsecret", "secret", 5);
    secret.hideIfPermissionsNotMet = true;
    secret.canPost = secret.canView = false;
    m_section.addOrUpdateChat(secret, true, false, true, false);

    ui_test::QmlProblems::install();
    m_window = std::make_unique<QQuickView>();
    m_window->setInitialProperties({{"sectionModule", QVariant::fromValue(static_cast<QObject*>(m_section.view()))}});
    m_window->setResizeMode(QQuickView::SizeRootObjectToView);
    m_window->resize(900, 600);
    m_window->setSource(QUrl(QStringLiteral("qrc:/chat_section/ChatSectionView.qml")));
    ASSERT_EQ(m_window->status(), QQuickView::Ready) << m_window->errors().value(0).toString().toStdString();
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }
  void TearDown() override {
    m_window.reset();
    ui_test::QmlProblems::uninstall();
    global::destroyEngine();
    global::destroyLocalAccountSensitiveSettings();
    const QStringList problems = ui_test::QmlProblems::take();
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }

  QQuickItem* item(const QString& objectName) { return ui_test::findItem(m_window->contentItem(), objectName); }
  bool drawn(const QString& objectName) {
    QQuickItem* row = item(objectName);
    return row && row->isVisible() && row->height() > 0;
  }
  void click(QQuickItem* target) {
    ASSERT_NE(target, nullptr);
    // Rows take their places after a change.
    ASSERT_TRUE(ui_test::waitUntilSettled(*m_window->engine(), target)) << target->objectName().toStdString();
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier,
                      target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
  }

  TempDataFolder m_data;
  chat_section::Module m_section{nullptr, "0xc", true, {}};
  std::unique_ptr<QQuickView> m_window;
};

TEST_F(ChatSectionCategories, CategoriesCollapseAndPermissionsHide) {
  ASSERT_EVENTUALLY(drawn("categoryRow_fun"));
  EXPECT_TRUE(drawn("chatRow_0xcgeneral"));
  EXPECT_TRUE(drawn("chatRow_0xcgames"));
  EXPECT_FALSE(drawn("chatRow_0xcsecret"));
  EXPECT_TRUE(item("communityMembersButton")->isVisible()) << "a community's header";
  EXPECT_FALSE(item("createChannelButton")->isVisible()) << "no owner's buttons without a known role";
  EXPECT_FALSE(item("startChatButton")->isVisible());
  QQuickItem* name = ui_test::findItem(item("chatRow_0xcgeneral"), "rowName");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->property("textFormat").toInt(), 0);  // Text.PlainText
  EXPECT_EQ(name->property("text").toString(), "<b>general</b>");

  // A click on the category collapses it: its quiet channel goes.
  click(item("categoryRow_fun"));
  ASSERT_EVENTUALLY(!drawn("chatRow_0xcgames"));
  EXPECT_FALSE(m_section.view()->chatsModel().getItemById("fun")->categoryOpened());
  click(item("categoryRow_fun"));
  ASSERT_EVENTUALLY(drawn("chatRow_0xcgames"));

  // The active channel stays in a collapsed category.
  click(item("chatRow_0xcgames"));
  EXPECT_EQ(m_section.view()->chatsModel().getItemById("0xcgames")->active(), true);
  m_section.view()->toggleCollapsedCommunityCategory("fun", true);
  ASSERT_EVENTUALLY(!m_section.view()->chatsModel().getItemById("fun")->categoryOpened());
  EXPECT_TRUE(drawn("chatRow_0xcgames"));
}

TEST_F(ChatSectionCategories, TheKeyboardSkipsRowsThatAreNotDrawn) {
  ASSERT_EVENTUALLY(drawn("categoryRow_fun"));
  m_section.view()->toggleCollapsedCommunityCategory("fun", true);
  ASSERT_EVENTUALLY(!drawn("chatRow_0xcgames"));
  QQuickItem* list = item("chatList");
  list->forceActiveFocus();
  // Down from general reaches Fun; below it nothing is drawn.
  list->setProperty("currentIndex", 0);
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  EXPECT_EQ(list->property("currentIndex").toInt(), 1);
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  EXPECT_EQ(list->property("currentIndex").toInt(), 1);
  // Enter on the category opens it; then Down reaches its channel, and no further.
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("chatRow_0xcgames"));
  ASSERT_TRUE(ui_test::waitUntilSettled(*m_window->engine(), item("chatRow_0xcgames")));
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  EXPECT_EQ(list->property("currentIndex").toInt(), 2);
  QTest::keyClick(m_window.get(), Qt::Key_Down);
  EXPECT_EQ(list->property("currentIndex").toInt(), 2);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  EXPECT_EQ(m_section.view()->activeItem().getId(), "0xcgames");
  QTest::keyClick(m_window.get(), Qt::Key_Up);
  QTest::keyClick(m_window.get(), Qt::Key_Up);
  EXPECT_EQ(list->property("currentIndex").toInt(), 0);
}

}  // namespace
