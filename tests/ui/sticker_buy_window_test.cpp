// Buying a priced sticker pack in the whole program on the local backend: in Echo's
// chat the market's Buy on "Night Sky" prices the purchase through the router (its fee
// shows), the password signs it, the pack reads Pending while its transaction waits,
// and once confirmed it is bought and, when its installation is reported, installed
// with a tab of its own; its toasts name the pack. A purchase cancelled at the password,
// or one whose transaction fails, leaves the pack offered for buying. Paid from an account on the card, the purchase is
// signed with the card's PIN. Any QML warning or error fails the test.
#include <gtest/gtest.h>

#include "tests/ui/card_keypair_window.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/view.h"
#include "modules/stickers/view.h"
#include "tests/support/environment.h"
#include "tests/ui/community_window.h"
#include "tests/ui/program_window.h"

namespace {

using ui_test::until;

class StickerBuyWalk : public ui_test::CardKeypairWindow {
 protected:
  stickers_module::View* stickersView() const {
    return qobject_cast<stickers_module::View*>(
        global::getEngine().rootContext()->contextProperty("stickersModule").value<QObject*>());
  }
  // A new profile whose default account gets 10 VLX, the market's token; in Echo's chat
  // the sticker market, with the view's reports of purchases followed from the start.
  void openMarketWithFunds() {
    start();
    createProfile();
    ui_test::runAction("incomingTransfer", {{"amount", "10"}, {"token", "VLX"}});
    openEchosMarket();
  }
  void openEchosMarket() {
    startChatWithEcho();
    if (HasFatalFailure()) return;
    stickers_module::View* view = stickersView();
    ASSERT_NE(view, nullptr);
    m_sent = std::make_unique<QSignalSpy>(view, &stickers_module::View::transactionWasSent);
    recordBanners();
    m_completed = std::make_unique<QSignalSpy>(
        view, qOverload<bool, const QString&, const QString&, const QString&>(&stickers_module::View::transactionCompleted));
    openMarket();
  }
  void openMarket() {
    click(waitFor("stickerButton"));
    QObject* picker = window()->findChild<QObject*>("stickersPicker");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(until([&] { return picker->property("opened").toBool(); }));
    click(waitFor("stickersTab_market"));
    ASSERT_NE(waitFor("buyPack_2"), nullptr);
  }
  // Buy on the priced pack, its price and the router's fee shown, until the field that
  // signs it comes up.
  void askToBuy(const QString& signingField = "sendPasswordField") {
    ASSERT_TRUE(showsText("buyPack_2", "Buy"));
    click(waitFor("buyPack_2"));
    ASSERT_TRUE(showsText("stickerBuyStatus", "Buy Night Sky for 5 VLX and the fee below:"))
        << text("stickerBuyStatus").toStdString();
    // The router's fixed fee: 21,000 gas at 2 gwei.
    EXPECT_TRUE(until([&] { return text("stickerBuyFee_0").startsWith("Fee on Mainnet: 0.000042 ETH"); }))
        << text("stickerBuyFee_0").toStdString();
    shot("sticker_buy_fee");
    click(waitFor("stickerBuyConfirmButton"));
    ASSERT_NE(waitFor(signingField, 30000), nullptr);
  }
  // The title and subtitle of every banner the window shows from now on, as
  // "title | subtitle", kept however briefly the banner stays.
  void recordBanners() {
    auto* main = qobject_cast<main_module::View*>(
        global::getEngine().rootContext()->contextProperty("mainModule").value<QObject*>());
    ASSERT_NE(main, nullptr);
    main_module::EphemeralNotificationModel& model = main->viewEphemeralNotificationModel();
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                     [this, &model](const QModelIndex&, int first, int last) {
                       const auto& items = model.items();
                       for (int row = first; row <= last && row < int(items.size()); ++row)
                         m_banners << items[row].title + " | " + items[row].subTitle;
                     });
  }
  bool bannerShown(const QString& banner) {
    return until([&] { return m_banners.contains(banner); }, 30000);
  }
  json marketPack(const char* id) {
    for (const json& pack : callPrivateRPC("stickers_market", json::array({1})).result)
      if (pack.value("id", std::string()) == id) return pack;
    return json();
  }

  std::unique_ptr<QSignalSpy> m_sent;
  std::unique_ptr<QSignalSpy> m_completed;
  QStringList m_banners;
};

