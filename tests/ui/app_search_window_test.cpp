// The app search in a logged-in window on the local backend: Ctrl+K opens it with the
// field focused; "hello" finds Echo's answer and the user's own text in Echo's chat and
// the text in Nova's; the location menu narrows the search to Echo's chat, or to one
// community; Down and Enter open Echo's chat from the chosen hit, and a found message 60
// back opens the chat at that message; Escape closes the popup. Chats found by name,
// one-to-one ones and the communities' channels alike, stand under "Channels".
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

#include "modules/app_search/module.h"
#include "modules/app_search/search_results_model.h"
#include "modules/app_search/view.h"
#include "modules/chat_section/chat_content/messages/view.h"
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

  // Chooses a place from the location menu; the button then says its label.
  void pickLocation(const std::string& place, const QString& label) {
    click(waitFor("appSearchLocationButton"));
    pickFromOpeningMenu(m_window->rootObject()->findChild<QObject*>("appSearchLocationMenu"),
                        "appSearchPlace_" + QString::fromStdString(place));
    ASSERT_EVENTUALLY_EQ(item("appSearchLocationButton")->property("text").toString(), label);
  }
  // Opens the popup by its shortcut and types text into its field.
  QQuickItem* openAndType(const std::string& text) {
    if (!waitFor("appSearchButton")) return nullptr;
    m_window->requestActivate();
    QTest::keyClick(m_window.get(), Qt::Key_K, Qt::ControlModifier);
    if (!runEventsUntil([&] { return popup() && popup()->property("opened").toBool(); })) return nullptr;
    QQuickItem* field = waitFor("appSearchInput");
    if (!field || !runEventsUntil([&] { return field->hasActiveFocus(); })) return nullptr;
    for (const char c : text) QTest::keyClick(m_window.get(), c);
    return field;
  }
  // The hits of the latest answer, waited for until each found message holds the whole
  // term: while the term was typed, answers to its beginnings came too.
  bool settledOn(const QString& term) {
    return runEventsUntil([&] {
      if (search().getSearching()) return false;
      bool anyMessage = false;
      for (const auto& hit : search().resultModel().items()) {
        if (hit.sectionName != "Messages") continue;
        if (!hit.content.contains(term, Qt::CaseInsensitive)) return false;
        anyMessage = true;
      }
      return anyMessage;
    });
  }

  // A community the user made, with its first channel.
  auto makeCommunity(const std::string& name, const std::string& description) {
    const std::string noBanner = R"({"imagePath":"","cropRect":{"x":0,"y":0,"width":0,"height":0}})";
    return m_community->createCommunity(name, description, "", "", 1, "#aa5500", "[]", "", 0, 0, 0, 0, false, false,
                                        noBanner);
  }
  // The row of the hit with that id once the latest answer holds it, else -1.
  int rowOf(const QString& itemId) {
    int row = -1;
    runEventsUntil([&] {
      if (search().getSearching()) return false;
      const auto& hits = search().resultModel().items();
      for (int i = 0; i < int(hits.size()); ++i)
        if (hits[std::size_t(i)].itemId == itemId) row = i;
      return row >= 0;
    });
    return row;
  }
  // Walks down to the hit of that row and opens it with Enter; the popup closes.
  void openRow(int row) {
    QQuickItem* list = waitFor("appSearchResults");
    ASSERT_NE(list, nullptr);
    ASSERT_EVENTUALLY(list->property("currentIndex").toInt() == 0);
    for (int i = 0; i < row; ++i) QTest::keyClick(m_window.get(), Qt::Key_Down);
    ASSERT_EVENTUALLY(list->property("currentIndex").toInt() == row);
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
  }
  // The headings the result list shows, top to bottom.
  QStringList shownHeadings() {
    QStringList headings;
    QQuickItem* list = item("appSearchResults");
    if (!list) return headings;
    std::vector<std::pair<qreal, QString>> found;
    const QVariant model = list->property("model");
    for (QQuickItem* child : list->findChildren<QQuickItem*>()) {
      const QVariant section = child->property("section");
      if (!child->isVisible() || !section.isValid() || child->property("text").toString() != section.toString())
        continue;
      found.emplace_back(child->mapToScene(QPointF(0, 0)).y(), section.toString());
    }
    std::sort(found.begin(), found.end());
    for (const auto& [y, heading] : found) headings << heading;
    return headings;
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
  pickLocation(m_echo, "Echo");
  if (HasFatalFailure()) return;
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

// The location menu by keyboard alone: Tab reaches its button, Space opens it, Escape
// closes the menu and leaves the popup open on its field; the arrows walk to Echo's
// chat and Enter picks it, narrowing the search, with the focus back in the field.
TEST_F(AppSearchWindow, TheLocationMenuWorksFromTheKeyboard) {
  say(m_echo, "hello Echo");
  say(m_nova, "Hello Nova");
  QQuickItem* field = openAndType("hello");
  ASSERT_NE(field, nullptr);
  QQuickItem* button = waitFor("appSearchLocationButton");
  ASSERT_NE(button, nullptr);
  QObject* menu = m_window->rootObject()->findChild<QObject*>("appSearchLocationMenu");
  ASSERT_NE(menu, nullptr);

  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(button->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Space);
  ASSERT_EVENTUALLY(menu->property("opened").toBool());
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!menu->property("visible").toBool());
  EXPECT_TRUE(popup()->property("opened").toBool()) << "Escape closes the menu alone";
  ASSERT_EVENTUALLY(field->hasActiveFocus());

  QTest::keyClick(m_window.get(), Qt::Key_Tab);
  ASSERT_EVENTUALLY(button->hasActiveFocus());
  QTest::keyClick(m_window.get(), Qt::Key_Space);
  ASSERT_EVENTUALLY(menu->property("opened").toBool());
  const QString echoEntry = "appSearchPlace_" + QString::fromStdString(m_echo);
  const auto highlighted = [&] {
    QObject* entry = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, *reinterpret_cast<QQuickItem**>(&entry)),
                              Q_ARG(int, menu->property("currentIndex").toInt()));
    return entry ? entry->objectName() : QString();
  };
  const int count = menu->property("count").toInt();
  ASSERT_GT(count, 1);
  for (int step = 0; step < count && highlighted() != echoEntry; ++step) {
    const int before = menu->property("currentIndex").toInt();
    QTest::keyClick(m_window.get(), Qt::Key_Down);
    ASSERT_EVENTUALLY(menu->property("currentIndex").toInt() != before);
  }
  ASSERT_EQ(highlighted(), echoEntry);
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(!menu->property("visible").toBool());
  ASSERT_EVENTUALLY_EQ(button->property("text").toString(), QStringLiteral("Echo"));
  ASSERT_EVENTUALLY(field->hasActiveFocus());
  ASSERT_TRUE(runEventsUntil([&] {
    const QStringList titles = hitTitles();
    return titles.contains("You: hello Echo") && !titles.contains("You: Hello Nova");
  })) << hitTitles().join(" | ").toStdString();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
}

