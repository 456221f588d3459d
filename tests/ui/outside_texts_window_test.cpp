// Texts that peers and dapps write, as the whole program shows them on the local backend:
// a peer named "Mal" U+202E "yrom" (which would read "Malmory") and a message of theirs
// with an override, and a WalletConnect dapp and a connected dapp named "Test" U+202E
// "ppad". Wherever the window shows such a name or text (the chat list, the banner of a
// new message, the open chat's header, the message's header, the chat's opening line,
// the pinned messages, the reply being written and its quote, the contacts page, the
// activity center, the search's hits, the Home Page's recent chats; the proposal's
// dialog, the session list, the request's dialog, the connect request and the list of
// connected dapps) the override shows as the visible mark "<U+202E>", so that what
// follows it reads in its order. Any QML warning fails.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/local/backend.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

const std::string kOverride = "\u202E";
const QString kMark = QStringLiteral("<U+202E>");

class OutsideTextsWalk : public ui_test::ProgramWindow {
 protected:
  // Runs one of the local backend's peer or dapp actions, as its inbox would.
  void act(const char* action, nlohmann::ordered_json args) {
    args["do"] = action;
    auto& backend = local_backend::Backend::instance();
    ASSERT_TRUE(backend.runAction(backend.generation(), args)) << action;
  }
  // The first shown item below `from` (the window's content, popups included, when none)
  // whose objectName starts with `prefix`, or none.
  QQuickItem* shownWithPrefix(const QString& prefix, QQuickItem* from = nullptr) const {
    QQuickItem* found = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (found || !at->isVisible()) return;
      if (at->objectName().startsWith(prefix)) found = at;
      for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(from ? from : window()->contentItem());
    return found;
  }
  // Whether some shown item whose objectName starts with `prefix` comes to show exactly
  // that text: the window may show several (one banner per chat, a row per notification).
  bool anyShows(const QString& prefix, const QString& wanted) const {
    return until(
        [&] {
          bool seen = false;
          std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            if (seen || !at->isVisible()) return;
            if (at->objectName().startsWith(prefix) && at->property("text").toString() == wanted) seen = true;
            for (QQuickItem* child : at->childItems()) walk(child);
          };
          walk(window()->contentItem());
          return seen;
        },
        30000);
  }
  // Whether a banner comes to show that title over that text; each banner goes after
  // its display time, so both are read at once. `seen` gets each banner shown meanwhile.
  bool bannerShows(const QString& title, const QString& subTitle, QStringList& seen) const {
    return until(
        [&] {
          bool found = false;
          std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            if (found || !at->isVisible()) return;
            const auto* shownTitle = at->objectName().startsWith("banner_") ? at->findChild<QQuickItem*>("bannerTitle") : nullptr;
            const auto* shownText = shownTitle ? at->findChild<QQuickItem*>("bannerSubTitle") : nullptr;
            if (shownText) {
              const QString banner = shownTitle->property("text").toString() + " / " + shownText->property("text").toString();
              if (!seen.contains(banner)) seen << banner;
              found = banner == title + " / " + subTitle;
            }
            for (QQuickItem* child : at->childItems()) walk(child);
          };
          walk(window()->contentItem());
          return found;
        },
        30000);
  }
  // Every shown text whose item's objectName starts with `prefix`, for a failure's message.
  QString shownTexts(const QString& prefix) const {
    QStringList texts;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      if (!at->isVisible()) return;
      if (at->objectName().startsWith(prefix)) texts << at->property("text").toString();
      for (QQuickItem* child : at->childItems()) walk(child);
    };
    walk(window()->contentItem());
    return texts.join(" | ");
  }
  // Opens a message's menu with a right click on its text and picks an entry of it.
  void pickFromMessageMenu(const QString& messageId, const QString& entry) {
    QQuickItem* text = waitFor("messageText_" + messageId);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), text));
    QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier,
                      text->mapToScene(QPointF(text->width() / 2, text->height() / 2)).toPoint());
    QObject* menu = nullptr;
    for (QQuickItem* up = text; up && !menu; up = up->parentItem())
      menu = up->findChild<QObject*>("messageMenu_" + messageId);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(until([&] { return menu->property("opened").toBool(); }));
    QQuickItem* target = waitFor(entry);
    ASSERT_NE(target, nullptr) << entry.toStdString();
    ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), target)) << entry.toStdString();
    click(target);
    ASSERT_TRUE(until([&] { return !menu->property("opened").toBool(); }));
  }
};

