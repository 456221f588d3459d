/*
 * Runs the selector, leaderboard and collectible list models through successive refreshes and
 * compares the signals they emit, written as short texts, with exact expected lists. A log records
 * what a model emits from the moment it follows it, so most cases fill the model first, attach the
 * log, change the source data and refresh again. The expected texts thereby fix signal order, row
 * ranges and role numbers, not just the final rows. Other tests look at row order under filters
 * and searches, at the lifetime of nested models, and at how a module numbers and releases its
 * lists.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <cmath>
#include <functional>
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

using bridge::AssetGroupItem;
using bridge::TokenSelectorDataSource;
using bridge::TokenSelectorModel;
using bridge::TokenSelectorSourceGroup;

// A held group of `decimals` 0 priced 2, with one balance per (account, chain, amount).
AssetGroupItem held(const char* key, std::vector<std::tuple<const char*, qlonglong, std::uint64_t>> balances,
                    std::vector<qlonglong> chains = {1}) {
  // Name, symbol and token keys derive from the key: "a" gives "a token", "A" and "a-1". The
  // chains of the tokens are independent of the chains of the balances, so a test can change one
  // side without the other.
  AssetGroupItem g;
  g.key = QString::fromLatin1(key);
  g.name = g.key + QStringLiteral(" token");
  g.symbol = g.key.toUpper();
  g.marketPrice = 2;
  for (const auto& [account, chain, amount] : balances)
    g.balances.push_back({QString::fromLatin1(account), chain, UInt256(amount), false});
  for (qlonglong chain : chains) g.tokens.push_back({g.key + "-" + QString::number(chain), chain});
  return g;
}

// Differs from a held group of the same key in its name ending and its price, 3 against 2, so a
// merged row shows which side a value came from.
TokenSelectorSourceGroup offered(const char* key, std::vector<qlonglong> chains = {1}) {
  TokenSelectorSourceGroup s;
  s.key = QString::fromLatin1(key);
  s.name = s.key + QStringLiteral(" offered");
  s.symbol = s.key.toUpper();
  s.cryptoPrice = 3;
  for (qlonglong chain : chains) s.tokens.push_back({s.key + "-" + QString::number(chain), chain});
  return s;
}

// Keeps the row order, so comparing with a list checks sorting and filtering at once.
std::vector<QString> keys(const TokenSelectorModel& model) {
  std::vector<QString> out;
  for (const auto& item : model.items()) out.push_back(item.key);
  return out;
}

// A list whose sources the test changes between rebuilds, under the model tester.
struct Selector {
  // The callables capture this and read the vectors at the time the model asks, so a test changes
  // a vector and rebuilds without setting the source again. A Selector must therefore stay where
  // it was built; a copy's callables would still point at the first one.
  explicit Selector(bool listsSourceGroups) : model(listsSourceGroups) {
    TokenSelectorDataSource s;
    s.getGroups = [this] { return own; };
    s.getAllChainsGroups = [this] { return allChains; };
    s.getSearchResults = [this] { return found; };
    // Just notes the keyword. The results are whatever the test has put into found beforehand.
    s.searchGroups = [this](const QString& keyword) { searches << keyword; };
    model.setDataSource(std::move(s));
  }
  // Call it after setItems: it walks the nested models that exist at that moment. A group that
  // arrives later has its row logged but not its nested models.
  void follow() {
    log.follow(model, "rows");
    for (const auto& key : model.balancesModels().keys()) log.follow(*model.balancesModels().value(key), "balances:" + key);
    for (const auto& key : model.tokensModels().keys()) log.follow(*model.tokensModels().value(key), "tokens:" + key);
  }
  void setItems() { model.setItems(owned, {{1, "Mainnet", "file:///1.svg"}, {10, "Optimism", "file:///10.svg"}}); }

  // The vectors are declared ahead of the model whose callables read them, and the tester and log
  // after it. Destruction runs backwards, so nothing the model may still reach is gone before it.
  std::vector<AssetGroupItem> owned;
  std::vector<TokenSelectorSourceGroup> own, allChains, found;
  QStringList searches;
  TokenSelectorModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  Log log;
};

// Pins down the least a rebuild may announce. Nested balances are compared entry by entry and
// speak before the outer rows; a group's tokens are reset as a whole; an unchanged rebuild is
// silent.
TEST(TokenSelectorModel, RefreshNotifications) {
  struct Case {
    const char* name;
    std::function<void(std::vector<AssetGroupItem>&)> change;
    QStringList expected;
  };
  // At price 2 the rows are worth 14, 10 and 6. Raising b to 50 makes it worth 100, so it moves to
  // the top, announced as a removal and an insertion. The other changes keep the order: a price of
  // 3 makes c worth 9, still under b's 10. Role 262 follows the price, 263 the balance and 264
  // changes with either.
  const Case cases[] = {
      {"balance, fiat value and order change together", [](auto& o) { o[1].balances[0].balance = UInt256(50); },
       {"balances:b changed 0-0 [260,261]", "rows remove 1-1", "rows insert 0-0", "rows count"}},
      {"balance without a change of order", [](auto& o) { o[0].balances[0].balance = UInt256(8); },
       {"balances:a changed 0-0 [260,261]", "rows changed 0-0 [263,264]"}},
      {"price alone", [](auto& o) { o[2].marketPrice = 3; }, {"rows changed 2-2 [262,264]"}},
      {"chain added to a group's balances", [](auto& o) { o[2].balances.push_back({"0xa", 10, UInt256(1), false}); },
       {"balances:c insert 1-1", "balances:c count", "rows changed 2-2 [263,264]"}},
      {"token added to a group", [](auto& o) { o[0].tokens.push_back({"a-10", 10}); }, {"tokens:a reset", "tokens:a count"}},
      {"group added", [](auto& o) { o.push_back(held("d", {{"0xa", 1, 1}})); }, {"rows insert 3-3", "rows count"}},
      {"group gone", [](auto& o) { o.erase(o.begin()); }, {"rows remove 0-0", "rows count"}},
      {"nothing changed", [](auto&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Selector selector(false);
    selector.owned = {held("a", {{"0xa", 1, 7}}), held("b", {{"0xa", 1, 5}}), held("c", {{"0xa", 1, 3}})};
    selector.setItems();
    // Following starts between the two fills, so the expected lists hold the refresh alone.
    selector.follow();
    c.change(selector.owned);
    selector.setItems();
    EXPECT_EQ(selector.log.take(), c.expected);
  }
}

// The filters are switched on one after another on the same model and add up: the account stays
// set while zeros, a chain and community assets are tried.
TEST(TokenSelectorModel, HeldRowsUnderTheAccountChainAndZeroFilters) {
  Selector selector(false);
  // A community id is the one thing that sets this group apart, and it alone keeps the row hidden
  // until community assets are shown.
  AssetGroupItem community = held("x", {{"0xab", 1, 4}});
  community.communityId = "club";
  selector.owned = {held("a", {{"0xab", 1, 5}, {"0xab", 10, 0}, {"0xcd", 10, 1}}, {1, 10}),
                    held("b", {{"0xAB", 1, 9}}), held("z", {{"0xab", 1, 0}}), community};
  selector.setItems();
  selector.model.setSectionNames("Owned", "Popular");
  // All accounts: a counts 5 + 1 on two chains, b 9; z has nothing but zeros, x is a community's.
  // Worth 12 and 18 in the currency: the larger first.
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"b", "a"}));
  EXPECT_DOUBLE_EQ(selector.model.items()[1].currentBalance, 6);
  // Three entries went in, and two balances remain: the zero on chain 10 adds none of its own.
  EXPECT_EQ(selector.model.items()[1].balances.size(), 2u);
  EXPECT_EQ(selector.model.items()[1].balances[0].chainName, "Mainnet");
  // One account, in capital letters: the same balances as in small ones.
  selector.model.setAccountAddress("0XAB");
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"b", "a"}));
  // The 1 held by the other account drops out, 6 becoming 5. The row is now worth 10 and stays
  // below b's 18.
  EXPECT_DOUBLE_EQ(selector.model.items()[1].currentBalance, 5);
  // Zero balances shown: z is listed, not held, in the popular section.
  selector.model.setShowZeroBalanceForDefaultTokens(true);
  ASSERT_EQ(keys(selector.model), (std::vector<QString>{"b", "a", "z"}));
  EXPECT_FALSE(selector.model.items()[2].isOwned);
  // The section title follows isOwned: a held row gets the first name, a row listed with nothing
  // in it the second.
  EXPECT_EQ(selector.model.data(selector.model.index(2), TokenSelectorModel::SectionName).toString(), "Popular");
  EXPECT_EQ(selector.model.data(selector.model.index(0), TokenSelectorModel::SectionName).toString(), "Owned");
  // Chain 10 only: a's zero there, with zeros shown, keeps a as a row worth nothing.
  selector.model.setEnabledChainId(10);
  // Showing zeros does not bring back b and z: they have no entry on chain 10, whereas a has one
  // of 0.
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"a"}));
  EXPECT_EQ(selector.model.getEnabledChainId(), 10);
  // -1 stands for no chain filter, and the getter gives it back as such.
  selector.model.setEnabledChainId(-1);
  EXPECT_EQ(selector.model.getEnabledChainId(), -1);
  // Community assets shown.
  selector.model.setShowCommunityAssets(true);
  // x is worth 4 * 2 = 8, so it falls between a with 10 and z with 0; z is listed because zeros
  // are still shown.
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"b", "a", "x", "z"}));
  // Only A-Z are lowered: an account written with a capital letter beyond them is
  // another account than the one in its small letter.
  selector.owned.push_back(held("u", {{"0x\xE4" "b", 1, 7}}));
  selector.setItems();
  selector.model.setAccountAddress(QStringLiteral(u"0x\u00C4B"));
  // The list is empty even with zeros and community assets shown, because no group has an entry
  // for this account. A zero row needs an entry too, not just a known group.
  EXPECT_EQ(keys(selector.model), std::vector<QString>{});
  selector.model.setAccountAddress(QStringLiteral(u"0x\u00E4B"));
  EXPECT_EQ(keys(selector.model), std::vector<QString>{"u"});
}

// Offered groups decide which rows exist; held groups add balances and tokens to them and pull
// them to the front. The own vector stays empty here, so the rows can come from allChains and
// found alone.
TEST(TokenSelectorModel, OfferedGroupsAfterHeldOnesWithTheHeldBalancesOfTheirChains) {
  Selector selector(true);
  selector.owned = {held("a", {{"0xa", 1, 5}, {"0xa", 10, 3}}, {1, 10}), held("b", {{"0xa", 1, 1}})};
  // a stands between p and q and is offered on chain 1 only. Being held, it comes out first, while
  // p and q keep their offered order.
  selector.allChains = {offered("p"), offered("a", {1}), offered("q")};
  selector.setItems();
  // Not searching, all chains: a keeps both chains (its own tokens join the offered one);
  // b, held but not offered, is no row of a list that shows offered groups.
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"a", "p", "q"}));
  // One token is the offered a-1, the other the held a-10. Since chain 10 counts, the total is 5 +
  // 3 = 8.
  EXPECT_EQ(selector.model.items()[0].tokens.size(), 2u);
  EXPECT_DOUBLE_EQ(selector.model.items()[0].currentBalance, 8);
  // The offered name wins over the held one, which would read "a token".
  EXPECT_EQ(selector.model.items()[0].name, "a offered");
  // Searching: a found on chain 1 only shows its chain-1 balance and total.
  selector.found = {offered("q"), offered("a", {1})};
  QSignalSpy searchText(&selector.model, &TokenSelectorModel::searchStringChanged);
  QSignalSpy more(&selector.model, &TokenSelectorModel::hasMoreItemsChanged);
  QSignalSpy loading(&selector.model, &TokenSelectorModel::isLoadingMoreChanged);
  selector.model.search(" \t a \n");
  // Tabs, blanks and line ends are trimmed before the keyword reaches the source, which is why the
  // plain "a" further down counts as the same text.
  EXPECT_EQ(selector.searches, QStringList({"a"}));
  EXPECT_EQ(selector.model.getSearchString(), "a");
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"a", "q"}));
  // In a search the found tokens limit what is counted: a was found on chain 1, so its 3 on chain
  // 10 is left out of both the total and the balances.
  EXPECT_DOUBLE_EQ(selector.model.items()[0].currentBalance, 5);
  EXPECT_EQ(selector.model.items()[0].balances.size(), 1u);
  // The same text again: no text change, but the rebuild and both paging signals.
  selector.model.search("a");
  EXPECT_EQ(searchText.count(), 1);
  // Two searches give two signals of each paging kind but one text change. A view waiting for an
  // answer on paging thus hears back even when the text is the same.
  EXPECT_EQ(more.count(), 2);
  EXPECT_EQ(loading.count(), 2);
  // Blanks only: the empty search.
  selector.model.search(" \r\f");
  EXPECT_EQ(selector.model.getSearchString(), "");
  // The empty search drops the found groups and goes back to the list over all chains.
  EXPECT_EQ(keys(selector.model), (std::vector<QString>{"a", "p", "q"}));
}

TEST(TokenSelectorModel, NestedModelsLiveAroundTheirRows) {
  Selector selector(false);
  selector.owned = {held("a", {{"0xa", 1, 1}})};
  selector.setItems();
  // Kept as a bare address for the comparison below; it holds no ownership and is not followed.
  const auto* kept = selector.model.balancesModels().value("a").get();
  // A new group's nested models exist, filled, when its row is announced.
  QObject::connect(&selector.model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
    const QVariant balances = selector.model.data(selector.model.index(first), TokenSelectorModel::Balances);
    auto* nested = qobject_cast<bridge::TokenSelectorBalancesModel*>(balances.value<QObject*>());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getCount(), 1);
  });
  selector.owned = {held("a", {{"0xa", 1, 1}}), held("b", {{"0xa", 1, 2}})};
  selector.setItems();
  EXPECT_EQ(selector.model.balancesModels().value("a").get(), kept);  // reused, not remade
  selector.owned = {held("b", {{"0xa", 1, 2}})};
  selector.setItems();
  // Nested models are keyed by group and must go with it; entries left behind would pile up as
  // groups come and go.
  EXPECT_FALSE(selector.model.balancesModels().contains("a"));
  EXPECT_FALSE(selector.model.tokensModels().contains("a"));
  selector.owned.clear();
  selector.setItems();
  EXPECT_TRUE(selector.model.balancesModels().isEmpty());
}

TEST(TokenSelectorModel, SectionNamesAnnounceOneChangeOverAllRows) {
  Selector selector(false);
  selector.model.setSectionNames("Owned", "Popular");  // empty: nothing to announce
  selector.owned = {held("a", {{"0xa", 1, 1}}), held("b", {{"0xa", 1, 2}})};
  selector.setItems();
  selector.follow();
  selector.model.setSectionNames("Owned", "Popular");
  EXPECT_EQ(selector.log.take(), QStringList());
  selector.model.setSectionNames("Yours", "Popular");
  // One signal spans both rows and names the section role alone, so views re-read a title instead
  // of rebuilding the list.
  EXPECT_EQ(selector.log.take(), (QStringList{"rows changed 0-1 [265]"}));
  EXPECT_FALSE(selector.model.getHasMoreItems());  // no paging callables: false
}

// Asking for more and fetching more must choose the same source. If they disagreed, a view would
// be told of further rows by one source and load from another.
TEST(TokenSelectorModel, PagingGoesToTheSourceOfTheState) {
  struct Case {
    const char* name;
    bool listsSourceGroups;
    const char* search;
    qlonglong chain;  // -1: no filter
    const char* expected;
  };
  // The all-chains source serves one state only: offered groups with neither search nor filter. A
  // search or a chain sends paging to the group source, and a list of held groups uses that source
  // from the start.
  const Case cases[] = {
      {"offered groups, no search, no filter", true, "", -1, "all chains"},
      {"offered groups with search", true, "eth", -1, "groups searching"},
      {"offered groups with chain filter", true, "", 10, "groups"},
      {"held only", false, "", -1, "groups"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The callables capture these strings by reference, so they are declared before the model that
    // ends up owning the callables.
    QString answered;
    QString fetched;
    TokenSelectorModel model(c.listsSourceGroups);
    // The source is filled in part: no getGroups, getSearchResults or searchGroups, although one
    // case searches. The model has to cope with callables that are not set.
    TokenSelectorDataSource s;
    s.getAllChainsGroups = [] { return std::vector<TokenSelectorSourceGroup>{}; };
    s.hasMoreAllChainsGroups = [&] { answered = "all chains"; return true; };
    s.fetchMoreAllChainsGroups = [&] { fetched = "all chains"; };
    // One callable serves both searching and not searching; the flag tells them apart, and the
    // text records which was passed.
    s.hasMoreGroups = [&](bool searching) {
      answered = searching ? "groups searching" : "groups";
      return true;
    };
    s.fetchMoreGroups = [&](bool searching) { fetched = searching ? "groups searching" : "groups"; };
    model.setDataSource(std::move(s));
    model.search(QString::fromLatin1(c.search));
    if (c.chain >= 0) model.setEnabledChainId(c.chain);
    EXPECT_TRUE(model.getHasMoreItems());
    EXPECT_EQ(answered, QString::fromLatin1(c.expected));
    model.fetchMore();
    EXPECT_EQ(fetched, QString::fromLatin1(c.expected));
  }
}

// A module whose lists get one held group.
class ListsModule : public bridge::WalletTokenSelectorModule {
 protected:
  // Notes the kinds in the order the module asks for them and fills each list alike, so what
  // differs between the lists comes from the kind. No chains are handed over, so the balances get
  // no chain names.
  void prepareList(qlonglong kind, TokenSelectorModel& model) override {
    kinds << kind;
    model.setItems({held("a", {{"0xa", 1, 1}})}, {});
  }

 public:
  QList<qlonglong> kinds;
};

TEST(WalletTokenSelectorView, PreparedModelsAreNumberedAndReleasedListsKept) {
  // The view works on a pointer to the module, so the module is declared first and outlives it.
  ListsModule module;
  bridge::token_selector::View view(&module);
  // -1 means that nothing has been prepared so far; ids start at 0.
  EXPECT_EQ(view.getLastPreparedModelId(), -1);
  // No kind prepared: kind 0, held groups only.
  auto* heldOnly = qobject_cast<TokenSelectorModel*>(view.getPreparedModel().value<QObject*>());
  ASSERT_TRUE(heldOnly);
  EXPECT_FALSE(heldOnly->listsSourceGroups());
  EXPECT_EQ(heldOnly->getCount(), 1);
  view.prepareModel(1);
  // A QPointer turns null when its object is deleted, which lets the check after the release see
  // whether the list is still alive.
  QPointer<TokenSelectorModel> first = qobject_cast<TokenSelectorModel*>(view.getPreparedModel().value<QObject*>());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->listsSourceGroups());
  EXPECT_EQ(first->getCount(), 0);  // a held group that no source offers is no row of it
  // Ids count the prepared lists and are not the kind. The list made on demand took 0, so this one
  // is 1; that its kind is 1 as well is chance, as the third list shows by getting 2.
  EXPECT_EQ(view.getLastPreparedModelId(), 1);
  EXPECT_EQ(module.kinds, (QList<qlonglong>{0, 1}));

  // A released list leaves the open lists but lives on until the module goes.
  view.releaseModel(1);
  view.releaseModel(1);  // twice: nothing more
  EXPECT_EQ(module.preparedModel(1), nullptr);
  // No event loop runs in the test, so a pending deleteLater would go unnoticed. This carries it
  // out now, and the list must survive it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first.isNull());
  EXPECT_NE(module.preparedModel(0), nullptr);
  // Ids are never reused.
  view.getPreparedModel();
  EXPECT_EQ(view.getLastPreparedModelId(), 2);
  // Lists 0 and 2 are open; the released list 1 is not counted.
  EXPECT_EQ(module.models().size(), 2u);
}

bridge::MarketItem marketEntry(const char* id, double price) {
  bridge::MarketItem m;
  m.key = QString::fromLatin1(id);
  m.name = m.key;
  m.currentPrice = price;
  return m;
}

TEST(MarketLeaderboardModel, PagesAndPriceTicks) {
  std::vector<bridge::MarketItem> page;
  // The model gets a pointer to the test's page and reads it on refresh, so the page must outlive
  // the model and a change shows only after the next refresh.
  bridge::MarketLeaderboardModel model([&] { return &page; });
  Log log;
  log.follow(model, "market");
  page = {marketEntry("btc", 1), marketEntry("eth", 2), marketEntry("sol", 3)};
  model.refresh();
  // Going from no rows to three is a reset, not an insertion. While the keys stay in place, later
  // refreshes announce changed rows only.
  EXPECT_EQ(log.take(), (QStringList{"market reset"}));  // no count signal of its own

  page[1].currentPrice = 2.5;
  model.refresh();
  // The price moved from 2 to 2.5, and role 261 alone is named for that row.
  EXPECT_EQ(log.take(), (QStringList{"market changed 1-1 [261]"}));

  page[2].currentPrice = std::nan("");
  model.refresh();
  model.refresh();  // a NaN price differs from itself on every refresh
  EXPECT_EQ(log.take(), (QStringList{"market changed 2-2 [261]", "market changed 2-2 [261]"}));
  EXPECT_EQ(model.data(model.index(0), bridge::MarketLeaderboardModel::Key).toString(), "btc");
}

// Refreshing only the rows a tick names announces what refreshing the whole page
// announces, for a page that differs from the rows only there; a page the rows do not
// stand in line with is refused untouched.
TEST(MarketLeaderboardModel, RefreshingTheNamedRowsAnnouncesAsAWholeRefresh) {
  using M = bridge::MarketLeaderboardModel;
  const std::vector<bridge::MarketItem> start = {marketEntry("a", 1), marketEntry("b", 2), marketEntry("c", 3),
                                                 marketEntry("d", 4), marketEntry("e", 5)};
  struct Case {
    const char* name;
    std::function<void(std::vector<bridge::MarketItem>&)> change;
    std::vector<std::int64_t> rows;
    bool taken;
  };
  // Rows may come unsorted and repeated, as in 4, 0, 4, 3. A refusal must come before anything is
  // applied: with rows 2 and 1, row 2 is a valid change, but row 1 has another key, so neither is
  // taken. Likewise 0 and 5: a page of five ends at row 4, and the good row 0 is dropped too.
  const std::vector<Case> cases = {
      {"two neighbours, same role", [](auto& p) { p[1].currentPrice = 9; p[2].currentPrice = 9; }, {2, 1}, true},
      {"neighbours, other roles",
       [](auto& p) {
         // All three rows change their price, but the middle one changes its percentage as well.
         // Its role set differs from its neighbours', which tests how changed rows are joined into
         // one signal.
         p[0].currentPrice = 9;
         p[1].currentPrice = 9;
         p[1].priceChangePercentage24h = 1;
         p[2].currentPrice = 9;
       },
       {0, 1, 2}, true},
      {"apart, repeated, one unchanged", [](auto& p) { p[0].marketCap = 7; p[4].name = "E"; }, {4, 0, 4, 3}, true},
      {"a NaN price", [](auto& p) { p[3].currentPrice = std::nan(""); }, {3}, true},
      {"nothing named", [](auto&) {}, {}, true},
      {"another key", [](auto& p) { p[1].key = "x"; p[2].currentPrice = 9; }, {2, 1}, false},
      {"outside the page", [](auto& p) { p[0].currentPrice = 9; }, {0, 5}, false},
      {"another row count", [](auto& p) { p.pop_back(); p[0].currentPrice = 9; }, {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bridge::MarketItem> page = start;
    M whole([&] { return &page; });
    M named([&] { return &page; });
    whole.refresh();
    named.refresh();
    QAbstractItemModelTester tester(&named, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Both logs begin after the first refresh, so the reset that filled the models is in neither.
    Log wholeLog, namedLog;
    wholeLog.follow(whole, "rows");
    namedLog.follow(named, "rows");
    c.change(page);
    // The page is passed in directly here, while whole reads the same page through its callable;
    // both models thus see identical data.
    ASSERT_EQ(named.refreshRows(page, c.rows), c.taken);
    if (!c.taken) {
      EXPECT_TRUE(namedLog.take().isEmpty());
      // Sizes are compared with the start, not the page, which has just four rows in the case with
      // a row taken off. Row 0 still shows price 1 although two of the refused pages set it to 9.
      EXPECT_EQ(named.rowCount(), int(start.size()));
      EXPECT_EQ(named.data(named.index(0), M::CurrentPrice).toDouble(), 1);
      continue;
    }
    whole.refresh();
    EXPECT_EQ(namedLog.take(), wholeLog.take());
    // Compared as text because a NaN number does not equal itself, whereas its text does. The
    // inner loop needs the roles from Key to PriceChangePercentage24h to be numbered in one run.
    for (int row = 0; row < whole.rowCount(); ++row)
      for (int role = M::Key; role <= M::PriceChangePercentage24h; ++role)
        EXPECT_EQ(named.data(named.index(row), role).toString(), whole.data(whole.index(row), role).toString())
            << row << " " << role;
  }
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
  // The key k appears twice, on chains 1 and 10: a flat row is identified by key and chain
  // together.
  std::vector<CollectiblesSelectorFlatItem> rows{flat("k", 1), flat("k", 10), flat("m", 1)};
  model.syncRows(rows);
  EXPECT_EQ(log.take(), (QStringList{"flat reset", "flat count"}));
  EXPECT_EQ(model.getCount(), 3);  // one collectible on two chains: two rows

  rows[2].balance = 4;
  model.syncRows(rows);
  EXPECT_EQ(log.take(), (QStringList{"flat changed 2-2 [276]"}));
  // Fields that are not compared: nothing is announced and the row keeps its old values.
  rows[0].tokenId = "7";
  rows[0].collectionName = "c";
  rows[0].groupingKey = "hidden";
  model.syncRows(rows);
  EXPECT_EQ(log.take(), QStringList());
  // Role 262 is the token id and 265 the collection name. Both still read empty although the rows
  // passed in carry "7" and "c".
  EXPECT_EQ(model.data(model.index(0), 262).toString(), "");
  EXPECT_EQ(model.data(model.index(0), 265).toString(), "");
  rows[0].name = "n";  // a compared field: the whole new row is taken
  model.syncRows(rows);
  EXPECT_EQ(log.take(), (QStringList{"flat changed 0-0 [264]"}));
  // The token id withheld by the earlier sync arrives together with the name, while the signal
  // names role 264 alone.
  EXPECT_EQ(model.data(model.index(0), 262).toString(), "7");
  rows[1].groupingKey = "shown by no role";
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
  // Follows the nested list of g1 only; changes in another group's subitems would not be logged.
  log.follow(*model.subitemsModels().value("g1"), "g1");

  groups[0].subitems[1].balance = 2;  // only a subitem changed: the group row stays quiet
  groups[0].subitems.push_back({"d", "D", 1, "", ""});
  model.rebuild(groups);
  // b is row 1 of the nested list and its balance is role 259; d lands behind it at row 2. The
  // count signal comes from the insertion alone.
  EXPECT_EQ(log.take(), (QStringList{"g1 changed 1-1 [259]", "g1 insert 2-2", "g1 count"}));

  groups[1].type = "collection";
  // Put in front of g2, in the same rebuild that changes g2's type. The change is announced first,
  // at g2's old row 1; the insertion at 1 then pushes it to row 2. In the other order the change
  // would have to name row 2.
  groups.insert(groups.begin() + 1, group("g3", {}));
  bool nestedFirst = false;
  // Looks from inside the insertion signal. g3 has no subitems, yet its nested model must already
  // be there for a delegate to bind to.
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { nestedFirst = model.subitemsModels().contains("g3"); });
  model.rebuild(groups);
  EXPECT_EQ(log.take(), (QStringList{"groups changed 1-1 [264]", "groups insert 1-1", "groups count"}));
  EXPECT_TRUE(nestedFirst);
}

}  // namespace
