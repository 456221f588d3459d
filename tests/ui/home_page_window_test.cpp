// The Home Page as a new profile's start page, in the whole program on the local
// backend: the reminder to back up the recovery phrase over every section until it is
// backed up, never moving a row under the pointer, and leading to the backup; the
// recent chats and the wallet's accounts with their balances, each opening its section
// by a click and by the keyboard; the connected dapps, one list with Wallet → Dapps
// whichever road connected them.
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class HomePage : public ui_test::ProgramWindow {
 protected:
  void openHome() {
    click(waitFor("sectionButton_homePage"));
    ASSERT_NE(waitFor("homePage"), nullptr);
  }
  QPointF placeOf(const QString& objectName) {
    QQuickItem* target = waitFor(objectName);
    if (!target) return {};
    ui_test::waitUntilSettled(global::getEngine(), target);
    return target->mapToScene(QPointF(0, 0));
  }
  // The objectName of the first visible item whose name starts so, below the item.
  QString firstNamed(const QString& under, const QString& prefix) const {
    QString found;
    until([&] {
      std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        if (!found.isEmpty()) return;
        if (at->objectName().startsWith(prefix) && !at->objectName().endsWith("_trailing") && at->isVisible())
          found = at->objectName();
        for (QQuickItem* child : at->childItems()) walk(child);
      };
      if (QQuickItem* root = item(under)) walk(root);
      return !found.isEmpty();
    });
    return found;
  }
  // Writes the phrase down as the Home Page asks: the three words its quiz asks for.
  void backUpThePhrase() {
    ASSERT_TRUE(until([&] { return !text("recoveryPhraseText").isEmpty(); }));
    const QStringList words = text("recoveryPhraseText").split(' ');
    ASSERT_EQ(words.size(), 12);
    click(waitFor("phraseWrittenDownButton"));
    QQuickItem* backup = waitFor("recoveryPhraseBackup");
    ASSERT_NE(backup, nullptr);
    const QVariantList asked = backup->property("asked").toList();
    ASSERT_EQ(asked.size(), 3);
    for (int slot = 0; slot < 3; ++slot)
      typeInto(QStringLiteral("phraseQuizField_%1").arg(slot), words.value(asked[slot].toInt()));
    click(waitFor("phraseQuizConfirmButton"));
  }
  // The entries of a list as "name | road | accounts", by the items named prefix0,
  // prefix1... and what `read` gives of each.
  QStringList entries(const QString& prefix, const std::function<QString(QQuickItem*)>& read) const {
    QStringList out;
    for (int row = 0; QQuickItem* entry = item(prefix + QString::number(row)); ++row) out << read(entry);
    out.sort();
    return out;
  }
  static QString textBelow(QQuickItem* entry, const QString& objectName) {
    QQuickItem* found = ui_test::findItem(entry, objectName);
    return found ? found->property("text").toString() : QString();
  }
  QString focusedName() const {
    QQuickItem* focused = window() ? window()->activeFocusItem() : nullptr;
    return focused ? focused->objectName() : QString();
  }
};

// A new profile's phrase is not backed up: the reminder stands over Messages and Wallet,
// leads to the phrase on the Home Page, and goes once the phrase is backed up; Echo's
// chat row stands at the same place with and without it.
TEST_F(HomePage, TheBackupReminderStandsOnEverySectionUntilThePhraseIsBackedUp) {
  start();
  createProfile();
  startChatWithEcho();
  ASSERT_TRUE(until([&] { return shown("backupReminder"); })) << "no reminder";
  const QPointF rowWithReminder = placeOf("chatRow_" + echo());
  shot("backup_reminder_messages");

  // By the keyboard: Enter on the reminder opens the Home Page, where it does not stand.
  QQuickItem* reminder = waitFor("backupReminder");
  reminder->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(until([&] { return reminder->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return shown("profileHome"); }));
  EXPECT_TRUE(until([&] { return !shown("backupReminder"); }));

  openWallet();
  ASSERT_TRUE(until([&] { return shown("backupReminder"); })) << "no reminder";
  shot("backup_reminder_wallet");

  click(waitFor("backupReminder"));
  ASSERT_NE(waitFor("profileHome"), nullptr);
  EXPECT_TRUE(until([&] { return !shown("backupReminder"); }));
  // The keyboard is on the backup, which stands in view.
  QQuickItem* backup = waitFor("phraseWrittenDownButton");
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(until([&] { return inView(backup); }));
  EXPECT_TRUE(until([&] { return focusedName() == "phraseWrittenDownButton"; })) << focusedName().toStdString();

  backUpThePhrase();
  ASSERT_TRUE(until([&] { return text("recoveryPhraseText").isEmpty() || !shown("recoveryPhraseText"); }));

  openWallet();
  EXPECT_FALSE(shown("backupReminder"));
  openMessagesSection();
  EXPECT_FALSE(shown("backupReminder"));
  EXPECT_EQ(placeOf("chatRow_" + echo()), rowWithReminder);
}

