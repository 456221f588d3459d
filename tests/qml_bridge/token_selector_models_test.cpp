#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <limits>
#include <vector>

#include "qml_bridge/collectibles_selector_flat_model.h"
#include "qml_bridge/collectibles_selector_model.h"
#include "qml_bridge/market_leaderboard_model.h"
#include "qml_bridge/token_selector_model.h"
#include "qml_bridge/wallet_token_selector_module.h"
#include "qml_bridge/wallet_token_selector_view.h"
#include "notification_log.h"

namespace {

using bridge_test::Log;

using bridge::TokenSelectorBalanceItem;
using bridge::TokenSelectorItem;
using bridge::TokenSelectorModel;

TokenSelectorItem token(const char* key, double balance = 0, std::vector<qlonglong> chains = {1}) {
  TokenSelectorItem item;
  item.key = QString::fromLatin1(key);
  item.name = item.key + QStringLiteral(" token");
  item.symbol = item.key.toUpper();
  item.cryptoPrice = 2;
  item.currentBalance = balance;
  for (qlonglong chain : chains) {
    item.balances.push_back({chain, QStringLiteral("icon"), QStringLiteral("chain"), balance, QStringLiteral("0")});
    item.tokens.push_back({item.key, chain});
  }
  return item;
}

// A model fed by a list the test changes between rebuilds.
struct Selector {
  std::vector<TokenSelectorItem> source;
  TokenSelectorModel model{true};
  Log log;
  Selector() {
    bridge::TokenSelectorSources sources;
    sources.items = [this](const TokenSelectorModel&) { return source; };
    model.setSources(std::move(sources));
  }
  void follow() {
    log.follow(model, "tokens");
    for (const auto& key : model.balancesModels().keys()) log.follow(*model.balancesModels().value(key), "balances:" + key);
    for (const auto& key : model.tokensModels().keys()) log.follow(*model.tokensModels().value(key), "entries:" + key);
  }
  QStringList rebuild() {
    model.rebuild();
    return log.take();
  }
};

TEST(TokenSelectorModel, RefreshNotifications) {
  struct Case {
    const char* name;
    std::function<void(std::vector<TokenSelectorItem>&)> change;
    QStringList expected;
  };
  const Case cases[] = {
      {"balance, fiat value and section change together", [](auto& s) {
         s[1].currentBalance = 5;
         s[1].balances[0].balance = 5;
       },
       {"balances:b changed 0-0 [260]", "tokens changed 1-1 [263,264,265]"}},
      {"adjacent rows with the same change share one notice", [](auto& s) {
         s[1].currentBalance = 5;
         s[2].currentBalance = 5;
       },
       {"tokens changed 1-2 [263,264,265]"}},
      // Decimals are shown by role 261, so a change of them reaches the view.
      {"decimals alone", [](auto& s) { s[0].decimals = 6; }, {"tokens changed 0-0 [261]"}},
      {"chain added to a token's balances", [](auto& s) {
         s[0].balances.push_back({10, "i", "Optimism", 0, "0"});
       },
       {"balances:a insert 1-1", "balances:a count"}},
      {"chain added to a token's entries", [](auto& s) { s[0].tokens.push_back({"a", 10}); },
       {"entries:a reset", "entries:a count"}},
      {"same entries in another order", [](auto& s) { std::swap(s[2].tokens[0], s[2].tokens[1]); },
       {"entries:c reset", "entries:c count"}},
      {"token added", [](auto& s) { s.push_back(token("d")); }, {"tokens insert 3-3", "tokens count"}},
      {"token removed", [](auto& s) { s.erase(s.begin()); }, {"tokens remove 0-0", "tokens count"}},
      {"nothing changed", [](auto&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Selector selector;
    selector.source = {token("a"), token("b"), token("c", 0, {1, 10})};
    selector.model.rebuild();
    selector.follow();
    c.change(selector.source);
    EXPECT_EQ(selector.rebuild(), c.expected);
    EXPECT_EQ(selector.model.items().size(), qsizetype(selector.source.size()));
  }
}

TEST(TokenSelectorModel, NestedModelsLiveAroundTheirRows) {
  Selector selector;
  selector.source = {token("a")};
  selector.model.rebuild();
  const auto* kept = selector.model.balancesModels().value("a").get();
  // A new token's nested models exist, filled, when its row is announced.
  QObject::connect(&selector.model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
    const QVariant balances = selector.model.data(selector.model.index(first), TokenSelectorModel::Balances);
    auto* nested = qobject_cast<bridge::TokenSelectorBalancesModel*>(balances.value<QObject*>());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getCount(), 1);
  });
  selector.source = {token("a"), token("b")};
  selector.model.rebuild();
  EXPECT_EQ(selector.model.balancesModels().value("a").get(), kept);  // reused, not remade
  selector.source = {token("b")};
  selector.model.rebuild();
  EXPECT_FALSE(selector.model.balancesModels().contains("a"));
  EXPECT_FALSE(selector.model.tokensModels().contains("a"));

  selector.follow();
  selector.source.clear();
  EXPECT_EQ(selector.rebuild(), (QStringList{"tokens reset", "tokens count"}));
  EXPECT_TRUE(selector.model.balancesModels().isEmpty());
}

TEST(TokenSelectorModel, SectionNamesCommunityFilterAndPaging) {
  Selector selector;
  TokenSelectorItem community = token("x", 1);
  community.communityId = "community-1";
  selector.source = {token("a", 1), token("b", std::numeric_limits<double>::quiet_NaN()), community, token("c")};
  selector.model.rebuild();
  ASSERT_EQ(selector.model.getCount(), 3);  // the community token is left out
  selector.model.setShowCommunityAssets(true);
  EXPECT_EQ(selector.model.getCount(), 4);

  selector.follow();
  selector.model.setSectionNames("Owned", "Popular");
  EXPECT_EQ(selector.log.take(), (QStringList{"tokens changed 0-3 [265]"}));
  selector.model.setSectionNames("Owned", "Popular");
  EXPECT_EQ(selector.log.take(), QStringList());
  auto section = [&](int row) { return selector.model.data(selector.model.index(row), TokenSelectorModel::SectionName); };
  EXPECT_EQ(section(0).toString(), "Owned");
  EXPECT_EQ(section(1).toString(), "Owned");  // a NaN balance counts as a balance
  EXPECT_EQ(section(3).toString(), "Popular");

  EXPECT_EQ(selector.model.getEnabledChainId(), -1);
  EXPECT_FALSE(selector.model.getHasMoreItems());  // no sources: false
}

TEST(TokenSelectorModel, HasMoreAnswersFromTheSourceOfTheState) {
  struct Case {
    const char* name;
    qlonglong kind;
    const char* search;
    qlonglong chain;  // -1: no filter
    const char* expected;
  };
  const Case cases[] = {
      {"grouped, no search, no filter", 1, "", -1, "primary"},
      {"grouped with search", 1, "eth", -1, "secondary searching"},
      {"grouped with chain filter", 1, "", 10, "secondary"},
      {"ungrouped", 0, "", -1, "secondary"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString answered;
    bridge::WalletTokenSelectorModule module(
        [&](qlonglong) {
          bridge::TokenSelectorSources s;
          s.primaryPresent = true;
          s.primaryHasMore = [&] { answered = "primary"; return true; };
          s.secondaryHasMore = [&](bool searching) {
            answered = searching ? "secondary searching" : "secondary";
            return true;
          };
          return s;
        },
        nullptr);
    TokenSelectorModel* model = module.createModelForKind(c.kind).model;
    model->search(QString::fromLatin1(c.search));
    if (c.chain >= 0) model->setEnabledChainId(c.chain);
    EXPECT_TRUE(model->getHasMoreItems());
    EXPECT_EQ(answered, QString::fromLatin1(c.expected));
  }
}

TEST(WalletTokenSelectorView, PreparedModelsAreNumberedAndReleased) {
  QStringList fetched;
  bridge::WalletTokenSelectorModule module(
      [](qlonglong) {
        bridge::TokenSelectorSources s;
        s.items = [](const TokenSelectorModel&) { return std::vector<TokenSelectorItem>{token("a"), token("b")}; };
        return s;
      },
      [&](const QStringList& keys) { fetched << keys.join(','); });
  bridge::WalletTokenSelectorView view(&module);
  EXPECT_EQ(view.getLastPreparedModelId(), -1);
  view.prepareModel(1);
  auto* first = qobject_cast<TokenSelectorModel*>(view.getPreparedModel().value<QObject*>());
  auto* second = qobject_cast<TokenSelectorModel*>(view.getPreparedModel().value<QObject*>());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(view.getLastPreparedModelId(), 1);
  EXPECT_TRUE(first->groupedKind());
  EXPECT_EQ(first->getCount(), 2);
  EXPECT_EQ(fetched, (QStringList{"a,b", "a,b"}));
  view.prepareModel(2);  // grouped, asks for no token groups
  view.getPreparedModel();
  EXPECT_EQ(fetched.size(), 2);
  view.releaseModel(0);
  EXPECT_EQ(module.preparedModel(0), nullptr);
  EXPECT_EQ(module.preparedModel(1), second);
}

TEST(MarketLeaderboardModel, PagesAndPriceTicks) {
  std::vector<bridge::MarketItem> page;
  bridge::MarketLeaderboardModel model([&] { return &page; });
  Log log;
  log.follow(model, "market");
  auto entry = [](const char* id, double price) {
    bridge::MarketItem m;
    m.id = QString::fromLatin1(id);
    m.name = m.id;
    m.current_price = price;
    return m;
  };
  page = {entry("btc", 1), entry("eth", 2), entry("sol", 3)};
  model.refresh();
  EXPECT_EQ(log.take(), (QStringList{"market reset"}));  // no count signal of its own

  page[1].current_price = 2.5;
  model.refresh();
  EXPECT_EQ(log.take(), (QStringList{"market changed 1-1 [261]"}));

  page[2].current_price = std::nan("");
  model.refresh();
  model.refresh();  // a NaN price differs from itself on every refresh
  EXPECT_EQ(log.take(), (QStringList{"market changed 2-2 [261]", "market changed 2-2 [261]"}));
  EXPECT_EQ(model.data(model.index(0), bridge::MarketLeaderboardModel::Key).toString(), "btc");
}

TEST(CollectiblesSelector, FlatKeysAndComparedFields) {
  using bridge::CollectiblesSelectorFlatItem;
  auto flat = [](const char* key, qlonglong chain) {
    CollectiblesSelectorFlatItem item;
    item.key = QString::fromLatin1(key);
    item.chainId = chain;
    item.name = item.key;
    return item;
  };
  bridge::CollectiblesSelectorFlatModel model;
  Log log;
  log.follow(model, "flat");
  std::vector<CollectiblesSelectorFlatItem> rows{flat("k", 1), flat("k", 10), flat("m", 1)};
  model.syncRows(rows);
  EXPECT_EQ(log.take(), (QStringList{"flat reset", "flat count"}));
  EXPECT_EQ(model.getCount(), 3);  // one collectible on two chains: two rows

  rows[2].balance = 4;
  model.syncRows(rows);
  EXPECT_EQ(log.take(), (QStringList{"flat changed 2-2 [276]"}));
  rows[0].tokenId = "7";  // shown by role 262, so it reaches the view
  rows[0].searchText = "hidden";
  model.syncRows(rows);
  EXPECT_EQ(log.take(), (QStringList{"flat changed 0-0 [262]"}));
  rows[1].searchText = "shown by no role";
  model.syncRows(rows);
  EXPECT_EQ(log.take(), QStringList());
}

TEST(CollectiblesSelector, GroupsAndTheirSubitems) {
  using bridge::CollectiblesSelectorItem;
  auto group = [](const char* key, std::vector<bridge::CollectiblesSelectorSubitem> subitems) {
    CollectiblesSelectorItem item;
    item.key = QString::fromLatin1(key);
    item.groupName = item.key;
    item.subitems = std::move(subitems);
    return item;
  };
  bridge::CollectiblesSelectorModel model;
  std::vector<CollectiblesSelectorItem> groups{group("g1", {{"a", "A", 1, "", ""}, {"b", "B", 1, "", ""}}),
                                               group("g2", {{"c", "C", 1, "", ""}})};
  model.rebuild(groups);
  Log log;
  log.follow(model, "groups");
  log.follow(*model.subitemsModels().value("g1"), "g1");

  groups[0].subitems[1].balance = 2;  // only a subitem changed: the group row stays quiet
  groups[0].subitems.push_back({"d", "D", 1, "", ""});
  model.rebuild(groups);
  EXPECT_EQ(log.take(), (QStringList{"g1 changed 1-1 [259]", "g1 insert 2-2", "g1 count"}));

  groups[1].type = "collection";
  groups.insert(groups.begin() + 1, group("g3", {}));
  bool nestedFirst = false;
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { nestedFirst = model.subitemsModels().contains("g3"); });
  model.rebuild(groups);
  EXPECT_EQ(log.take(), (QStringList{"groups changed 1-1 [264]", "groups insert 1-1", "groups count"}));
  EXPECT_TRUE(nestedFirst);
}

}  // namespace