TEST_F(StickerBuyWalk, BuyPendingBoughtAndInstalled) {
  openMarketWithFunds();
  if (HasFatalFailure()) return;
  QSignalSpy& sent = *m_sent;
  QSignalSpy& completed = *m_completed;
  EXPECT_TRUE(showsText("marketPackPrice_2", "Price: 5"));
  shot("sticker_buy_market");
  askToBuy();
  if (HasFatalFailure()) return;
  shot("sticker_buy_fee_password");
  // The pack's button as it stands when the market hears the transaction went out.
  QString buttonWhenSent;
  bool enabledWhenSent = true;
  QObject::connect(stickersView(), &stickers_module::View::transactionWasSent, window(), [&] {
    buttonWhenSent = text("buyPack_2");
    enabledWhenSent = item("buyPack_2")->isEnabled();
  });
  // The confirmation comes as late as on a chain, so that the pending pack can be seen.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  typeKeys("sendPasswordField", ui_test::kPassword);
  click(waitFor("sendPasswordConfirmButton"));

  // Out: the pack waits for its transaction, its Buy turned into Pending.
  ASSERT_TRUE(until([&] { return sent.count() == 1; }, 30000));
  EXPECT_EQ(sent[0][0].toLongLong(), 1);
  EXPECT_FALSE(sent[0][1].toString().isEmpty());
  EXPECT_EQ(sent[0][2].toString(), "");
  EXPECT_EQ(buttonWhenSent, "Pending");
  EXPECT_FALSE(enabledWhenSent);
  // The backend lists the purchase as waiting until its transaction is confirmed.
  EXPECT_TRUE(callPrivateRPC("stickers_pending", json::array()).result.contains("2"));
  EXPECT_EQ(marketPack("2").value("status", -9), 2);
  EXPECT_TRUE(showsText("buyPack_2", "Pending")) << text("buyPack_2").toStdString();
  EXPECT_FALSE(shown("stickerBuyStatus")) << "the dialog closes once the transaction is out";
  // The toast says what is bought, not that tokens go to the market's contract.
  EXPECT_TRUE(bannerShown("Buying sticker pack Night Sky | 5 VLX")) << m_banners.join("\n").toStdString();
  shot("sticker_buy_pending");

  // Confirmed: bought, then installed with its own tab.
  ASSERT_TRUE(until([&] { return completed.count() == 1; }, 30000));
  EXPECT_TRUE(completed[0][0].toBool());
  EXPECT_EQ(completed[0][1].toString(), sent[0][1].toString());
  EXPECT_EQ(completed[0][2].toString(), "2");
  EXPECT_EQ(completed[0][3].toString(), "BuyStickerPack");
  ASSERT_TRUE(until([&] { return shown("uninstallPack_2") && shown("stickersTab_2"); }, 30000));
  EXPECT_TRUE(bannerShown("Sticker pack Night Sky bought | 5 VLX")) << m_banners.join("\n").toStdString();
  const QString market = QString::fromStdString(callPrivateRPC("stickers_stickerMarketAddress", json::array({1}))
                                                    .result.get<std::string>()).left(6);
  for (const QString& banner : m_banners) EXPECT_FALSE(banner.contains(market, Qt::CaseInsensitive)) << banner.toStdString();
  EXPECT_FALSE(shown("buyPack_2"));
  shot("sticker_buy_installed");
  const json installed = callPrivateRPC("stickers_installed", json::array()).result;
  EXPECT_TRUE(installed.contains("2")) << installed.dump();
  EXPECT_EQ(marketPack("2").value("status", -9), 1);
}

// The purchase goes out and its transaction is then reverted on chain: the toast moves
// from "Buying" to its failed form with the reason, and the pack, Pending meanwhile, is
// offered for buying again, in the client and in the backend.
TEST_F(StickerBuyWalk, AFailedPurchaseIsToldAndLeavesThePackForSale) {
  openMarketWithFunds();
  if (HasFatalFailure()) return;
  askToBuy();
  if (HasFatalFailure()) return;
  ui_test::runAction("failNextSend", {{"reason", "out of gas"}});
  // The outcome comes as late as on a chain, so that the pending pack can be seen.
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  typeKeys("sendPasswordField", ui_test::kPassword);
  click(waitFor("sendPasswordConfirmButton"));

  ASSERT_TRUE(until([&] { return m_sent->count() == 1; }, 30000));
  EXPECT_TRUE(showsText("buyPack_2", "Pending")) << text("buyPack_2").toStdString();
  EXPECT_TRUE(bannerShown("Buying sticker pack Night Sky | 5 VLX")) << m_banners.join("\n").toStdString();

  ASSERT_TRUE(until([&] { return m_completed->count() == 1; }, 30000));
  EXPECT_FALSE(m_completed->at(0).at(0).toBool());
  EXPECT_EQ(m_completed->at(0).at(1).toString(), m_sent->at(0).at(1).toString());
  EXPECT_EQ(m_completed->at(0).at(2).toString(), "2");
  EXPECT_TRUE(bannerShown("Buying sticker pack Night Sky failed | out of gas")) << m_banners.join("\n").toStdString();
  EXPECT_FALSE(m_banners.contains("Sticker pack Night Sky bought | 5 VLX"));
  ASSERT_TRUE(showsText("buyPack_2", "Buy")) << text("buyPack_2").toStdString();
  EXPECT_TRUE(item("buyPack_2")->isEnabled());
  EXPECT_FALSE(shown("uninstallPack_2"));
  shot("sticker_buy_failed");
  EXPECT_EQ(marketPack("2").value("status", -9), 0);
  EXPECT_EQ(callPrivateRPC("stickers_pending", json::array()).result, json::object());
}

