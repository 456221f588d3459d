// The Wallet section walked in the whole program on the local backend: a new profile's
// default account with its balance in the header and in the accounts list, a transfer
// that arrives while the window is open, and the networks page; the display currency,
// in the header, the rows and the token list's price line, and an account's name,
// colour and emoji kept across a restart; a watch-only account
// that a paired device syncs, left out of the total, deleted, and taken away by the
// device; one account shown alone and then all; the banners of chains and market data
// that fail, with their Retry. Each walk goes by mouse and by keyboard, as a person
// would.
#include <QColor>
#include <QQuickItem>

#include <functional>

#include "platform/keykit/key_texts.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class WalletWalk : public ui_test::ProgramWindow {
 protected:
  // Types an action to Echo in its chat and comes back to the wallet.
  void tellEcho(const QString& action) {
    openMessagesSection();
    if (!shown("chatRow_" + echo())) {
      startChatWithEcho();
    } else {
      click(waitFor("chatRow_" + echo()));
      ASSERT_NE(waitFor("composerInput"), nullptr);
    }
    send(action);
    openWallet();
  }
  // The item that holds the keyboard focus, for keyboard walks.
  void press(QQuickItem* target, Qt::Key key) {
    ASSERT_NE(target, nullptr);
    target->forceActiveFocus();
    ASSERT_TRUE(until([&] { return target->hasActiveFocus(); })) << target->objectName().toStdString();
    QTest::keyClick(window(), key);
  }
  // A new profile's Wallet section, once the default account's balance shows; the
  // address of that account's row ("" when it does not come).
  QString openNewProfilesWallet() {
    start();
    createProfile();
    openWallet();
    if (!showsText("walletHeaderBalance", "$3,750.00")) {
      ADD_FAILURE() << "the balance reads " << text("walletHeaderBalance").toStdString();
      return QString();
    }
    return shownAccountRow();
  }
  void restart() {
    stop();
    start();
    logIn();
    openWallet();
  }
  // The address of the first account row that shows, by its row's objectName.
  QString shownAccountRow() const {
    QString address;
    until([&] {
      QQuickItem* list = item("accountsListView");
      std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        if (!address.isEmpty()) return;
        if (at->objectName().startsWith("accountRow_") && at->isVisible())
          address = at->objectName().mid(QStringLiteral("accountRow_").size());
        for (QQuickItem* child : at->childItems()) walk(child);
      };
      if (list) walk(list);
      return !address.isEmpty();
    });
    return address;
  }
};

TEST_F(WalletWalk, TheDefaultAccountTakesATransferThatArrivesWhileTheWindowIsOpen) {
  start();
  createProfile();
  openWallet();
  ASSERT_TRUE(until([&] { return text("walletHeaderBalance") == "$3,750.00"; }, 30000))
      << text("walletHeaderBalance").toStdString();
  EXPECT_EQ(text("walletHeaderName"), "Account 1");
  const QString address = shownAccountRow();
  ASSERT_FALSE(address.isEmpty());
  EXPECT_TRUE(until([&] { return text("accountBalance_" + address) == "$3,750.00"; }))
      << text("accountBalance_" + address).toStdString();
  shot("wallet_default_account");

  // Echo pays 0.5 ETH (1,000 USD at the stored price) into the default account.
  openMessagesSection();
  startChatWithEcho();
  send("/incomingTransfer 0.5 ETH");
  openWallet();
  EXPECT_TRUE(until([&] { return text("walletHeaderBalance") == "$4,750.00"; }, 30000))
      << text("walletHeaderBalance").toStdString();
  EXPECT_TRUE(until([&] { return text("accountBalance_" + address) == "$4,750.00"; }))
      << text("accountBalance_" + address).toStdString();

  // The networks page, by its tab, and back.
  click(waitFor("walletTabNetworks"));
  ASSERT_NE(waitFor("networksPage"), nullptr);
  shot("wallet_networks");
  click(waitFor("walletTabAccounts"));
  ASSERT_NE(waitFor("accountsListView"), nullptr);
  EXPECT_FALSE(shown("networksPage"));
}

// --- the token settings in the smallest window ---