// The location menu's community entry searches that community's channels alone.
TEST_F(AppSearchWindow, TheLocationMenuNarrowsTheSearchToOneCommunity) {
  const auto crafts = makeCommunity("Crafts", "Things made by hand");
  ASSERT_TRUE(crafts);
  ASSERT_FALSE(crafts->chats.empty());
  const std::string craftsId = crafts->id;
  const std::string channel = crafts->chats.front().id;
  say(channel, "hello crafts");
  say(m_echo, "hello Echo");
  say(m_nova, "Hello Nova");

  QQuickItem* field = openAndType("hello");
  ASSERT_NE(field, nullptr);
  const QStringList everywhere{"You: hello crafts", "You: hello Echo", "You: Hello Nova"};
  ASSERT_TRUE(runEventsUntil([&] {
    const QStringList titles = hitTitles();
    return std::all_of(everywhere.begin(), everywhere.end(), [&](const QString& t) { return titles.contains(t); });
  })) << hitTitles().join(" | ").toStdString();

  pickLocation(craftsId, "Crafts");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(runEventsUntil([&] {
    const QStringList titles = hitTitles();
    return titles.contains("You: hello crafts") && !titles.contains("You: hello Echo") &&
           !titles.contains("You: Hello Nova");
  })) << hitTitles().join(" | ").toStdString();
  // The community's hit says where it was written.
  for (const auto& hit : search().resultModel().items())
    if (hit.sectionName == "Messages") EXPECT_EQ(hit.badgePrimaryText, "Crafts") << hit.content.toStdString();
  shot("app-search-one-community");
  ASSERT_TRUE(runEventsUntil([&] { return field->hasActiveFocus(); }));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
}

