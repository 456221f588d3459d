// The grouped assets module on a hand-made balance list: rows in byte order of the key,
// one balances model per group kept across rebuilds, value changes reported in the
// group's balances model only, the two cache flags, and no handler left after delete.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/wallet_section/assets/module.h"
#include "modules/wallet_section/assets/view.h"
#include "modules/wallet_section/controller.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/grouped_account_assets_model.h"
#include "services/global/qml_engine.h"
#include "services/token/token_events.h"

namespace {

using wallet_account::AccountTokenBalance;
using wallet_account::TokenBalanceGroup;
using wallet_account::TokenBalanceGroups;

// Stands in for the wallet section and counts how often the module reports that it has loaded, so
// a test can tell one report from none or from two.
struct Section : wallet_section::AccessInterface {
  void assetsModuleDidLoad() override { ++reports; }
  int reports = 0;
};

// The hasError argument goes into the record's loading field, which the balances model shows under
// its "loading" role. The chain is fixed at 1, so records differ only by token, account, amount
// and flag.
std::shared_ptr<AccountTokenBalance> balance(const char* token, const char* account, std::uint64_t amount,
                                             bool hasError = false) {
  auto b = std::make_shared<AccountTokenBalance>();
  b->account = account;
  b->tokenKey = token;
  b->chainId = 1;
  b->balance = UInt256(amount);
  b->loading = hasError;
  return b;
}

// Makes a new record on each call. A test that replaces a group under the same key therefore shows
// that the model matches rows by key and not by record object.
std::shared_ptr<TokenBalanceGroup> group(const char* key, std::vector<std::shared_ptr<AccountTokenBalance>> balances) {
  auto g = std::make_shared<TokenBalanceGroup>();
  g->key = key;
  g->balances = std::move(balances);
  return g;
}

// Runs the module over a data source whose lambdas read the fixture's fields at the moment they
// are called. A test changes groups or a flag first and then emits the event that makes the module
// look; the change alone does not reach the model.
class AssetsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wallet_section::assets::DataSource source;
    // The written return type matters: without it the lambda would return a copy instead of the
    // fixture's own list.
    source.getGroupedAccountAssets = [this]() -> const TokenBalanceGroups& { return groups; };
    source.hasBalanceCache = [this] { return balanceCache; };
    // Both parts must be there: with marketValues true and prices false the source still answers
    // false.
    source.hasMarketValuesCache = [this] { return marketValues && prices; };
    module = std::make_unique<wallet_section::assets::Module>(section, events, source);
    module->load();
  }
  void TearDown() override {
    // The module goes before the engine, because its view is published in the engine's root
    // context.
    module.reset();
    global::destroyEngine();
  }
  bridge::grouped_account_assets::Model& model() { return module->view().model(); }
  std::vector<QString> keys() {
    std::vector<QString> out;
    for (int row = 0; row < model().rowCount(); ++row)
      out.push_back(model().data(model().index(row), bridge::grouped_account_assets::Model::Key).toString());
    return out;
  }
  // The conversion gives a null pointer when the role holds no QObject, so a caller checks the
  // result before using it.
  QObject* balancesOf(int row) {
    return model().data(model().index(row), bridge::grouped_account_assets::Model::Balances).value<QObject*>();
  }
  // The handlers run inside emitEvent, so a test can check the model as soon as this returns.
  void rebuilt() { events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{}); }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  Section section;
  TokenBalanceGroups groups;
  bool balanceCache = false;
  bool marketValues = false;
  bool prices = false;
  // Declared last and so destroyed first: the source's lambdas read the groups and flags above,
  // and the module was given the section by name.
  std::unique_ptr<wallet_section::assets::Module> module;
};

