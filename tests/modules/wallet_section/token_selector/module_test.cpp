// The token selector module on hand-made service data: lists numbered and fed by kind,
// the all-chains request for the kinds that page through every chain, open lists
// refreshed by the events while released ones are deleted, and nothing left behind
// (handlers, lists, a list's reach into the module) once the module is deleted.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <memory>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/wallet_section/token_selector/module.h"
#include "qml_bridge/wallet_token_selector_view.h"
#include "services/global/qml_engine.h"

namespace {

using bridge::AssetGroupItem;
using bridge::TokenSelectorModel;
using bridge::TokenSelectorSourceGroup;

AssetGroupItem group(const char* key, std::uint64_t amount) {
  AssetGroupItem g;
  g.key = QString::fromLatin1(key);
  g.name = g.key;
  g.symbol = g.key.toUpper();
  g.marketPrice = 1;
  g.balances.push_back({"0xa", 1, UInt256(amount), false});
  g.tokens.push_back({g.key, 1});
  return g;
}

TokenSelectorSourceGroup offered(const char* key) {
  TokenSelectorSourceGroup s;
  s.key = QString::fromLatin1(key);
  s.name = s.key;
  s.tokens.push_back({s.key, 1});
  return s;
}

class TokenSelectorModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wallet_section::token_selector::DataSource s;
    s.assetGroups = [this] { return held; };
    s.networks = [] { return std::vector<bridge::TokenSelectorNetwork>{{1, "Mainnet", ""}}; };
    s.groupsOfInterest = [this] { return interest; };
    s.groupsForChain = [this] { return forChain; };
    s.groupsForChainTo = [] { return std::vector<TokenSelectorSourceGroup>{}; };
    s.allChainsGroups = [this] { return allChains; };
    s.allChainsGroupsLoading = [] { return false; };
    s.requestAllChainsTokenGroups = [this](const std::vector<QString>& keys) {
      QStringList joined;
      for (const QString& key : keys) joined << key;
      requests << joined.join(',');
    };
    module = std::make_unique<wallet_section::token_selector::Module>(events, s);
    module->load();
  }
  void TearDown() override {
    module.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    global::destroyEngine();
  }
  TokenSelectorModel* prepare(qlonglong kind) {
    module->view().prepareModel(kind);
    return qobject_cast<TokenSelectorModel*>(module->view().getPreparedModel().value<QObject*>());
  }
  std::vector<QString> keys(const TokenSelectorModel& model) {
    std::vector<QString> out;
    for (const auto& item : model.items()) out.push_back(item.key);
    return out;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::vector<AssetGroupItem> held{group("a", 5), group("b", 2)};
  std::vector<TokenSelectorSourceGroup> interest{offered("a"), offered("i")};
  std::vector<TokenSelectorSourceGroup> forChain{offered("c")};
  std::vector<TokenSelectorSourceGroup> allChains{offered("b"), offered("x")};
  QStringList requests;
  std::unique_ptr<wallet_section::token_selector::Module> module;
};

TEST_F(TokenSelectorModuleTest, ListsByKindWithTheAllChainsRequest) {
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionTokenSelector").value<QObject*>(),
            &module->view());
  TokenSelectorModel* held0 = prepare(0);
  TokenSelectorModel* chain1 = prepare(1);
  TokenSelectorModel* interest2 = prepare(2);
  ASSERT_TRUE(held0 && chain1 && interest2);
  QAbstractItemModelTester t0(held0, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester t1(chain1, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(module->view().getLastPreparedModelId(), 2);
  // Kind 0: held groups only. Kind 1: all chains' groups (no chain filter), the held first.
  // Kind 2: the groups of interest.
  EXPECT_EQ(keys(*held0), (std::vector<QString>{"a", "b"}));
  EXPECT_EQ(keys(*chain1), (std::vector<QString>{"b", "x"}));
  EXPECT_EQ(keys(*interest2), (std::vector<QString>{"a", "i"}));
  // With a chain filter, kind 1 lists its own chain's groups.
  chain1->setEnabledChainId(1);
  EXPECT_EQ(keys(*chain1), (std::vector<QString>{"c"}));
  // Kinds 0 and 1 asked for every chain's groups with the held keys; kind 2 did not.
  EXPECT_EQ(requests, (QStringList{"a,b", "a,b"}));
}

TEST_F(TokenSelectorModuleTest, OpenListsFollowTheEventsAndReleasedOnesAreDeleted) {
  QPointer<TokenSelectorModel> first = prepare(0);
  QPointer<TokenSelectorModel> second = prepare(0);
  ASSERT_TRUE(first && second);
  module->view().releaseModel(0);
  module->view().releaseModel(0);  // again: nothing
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());  // a released list does not linger until the module goes
  ASSERT_FALSE(second.isNull());
  held.push_back(group("c", 9));
  events->emitEvent("walletAccount/tokensRebuilt", Args{});
  EXPECT_EQ(keys(*second), (std::vector<QString>{"c", "a", "b"}));
  TokenSelectorModel* third = prepare(0);
  EXPECT_EQ(third, module->preparedModel(2));  // the next id is 2
  EXPECT_EQ(module->models().size(), 2u);
}

TEST_F(TokenSelectorModuleTest, DeleteLeavesNoHandlerListOrReachIntoTheModule) {
  QPointer<TokenSelectorModel> list = prepare(1);
  ASSERT_TRUE(list);
  const char* names[] = {"walletAccount/tokensRebuilt", "tokensMarketValuesUpdated", "tokenPreferencesUpdated",
                         "groupsForChainLoaded",        "groupsForChainToLoaded",    "allTokenGroupsLoaded"};
  for (const char* name : names) EXPECT_EQ(events->handlerCount(name), 1u) << name;
  module.reset();
  for (const char* name : names) EXPECT_EQ(events->handlerCount(name), 0u) << name;
  // The list waits for the event loop to delete it; a call meanwhile reads no module.
  ASSERT_FALSE(list.isNull());
  list->fetchMore();
  EXPECT_EQ(list->getCount(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(list.isNull());
}

}  // namespace