// A hit whose place has a long name: the name and the place are cut short inside the
// row, whose width the popup gives, rather than running past its edge.
TEST_F(AppSearchWindow, AHitFromAPlaceWithALongNameStaysInsideItsRow) {
  const std::string longName = "Woodworkers-Guild-of-the-Northern-Valleys-and-Hills-" + std::string(60, 'x');
  const auto guild = makeCommunity(longName, "Things made of wood");
  ASSERT_TRUE(guild);
  ASSERT_FALSE(guild->chats.empty());
  say(guild->chats.front().id, "hello wood");

  ASSERT_NE(openAndType("hello wood"), nullptr);
  ASSERT_TRUE(settledOn("hello wood")) << hitTitles().join(" | ").toStdString();
  int row = -1;
  const auto& hits = search().resultModel().items();
  for (int i = 0; i < int(hits.size()); ++i)
    if (hits[std::size_t(i)].sectionName == "Messages") row = i;
  ASSERT_GE(row, 0);
  QQuickItem* hit = waitFor(QStringLiteral("appSearchResult_%1").arg(row));
  ASSERT_NE(hit, nullptr);
  ASSERT_TRUE(settled(hit));
  const auto inside = [&](QQuickItem* part) {
    const QRectF box = part->mapRectToItem(hit, QRectF(0, 0, part->width(), part->height()));
    return box.left() >= 0 && box.right() <= hit->width() + 0.5;
  };
  QQuickItem* title = item(QStringLiteral("appSearchResultTitle_%1").arg(row));
  ASSERT_NE(title, nullptr);
  for (QQuickItem* part : title->parentItem()->childItems())
    if (part->isVisible())
      EXPECT_TRUE(inside(part)) << part->property("text").toString().toStdString() << " ends at "
                                << part->mapRectToItem(hit, QRectF(0, 0, part->width(), 1)).right() << " of "
                                << hit->width();
  shot("app-search-long-place");
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
}

// Enter on a message found 60 back opens its chat paged back to it, the row current and
// in view.
TEST_F(AppSearchWindow, EnterOnAFoundMessageOpensTheChatAtThatMessage) {
  storeEchoHistory(70);
  const std::string wanted = storedEchoMessageId("history 10");
  ASSERT_FALSE(wanted.empty());
  m_module->setActiveSectionById("communitiesPortal");

  ASSERT_NE(openAndType("history 10"), nullptr);
  ASSERT_TRUE(settledOn("history 10")) << hitTitles().join(" | ").toStdString();
  int row = -1;
  const auto& hits = search().resultModel().items();
  for (int i = 0; i < int(hits.size()); ++i)
    if (hits[std::size_t(i)].itemId == QString::fromStdString(wanted)) row = i;
  ASSERT_GE(row, 0) << hitTitles().join(" | ").toStdString();
  openRow(row);
  if (HasFatalFailure()) return;
  ASSERT_EVENTUALLY(m_module->getActiveSectionId() == m_self);
  ASSERT_EVENTUALLY(section().activeItem().getId() == QString::fromStdString(m_echo));

  chat_content::Module* content = m_module->personalChatSection()->chatContentModule(QString::fromStdString(m_echo));
  ASSERT_NE(content, nullptr);
  const bridge::MessagesModel& model = content->messagesModule().model();
  const QString id = QString::fromStdString(wanted);
  ASSERT_TRUE(runEventsUntil([&] { return model.findIndexForMessageId(id) >= 0; }));
  ASSERT_TRUE(runEventsUntil([&] { return !content->messagesModule().view().getMessageSearchOngoing(); }));
  QQuickItem* list = waitFor("messageList");
  ASSERT_NE(list, nullptr);
  ASSERT_EVENTUALLY_EQ(list->property("currentIndex").toInt(), model.findIndexForMessageId(id));
  ASSERT_TRUE(runEventsUntil([&] { return shownInList(item("messageRow_" + id)); }));
  shot("app-search-opened-at-message");
}

// "echo" finds Echo's one-to-one chat and "general" a community's channel, both under
// "Channels".
TEST_F(AppSearchWindow, ChatsAndChannelsStandUnderChannels) {
  const auto crafts = makeCommunity("Crafts", "Things made by hand");
  ASSERT_TRUE(crafts);
  ASSERT_FALSE(crafts->chats.empty());
  const QString channel = QString::fromStdString(crafts->chats.front().id);
  const QString channelName = QString::fromStdString(crafts->chats.front().name);

  QQuickItem* field = openAndType("echo");
  ASSERT_NE(field, nullptr);
  const int echo = rowOf(QString::fromStdString(m_echo));
  ASSERT_GE(echo, 0) << hitTitles().join(" | ").toStdString();
  EXPECT_EQ(search().resultModel().items()[std::size_t(echo)].sectionName, "Channels");
  ASSERT_EVENTUALLY(shownHeadings().contains("Channels"));
  EXPECT_FALSE(shownHeadings().contains("Chats")) << shownHeadings().join(", ").toStdString();
  shot("app-search-chats");

  field->setProperty("text", channelName);
  const int row = rowOf(channel);
  ASSERT_GE(row, 0) << hitTitles().join(" | ").toStdString();
  EXPECT_EQ(search().resultModel().items()[std::size_t(row)].sectionName, "Channels");
  ASSERT_EVENTUALLY(shownHeadings().contains("Channels"));
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_TRUE(runEventsUntil([&] { return !popup()->property("opened").toBool(); }));
}

}  // namespace
