// The app search in a logged-in window on the local backend: Ctrl+K opens it with the
// field focused; "hello" finds Echo's answer and the user's own text in Echo's chat and
// the text in Nova's; the location menu narrows the search to Echo's chat; Down and
// Enter open Echo's chat from the chosen hit; Escape closes the popup.
#include <gtest/gtest.h>

#include <QTest>

#include "modules/app_search/module.h"
#include "modules/app_search/search_results_model.h"
#include "modules/app_search/view.h"
#include "tests/ui/chat_section_window.h"

namespace {

using namespace ui_test;

class AppSearchWindow : public ChatSectionWindow {
 protected:
  AppSearchWindow() : ChatSectionWindow("veltrix-app-search-ui") {}

  void beforeWindow() override {
    ChatSectionWindow::beforeWindow();
    ASSERT_TRUE(m_chat->createOneToOneChat("", m_nova, ""));
  }

  app_search::View& search() { return *m_module->appSearch()->view(); }
  QStringList hitTitles() {
    QStringList titles;
    for (const auto& hit : search().resultModel().items()) titles << hit.title + ": " + hit.content;
    return titles;
  }
  QObject* popup() { return m_window->rootObject()->findChild<QObject*>("appSearchPopup"); }
  void say(const std::string& chatId, const std::string& text) {
    callPrivateRPC("zephelext_sendChatMessage", json::array({{{"chatId", chatId}, {"text", text}}}));
  }

  std::string m_nova = local_backend::ChatStore::peerKey("Nova");
};

TEST_F(AppSearchWindow, HelloFindsEchosMessagesTheMenuNarrowsAndEnterOpensTheChat) {
  ASSERT_NE(m_module->appSearch(), nullptr);
  say(m_echo, "hello Echo");
  say(m_nova, "Hello Nova");
  // Echo answers the user's text in its own words.
  ASSERT_TRUE(runEventsUntil([&] {
    const json page = callPrivateRPC("zephelext_chatMessages", json::array({m_echo, "", 20})).result;
    for (const auto& m : page["messages"])
      if (m.value("text", "") == "echo: hello Echo") return true;
    return false;
  }));

  ASSERT_NE(waitFor("appSearchButton"), nullptr);
  m_window->requestActivate();
  QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(runEventsUntil([&] { return popup() && popup()->property("opened").toBool(); }));
  QQuickItem* field = waitFor("appSearchInput");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  for (const char c : std::string("hello")) QTest::keyClick(m_window.get(), c);

  const QStringList everywhere{"You: hello Echo", "Echo: echo: hello Echo", "You: Hello Nova"};
  ASSERT_TRUE(runEventsUntil([&] {
    const QStringList titles = hitTitles();
    return std::all_of(everywhere.begin(), everywhere.end(), [&](const QString& t) { return titles.contains(t); });
  })) << hitTitles().join(" | ").toStdString();
  ASSERT_NE(waitFor("appSearchResult_0"), nullptr);
  shot("app-search-everywhere");

  // The location menu: Echo's chat alone.
  click(waitFor("appSearchLocationButton"));
  pickFromOpeningMenu(m_window->rootObject()->findChild<QObject*>("appSearchLocationMenu"),
                      "appSearchPlace_" + QString::fromStdString(m_echo));
  ASSERT_EVENTUALLY_EQ(item("appSearchLocationButton")->property("text").toString(), QStringLiteral("Echo"));
  ASSERT_TRUE(runEventsUntil([&] {
    const QStringList titles = hitTitles();
    return titles.contains("Echo: echo: hello Echo") && !titles.contains("You: Hello Nova");
  })) << hitTitles().join(" | ").toStdString();
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));

  // Down to Echo's answer, then Enter: the popup closes on Echo's chat.
  const auto& hits = search().resultModel().items();
  int echoRow = -1;
  for (int row = 0; row < int(hits.size()); ++row)
    if (hits[std::size_t(row)].title == "Echo") echoRow = row;
  ASSERT_GE(echoRow, 0);
  QQuickItem* list = waitFor("appSearchResults");
  ASSERT_EVENTUALLY(list->property("currentIndex").toInt() == 0);
  for (int i = 0; i < echoRow; ++i) QTest::keyClick(m_window.get(), Qt::Key_Down);
  ASSERT_EVENTUALLY(list->property("currentIndex").toInt() == echoRow);
  m_module->setActiveSectionById("communitiesPortal");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
  ASSERT_EVENTUALLY(m_module->getActiveSectionId() == m_self);
  ASSERT_EVENTUALLY(section().activeItem().getId() == QString::fromStdString(m_echo));

  // Escape closes the popup again.
  click(waitFor("appSearchButton"));
  ASSERT_TRUE(runEventsUntil([&] { return popup()->property("opened").toBool() && field->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
}

}  // namespace
