// The stickers module and view over the stickers service on the fake backend: load
// reports to the main module, the market and the installed packs fill one pack list,
// a sent sticker goes on top of the recents, uninstalling takes the pack's topmost recent
// along (and a load asked before it does not bring the pack back), and a bought pack
// counts as installed only once its installation succeeds.
#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/main_module/io_interface.h"
#include "modules/stickers/module.h"
#include "modules/stickers/view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/chat/service.h"
#include "services/global/qml_engine.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/stickers/service.h"
#include "services/stickers/stickers_events.h"
#include "services/wallet_account/service.h"
#include "tests/support/eventually.h"
#include "tests/support/gate.h"

namespace {

using json = nlohmann::ordered_json;
using stickers_module::View;

class MainModuleStub : public main_module::AccessInterface {
 public:
  void stickersDidLoad() override { ++loadedReports; }
  int loadedReports = 0;
};

std::string pack(const std::string& id, int status = 0) {
  return R"({"id":")" + id + R"(","name":"Pack )" + id + R"(","author":"Ann","price":"0","preview":"","thumbnail":"",)" +
         R"("status":)" + std::to_string(status) + R"(,"stickers":[{"hash":"0x)" + id + R"(a","packID":")" + id +
         R"(","url":"file:///a.png?v=1"},{"hash":"0x)" + id + R"(b","packID":")" + id + R"(","url":"file:///b.png?v=1"}]})";
}

class StickersModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_backend::reset();
    fake_backend::script("networks_getFlatEthereumChains", R"([{"chainId":1,"isTest":false,"enabled":true}])");
    fake_backend::script("stickers_stickerMarketAddress", R"("0x57c4e7")");
    fake_backend::script("stickers_pending", "{}");
    fake_backend::script("stickers_market", "[" + pack("1") + "," + pack("2") + "]");
    fake_backend::script("stickers_install", "null");
    fake_backend::script("stickers_uninstall", "null");
    fake_backend::script("stickers_addRecent", "null");
    fake_backend::script("zephelext_sendChatMessage", R"({"chats":[],"messages":[]})");
    service->init();
    module = std::make_unique<stickers_module::Module>(main, events, service, settings, wallet);
  }
  void TearDown() override {
    if (module) module->destroy();
    module.reset();
    service->destroy();
    pool->shutdown();
    global::destroyEngine();
    fake_backend::reset();
  }
  View& view() { return *module->view(); }
  QAbstractItemModel* packs() { return qobject_cast<QAbstractItemModel*>(view().getStickerPackList().value<QObject*>()); }
  QAbstractItemModel* recents() { return qobject_cast<QAbstractItemModel*>(view().getRecentStickerList().value<QObject*>()); }
  QVariant packValue(const QString& id, int role) {
    const qlonglong row = view().stickerPacks().findIndexById(id, false);
    return row < 0 ? QVariant() : packs()->data(packs()->index(static_cast<int>(row), 0), role);
  }
  QStringList recentHashes() {
    QStringList out;
    for (int row = 0; row < recents()->rowCount(); ++row) out << recents()->data(recents()->index(row, 0), 258).toString();
    return out;
  }
  void loadMarket() {
    view().loadStickers();
    ASSERT_TRUE(runEventsUntil([&] { return view().getAllPacksLoaded(); }));
  }
  void loadInstalled() {
    bool done = false;
    const Uuid id = events->onWithUUID(stickers::kLoadInstalledStickerPacksDone, [&](const Args&) { done = true; });
    view().getInstalledStickerPacks();
    const bool arrived = runEventsUntil([&] { return done; });
    events->disconnect(id);
    ASSERT_TRUE(arrived);
  }
  // The rows of that pack id, in row order.
  std::vector<int> rowsOf(const QString& id) {
    std::vector<int> rows;
    for (int row = 0; row < packs()->rowCount(); ++row)
      if (packs()->data(packs()->index(row, 0), 258).toString() == id) rows.push_back(row);
    return rows;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settings);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, nullptr);
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, nullptr, networks, nullptr);
  std::shared_ptr<stickers::Service> service =
      std::make_shared<stickers::Service>(events, pool, settings, wallet, nullptr, networks, chats, nullptr);
  MainModuleStub main;
  std::unique_ptr<stickers_module::Module> module;
};

constexpr int kInstalled = 264, kBought = 265, kPending = 266;

