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
#include "qml_bridge/token_groups_model.h"
#include "records/wallet/token_item_obj.h"
#include "qml_bridge/wallet_token_selector_view.h"
#include "services/global/qml_engine.h"
#include "tests/qml_bridge/token_groups_source.h"
#include "services/wallet_account/token_balances.h"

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

bridge::SharedTokenGroup offered(const char* key) {
  records::wallet::TokenItemFields tokenFields;
  tokenFields.key = key;
  tokenFields.chainId = 1;
  auto token = std::make_shared<const records::wallet::TokenItemObj>(tokenFields);
  auto g = std::make_shared<bridge::TokenGroupItem>();
  g->key = QString::fromLatin1(key);
  g->name = g->key;
  g->symbol = g->key.toString().toUpper();
  g->tokens = {token};
  return g;
}

using Groups = std::vector<bridge::SharedTokenGroup>;
using Mode = bridge::TokenGroupsModelMode;

// A catalogue model over a list the test sets, in the modes the all tokens module uses.
std::unique_ptr<bridge::TokenGroupsModel> catalogueModel(const Groups& groups, std::vector<Mode> modes, qint64 size) {
  bridge::TokenGroupsModelDataSource source =
      bridge_test::tokenGroupsSource([&groups]() -> const Groups& { return groups; });
  bridge::TokenMarketValuesDataSource market{
      [](const std::string&) { return records::wallet::TokenMarketValuesDto{}; }, [](const std::string&) { return 0.0; },
      [] { return records::wallet::CurrencyFormatDto{"USD", "USD", 2, true}; }, [] { return false; }, {}};
  return std::make_unique<bridge::TokenGroupsModel>(std::move(source), std::move(market), std::move(modes), size, size);
}

class TokenSelectorModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wallet_section::token_selector::DataSource s;
    s.assetGroups = [this] { return held; };
    s.networks = [] { return std::vector<bridge::TokenSelectorNetwork>{{1, "Mainnet", ""}}; };
    s.sourceGroups = [](const bridge::RowVector<bridge::SharedTokenGroup>& rows) {
      std::vector<TokenSelectorSourceGroup> out;
      for (qsizetype row = 0; row < rows.size(); ++row) {
        TokenSelectorSourceGroup g;
        g.key = rows[row]->key;
        g.name = rows[row]->name;
        g.symbol = rows[row]->symbol;
        for (const auto& token : rows[row]->tokens) g.tokens.push_back({QString::fromUtf8(token->key()), token->chainId});
        out.push_back(std::move(g));
      }
      return out;
    };
    s.allChainsGroupsLoading = [] { return false; };
    const std::vector<Mode> paged{Mode::NoMarketDetails, Mode::Paged};
    interestModel = catalogueModel(interest, {Mode::NoMarketDetails}, 0);
    forChainModel = catalogueModel(forChain, paged, 2);
    forChainToModel = catalogueModel(forChainTo, paged, 2);
    allChainsModel = catalogueModel(allChains, paged, 2);
    searchModel = catalogueModel(allChains, {Mode::NoMarketDetails, Mode::Paged, Mode::SearchResults}, 2);
    interestModel->refreshModel();
    forChainModel->refreshModel(true);
    allChainsModel->refreshModel(true);
    wallet_section::token_selector::Catalogue c{interestModel.get(), forChainModel.get(), forChainToModel.get(),
                                                allChainsModel.get(), searchModel.get(), {}};
    // As the all tokens module does once the groups of all chains came: the asked keys first.
    c.requestAllChainsTokenGroups = [this](const QStringList& keys) {
      requests << keys.join(',');
      allChainsModel->refreshModel(true, keys);
    };
    module = std::make_unique<wallet_section::token_selector::Module>(events, s, c);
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
  Groups interest{offered("a"), offered("i")};
  Groups forChain{offered("c"), offered("d"), offered("e")};
  Groups forChainTo;
  Groups allChains{offered("x"), offered("b"), offered("y"), offered("z"), offered("token")};
  std::unique_ptr<bridge::TokenGroupsModel> interestModel, forChainModel, forChainToModel, allChainsModel, searchModel;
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
  // Kind 0: held groups only. Kind 1: the first page of all chains' groups (no chain
  // filter): the held groups it pins first, then the page. Kind 2: the groups of interest.
  EXPECT_EQ(keys(*held0), (std::vector<QString>{"a", "b"}));
  EXPECT_EQ(keys(*chain1), (std::vector<QString>{"b", "x"}));
  EXPECT_EQ(keys(*interest2), (std::vector<QString>{"a", "i"}));
  // With a chain filter, kind 1 lists the first page of its own chain's groups.
  chain1->setEnabledChainId(1);
  EXPECT_EQ(keys(*chain1), (std::vector<QString>{"c", "d"}));
  // Kinds 0 and 1 asked for every chain's groups with the held keys; kind 2 did not.
  EXPECT_EQ(requests, (QStringList{"a,b", "a,b"}));
}

