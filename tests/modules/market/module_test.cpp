// The market module over the market service and the fake backend: what QML reads of the
// view before and after a request, the order of the view's signals against the rows,
// that a price tick reaches the rows as one row's data change and another entry at a
// position as a removal and insertion, and the failed request with its retry.
#include "modules/market/module.h"

#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "modules/main_module/io_interface.h"
#include "modules/market/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/market_leaderboard_model.h"
#include "records/signals/wallet_signal.h"
#include "services/global/qml_engine.h"
#include "services/market/service.h"
#include "services/settings/service.h"
#include "tests/qml_bridge/notification_log.h"
#include "tests/support/qt_printers.h"
#include "records/signals/signal_events.h"

namespace {

using nlohmann::ordered_json;
using M = bridge::MarketLeaderboardModel;

// The main module as the market module sees it: it counts the loaded reports.
class MainModuleStub : public main_module::AccessInterface {
 public:
  void walletSectionDidLoad() override { ++loadedReports; }
  int loadedReports = 0;
};

ordered_json entry(const std::string& id, double price) {
  return {{"id", id},
          {"symbol", id},
          {"name", "Coin " + id},
          {"image", "https://img/" + id},
          {"current_price", price},
          {"market_cap", price * 100},
          {"total_volume", 5},
          {"price_change_percentage_24h", 0.5}};
}

class MarketModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("wallet_fetchMarketTokenPageAsync", "null");
    fake_backend::script("wallet_unsubscribeFromLeaderboard", "null");
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    m_settings->setSettings(std::move(dto));
    m_service->init();
    m_module.load();
    m_tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_log.follow(model(), "rows");
    QObject::connect(&view(), &market_module::View::marketLeaderboardLoadingChanged, [this] { m_log.lines << "loading"; });
    QObject::connect(&view(), &market_module::View::totalMarketLeaderboardModelCountChanged,
                     [this] { m_log.lines << "total"; });
    QObject::connect(&view(), &market_module::View::currentPageChanged, [this] { m_log.lines << "page"; });
    QObject::connect(&view(), &market_module::View::marketLeaderboardErrorChanged, [this] { m_log.lines << "error"; });
  }
  void TearDown() override {
    m_tester.reset();
    global::destroyEngine();
    fake_backend::reset();
  }

  market_module::View& view() { return m_module.view(); }
  M& model() { return view().model(); }

  // The backend's wallet signal of that event type, as the signals manager emits it.
  void wallet(const std::string& type, const ordered_json& message) {
    auto signal = std::make_shared<signal_records::WalletSignal>(SignalType::Wallet);
    signal->eventType = type;
    signal->message = message.dump();
    m_events->emitEvent(signal_records::kWalletSignal, *signal);
  }
  // A vector: a brace list of one JSON value would otherwise be that value itself for
  // some compilers, not an array of it.
  void page(std::int64_t number, std::vector<ordered_json> entries, std::int64_t total = 30, std::int64_t sorting = 0) {
    wallet("wallet-fetch-leaderboard-page-done", {{"all_cryptocurrency_count", total},
                                                  {"page", number},
                                                  {"page_size", 3},
                                                  {"sorting", sorting},
                                                  {"currency", "USD"},
                                                  {"cryptocurrencies", std::move(entries)}});
  }

  std::shared_ptr<EventEmitter> m_events = std::make_shared<EventEmitter>();
  std::shared_ptr<settings::Service> m_settings = std::make_shared<settings::Service>(m_events);
  std::shared_ptr<market::Service> m_service = std::make_shared<market::Service>(m_events, m_settings);
  MainModuleStub m_main;
  market_module::Module m_module{m_main, m_events, m_service};
  std::unique_ptr<QAbstractItemModelTester> m_tester;
  bridge_test::Log m_log;
};

TEST_F(MarketModuleTest, LoadingPublishesTheViewAndReportsOnce) {
  EXPECT_TRUE(m_module.isLoaded());
  EXPECT_EQ(m_main.loadedReports, 1);
  m_module.viewDidLoad();
  EXPECT_EQ(m_main.loadedReports, 1);
  const QVariant published = global::getEngine().rootContext()->contextProperty("marketSection");
  EXPECT_EQ(published.value<QObject*>(), &view());
  // Before any request.
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_EQ(view().property("currentPage").toLongLong(), -1);
  EXPECT_EQ(view().property("totalMarketLeaderboardModelCount").toLongLong(), 0);
  EXPECT_FALSE(view().property("marketLeaderboardLoading").toBool());
  EXPECT_EQ(view().property("marketLeaderboardModel").value<QObject*>(), &model());
  EXPECT_EQ(view().property("marketLeaderboardError").toString(), QString());
}