// At 1000x700 the header and the tabs leave the settings less height than they take:
// the last switch, reached by Tab as a person would, scrolls into view and takes a click.
TEST_F(WalletWalk, TheTokenSettingsLastSwitchIsReachedInTheSmallestWindow) {
  start();
  createProfile();
  openWallet();
  // The header is at its full height once the balance shows.
  ASSERT_TRUE(showsText("walletHeaderBalance", "$3,750.00")) << text("walletHeaderBalance").toStdString();
  window()->resize(1000, 700);
  click(waitFor("walletTabTokenSettings"));
  QQuickItem* first = waitFor("tokenGroupByCommunitySwitch");
  ASSERT_NE(first, nullptr);
  first->forceActiveFocus();
  QQuickItem* last = waitFor("tokenAutoRefreshSwitch");
  ASSERT_NE(last, nullptr);
  // Down the chain: the two switches, the threshold and its Save (which, with nothing
  // typed, is off and skipped), then the last.
  for (int i = 0; i < 5 && !last->hasActiveFocus(); ++i) QTest::keyClick(window(), Qt::Key_Tab);
  ASSERT_TRUE(until([&] { return last->hasActiveFocus(); })) << "Tab reaches the last switch";
  ASSERT_TRUE(ui_test::waitUntilDrawnStill(global::getEngine(), last));
  // Whole, not cut by the window's edge or by a clipping item around it.
  const auto wholeInView = [&](QQuickItem* target) {
    const QRectF area = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    if (!QRectF(0, 0, window()->width(), window()->height()).contains(area)) return false;
    for (QQuickItem* around = target->parentItem(); around; around = around->parentItem())
      if (around->clip() && !around->mapRectToScene(QRectF(0, 0, around->width(), around->height())).contains(area))
        return false;
    return true;
  };
  EXPECT_TRUE(until([&] { return wholeInView(last); })) << "the focused switch comes into view whole";
  shot("wallet_token_settings_small");

  const bool before = last->property("checked").toBool();
  click(last);
  EXPECT_TRUE(until([&] { return last->property("checked").toBool() != before; })) << "the click reaches it";
}

// --- the display currency ---

TEST_F(WalletWalk, TheCurrencyChosenIsShownInTheHeaderAndTheRowsAndKeptAcrossARestart) {
  const QString address = openNewProfilesWallet();
  ASSERT_FALSE(address.isEmpty());
  // ETH's price line in the token list, open before the change.
  click(waitFor("walletTabTokens"));
  press(waitFor("tokenRow_eth-native"), Qt::Key_Return);
  ASSERT_TRUE(showsText("tokenDetailsPrice", "Price $2,000.00")) << text("tokenDetailsPrice").toStdString();

  // By mouse: the list of currencies, then EUR in it. The price line takes the new
  // currency's price and its sign.
  click(waitFor("walletCurrencyChoiceBox"));
  click(waitFor("walletCurrencyChoice_EUR"));
  EXPECT_TRUE(showsText("walletHeaderBalance", QString::fromUtf8("€3,375.00")))
      << text("walletHeaderBalance").toStdString();
  EXPECT_TRUE(showsText("tokenDetailsPrice", QString::fromUtf8("Price €1,800.00"))) << text("tokenDetailsPrice").toStdString();
  click(waitFor("walletTabAccounts"));
  EXPECT_TRUE(showsText("accountBalance_" + address, QString::fromUtf8("€3,375.00")))
      << text("accountBalance_" + address).toStdString();
  EXPECT_EQ(item("walletCurrencyChoiceBox")->property("displayText").toString(), "EUR");
  shot("wallet_currency_eur");

  restart();
  EXPECT_TRUE(showsText("walletHeaderBalance", QString::fromUtf8("€3,375.00")))
      << "the currency is kept: " << text("walletHeaderBalance").toStdString();
  EXPECT_TRUE(showsText("accountBalance_" + address, QString::fromUtf8("€3,375.00")))
      << text("accountBalance_" + address).toStdString();
  EXPECT_TRUE(until([&] { return item("walletCurrencyChoiceBox")->property("displayText").toString() == "EUR"; }));
  shot("wallet_currency_eur_after_restart");

  // By keyboard: the arrow key goes back up the list to USD.
  press(waitFor("walletCurrencyChoiceBox"), Qt::Key_Up);
  EXPECT_TRUE(showsText("walletHeaderBalance", "$3,750.00")) << text("walletHeaderBalance").toStdString();
  EXPECT_TRUE(showsText("accountBalance_" + address, "$3,750.00")) << text("accountBalance_" + address).toStdString();
}