// A list pages, searches and pins through the catalogue's models themselves: the next
// page of all chains' groups, the search results model's ranked matches, and a group
// pinned into the list's own source.
TEST_F(TokenSelectorModuleTest, PagesSearchesAndPinsThroughTheCatalogue) {
  TokenSelectorModel* list = prepare(1);
  ASSERT_TRUE(list);
  QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(keys(*list), (std::vector<QString>{"b", "x"}));
  EXPECT_TRUE(list->getHasMoreItems());
  list->fetchMore();
  EXPECT_EQ(keys(*list), (std::vector<QString>{"b", "x", "y", "z"}));
  list->fetchMore();
  EXPECT_EQ(keys(*list), (std::vector<QString>{"b", "x", "y", "z", "token"}));
  EXPECT_FALSE(list->getHasMoreItems());

  list->search("  to ");
  EXPECT_EQ(list->getSearchString(), "to");
  EXPECT_EQ(searchModel->searchKeyword(), "to");
  EXPECT_EQ(keys(*list), std::vector<QString>{"token"});
  list->search("");
  EXPECT_EQ(keys(*list).size(), 5u);

  // With a chain filter the list pages through its own chain's model and pins into it.
  list->setEnabledChainId(1);
  EXPECT_EQ(keys(*list), (std::vector<QString>{"c", "d"}));
  EXPECT_TRUE(list->pinGroup("e"));
  EXPECT_EQ(keys(*list), (std::vector<QString>{"c", "d", "e"}));
  EXPECT_FALSE(list->pinGroup("nowhere"));
  EXPECT_FALSE(list->getHasMoreItems());
}

// Once the all tokens module's models have gone, a list still open reads them as empty.
TEST_F(TokenSelectorModuleTest, AListOutlivingTheCatalogueOffersNothing) {
  TokenSelectorModel* list = prepare(1);
  ASSERT_TRUE(list);
  QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  allChainsModel.reset();
  searchModel.reset();
  list->fetchMore();
  list->search("to");
  EXPECT_TRUE(keys(*list).empty());
  EXPECT_FALSE(list->getHasMoreItems());
}

TEST_F(TokenSelectorModuleTest, OpenListsFollowTheEventsAndReleasedOnesAreKeptAsTheyWere) {
  QPointer<TokenSelectorModel> first = prepare(0);
  QPointer<TokenSelectorModel> second = prepare(0);
  ASSERT_TRUE(first && second);
  const auto before = keys(*first);
  module->view().releaseModel(0);
  module->view().releaseModel(0);  // again: nothing
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(first.isNull());  // a released list lives until the module goes
  ASSERT_FALSE(second.isNull());
  held.push_back(group("c", 9));
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{});
  EXPECT_EQ(keys(*second), (std::vector<QString>{"c", "a", "b"}));
  EXPECT_EQ(keys(*first), before);  // and is no longer refreshed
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