TEST_F(MarketModuleTest, ARequestAnnouncesTheLoadingAndThePageItsValuesBeforeItsRows) {
  view().requestMarketTokenPage(2, 3, 1);
  EXPECT_TRUE(view().getMarketLeaderboardLoading());
  EXPECT_EQ(view().getCurrentPage(), 2);  // already, though "page" comes with the page
  EXPECT_EQ(m_log.take(), (QStringList{"loading", "error"}));
  EXPECT_EQ(ordered_json::parse(fake_backend::requests("wallet_fetchMarketTokenPageAsync").at(0))["params"],
            ordered_json::parse(R"([2,3,1,"USD"])"));

  page(2, {entry("btc", 30000), entry("eth", 2000)}, 250, 1);
  EXPECT_EQ(m_log.take(), (QStringList{"loading", "total", "page", "error", "rows reset"}));
  EXPECT_FALSE(view().getMarketLeaderboardLoading());
  EXPECT_EQ(view().getTotalMarketLeaderboardModelCount(), 250);  // the leaderboard's, not the rows
  ASSERT_EQ(model().rowCount(), 2);
  const QModelIndex eth = model().index(1);
  EXPECT_EQ(model().data(eth, M::Key).toString(), "eth");
  EXPECT_EQ(model().data(eth, M::Name).toString(), "Coin eth");
  EXPECT_EQ(model().data(eth, M::Image).toString(), "https://img/eth");
  EXPECT_EQ(model().data(eth, M::CurrentPrice).toDouble(), 2000);
  EXPECT_EQ(model().data(eth, M::MarketCap).toDouble(), 200000);
  EXPECT_EQ(model().data(eth, M::PriceChangePercentage24h).toDouble(), 0.5);
  EXPECT_FALSE(model().data(model().index(2), M::Key).isValid());
  EXPECT_FALSE(model().data(eth, M::Key - 1).isValid());
  EXPECT_FALSE(model().data(eth, M::PriceChangePercentage24h + 1).isValid());
  EXPECT_EQ(model().roleNames().value(M::PriceChangePercentage24h), "priceChangePercentage24h");
}

// The user picks another sort while page 1 loads: page 1 of the first sort, coming
// after the new sort's page, leaves the rows of the sort asked for.
TEST_F(MarketModuleTest, ALatePageOfTheEarlierSortLeavesTheRowsOfTheNewSort) {
  view().requestMarketTokenPage(1, 3, 0);
  view().requestMarketTokenPage(1, 3, 1);
  page(1, {entry("sol", 100), entry("btc", 30000)}, 30, 1);
  m_log.take();
  page(1, {entry("btc", 30000), entry("eth", 2000)}, 30, 0);
  EXPECT_TRUE(m_log.take().isEmpty());
  EXPECT_FALSE(view().getMarketLeaderboardLoading());
  ASSERT_EQ(model().rowCount(), 2);
  EXPECT_EQ(model().data(model().index(0), M::Key).toString(), "sol");
  EXPECT_EQ(model().data(model().index(1), M::Key).toString(), "btc");
}

TEST_F(MarketModuleTest, APriceTickIsOneRowsDataChangeAndAnotherEntryIsARowOfItsOwn) {
  view().requestMarketTokenPage(1, 3, 0);
  page(1, {entry("btc", 30000), entry("eth", 2000), entry("sol", 100)});
  m_log.take();
  wallet("wallet-leaderboard-page-prices-updated",
         {{"page", 1},
          {"currency", "USD"},
          {"prices", {{{"id", "eth"}, {"current_price", 2100}, {"price_change_percentage_24h", 0.5}}}}});
  EXPECT_EQ(m_log.take(), (QStringList{"rows changed 1-1 [261]"}));
  EXPECT_EQ(model().data(model().index(1), M::CurrentPrice).toDouble(), 2100);

  // Another id at position 0 is another row: removed and inserted, never a data change.
  ordered_json eth = entry("eth", 2000);
  eth["current_price"] = 2100;  // as the tick left it
  wallet("wallet-leaderboard-page-data-updated",
         {{"page", 1}, {"currency", "usd"}, {"cryptocurrencies", {entry("xrp", 30000), eth, entry("sol", 100)}}});
  EXPECT_EQ(m_log.take(), (QStringList{"rows remove 0-0", "rows insert 0-0"}));
  EXPECT_EQ(model().data(model().index(0), M::Key).toString(), "xrp");
}