// --- a token's change over 24 hours ---

// One token's change reads the same wherever it shows: its row and its details on the
// Assets tab, its details on the Tokens tab and its row of the Market. Each screen wrote
// it its own way once ("+1.80%" beside "+1.80 %").
TEST_F(WalletWalk, ATokensChangeReadsTheSameOnTheAssetsTokensAndMarketPages) {
  struct Token {
    QString key;
    QString name;
    QString change;
  };
  const Token tokens[] = {{"eth-native", "Ether", "+1.80%"}, {"usdx", "USDX Dollar", "+0.01%"}};
  ASSERT_FALSE(openNewProfilesWallet().isEmpty());
  for (const Token& token : tokens) {
    const std::string name = token.name.toStdString();
    click(waitFor("walletTabAssets"));
    EXPECT_TRUE(showsText("assetChange_" + token.key, token.change)) << name << ": " << text("assetChange_" + token.key).toStdString();
    clickFound([&] { return waitFor("assetRow_" + token.key); });
    EXPECT_TRUE(showsText("assetDetailsChange", "24 h " + token.change)) << name << ": " << text("assetDetailsChange").toStdString();

    click(waitFor("walletTabTokens"));
    click(waitFor("tokenDetails_" + token.key));
    EXPECT_TRUE(showsText("tokenDetailsChange", "24 h " + token.change)) << name << ": " << text("tokenDetailsChange").toStdString();
  }
  shot("wallet_token_change_tokens");

  click(waitFor("sectionButton_market"));
  for (const Token& token : tokens) {
    // The leaderboard's row of the token, wherever its page puts it.
    QString shown;
    EXPECT_TRUE(until([&] {
      for (int row = 0; QQuickItem* line = item(QStringLiteral("marketLine%1").arg(row)); ++row)
        if (line->property("name").toString() == token.name) {
          shown = line->property("change").toString();
          return line->isVisible() && shown == token.change;
        }
      return false;
    }, 30000)) << token.name.toStdString() << ": \"" << shown.toStdString() << "\"";
  }
  shot("wallet_token_change_market");
}

// --- an account's address ---

// The default account's address is written one way wherever it shows, in its EIP-55
// form: the header, the account's row and an activity entry's details. The row and the
// details once wrote it in lower case, which reads as another address beside the header.
TEST_F(WalletWalk, AnAccountsAddressReadsTheSameInTheHeaderItsRowAndItsActivity) {
  const QString address = openNewProfilesWallet();
  ASSERT_FALSE(address.isEmpty());
  const QString checksummed = QString::fromStdString(keykit::checksumAddress(address.toStdString()));
  ASSERT_NE(checksummed, address) << "the address has letters whose case the form sets";
  EXPECT_TRUE(showsText("walletHeaderAddress", checksummed)) << text("walletHeaderAddress").toStdString();
  EXPECT_TRUE(showsText("accountAddress_" + address, checksummed)) << text("accountAddress_" + address).toStdString();

  // An entry of the account's history names it as its sender or its recipient.
  click(waitFor("walletTabActivity"));
  clickFound([&] { return waitFor("activityRow_0"); });
  ASSERT_NE(waitFor("activityDetails"), nullptr);
  EXPECT_TRUE(until([&] {
    return text("activityDetailsFrom") == "From: " + checksummed || text("activityDetailsTo") == "To: " + checksummed;
  })) << text("activityDetailsFrom").toStdString() << " / " << text("activityDetailsTo").toStdString();
  shot("wallet_address_in_activity_details");
}

// --- an account's name, colour and emoji ---