TEST_F(StickersModuleTest, LoadStoresTheMarketAddressAndReportsToTheMainModule) {
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("stickersModule").value<QObject*>(), &view());
  EXPECT_FALSE(module->isLoaded());
  EXPECT_EQ(view().getStickersMarketAddress(), "");
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(main.loadedReports, 1);
  EXPECT_EQ(view().getStickersMarketAddress(), "0x57c4e7");
  // No wallet account yet: no address rather than a read past the end.
  EXPECT_EQ(view().getWalletDefaultAddress(), "");
  EXPECT_EQ(view().getCurrentCurrency(), "USD");
}

TEST_F(StickersModuleTest, AFailingAddressQueryStillLoads) {
  fake_backend::scriptError("stickers_stickerMarketAddress", -1, "down");
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(main.loadedReports, 1);
  EXPECT_EQ(view().getStickersMarketAddress(), "");
}

TEST_F(StickersModuleTest, InstallSendAndUninstallThroughTheView) {
  module->load();
  QAbstractItemModelTester packTester(packs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester recentTester(recents(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  loadMarket();
  ASSERT_EQ(packs()->rowCount(), 2);
  EXPECT_FALSE(packValue("1", kInstalled).toBool());

  QSignalSpy installed(&view(), &View::stickerPackInstalled);
  view().install("1");
  ASSERT_TRUE(runEventsUntil([&] { return installed.count() == 1; }));
  EXPECT_TRUE(packValue("1", kInstalled).toBool());
  EXPECT_TRUE(packValue("1", kBought).toBool());

  // Installed packs already listed keep their rows.
  fake_backend::script("stickers_installed", "{\"1\":" + pack("1", 1) + ",\"3\":" + pack("3", 1) + "}");
  view().getInstalledStickerPacks();
  ASSERT_TRUE(runEventsUntil([&] { return packs()->rowCount() == 3; }));
  EXPECT_TRUE(packValue("3", kInstalled).toBool());

  view().send("0xecho", "0x1a", "", "1", "file:///a.png?v=1&download=true");
  view().send("0xecho", "0x3a", "", "3", "file:///a.png?v=1&download=true");
  view().send("0xecho", "0x1b", "", "1", "file:///b.png?v=1&download=true");
  view().send("0xecho", "0x1a", "", "1", "file:///a.png?v=1&download=true");
  EXPECT_EQ(recentHashes(), (QStringList{"0x1b", "0x3a", "0x1a"}));
  ASSERT_TRUE(runEventsUntil([] { return fake_backend::requests("zephelext_sendChatMessage").size() == 4; }));
  EXPECT_EQ(fake_backend::requests("stickers_addRecent").size(), 4u);

  QStringList order;
  QObject::connect(&view(), &View::installedStickerPacksUpdated, [&] { order << "installed"; });
  QObject::connect(&view(), &View::recentStickersUpdated, [&] { order << "recent"; });
  view().uninstall("1");
  EXPECT_EQ(order, (QStringList{"installed", "recent"}));
  EXPECT_FALSE(packValue("1", kInstalled).toBool());
  // Only the topmost recent sticker of the pack leaves; the other stays until the next load.
  EXPECT_EQ(recentHashes(), (QStringList{"0x3a", "0x1a"}));
  EXPECT_EQ(fake_backend::requests("stickers_uninstall").size(), 1u);
}

TEST_F(StickersModuleTest, ABoughtPackIsInstalledOnlyWhenItsInstallationSucceeds) {
  module->load();
  loadMarket();
  QSignalSpy sent(&view(), &View::transactionWasSent);
  events->emitEvent(stickers::kStickerTransactionSent, stickers::StickerBuyResultArgs{1, "2", "0xh", ""});
  ASSERT_EQ(sent.count(), 1);
  EXPECT_TRUE(packValue("2", kPending).toBool());

  QSignalSpy failed(&view(), &View::stickerPackInstallFailed);
  fake_backend::scriptError("stickers_install", -32000, "no room");
  events->emitEvent(stickers::kStickerTransactionConfirmed, stickers::StickerTransactionArgs{"0xh", "2", "BuyStickerPack"});
  EXPECT_TRUE(packValue("2", kBought).toBool());
  EXPECT_FALSE(packValue("2", kPending).toBool());
  ASSERT_TRUE(runEventsUntil([&] { return failed.count() == 1; }));
  EXPECT_EQ(failed[0][0].toString(), "2");
  EXPECT_FALSE(packValue("2", kInstalled).toBool());

  // Trying again once the backend can.
  fake_backend::script("stickers_install", "null");
  QSignalSpy installed(&view(), &View::stickerPackInstalled);
  view().install("2");
  ASSERT_TRUE(runEventsUntil([&] { return installed.count() == 1; }));
  EXPECT_TRUE(packValue("2", kInstalled).toBool());
}

}  // namespace

// A purchase that went out without a transaction, or with an error, leaves the pack
// offered for buying; the view still reports the attempt.
TEST_F(StickersModuleTest, AFailedPurchaseLeavesThePackOfferedForBuying) {
  module->load();
  loadMarket();
  const stickers::StickerBuyResultArgs failures[] = {{1, "2", "", "insufficient funds"},
                                                     {1, "2", "", ""},
                                                     {1, "2", "0xh", "authenticationCanceled"}};
  QSignalSpy sent(&view(), &View::transactionWasSent);
  for (const auto& failure : failures) {
    events->emitEvent(stickers::kStickerTransactionSent, failure);
    EXPECT_FALSE(packValue("2", kPending).toBool()) << failure.txHash << " " << failure.error;
    EXPECT_FALSE(packValue("2", kInstalled).toBool());
  }
  EXPECT_EQ(sent.count(), 3);
  EXPECT_EQ(sent[0][2].toString(), "insufficient funds");
}

// After a restart the market and the installed list answer in either order. A pack on
// both is one row, installed, whichever came first: else the pack lost its tab (market
// first) or showed twice (installed list first).
TEST_F(StickersModuleTest, AnInstalledPackIsOneInstalledRowWhicheverListComesFirst) {
  module->destroy();
  module.reset();
  for (const bool marketFirst : {true, false}) {
    SCOPED_TRACE(marketFirst ? "market first" : "installed list first");
    // A service of its own each time, as after a restart: the service keeps the market.
    auto restarted = std::make_shared<stickers::Service>(events, pool, settings, wallet, nullptr, networks, chats, nullptr);
    restarted->init();
    module = std::make_unique<stickers_module::Module>(main, events, restarted, settings, wallet);
    module->load();
    auto tester = std::make_unique<QAbstractItemModelTester>(packs(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    fake_backend::script("stickers_installed", "{\"1\":" + pack("1", 1) + "}");
    if (marketFirst) {
      loadMarket();
      loadInstalled();
    } else {
      loadInstalled();
      loadMarket();
    }
    EXPECT_EQ(packs()->rowCount(), 2);
    EXPECT_EQ(rowsOf("1").size(), 1u);
    EXPECT_EQ(rowsOf("2").size(), 1u);
    EXPECT_TRUE(packValue("1", kInstalled).toBool());
    EXPECT_TRUE(packValue("1", kBought).toBool());
    EXPECT_FALSE(packValue("2", kInstalled).toBool());
    EXPECT_GE(view().stickerPacks().findIndexById("1", true), 0) << "the pack's tab";
    tester.reset();
    module->destroy();
    module.reset();
    restarted->destroy();
  }
}

TEST_F(StickersModuleTest, TheMarketRowsCarryTheirAuthorAndPreview) {
  fake_backend::script(
      "stickers_market",
      R"([{"id":"7","name":"Blobs","author":"Ann <b>Lee</b>","price":"5000000000000000000",)"
      R"("preview":"https://img.invalid/7/preview.png?v=1","thumbnail":"https://img.invalid/7/thumb.png?v=1","status":0,)"
      R"("stickers":[{"hash":"0x7a","packID":"7","url":"file:///7a.png?v=1"}]}])");
  module->load();
  loadMarket();
  ASSERT_EQ(packs()->rowCount(), 1);
  const auto roles = packs()->roleNames();
  auto value = [&](const char* role) { return packs()->data(packs()->index(0, 0), roles.key(role)).toString(); };
  EXPECT_EQ(value("author"), "Ann <b>Lee</b>");
  // Pictures are fetched as downloads.
  EXPECT_EQ(value("preview"), "https://img.invalid/7/preview.png?v=1&download=true");
  EXPECT_EQ(value("thumbnail"), "https://img.invalid/7/thumb.png?v=1&download=true");
  EXPECT_EQ(value("name"), "Blobs");
  EXPECT_EQ(value("price"), "5.000000000000000000");
}

// The module's handlers follow the event bus under its subscriptions: a destroy, and
// the destructor of a module never destroyed, take every one of them along.
TEST_F(StickersModuleTest, DeleteTakesEveryHandlerAlong) {
  const char* names[] = {"loadRecentStickersDone",     "stickerPackLoaded",          "loadInstalledStickerPacksDone",
                         "allStickerPacksLoaded",      "allStickerPacksLoadFailed",  "stickerTransactionSent",
                         "stickerTransactionConfirmed", "stickerTransactionReverted", "stickerPackInstalled",
                         "stickerPackInstallFailed"};
  std::vector<std::size_t> before;
  for (const char* name : names) before.push_back(events->handlerCount(name));
  auto counts = [&] {
    std::vector<std::size_t> now;
    for (const char* name : names) now.push_back(events->handlerCount(name));
    return now;
  };
  for (const bool destroyFirst : {true, false}) {
    SCOPED_TRACE(destroyFirst ? "destroy" : "destructor");
    module->load();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(counts()[i], before[i] + 1) << names[i];
    if (destroyFirst) module->destroy();
    module.reset();
    EXPECT_EQ(counts(), before);
    module = std::make_unique<stickers_module::Module>(main, events, service, settings, wallet);
  }
}

// The view declares transactionCompleted twice, with two and with four values. A QML
// handler binds one of them by name alone; the picker's takes four, so it must be the
// four-value form that reaches it, with all four values.
TEST_F(StickersModuleTest, AQmlHandlerOfTransactionCompletedBindsTheFourValueForm) {
  QQmlComponent component(&global::getEngine());
  component.setData(R"(
import QtQuick
QtObject {
    id: root
    property var target: null
    property var received: []
    property int calls: 0
    property Connections connections: Connections {
        target: root.target
        function onTransactionCompleted(success, txHash, packId, trxType) {
            root.calls += 1
            root.received = [success, txHash, packId, trxType]
        }
    }
}
)",
                    QUrl("qrc:/stickers_test/Handler.qml"));
  ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
  std::unique_ptr<QObject> handler(
      component.createWithInitialProperties({{"target", QVariant::fromValue(static_cast<QObject*>(&view()))}}));
  ASSERT_NE(handler, nullptr);
  emit view().transactionCompleted(false, "0xh", "2", "BuyStickerPack");
  ASSERT_EQ(handler->property("calls").toInt(), 1);
  const QVariantList received = handler->property("received").toList();
  ASSERT_EQ(received.size(), 4);
  EXPECT_EQ(received[0].toBool(), false);
  EXPECT_EQ(received[1].toString(), "0xh");
  EXPECT_EQ(received[2].toString(), "2");
  EXPECT_EQ(received[3].toString(), "BuyStickerPack");
  emit view().transactionCompleted(true, "0xh");
  EXPECT_EQ(handler->property("calls").toInt(), 1) << "the two-value form is not the one bound";
}

// The picker opened twice before the installed packs came in asks for them twice. The
// first answer gives pack 1 its tab and the user uninstalls it; the second answer, read
// before that, does not bring the pack back.
TEST_F(StickersModuleTest, APackUninstalledWhileAnEarlierLoadIsOutStaysUninstalled) {
  module->load();
  loadMarket();
  auto gate = std::make_shared<Gate>();
  const OpenedAtExit opened{gate};
  auto reads = std::make_shared<std::atomic<int>>(0);
  const std::string list = "{\"1\":" + pack("1", 1) + "}";
  fake_backend::onRpc("stickers_installed", [=](const std::string& request) -> fake_backend::Reply {
    if (reads->fetch_add(1) == 1) gate->wait();
    return R"({"jsonrpc":"2.0","id":)" + json::parse(request).at("id").dump() + R"(,"result":)" + list + "}";
  });
  int loads = 0;
  const Uuid id = events->onWithUUID(stickers::kLoadInstalledStickerPacksDone, [&](const Args&) { ++loads; });
  view().getInstalledStickerPacks();
  view().getInstalledStickerPacks();
  ASSERT_EVENTUALLY(loads == 1 && reads->load() == 2);
  ASSERT_TRUE(packValue("1", kInstalled).toBool());

  view().uninstall("1");
  EXPECT_FALSE(packValue("1", kInstalled).toBool());
  gate->release();
  ASSERT_EVENTUALLY(loads == 2);
  EXPECT_FALSE(packValue("1", kInstalled).toBool());
  EXPECT_LT(view().stickerPacks().findIndexById("1", true), 0) << "the pack's tab";
  EXPECT_EQ(rowsOf("1").size(), 1u);
  events->disconnect(id);
}
