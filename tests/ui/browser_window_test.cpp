// The Browser section in a logged-in window on the local backend: a bookmark added,
// renamed and deleted through the section's controls, each change shown as the backend
// took it, Enter adding one from the keyboard, a bookmark that another device of the
// profile adds appearing by itself, and a connected dapp disconnected from its row. Every
// other section shown after the Browser takes the keyboard from its address field.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QQmlContext>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

#include "modules/browser_section/bookmarks/model.h"
#include "modules/main_module/view.h"
#include "qml_bridge/section_model.h"
#include "modules/browser_section/bookmarks/module.h"
#include "modules/browser_section/current_account/module.h"
#include "modules/browser_section/dapps/module.h"
#include "modules/browser_section/module.h"
#include "services/bookmarks/service.h"
#include "services/dapp_permissions/service.h"
#include "tests/ui/chat_section_window.h"

namespace {

using namespace ui_test;

class BrowserWindow : public ChatSectionWindow {
 protected:
  BrowserWindow() : ChatSectionWindow("veltrix-browser-ui") {}

  void addServices(main_module::Services& services) override {
    m_bookmarks = std::make_shared<bookmarks::Service>(m_events);
    services.bookmarks = m_bookmarks;
    services.dappPermissions = std::make_shared<dapp_permissions::Service>();
  }
  void beforeWindow() override {
    ChatSectionWindow::beforeWindow();
    m_bookmarks->init();
  }
  void addContextProperties(QQmlContext& context) override {
    browser_section::Module* section = m_module->browserSection();
    ASSERT_NE(section, nullptr);
    context.setContextProperty("browserSection", QVariant::fromValue(static_cast<QObject*>(section->view())));
    context.setContextProperty("bookmarkModule", section->bookmarksModule()->viewVariant());
    context.setContextProperty("dappPermissionsModule", section->dappsModule()->viewVariant());
    context.setContextProperty("browserSectionCurrentAccount", section->currentAccountModule()->viewVariant());
  }
  void SetUp() override {
    ChatSectionWindow::SetUp();
    if (HasFatalFailure()) return;
    m_module->setActiveSectionById("browser");
  }

  browser_section::bookmarks::Model& model() { return m_module->browserSection()->bookmarksModule()->view()->model(); }
  // The list's row of that url, none while it shows none.
  QQuickItem* rowOf(const QString& url) {
    for (int row = 0; QQuickItem* shown = item("bookmarkRow_" + QString::number(row)); ++row)
      if (shown->property("url").toString() == url) return shown;
    return nullptr;
  }
  bool rowShown(const QString& url) { return rowOf(url) != nullptr; }
  bool shown(const QString& objectName) {
    QQuickItem* found = item(objectName);
    return found && found->isVisible();
  }
  QString shownName(const QString& url) {
    QQuickItem* row = rowOf(url);
    return row ? row->property("name").toString() : QString();
  }