// A tick reaches rows that have not taken the page yet (a module made after the page
// came) as the whole page; rows in line take only the entries it changed.
TEST_F(MarketModuleTest, ATickOnRowsNotInLineWithThePageBringsTheWholePage) {
  view().requestMarketTokenPage(1, 3, 0);
  page(1, {entry("btc", 30000), entry("eth", 2000), entry("sol", 100)});
  MainModuleStub otherMain;
  market_module::Module late{otherMain, m_events, m_service};
  late.load();
  M& lateModel = late.view().model();
  QAbstractItemModelTester tester(&lateModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
  bridge_test::Log lateLog;
  lateLog.follow(lateModel, "late");
  m_log.take();
  const auto tick = [&](const char* id, double price) {
    wallet("wallet-leaderboard-page-prices-updated",
           {{"page", 1},
            {"currency", "USD"},
            {"prices", {{{"id", id}, {"current_price", price}, {"price_change_percentage_24h", 0.5}}}}});
  };
  tick("sol", 110);
  EXPECT_EQ(lateLog.take(), (QStringList{"late reset"}));
  ASSERT_EQ(lateModel.rowCount(), 3);
  EXPECT_EQ(lateModel.data(lateModel.index(0), M::Key).toString(), "btc");
  EXPECT_EQ(lateModel.data(lateModel.index(2), M::CurrentPrice).toDouble(), 110);
  EXPECT_EQ(m_log.take(), (QStringList{"rows changed 2-2 [261]"}));
  tick("btc", 31000);
  EXPECT_EQ(lateLog.take(), (QStringList{"late changed 0-0 [261]"}));
  EXPECT_EQ(m_log.take(), (QStringList{"rows changed 0-0 [261]"}));
  global::setContextProperty("marketSection", QVariant::fromValue(static_cast<QObject*>(&view())));
}

// A refused request ended nothing before: the loading mark stayed on with nothing to
// come. Now the view reads the loading ended with the failure, and a retry asks again.
TEST_F(MarketModuleTest, ARefusedRequestShowsItsErrorAndARetryLoads) {
  fake_backend::scriptError("wallet_fetchMarketTokenPageAsync", -32602, "page size out of range");
  view().requestMarketTokenPage(1, 0, 0);
  EXPECT_EQ(m_log.take(), (QStringList{"loading", "error"}));
  EXPECT_FALSE(view().getMarketLeaderboardLoading());
  EXPECT_TRUE(view().getMarketLeaderboardError().contains("page size out of range"));

  fake_backend::script("wallet_fetchMarketTokenPageAsync", "null");
  view().requestMarketTokenPage(1, 3, 0);
  EXPECT_TRUE(view().getMarketLeaderboardLoading());
  EXPECT_TRUE(view().getMarketLeaderboardError().isEmpty());
  page(1, {entry("btc", 1)});
  EXPECT_EQ(model().rowCount(), 1);
}

TEST_F(MarketModuleTest, LeavingUnsubscribesAndKeepsTheRows) {
  view().requestMarketTokenPage(1, 3, 0);
  page(1, {entry("btc", 1)});
  m_log.take();
  view().unsubscribeFromUpdates();
  EXPECT_EQ(fake_backend::requests("wallet_unsubscribeFromLeaderboard").size(), 1u);
  EXPECT_TRUE(m_log.take().isEmpty());
  EXPECT_EQ(model().rowCount(), 1);
}

// The view's signals, slots and properties in their order; the error line and the
// currency sign the page shows come after the leaderboard's own members.
TEST(MarketViewMetaObject, SignalsSlotsAndPropertiesInTheirOrder) {
  const QMetaObject& meta = market_module::View::staticMetaObject;
  QStringList signalNames, slotSignatures, properties;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    (method.methodType() == QMetaMethod::Signal ? signalNames : slotSignatures)
        << QString::fromLatin1(method.methodSignature());
  }
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    EXPECT_FALSE(property.isWritable()) << property.name();
    properties << QString::fromLatin1(property.name()) + "/" + QString::fromLatin1(property.notifySignal().name());
  }
  EXPECT_EQ(signalNames, (QStringList{"marketLeaderboardLoadingChanged()", "totalMarketLeaderboardModelCountChanged()",
                                      "currentPageChanged()", "marketLeaderboardModelChanged()",
                                      "marketLeaderboardErrorChanged()", "currencySymbolChanged()"}));
  EXPECT_EQ(slotSignatures,
            (QStringList{"getMarketLeaderboardLoading()", "setMarketLeaderboardLoading()",
                         "getTotalMarketLeaderboardModelCount()", "setTotalMarketLeaderboardModelCount()",
                         "getCurrentPage()", "setCurrentPage()", "getMarketLeaderboardModel()",
                         "requestMarketTokenPage(qlonglong,qlonglong,qlonglong)", "unsubscribeFromUpdates()",
                         "getMarketLeaderboardError()", "getCurrencySymbol()"}));
  EXPECT_EQ(properties, (QStringList{"marketLeaderboardLoading/marketLeaderboardLoadingChanged",
                                     "totalMarketLeaderboardModelCount/totalMarketLeaderboardModelCountChanged",
                                     "currentPage/currentPageChanged",
                                     "marketLeaderboardModel/marketLeaderboardModelChanged",
                                     "marketLeaderboardError/marketLeaderboardErrorChanged",
                                     "currencySymbol/currencySymbolChanged"}));
}

}  // namespace
