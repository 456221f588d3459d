// The Market section walked in the logged-in window on the local backend: the first
// page when the section shows, paging by mouse and keyboard, a price a peer moves as
// one row's change, the prices written with their currency's sign as the wallet writes
// amounts, a refused request's error line and its retry, and the end of the live prices
// when the section is left.
#include <QAbstractItemModel>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "records/market/leaderboard_page.h"
#include "services/currency/service.h"
#include "services/global/qml_engine.h"
#include "services/market/service.h"
#include "services/settings/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/eventually.h"
#include "tests/ui/interface_settled.h"
#include "tests/ui/logged_in_window_fixture.h"
#include "tests/ui/standin_inbox.h"
#include "tests/support/environment.h"
#include "tests/support/window_shot.h"

namespace {

namespace fs = std::filesystem;

class MarketWindow : public ui_test::LoggedInWindow {
 protected:
  MarketWindow() : LoggedInWindow("veltrix-market-window", "0x" + std::string(64, 'e'), "market-window-test") {}

  void beforeStart() override {
    m_journal = m_dir / "journal.jsonl";
    test_env::set("VELTRIX_STANDIN_JOURNAL", m_journal.c_str());
  }
  void addServices(main_module::Services& services) override {
    m_market->init();
    m_currency->init();
    services.market = m_market;
    services.currency = m_currency;
  }
  // The window's engine is the test's own: it gets the view the market module published.
  void addContextProperties(QQmlContext& context) override {
    context.setContextProperty("marketSection", global::getEngine().rootContext()->contextProperty("marketSection"));
  }
  void TearDown() override {
    m_market->destroy();
    m_currency->destroy();
    test_env::clear("VELTRIX_STANDIN_JOURNAL");
    LoggedInWindow::TearDown();
  }

  void shot(const char* name) {
    keepShot(*m_window, name);
  }

  // How many calls of that method the journal holds.
  int journalCalls(const std::string& method) {
    std::ifstream in(m_journal);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      const auto request = nlohmann::ordered_json::parse(line, nullptr, false);
      if (request.is_object() && request.value("method", std::string()) == method) ++count;
    }
    return count;
  }
  QString text(const char* objectName) {
    QQuickItem* found = item(objectName);
    return found ? found->property("text").toString() : QString();
  }
  QString rowName(int row) {
    QQuickItem* found = item(QStringLiteral("marketRow%1").arg(row));
    return found ? found->property("name").toString() : QString();
  }
  void key(Qt::Key k) { QTest::keyClick(m_window.get(), k); }
  // A peer's action, dropped into the backend's inbox as the stand-in tool does.
  void dropAction(const nlohmann::ordered_json& action) {
    ASSERT_TRUE(ui_test::dropInboxAction(m_dir / "standin" / "inbox", "market", action.dump()));
  }
  void openMarket() {
    click(waitFor("sectionButton_market"));
    ASSERT_EVENTUALLY(drawn("marketView"));
  }
  void setCurrency(const char* currency) {
    records::settings::SettingsDto dto;
    dto.currency = currency;
    m_settings->setSettings(std::move(dto));
  }

  fs::path m_journal;
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<market::Service> m_market = std::make_shared<market::Service>(m_events, m_settings);
  std::shared_ptr<currency::Service> m_currency = std::make_shared<currency::Service>(m_events, m_pool, nullptr, m_settings);
};