TEST_F(AssetsModuleTest, LoadPublishesTheViewAndReportsOnce) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.reports, 1);
  QObject* published = global::getEngine().rootContext()->contextProperty("walletSectionAssets").value<QObject*>();
  EXPECT_EQ(published, &module->view());
  // Nothing is read at load: the rows come with the first rebuild.
  groups = {group("eth", {balance("eth-1", "0xa", 5)})};
  EXPECT_EQ(model().rowCount(), 0);
  // The filter does not narrow the grouped assets.
  wallet_section::Controller controller(section, nullptr, nullptr, nullptr, nullptr);
  wallet_section::Filter filter(controller);
  filter.setAddresses({"0xb"});
  // The list already holds a group at this point, so a filter change that read the source would
  // add a row. The count staying at 0 shows that only a rebuild does so.
  module->filterChanged(filter);
  EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(AssetsModuleTest, RowsInByteOrderWithBalancesModelsKeptPerKey) {
  QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  groups = {group("usdx", {balance("u", "0xa", 1)}), group("ETH", {balance("e", "0xa", 2)}),
            group("eth", {balance("e2", "0xa", 3)}), group("et", {})};
  rebuilt();
  // Byte order puts capitals first: 'E' is 0x45 and 'e' is 0x65, so "ETH" leads. "et" is a prefix
  // of "eth" and comes before it.
  EXPECT_EQ(keys(), (std::vector<QString>{"ETH", "et", "eth", "usdx"}));
  // The group "et" has no balances and still gets a row and a balances model of its own.
  EXPECT_EQ(model().balancesModels().size(), 4);
  QObject* usdx = balancesOf(3);
  ASSERT_NE(usdx, nullptr);
  EXPECT_EQ(usdx->property("count").toLongLong(), 1);

  // One amount changes: the group's balances model says so for role 262, the rows stay.
  QSignalSpy rowsChanged(&model(), &QAbstractItemModel::dataChanged);
  auto* usdxModel = qobject_cast<QAbstractItemModel*>(usdx);
  QAbstractItemModelTester nested(usdxModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy changed(usdxModel, &QAbstractItemModel::dataChanged);
  // Index 0 is the place in the source list, where usdx was put first; in the model its key sorts
  // to row 3.
  groups[0] = group("usdx", {balance("u", "0xa", 7)});
  rebuilt();
  ASSERT_EQ(changed.count(), 1);
  // Argument 2 of dataChanged is the list of changed roles.
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>({262}));
  EXPECT_EQ(rowsChanged.count(), 0);
  EXPECT_EQ(balancesOf(3), usdx);  // the same object across rebuilds
  EXPECT_EQ(usdxModel->data(usdxModel->index(0, 0), 262).toString(), "7");

  // The error flag (role "loading") alone, then both at once: 262 before 263.
  groups[0] = group("usdx", {balance("u", "0xa", 7, true)});
  rebuilt();
  groups[0] = group("usdx", {balance("u", "0xa", 8, false)});
  rebuilt();
  // The spy counts from its creation: one signal for the amount 7, one for the flag alone, one for
  // both together. Entries 1 and 2 therefore belong to the last two rebuilds.
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(), QList<int>({263}));
  EXPECT_EQ(changed.at(2).at(2).value<QList<int>>(), QList<int>({262, 263}));

  // An empty list removes every row and every balances model.
  groups.clear();
  rebuilt();
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_TRUE(model().balancesModels().isEmpty());
}

TEST_F(AssetsModuleTest, CacheFlagsChangeOnlyWhenTheirSourceDoes) {
  QSignalSpy balanceSpy(&module->view(), &wallet_section::assets::View::hasBalanceCacheChanged);
  QSignalSpy marketSpy(&module->view(), &wallet_section::assets::View::hasMarketValuesCacheChanged);
  // Market values without prices: still no market cache.
  marketValues = true;
  events->emitEvent(token::kTokensMarketValuesUpdated, Args{});
  EXPECT_EQ(marketSpy.count(), 0);
  EXPECT_FALSE(module->view().property("hasMarketValuesCache").toBool());
  prices = true;
  events->emitEvent(token::kTokensMarketValuesUpdated, Args{});
  events->emitEvent(token::kTokensMarketValuesUpdated, Args{});
  // Two events with the same true answer give one signal, since the view reports a change of the
  // flag and not each reading of it.
  EXPECT_EQ(marketSpy.count(), 1);
  EXPECT_TRUE(module->view().property("hasMarketValuesCache").toBool());
  // The balance cache comes with a rebuild.
  balanceCache = true;
  rebuilt();
  rebuilt();
  EXPECT_EQ(balanceSpy.count(), 1);
  EXPECT_TRUE(module->view().property("hasBalanceCache").toBool());
  // The model property keeps its object.
  EXPECT_EQ(module->view().property("groupedAccountAssetsModel").value<QObject*>(), &model());
}

TEST_F(AssetsModuleTest, DeleteLeavesNoHandlerBehind) {
  EXPECT_EQ(events->handlerCount(wallet_account::kTokensRebuiltEvent), 1u);
  EXPECT_EQ(events->handlerCount("tokensMarketValuesUpdated"), 1u);
  // TearDown resets the pointer again, which does nothing on an empty one.
  module.reset();
  EXPECT_EQ(events->handlerCount(wallet_account::kTokensRebuiltEvent), 0u);
  EXPECT_EQ(events->handlerCount("tokensMarketValuesUpdated"), 0u);
  // With a group to add and both events sent, a handler that outlived the module would run on a
  // destroyed object here.
  groups = {group("eth", {balance("e", "0xa", 1)})};
  rebuilt();  // reaches nothing
  events->emitEvent(token::kTokensMarketValuesUpdated, Args{});
}

}  // namespace