TEST_F(WalletWalk, AnAccountsNameColourAndEmojiAreShownAndKeptAcrossARestart) {
  start();
  createProfile();
  openWallet();
  const QString address = shownAccountRow();
  ASSERT_FALSE(address.isEmpty());
  ASSERT_TRUE(showsText("accountName_" + address, "Account 1"));

  // By keyboard: Enter on Edit, the name typed, Tab to the colours, Space picks one.
  press(waitFor("accountEdit_" + address), Qt::Key_Return);
  QQuickItem* nameField = waitFor("accountNameField");
  ASSERT_NE(nameField, nullptr);
  ASSERT_TRUE(until([&] { return nameField->hasActiveFocus(); })) << "the name field takes the focus";
  typeInto("accountNameField", "Daily");
  QTest::keyClick(window(), Qt::Key_Tab);
  QTest::keyClick(window(), Qt::Key_Tab);
  QTest::keyClick(window(), Qt::Key_Space);  // the second colour
  // By mouse: the emoji, then Save.
  click(waitFor("accountEmojiField"));
  typeInto("accountEmojiField", QString::fromUtf8("🌊"));
  shot("wallet_account_edit");
  click(waitFor("accountSaveButton"));
  EXPECT_TRUE(showsText("accountName_" + address, "Daily"));
  EXPECT_TRUE(showsText("accountEmoji_" + address, QString::fromUtf8("🌊")));
  const QColor picked = item("accountColour_" + address)->property("color").value<QColor>();
  EXPECT_NE(picked, QColor("#4360df")) << "another colour than the first";
  EXPECT_TRUE(showsText("walletHeaderName", "Daily")) << text("walletHeaderName").toStdString();
  shot("wallet_account_renamed");

  restart();
  EXPECT_TRUE(showsText("accountName_" + address, "Daily")) << "the name is kept";
  EXPECT_TRUE(showsText("accountEmoji_" + address, QString::fromUtf8("🌊")));
  EXPECT_EQ(item("accountColour_" + address)->property("color").value<QColor>(), picked);
  EXPECT_TRUE(showsText("walletHeaderName", "Daily")) << text("walletHeaderName").toStdString();
  EXPECT_TRUE(showsText("walletHeaderEmoji", QString::fromUtf8("🌊")));
  EXPECT_TRUE(showsText("accountBalance_" + address, "$3,750.00"));
  shot("wallet_account_renamed_after_restart");
}

// --- a watch-only account from a paired device ---

TEST_F(WalletWalk, AWatchOnlyAccountSyncedByADeviceIsLeftOutOfTheTotalDeletedAndTakenAway) {
  const QString savings = QStringLiteral("0x5a7e000000000000000000000000000000000001");
  const QString travel = QStringLiteral("0x5a7e000000000000000000000000000000000002");
  start();
  createProfile();
  openWallet();
  const QString own = shownAccountRow();
  ASSERT_FALSE(own.isEmpty());
  ASSERT_TRUE(showsText("walletHeaderBalance", "$3,750.00"));

  tellEcho("/syncAccount Savings " + savings);
  ASSERT_TRUE(showsText("accountName_" + savings, "Savings")) << "the synced account has its row";
  EXPECT_TRUE(showsText("accountsTitle", "2 accounts"));
  EXPECT_TRUE(showsText("accountBalance_" + savings, "$0.00")) << text("accountBalance_" + savings).toStdString();
  shot("wallet_synced_watch_only");

  // All accounts, then one by a click on its row, then the other by Enter on its row.
  click(waitFor("walletAllAccountsButton"));
  EXPECT_TRUE(showsText("walletHeaderName", "All accounts"));
  EXPECT_TRUE(showsText("walletHeaderBalance", "$3,750.00"));
  click(waitFor("accountShow_" + own));
  EXPECT_TRUE(showsText("walletHeaderName", "Account 1")) << text("walletHeaderName").toStdString();
  EXPECT_TRUE(showsText("walletHeaderBalance", "$3,750.00"));
  EXPECT_FALSE(shown("walletHeaderWatchOnly"));
  press(waitFor("accountRow_" + savings), Qt::Key_Return);
  EXPECT_TRUE(showsText("walletHeaderName", "Savings")) << text("walletHeaderName").toStdString();
  EXPECT_TRUE(showsText("walletHeaderBalance", "$0.00"));
  EXPECT_TRUE(until([&] { return shown("walletHeaderWatchOnly"); }));
  press(waitFor("walletAllAccountsButton"), Qt::Key_Return);
  EXPECT_TRUE(showsText("walletHeaderName", "All accounts"));

  // By keyboard: Space on the row's switch leaves it out of the total.
  QQuickItem* hide = waitFor("accountHide_" + savings);
  ASSERT_NE(hide, nullptr);
  ASSERT_FALSE(hide->property("checked").toBool());
  press(hide, Qt::Key_Space);
  EXPECT_TRUE(until([&] { return hide->property("checked").toBool(); }));
  EXPECT_FALSE(shown("accountHide_" + own)) << "only a watch-only account can be left out";
  EXPECT_TRUE(shown("accountDelete_" + savings));
  EXPECT_FALSE(shown("accountDelete_" + own)) << "the profile's default account cannot be removed";

  // By mouse: Delete, the password, Delete.
  click(waitFor("accountDelete_" + savings));
  typeInto("accountPasswordField", ui_test::kPassword);
  shot("wallet_delete_watch_only");
  click(waitFor("accountDeleteConfirmButton"));
  EXPECT_TRUE(until([&] { return item("accountRow_" + savings) == nullptr; })) << "the row goes";
  EXPECT_TRUE(showsText("accountsTitle", "1 account"));
  EXPECT_TRUE(showsText("walletHeaderBalance", "$3,750.00"));

  // Another device adds one, then removes it: the row comes and goes.
  tellEcho("/syncAccount Travel " + travel);
  ASSERT_TRUE(showsText("accountName_" + travel, "Travel"));
  tellEcho("/syncAccount Travel " + travel + " true");
  EXPECT_TRUE(until([&] { return item("accountRow_" + travel) == nullptr; }, 30000))
      << "the device's removal takes the row away";
  EXPECT_TRUE(showsText("accountsTitle", "1 account"));
  EXPECT_NE(item("accountRow_" + own), nullptr);
  shot("wallet_synced_removed");
}