// The program is closed while the purchase waits for its confirmation: started again,
// the pack reads Pending, and when the confirmation comes in this run it is bought and
// installed, not only at the start after.
TEST_F(StickerBuyWalk, APurchasePendingAtARestartIsConfirmedInTheNextRun) {
  openMarketWithFunds();
  if (HasFatalFailure()) return;
  askToBuy();
  if (HasFatalFailure()) return;
  // The confirmation comes late enough for a restart in between.
  test_env::set("VELTRIX_STANDIN_SPEED", "10");
  typeKeys("sendPasswordField", ui_test::kPassword);
  click(waitFor("sendPasswordConfirmButton"));
  ASSERT_TRUE(until([&] { return m_sent->count() == 1; }, 30000));
  ASSERT_TRUE(showsText("buyPack_2", "Pending")) << text("buyPack_2").toStdString();
  test_env::set("VELTRIX_STANDIN_SPEED", "1");
  m_completed.reset();
  m_sent.reset();
  stop();

  start();
  logIn();
  openEchosMarket();
  if (HasFatalFailure()) return;
  if (m_completed->isEmpty()) {
    // Before its confirmation the pack is not offered for buying a second time.
    EXPECT_TRUE(showsText("buyPack_2", "Pending") || shown("uninstallPack_2")) << text("buyPack_2").toStdString();
  }
  ASSERT_TRUE(until([&] { return m_completed->count() == 1; }, 60000));
  EXPECT_TRUE(m_completed->at(0).at(0).toBool());
  EXPECT_EQ(m_completed->at(0).at(2).toString(), "2");
  ASSERT_TRUE(until([&] { return shown("uninstallPack_2") && shown("stickersTab_2"); }, 30000));
  EXPECT_TRUE(callPrivateRPC("stickers_installed", json::array()).result.contains("2"));
}

TEST_F(StickerBuyWalk, ACancelledPurchaseLeavesThePackOfferedForBuying) {
  openMarketWithFunds();
  if (HasFatalFailure()) return;
  askToBuy();
  if (HasFatalFailure()) return;
  click(waitFor("sendPasswordCancelButton"));
  EXPECT_TRUE(showsText("stickerBuyStatus", "Night Sky was not bought: cancelled")) << text("stickerBuyStatus").toStdString();
  // Nothing went out, so the market hears of no purchase.
  EXPECT_EQ(m_sent->count(), 0);
  click(waitFor("stickerBuyCancelButton"));
  EXPECT_TRUE(showsText("buyPack_2", "Buy")) << text("buyPack_2").toStdString();
  EXPECT_TRUE(item("buyPack_2")->isEnabled());
  EXPECT_EQ(marketPack("2").value("status", -9), 0);
  EXPECT_EQ(callPrivateRPC("stickers_pending", json::array()).result, json::object());
}

// The card's account is the wallet's default one and holds the price: the purchase is
// signed by the card with its PIN, never with the password.
TEST_F(StickerBuyWalk, TheCardSignsThePurchaseOfItsAccountWithThePin) {
  start();
  createProfile();
  ui_test::runAction("incomingTransfer", {{"amount", "10"}, {"token", "VLX"}});
  putKeypairOnCard({.payFirst = true});
  if (HasFatalFailure()) return;
  sendToCard("fund-vlx", "0x4563918244f40000", "veltrix");  // 5 VLX
  insertCard();
  openEchosMarket();
  if (HasFatalFailure()) return;
  ASSERT_EQ(stickersView()->getWalletDefaultAddress().toLower(), m_card.toLower()) << "the card's account pays";
  askToBuy("signingSecretField");
  if (HasFatalFailure()) return;
  EXPECT_FALSE(shown("sendPasswordField")) << "the card's keypair asks for the PIN";
  EXPECT_TRUE(showsText("signingCardState", "PIN attempts left: 3")) << text("signingCardState").toStdString();
  shot("sticker_buy_card_pin");
  typeKeys("signingSecretField", "123456");
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_TRUE(until([&] { return m_completed->count() == 1; }, 30000));
  EXPECT_TRUE(m_completed->at(0).at(0).toBool());
  ASSERT_TRUE(until([&] { return shown("uninstallPack_2") && shown("stickersTab_2"); }, 30000));
}

}  // namespace