TEST_F(OutsideTextsWalk, APeersNameAndTextShowTheirOverrideAsAMarkWhereverTheyShow) {
  const std::string name = "Mal" + kOverride + "yrom";
  const QString shownName = "Mal" + kMark + "yrom";
  const QString mal = peer(name.c_str());
  // What they write, in their request and their message.
  const std::string said = "hello " + kOverride + "dlrow";
  const QString shownSaid = "hello " + kMark + "dlrow";
  start();
  createProfile();

  // A request to be a contact, in the activity center and on the contacts page.
  act("contactRequest", {{"peer", name}, {"text", said}});
  click(waitFor("activityCenterBell"));
  ASSERT_TRUE(anyShows("activityAuthor_", shownName)) << shownTexts("activityAuthor_").toStdString();
  EXPECT_TRUE(anyShows("activityText_", shownSaid)) << shownTexts("activityText_").toStdString();
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !shown("activityCenterPanel"); }));
  click(waitFor("sectionButton_profileSettings"));
  click(waitFor("settingsPageEntry_contacts"));
  click(waitFor("contactsTab_received"));
  EXPECT_TRUE(showsText("contactName_" + mal, shownName)) << text("contactName_" + mal).toStdString();

  // A message of theirs while another chat is open: its banner and its row in the list.
  // The window shows banners while it is the active one; else the desktop notifies.
  openMessagesSection();
  startChatWithEcho();
  window()->requestActivate();
  ASSERT_TRUE(until([&] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
  act("peerMessage", {{"peer", name}, {"text", said}});
  QStringList banners;
  EXPECT_TRUE(bannerShows(shownName, shownSaid, banners)) << banners.join(" | ").toStdString();
  QQuickItem* row = waitFor("chatRow_" + mal);
  ASSERT_NE(row, nullptr);
  QQuickItem* rowName = row->findChild<QQuickItem*>("rowName");
  ASSERT_NE(rowName, nullptr);
  EXPECT_TRUE(until([&] { return rowName->property("text").toString() == shownName; }))
      << rowName->property("text").toString().toStdString();

  // Their chat opened: its header, the message's header and the chat's opening line.
  click(row);
  EXPECT_TRUE(showsText("activeChatName", shownName)) << text("activeChatName").toStdString();
  QQuickItem* header = nullptr;
  ASSERT_TRUE(until([&] { return (header = shownWithPrefix("messageHeader_")) != nullptr; }));
  EXPECT_EQ(header->property("text").toString().toStdString(), shownName.toStdString());
  EXPECT_TRUE(anyShows("chatIdentifierName", shownName)) << shownTexts("chatIdentifierName").toStdString();
  const QString message = header->objectName().mid(QStringLiteral("messageHeader_").size());
  // The message itself, rich text, shows the override as a mark too, escaped as text.
  EXPECT_TRUE(until([&] {
    return text("messageText_" + message).contains("hello &lt;U+202E&gt;dlrow");
  })) << text("messageText_" + message).toStdString();
  shot("outside_texts_chat_header");

  // Pinned, the message shows with its sender in the pinned messages.
  pickFromMessageMenu(message, "pinMenuItem");
  ASSERT_TRUE(showsText("pinnedButton", "Pinned (1)")) << text("pinnedButton").toStdString();
  click(waitFor("pinnedButton"));
  EXPECT_TRUE(showsText("pinnedText_" + message, shownName + ": " + shownSaid))
      << text("pinnedText_" + message).toStdString();
  click(waitFor("pinnedButton"));

  // Answered: the reply being written names them, and so does the sent reply's quote.
  pickFromMessageMenu(message, "replyMenuItem");
  EXPECT_TRUE(showsText("replyBannerText", "Replying to " + shownName + ": " + shownSaid))
      << text("replyBannerText").toStdString();
  send("ok");
  QQuickItem* quote = nullptr;
  ASSERT_TRUE(until([&] { return (quote = shownWithPrefix("quote_")) != nullptr; }));
  EXPECT_TRUE(until([&] { return quote->property("text").toString() == shownName + ": " + shownSaid; }))
      << quote->property("text").toString().toStdString();

  // Found by the search: the hit's sender and text.
  QTest::keyClick(window(), Qt::Key_K, Qt::ControlModifier);
  QQuickItem* field = waitFor("appSearchInput");
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(until([&] { return field->hasActiveFocus(); }));
  for (const char c : std::string("hello")) QTest::keyClick(window(), c);
  EXPECT_TRUE(anyShows("appSearchResultTitle_", shownName)) << shownTexts("appSearchResultTitle_").toStdString();
  EXPECT_TRUE(anyShows("appSearchResultContent_", shownSaid)) << shownTexts("appSearchResultContent_").toStdString();
  QTest::keyClick(window(), Qt::Key_Escape);
  ASSERT_TRUE(until([&] { return !shown("appSearchInput"); }));

  // The Home Page's recent chats: the chat's name over its last message, theirs again.
  act("peerMessage", {{"peer", name}, {"text", said}});
  click(waitFor("sectionButton_homePage"));
  QQuickItem* entry = waitFor("homeChat_" + mal);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(until([&] { return entry->property("title").toString() == shownName; }))
      << entry->property("title").toString().toStdString();
  EXPECT_TRUE(until([&] { return entry->property("detail").toString() == shownSaid; }))
      << entry->property("detail").toString().toStdString();
}

TEST_F(OutsideTextsWalk, ADappsNameShowsItsOverrideAsAMarkInItsDialogsAndLists) {
  const std::string name = "Test " + kOverride + "ppad";
  const QString shownName = "Test " + kMark + "ppad";
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  click(waitFor("walletTabDapps"));
  click(waitFor("dappsPartWalletConnect"));
  ASSERT_NE(waitFor("walletConnectView"), nullptr);

  // A WalletConnect proposal: its dialog's title, the dapp's name and its address.
  act("wcProposal", {{"name", name}, {"url", "https://app.example/" + kOverride + "nigol"}});
  ASSERT_NE(waitFor("wcProposalContent"), nullptr);
  EXPECT_TRUE(showsText("wcProposalDialogTitle", "Connect to " + shownName)) << text("wcProposalDialogTitle").toStdString();
  EXPECT_TRUE(showsText("wcProposalName", shownName)) << text("wcProposalName").toStdString();
  EXPECT_TRUE(showsText("wcProposalUrl", "https://app.example/" + kMark + "nigol")) << text("wcProposalUrl").toStdString();
  ASSERT_TRUE(until([&] { return item("wcProposalApprove")->isEnabled(); }));
  shot("outside_texts_wc_proposal");
  click(waitFor("wcProposalApprove"));
  ASSERT_TRUE(until([&] { return !shown("wcProposalContent"); }));

  // The session's row, then a request of the dapp's: its title, address and message.
  EXPECT_TRUE(showsText("wcSessionName", shownName)) << text("wcSessionName").toStdString();
  EXPECT_TRUE(showsText("wcSessionUrl", "https://app.example/" + kMark + "nigol")) << text("wcSessionUrl").toStdString();
  act("wcRequest", {{"message", "Sign in to " + kOverride + "moc.live"}});
  ASSERT_NE(waitFor("wcRequestContent"), nullptr);
  EXPECT_TRUE(showsText("wcRequestDialogTitle", shownName + " asks: Sign a message"))
      << text("wcRequestDialogTitle").toStdString();
  EXPECT_TRUE(showsText("wcRequestDappUrl", "https://app.example/" + kMark + "nigol")) << text("wcRequestDappUrl").toStdString();
  EXPECT_TRUE(showsText("wcRequestText", "Sign in to " + kMark + "moc.live")) << text("wcRequestText").toStdString();
  click(waitFor("wcRequestReject"));
  ASSERT_TRUE(until([&] { return !shown("wcRequestContent"); }));

  // A dapp of the connector: its connect request, then the list of connected dapps.
  act("dappRequestAccounts", {{"url", "https://app.example"}, {"name", name}, {"requestId", "outside-1"}});
  ASSERT_NE(waitFor("dappConnectContent"), nullptr);
  EXPECT_TRUE(showsText("dappConnectName", shownName)) << text("dappConnectName").toStdString();
  EXPECT_TRUE(showsText("dappConnectRequestDialogTitle", "Connect to " + shownName))
      << text("dappConnectRequestDialogTitle").toStdString();
  click(waitFor("dappConnectAccount_" + account));
  click(waitFor("dappConnectApprove"));
  ASSERT_TRUE(until([&] { return !shown("dappConnectContent"); }));
  click(waitFor("dappsPartConnected"));
  EXPECT_TRUE(showsText("connectedDappName", shownName)) << text("connectedDappName").toStdString();
}

}  // namespace