// --- the banners of data that cannot be loaded ---

TEST_F(WalletWalk, ChainsAndMarketDataThatFailShowBannersWithRetryUntilTheyWorkAgain) {
  start();
  createProfile();
  openWallet();
  ASSERT_TRUE(showsText("walletHeaderBalance", "$3,750.00"));
  EXPECT_FALSE(shown("blockchainsConnectionBanner"));
  EXPECT_FALSE(shown("marketConnectionBanner"));

  tellEcho("/chainHealth 10 down");
  ASSERT_TRUE(showsText("blockchainsConnectionBannerText", "Blockchain data could not be loaded on chain 10."))
      << text("blockchainsConnectionBannerText").toStdString();
  ASSERT_NE(waitFor("blockchainsConnectionRetry"), nullptr);
  shot("wallet_chain_down");

  // By mouse: Retry says it retries until the next rebuild, which finds chain 10 still down.
  click(waitFor("blockchainsConnectionRetry"));
  EXPECT_TRUE(showsText("blockchainsConnectionBannerText",
                        QString::fromUtf8("Blockchain data could not be loaded on chain 10. Retrying…")))
      << text("blockchainsConnectionBannerText").toStdString();
  EXPECT_TRUE(showsText("blockchainsConnectionBannerText", "Blockchain data could not be loaded on chain 10."))
      << text("blockchainsConnectionBannerText").toStdString();
  EXPECT_TRUE(until([&] { return item("blockchainsConnectionRetry")->isEnabled(); }));

  tellEcho("/chainHealth 10 up");
  EXPECT_TRUE(until([&] { return !shown("blockchainsConnectionBanner"); })) << "the banner clears";

  tellEcho("/marketStatus down");
  ASSERT_TRUE(showsText("marketConnectionBannerText", "Market values could not be loaded."))
      << text("marketConnectionBannerText").toStdString();
  shot("wallet_market_down");
  // By keyboard: Enter on Retry.
  press(waitFor("marketConnectionRetry"), Qt::Key_Return);
  EXPECT_TRUE(showsText("marketConnectionBannerText", QString::fromUtf8("Market values could not be loaded. Retrying…")))
      << text("marketConnectionBannerText").toStdString();
  EXPECT_TRUE(showsText("marketConnectionBannerText", "Market values could not be loaded."));

  tellEcho("/marketStatus up");
  EXPECT_TRUE(until([&] { return !shown("marketConnectionBanner"); })) << "the banner clears";
  EXPECT_FALSE(shown("blockchainsConnectionBanner"));
  shot("wallet_banners_cleared");
}

}  // namespace