  std::shared_ptr<bookmarks::Service> m_bookmarks;
};

TEST_F(BrowserWindow, ABookmarkAddedRenamedAndDeleted) {
  ASSERT_NE(waitFor("bookmarksList"), nullptr);
  const QString url = "https://docs.example.org/start";
  typeInto("bookmarkUrlField", url);
  typeInto("bookmarkNameField", "<b>Docs</b>");
  click(waitFor("addBookmarkButton"));
  ASSERT_EVENTUALLY(rowShown(url));
  // The name is the user's text: shown as written, never as markup.
  EXPECT_EQ(shownName(url), "<b>Docs</b>");
  shot("browser-bookmark-added");

  // The chosen bookmark's actions go away by Cancel, by Escape in the name field and by
  // a second click on the bookmark.
  click(rowOf(url));
  ASSERT_NE(waitFor("renameBookmarkField"), nullptr);
  click(waitFor("closeBookmarkActions"));
  ASSERT_EVENTUALLY(!shown("renameBookmarkField"));
  click(rowOf(url));
  ASSERT_NE(waitFor("renameBookmarkField"), nullptr);
  item("renameBookmarkField")->forceActiveFocus();
  QTest::keyClick(m_window.get(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(!shown("renameBookmarkField"));
  click(rowOf(url));
  ASSERT_NE(waitFor("renameBookmarkField"), nullptr);
  click(rowOf(url));
  ASSERT_EVENTUALLY(!shown("renameBookmarkField"));
  click(rowOf(url));
  ASSERT_NE(waitFor("renameBookmarkField"), nullptr);
  typeInto("renameBookmarkField", "Handbook");
  click(waitFor("renameBookmarkButton"));
  ASSERT_EVENTUALLY(shownName(url) == "Handbook");
  ASSERT_EQ(model().getBookmarkIndexByUrl(url), 0);

  click(waitFor("deleteBookmarkButton"));
  ASSERT_EVENTUALLY(!rowShown(url));
  EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(BrowserWindow, ABookmarkFromAnotherDeviceAppears) {
  ASSERT_NE(waitFor("bookmarksList"), nullptr);
  peerAction({{"do", "bookmark"}, {"url", "https://news.example.org"}, {"name", "News"}});
  ASSERT_EVENTUALLY(rowShown("https://news.example.org"));
  EXPECT_EQ(shownName("https://news.example.org"), "News");
}

TEST_F(BrowserWindow, EnterInTheNameFieldAddsTheBookmark) {
  ASSERT_NE(waitFor("bookmarksList"), nullptr);
  typeInto("bookmarkUrlField", "https://keys.example.org");
  typeInto("bookmarkNameField", "Keys");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(rowShown("https://keys.example.org"));
  // The fields are cleared for the next one.
  EXPECT_EQ(item("bookmarkUrlField")->property("text").toString(), "");
}

TEST_F(BrowserWindow, AConnectedDappIsListedAndDisconnected) {
  ASSERT_NE(waitFor("bookmarksList"), nullptr);
  ASSERT_NE(waitFor("noDappsLabel"), nullptr);
  auto* dapps = m_module->browserSection()->dappsModule()->view();
  dapps->addPermission("app.example.org", "0x" + QString(40, 'a'), "web3");
  ASSERT_TRUE(dapps->hasPermission("app.example.org", "0x" + QString(40, 'a'), "web3"));
  QQuickItem* disconnect = waitFor("disconnectDappButton_0");
  ASSERT_NE(disconnect, nullptr);
  click(disconnect);
  ASSERT_EVENTUALLY(drawn("noDappsLabel"));
  EXPECT_FALSE(dapps->hasPermission("app.example.org", "0x" + QString(40, 'a'), "web3"));
}

// The contrast of two colours as the readability rules for text measure it: 1 for the
// same colour, 21 for black on white; body text reads from 4.5.
double contrast(QRgb one, QRgb other) {
  const auto luminance = [](QRgb rgb) {
    const auto channel = [](int value) {
      const double c = value / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
  };
  const double a = luminance(one), b = luminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Every tab's title reads on its tab as the window draws it, the tab in front and the
// ones behind it: the background is the colour most of the title's box shows, the
// title's the one that stands out most from it.
TEST_F(BrowserWindow, EveryTabsTitleReadsOnItsTab) {
  ASSERT_NE(waitFor("browserTab_0"), nullptr);
  click(waitFor("newTabButton"));
  ASSERT_NE(waitFor("browserTab_1"), nullptr);
  ASSERT_EVENTUALLY(item("browserTab_1")->property("checked").toBool());
  for (const char* name : {"browserTab_0", "browserTab_1"}) ASSERT_TRUE(settled(waitFor(name))) << name;
  shot("browser-two-tabs");

  const QImage picture = m_window->grabWindow();
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    QQuickItem* title = waitFor("browserTabTitle_" + QString::number(index));
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->property("text").toString().isEmpty());
    const qreal ratio = picture.devicePixelRatio();
    const QRect box = QRectF(title->mapToScene(QPointF(0, 0)) * ratio, title->size() * ratio).toAlignedRect()
                          .intersected(picture.rect());
    ASSERT_FALSE(box.isEmpty());
    std::map<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) ++counts[picture.pixel(x, y) | 0xff000000u];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    double best = 1;
    for (const auto& [colour, count] : counts) best = std::max(best, contrast(colour, background));
    EXPECT_GE(best, 4.5) << "the title on " << QColor(background).name().toStdString();
  }
}

}  // namespace

namespace {

// The program run as root with the web engine's sandbox on: the engine would end the
// whole program at the first page, so the section opens none and says why.
class BrowserAsRootWindow : public BrowserWindow {
 protected:
  void addContextProperties(QQmlContext& context) override {
    BrowserWindow::addContextProperties(context);
    context.setContextProperty("webPagesCanOpen", false);
  }
};

TEST_F(BrowserAsRootWindow, AnAddressOpensNoPageAndTheBannerSaysWhy) {
  ASSERT_NE(waitFor("addressField"), nullptr);
  typeInto("addressField", "https://example.org");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(drawn("browserBannerText"));
  EXPECT_TRUE(item("browserBannerText")->property("text").toString().startsWith(
      "Web pages do not open while the program runs as root"));
  EXPECT_EQ(item("webPage_0"), nullptr);
  shot("browser_as_root");
  // An address of another scheme is still refused as such.
  typeInto("addressField", "ftp://example.org");
  QTest::keyClick(m_window.get(), Qt::Key_Return);
  ASSERT_EVENTUALLY(item("browserBannerText")->property("text").toString().startsWith("Only http and https"));
}

// The Browser gives its address field the keyboard; once another section shows, the
// field is hidden, and keys typed then went into it and its caret kept the window
// drawing. Now each section shown takes the keyboard in its own page (Messages in the
// open chat's composer, where the person writes), and what is typed lands there.
TEST_F(BrowserWindow, EverySectionShownAfterTheBrowserTakesTheKeyboardFromItsAddressField) {
  section().setActiveItem(QString::fromStdString(m_echo));
  QStringList others;
  for (const bridge::SectionItem& shown : m_module->view()->viewModel().items())
    if (shown.enabled && shown.id != "browser") others << shown.id;
  ASSERT_TRUE(others.contains(m_self)) << others.join(' ').toStdString();
  for (const QString& id : others) {
    SCOPED_TRACE(id.toStdString());
    m_module->setActiveSectionById("browser");
    QQuickItem* address = waitFor("addressField");
    ASSERT_NE(address, nullptr);
    address->forceActiveFocus();
    ASSERT_TRUE(runEventsUntil([&] { return address->hasActiveFocus(); }));

    m_module->setActiveSectionById(id);
    ASSERT_TRUE(runEventsUntil([&] { return !address->isVisible(); }));
    // The keyboard is in sight: on an item that shows, in the shown section's page (or the
    // sections bar, for a section that shows only its name).
    const auto focused = [&] { return m_window->activeFocusItem(); };
    const auto within = [&](const char* outer) {
      for (QQuickItem* at = focused(); at; at = at->parentItem())
        if (at->objectName() == outer) return true;
      return false;
    };
    ASSERT_TRUE(runEventsUntil([&] {
      return focused() && focused() != address && focused()->isVisible() &&
             (within("sectionView") || within("settingsPageLoader") || within("sectionsBar"));
    })) << [&] {
      std::string chain;
      for (QQuickItem* at = focused(); at; at = at->parentItem())
        chain += at->objectName().toStdString() + "(" + at->metaObject()->className() + (at->isVisible() ? "" : " hidden") + ") ";
      return chain.empty() ? std::string("nothing") : chain;
    }();
    if (id == m_self) {
      // Messages: the open chat's composer, and what is typed next is in it.
      QQuickItem* composer = waitFor("composerInput");
      ASSERT_NE(composer, nullptr);
      ASSERT_TRUE(runEventsUntil([&] { return composer->hasActiveFocus(); }))
          << (focused() ? focused()->objectName().toStdString() : "nothing");
      for (const char key : {'h', 'i'}) QTest::keyClick(m_window.get(), key);
      EXPECT_EQ(composer->property("text").toString(), "hi");
      composer->setProperty("text", "");
    } else {
      for (const char key : {'h', 'i'}) QTest::keyClick(m_window.get(), key);
    }
    EXPECT_EQ(address->property("text").toString(), "") << "typed into the hidden address field";
  }
}

}  // namespace