// The phrase's backup is made once Home shows it, and a quiz begun is still there after a
// visit to another section.
TEST_F(HomePage, ABegunBackupStaysAcrossAVisitElsewhere) {
  start();
  createProfile();
  EXPECT_EQ(item("recoveryPhraseBackup"), nullptr);
  openHome();
  ASSERT_TRUE(until([&] { return !text("recoveryPhraseText").isEmpty(); }));
  click(waitFor("phraseWrittenDownButton"));
  QQuickItem* backup = waitFor("recoveryPhraseBackup");
  ASSERT_NE(backup, nullptr);
  ASSERT_NE(waitFor("phraseQuizField_0"), nullptr);
  const QVariantList asked = backup->property("asked").toList();
  openWallet();
  openHome();
  ASSERT_TRUE(until([&] { return shown("profileHome"); }));
  EXPECT_EQ(waitFor("recoveryPhraseBackup"), backup);
  EXPECT_TRUE(until([&] { return shown("phraseQuizField_0"); }));
  EXPECT_EQ(backup->property("asked").toList(), asked);
}

// Echo's chat and the default account with its balance, as the Wallet writes it, on the
// Home Page; a click on each opens its section, and so do Tab and Enter.
TEST_F(HomePage, TheStartPageOpensTheChatsAndAccountsItLists) {
  start();
  createProfile();
  startChatWithEcho();
  send("Hello from home");
  // A chat with Nova after it, open when the Home Page is: Echo's entry opens Echo's.
  click(waitFor("startChatButton"));
  typeInto("chatKeyField", peer("Nova"));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("chatRow_" + peer("Nova")), nullptr);
  ASSERT_TRUE(until([&] { return item("chatRow_" + peer("Nova"))->property("active").toBool(); }));

  openHome();
  const QString chatEntry = "homeChat_" + echo();
  ASSERT_NE(waitFor(chatEntry), nullptr);
  const QString accountEntry = firstNamed("homePage", "homeAccount_");
  ASSERT_FALSE(accountEntry.isEmpty());
  EXPECT_TRUE(until([&] { return text(accountEntry + "_trailing") == "$3,750.00"; }, 30000))
      << text(accountEntry + "_trailing").toStdString();
  // Its address in the one form the wallet writes it, mixed case by its checksum.
  const QString address = accountEntry.mid(QStringLiteral("homeAccount_").size());
  EXPECT_NE(item(accountEntry)->property("detail").toString(), address.toLower());
  EXPECT_EQ(item(accountEntry)->property("detail").toString().toLower(), address.toLower());
  shot("home_page");

  click(waitFor(chatEntry));
  ASSERT_NE(waitFor("chatSectionView"), nullptr);
  QQuickItem* row = waitFor("chatRow_" + echo());
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(until([&] { return row->property("active").toBool(); }));

  openHome();
  reach(accountEntry);
  ASSERT_NE(waitFor("walletPage"), nullptr);
  EXPECT_TRUE(until([&] { return text("walletHeaderName") == "Account 1"; })) << text("walletHeaderName").toStdString();
  EXPECT_TRUE(until([&] { return text("walletHeaderBalance") == "$3,750.00"; }, 30000))
      << text("walletHeaderBalance").toStdString();

  // By the keyboard: Tab goes from Echo's chat on to the account, Enter opens it.
  openHome();
  QQuickItem* chat = waitFor(chatEntry);
  ASSERT_NE(chat, nullptr);
  chat->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(until([&] { return chat->hasActiveFocus(); }));
  for (int presses = 0; presses < 8 && focusedName() != accountEntry; ++presses) QTest::keyClick(window(), Qt::Key_Tab);
  ASSERT_EQ(focusedName(), accountEntry);
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_NE(waitFor("walletPage"), nullptr);

  openMessagesSection();
  click(waitFor("chatRow_" + peer("Nova")));
  ASSERT_TRUE(until([&] { return item("chatRow_" + peer("Nova"))->property("active").toBool(); }));
  openHome();
  chat = waitFor(chatEntry);
  chat->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(until([&] { return chat->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_NE(waitFor("chatSectionView"), nullptr);
  EXPECT_TRUE(until([&] { return item("chatRow_" + echo())->property("active").toBool(); }));
}

// A community the user made is among the Home Page's communities, by its name as plain
// text, with its count of members; its entry opens its section.
TEST_F(HomePage, TheStartPageListsAJoinedCommunityAndOpensIt) {
  start();
  createProfile();
  click(waitFor("sectionButton_communitiesPortal"));
  click(waitFor("portalCreateCommunity"));
  typeInto("communityNameField", "<b>Alpha</b>");
  typeInto("communityDescriptionField", "Made for the start page");
  click(waitFor("createCommunityButton"));
  ASSERT_NE(waitFor("chatSectionView"), nullptr);

  openHome();
  const QString entry = firstNamed("homePage", "homeCommunity_");
  ASSERT_FALSE(entry.isEmpty());
  const QString id = entry.mid(QStringLiteral("homeCommunity_").size());
  EXPECT_EQ(item(entry)->property("title").toString(), "<b>Alpha</b>");
  // Its one member, the user, as the community's own card counts.
  EXPECT_TRUE(until([&] { return item(entry)->property("detail").toString() == "1 member"; }))
      << item(entry)->property("detail").toString().toStdString();
  QQuickItem* entryItem = waitFor(entry);
  entryItem->forceActiveFocus(Qt::TabFocusReason);
  ASSERT_TRUE(until([&] { return entryItem->hasActiveFocus(); }));
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_NE(waitFor("chatSectionView"), nullptr);
  QQuickItem* button = waitFor("sectionButton_" + id);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(until([&] { return button->property("highlighted").toBool(); })) << "the community is not the active section";
  EXPECT_FALSE(shown("homePage"));
}

// A dapp connected through the connector and a site the Browser gave the account to:
// the Home Page and Wallet → Dapps list both, each saying by which road, and a site
// disconnected under Wallet → Dapps leaves the Home Page too.
TEST_F(HomePage, TheConnectedDappsAreTheSameOnTheHomePageAndUnderWalletDapps) {
  start();
  createProfile();
  openWallet();
  const QString account = firstAccountRow();
  ASSERT_FALSE(account.isEmpty());
  openMessagesSection();
  startChatWithEcho();
  send("/dappRequestAccounts https://app.example Example");
  ASSERT_NE(waitFor("dappConnectContent", 30000), nullptr);
  click(waitFor("dappConnectAccount_" + account));
  click(waitFor("dappConnectApprove"));
  ASSERT_TRUE(until([&] { return !shown("dappConnectContent"); }));
  // The Browser gives the site the account, as a page's connect request does.
  QObject* browser = global::getEngine().rootContext()->contextProperty("dappPermissionsModule").value<QObject*>();
  ASSERT_NE(browser, nullptr);
  QMetaObject::invokeMethod(browser, "addPermission", Q_ARG(QString, "page.example"), Q_ARG(QString, account),
                            Q_ARG(QString, "web3"));

  const QStringList both{"Example | Through the dapp connector, 1 account",
                         "page.example | In the Browser, 1 account"};
  const auto homeEntries = [&] {
    return entries("homeDapp_", [](QQuickItem* entry) {
      return entry->property("title").toString() + " | " + entry->property("detail").toString();
    });
  };
  openHome();
  EXPECT_TRUE(until([&] { return homeEntries() == both; })) << homeEntries().join('\n').toStdString();
  shot("home_connected_dapps");

  openWallet();
  click(waitFor("walletTabDapps"));
  ASSERT_NE(waitFor("connectedDappsView"), nullptr);
  const auto walletEntries = [&] {
    return entries("connectedDapp_", [&](QQuickItem* entry) {
      return textBelow(entry, "connectedDappName") + " | " + textBelow(entry, "connectedDappRoad") + " | " +
             textBelow(entry, "connectedDappAccount");
    });
  };
  const QStringList seen{"Example | Through the dapp connector | Sees " + account,
                         "page.example | In the Browser | Sees " + account};
  EXPECT_TRUE(until([&] { return walletEntries() == seen; })) << walletEntries().join('\n').toStdString();
  shot("wallet_connected_dapps");

  // Disconnect the site here: it goes from both lists.
  QQuickItem* site = nullptr;
  for (int row = 0; QQuickItem* entry = item("connectedDapp_" + QString::number(row)); ++row)
    if (textBelow(entry, "connectedDappName") == "page.example") site = entry;
  ASSERT_NE(site, nullptr);
  click(ui_test::findItem(site, "connectedDappDisconnect"));
  EXPECT_TRUE(until([&] { return walletEntries() == QStringList{seen[0]}; })) << walletEntries().join('\n').toStdString();
  openHome();
  EXPECT_TRUE(until([&] { return homeEntries() == QStringList{both[0]}; })) << homeEntries().join('\n').toStdString();
}

}  // namespace