TEST_F(MarketWindow, PagesByMouseAndKeyboardTakeALivePriceAndStopWhenLeft) {
  setCurrency("usd");
  openMarket();
  // The first page as the section shows: 25 of the 30 currencies, Ether first.
  ASSERT_EVENTUALLY(rowName(0) == "Ether");
  ASSERT_EVENTUALLY_EQ(text("marketPageLabel"), QString("Page 1 of 2"));
  EXPECT_EQ(text("marketTotalCount"), "30 currencies");
  EXPECT_FALSE(item("marketLoadingMark")->isVisible());
  EXPECT_FALSE(item("marketPreviousButton")->isEnabled());
  EXPECT_EQ(m_market->entries().size(), 25u);
  // The first showing asks for the first page once.
  EXPECT_EQ(journalCalls("wallet_fetchMarketTokenPageAsync"), 1);
  shot("market_first_page");

  // By mouse: the next page holds the last five.
  click(item("marketNextButton"));
  ASSERT_EVENTUALLY_EQ(text("marketPageLabel"), QString("Page 2 of 2"));
  ASSERT_EVENTUALLY(m_market->entries().size() == 5u && item("marketRow0") && rowName(0) != "Ether");
  EXPECT_FALSE(item("marketNextButton")->isEnabled());

  // By keyboard: PageUp in the list goes back; Tab reaches Next, Enter presses it.
  click(item("marketRow0"));
  ASSERT_EVENTUALLY(item("marketLeaderboardList")->hasActiveFocus());
  key(Qt::Key_PageUp);
  ASSERT_EVENTUALLY_EQ(text("marketPageLabel"), QString("Page 1 of 2"));
  ASSERT_EVENTUALLY(rowName(0) == "Ether");
  key(Qt::Key_Tab);
  ASSERT_EVENTUALLY(item("marketNextButton")->hasActiveFocus());
  key(Qt::Key_Return);
  ASSERT_EVENTUALLY_EQ(text("marketPageLabel"), QString("Page 2 of 2"));
  key(Qt::Key_PageUp);
  ASSERT_EVENTUALLY(rowName(0) == "Ether");

  // A price a peer moves arrives as one row's change, never a reset.
  auto* rows = qvariant_cast<QAbstractItemModel*>(
      global::getEngine().rootContext()->contextProperty("marketSection").value<QObject*>()->property(
          "marketLeaderboardModel"));
  ASSERT_NE(rows, nullptr);
  QStringList notices;
  QObject::connect(rows, &QAbstractItemModel::modelReset, [&] { notices << "reset"; });
  QObject::connect(rows, &QAbstractItemModel::rowsInserted, [&] { notices << "insert"; });
  QObject::connect(rows, &QAbstractItemModel::rowsRemoved, [&] { notices << "remove"; });
  QObject::connect(rows, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                     QStringList r;
                     for (int role : roles) r << QString::number(role);
                     notices << QStringLiteral("changed %1-%2 [%3]").arg(a.row()).arg(b.row()).arg(r.join(','));
                   });
  dropAction({{"do", "marketPrice"}, {"id", "eth-native"}, {"price", 2100}});
  ASSERT_EVENTUALLY(m_market->entries()[0]->current_price == 2100.0);
  EXPECT_EQ(notices, (QStringList{"changed 0-0 [261]"}));
  ASSERT_EVENTUALLY(item("marketRow0")->property("currentPrice").toDouble() == 2100.0);
  shot("market_live_price");

  // Leaving the section ends the live prices.
  const int before = journalCalls("wallet_unsubscribeFromLeaderboard");
  click(waitFor("sectionButton_wallet"));
  ASSERT_EVENTUALLY(journalCalls("wallet_unsubscribeFromLeaderboard") == before + 1);
  EXPECT_FALSE(item("marketView")->isVisible());
  ui_test::waitUntilNothingIncubates(*m_window->engine());
}

// Ether's price, market cap and volume as the row shows them, in the currency the page
// was asked in: with its sign, grouped, as the wallet writes its amounts.
TEST_F(MarketWindow, PricesReadWithTheSignOfThePagesCurrency) {
  const struct {
    const char* currency;
    const char* price;
    const char* marketCap;
    const char* volume;
  } pages[] = {
      {"usd", "$2,000.00", "$240.00 B", "$15.00 B"},
      {"eur", "€1,800.00", "€216.00 B", "€13.50 B"},
  };
  QObject* section = global::getEngine().rootContext()->contextProperty("marketSection").value<QObject*>();
  ASSERT_NE(section, nullptr);
  for (const auto& page : pages) {
    setCurrency(page.currency);
    if (item("marketView") && item("marketView")->isVisible())
      QMetaObject::invokeMethod(section, "requestMarketTokenPage", Q_ARG(qlonglong, 1), Q_ARG(qlonglong, 25),
                                Q_ARG(qlonglong, 0));
    else
      openMarket();
    ASSERT_EVENTUALLY(rowName(0) == "Ether");
    const auto line = [&](const char* column) {
      QQuickItem* found = item("marketLine0");
      return found ? found->property(column).toString() : QString();
    };
    ASSERT_EVENTUALLY_EQ(line("price").toStdString(), page.price);
    EXPECT_EQ(line("marketCap").toStdString(), page.marketCap) << page.currency;
    EXPECT_EQ(line("volume").toStdString(), page.volume) << page.currency;
    shot(page.currency == std::string("usd") ? "market_usd" : "market_eur");
  }
  ui_test::waitUntilNothingIncubates(*m_window->engine());
}

// A refused request used to leave the loading mark on for good; the window shows why
// and the Retry button asks again.
TEST_F(MarketWindow, ARefusedRequestShowsItsErrorAndRetryLoadsThePage) {
  setCurrency("gbp");  // the stand-in has no figures in pounds
  openMarket();
  ASSERT_EVENTUALLY(drawn("marketErrorText"));
  EXPECT_EQ(text("marketErrorText"), "The market leaderboard could not be loaded.");
  EXPECT_TRUE(text("marketErrorDetail").contains("no market figures in GBP"));
  EXPECT_FALSE(item("marketLoadingMark")->isVisible());
  shot("market_error");
  setCurrency("usd");
  click(item("marketRetryButton"));
  ASSERT_EVENTUALLY(rowName(0) == "Ether");
  EXPECT_FALSE(item("marketErrorText")->isVisible());
  ui_test::waitUntilNothingIncubates(*m_window->engine());
}

}  // namespace
