// Paging, pinning, search and market details of the token groups model, and the token
// lists model; every model here runs under QAbstractItemModelTester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "notification_log.h"
#include "qml_bridge/market_details_item.h"
#include "qml_bridge/token_group_search.h"
#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/token_lists_model.h"
#include "qml_bridge/tokens_model.h"
#include "records/wallet/token_item_obj.h"
#include "tests/qml_bridge/token_groups_source.h"

using bridge::MarketDetailsItem;
using bridge::SharedToken;
using bridge::SharedTokenGroup;
using bridge::TokenGroupItem;
using bridge::TokenGroupsModel;
using bridge::TokenGroupsModelMode;
using bridge::TokenListsModel;
using bridge::TokensModel;
using records::wallet::CurrencyFormatDto;
using records::wallet::TokenItemObj;
using records::wallet::TokenMarketValuesDto;
using Mode = TokenGroupsModelMode;

namespace {

// The key is what the market lookups go by, so a case prices a token by this string. The address
// matters to the search alone and stays empty where a case does not look for one.
SharedToken makeToken(const std::string& key, const std::string& address = "") {
  records::wallet::TokenItemFields itemFields;
  itemFields.key = key;
  itemFields.chainId = 1;
  itemFields.address = address;
  auto item = std::make_shared<const TokenItemObj>(itemFields);
  return item;
}

// Each call makes a new object, even for a key used before. The search cases rely on that: a group
// replaced under the same key is a different pointer. The tokens are taken by value and moved in.
SharedTokenGroup makeGroup(const QString& key, const QString& name, const QString& symbol,
                           std::vector<SharedToken> tokens) {
  auto group = std::make_shared<TokenGroupItem>();
  group->key = key;
  group->name = name;
  group->symbol = symbol;
  group->tokens = std::move(tokens);
  return group;
}

// Keys are padded to three digits, so 7 becomes g007 and text order equals source order up to 999.
// The symbol is the key in capitals (G007), and the single token is g007-1.
std::vector<SharedTokenGroup> numberedGroups(int count) {
  std::vector<SharedTokenGroup> groups;
  for (int i = 0; i < count; ++i) {
    const QString key = QStringLiteral("g%1").arg(i, 3, 10, QLatin1Char('0'));
    groups.push_back(makeGroup(key, key, key.toUpper(), {makeToken(key.toStdString() + "-1")}));
  }
  return groups;
}

// Prices, market values and a currency that a case sets; amounts are plain objects with
// the amount and the symbol as properties.
struct Market {
  // A key absent from either map counts as having no price or default market values; nothing has
  // to be set for a token a case does not care about.
  std::map<std::string, double> prices;
  std::map<std::string, TokenMarketValuesDto> values;
  CurrencyFormatDto format{"USD", "USD", 2, true};
  bool loading = false;

  // The lambda reads the map at call time, so a price set later is seen by the next refresh
  // without a new lookup. It holds a pointer to this Market, which must therefore outlive whoever
  // keeps the lookup. Asking count first keeps operator[] from adding an entry for an unknown key.
  bridge::PriceLookup priceBy() {
    return [this](const std::string& key) { return prices.count(key) ? prices[key] : 0.0; };
  }
  bridge::MarketValuesLookup valuesBy() {
    return [this](const std::string& key) { return values.count(key) ? values[key] : TokenMarketValuesDto{}; };
  }
  // The symbol is copied into the object when it is made. An amount made under USD keeps showing
  // USD until a new one is made, which lets the currency cases tell an old amount from a refreshed
  // one.
  static std::shared_ptr<QObject> amount(double value, const CurrencyFormatDto& format) {
    auto object = std::make_shared<QObject>();
    object->setProperty("amount", value);
    object->setProperty("symbol", QString::fromStdString(format.symbol));
    return object;
  }
};

struct Source {
  std::vector<SharedTokenGroup> groups;
  Market market;
};

// Member order matters. The model's callbacks point into source, so source is declared first: it
// is built before the model and destroyed after it. The tester comes last and goes first, while
// its model still exists. Its Fatal mode aborts the run on a broken model rule instead of just
// logging it. Both sizes default to 100, the page size most cases count with.
struct Fixture {
  explicit Fixture(std::vector<Mode> modes, qint64 pageSize = 100, qint64 initialSize = 100)
      : model(
            bridge_test::tokenGroupsSource([this]() -> const std::vector<SharedTokenGroup>& { return source.groups; },
                                           [this] { return source.market.loading; }),
            {source.market.valuesBy(), source.market.priceBy(), [this] { return source.market.format; },
             [this] { return source.market.loading; }, &Market::amount},
            std::move(modes), pageSize, initialSize),
        tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal) {}

  // Reads through rowCount and data, as a view would, so it gives the rows shown and not the whole
  // source list.
  QStringList keys() const {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) out << model.data(model.index(row), TokenGroupsModel::Key).toString();
    return out;
  }

  Source source;
  TokenGroupsModel model;
  QAbstractItemModelTester tester;
};

// The variant must hold a live QObject, since the pointer is used without a check.
double amountOf(const QVariant& value) { return value.value<QObject*>()->property("amount").toDouble(); }

TEST(TokenGroupsPaging, PagesOfOneHundredOverTwoHundredFifty) {
  Fixture f({Mode::NoMarketDetails, Mode::Paged});
  QSignalSpy loading(&f.model, &TokenGroupsModel::isLoadingMoreChanged);
  f.source.groups = numberedGroups(250);
  // The groups were set after the model was made and no refresh has run, so 0 of 250 are shown and
  // more remain.
  EXPECT_TRUE(f.model.getHasMoreItems());  // nothing shown yet
  f.model.refreshModel(true);
  EXPECT_EQ(f.model.rowCount(), 100);
  EXPECT_TRUE(f.model.getHasMoreItems());
  EXPECT_EQ(f.keys().first(), "g000");

  // The log starts after the first refresh, so the reset of that refresh is not among the entries
  // checked below.
  bridge_test::Log log;
  log.follow(f.model, "groups");
  f.model.fetchMore();
  EXPECT_EQ(f.model.rowCount(), 200);
  // One fetch gives two signals within the call itself: the flag goes up, the rows are inserted,
  // and the flag is down again when fetchMore returns.
  EXPECT_EQ(loading.count(), 2);  // set, then cleared
  EXPECT_FALSE(f.model.getIsLoadingMore());
  f.model.fetchMore();
  EXPECT_EQ(f.model.rowCount(), 250);
  EXPECT_FALSE(f.model.getHasMoreItems());
  // The last page is a short one: 250 - 200 leaves 50 rows, 200 to 249. Pages arrive as inserts
  // and not as resets, so a view keeps its place while scrolling.
  EXPECT_EQ(log.take(), (QStringList{"groups insert 100-199", "groups insert 200-249"}));
  f.model.fetchMore();  // nothing left
  EXPECT_EQ(f.model.rowCount(), 250);
  EXPECT_EQ(log.take(), QStringList());
  EXPECT_EQ(f.keys().last(), "g249");

  // A refresh without rebuild keeps what is shown; a rebuild starts again from 100.
  f.model.refreshModel(false);
  // The shown count survives the refresh, but the model still announces a reset, as the two
  // entries checked below show.
  EXPECT_EQ(f.model.rowCount(), 250);
  f.model.refreshModel(true);
  EXPECT_EQ(f.model.rowCount(), 100);
  EXPECT_EQ(log.take(), (QStringList{"groups reset", "groups reset"}));  // never countChanged
}

TEST(TokenGroupsPaging, FetchMoreOnlyForAPagedModel) {
  Fixture f({Mode::NoMarketDetails});
  f.source.groups = numberedGroups(3);
  f.model.refreshModel();
  // The spy is made after the refresh, so it counts signals of the fetch alone. Without the Paged
  // mode the first refresh already showed the whole list.
  QSignalSpy loading(&f.model, &TokenGroupsModel::isLoadingMoreChanged);
  f.model.fetchMore();
  EXPECT_EQ(loading.count(), 0);
  EXPECT_EQ(f.model.rowCount(), 3);
}

TEST(TokenGroupsPaging, PinnedKeysComeFirstInTheirOrder) {
  Fixture f({Mode::NoMarketDetails, Mode::Paged}, 100, 5);
  f.source.groups = numberedGroups(250);
  // With a first page of 5, the two pinned keys that exist take two places, the unknown key takes
  // none, and g000 to g002 fill the other three. g007 keeps its pinned place and is not sorted
  // back.
  f.model.refreshModel(true, {"g200", "missing", "g007"});
  EXPECT_EQ(f.keys(), (QStringList{"g200", "g007", "g000", "g001", "g002"}));

  // More pinned keys than the first page holds: only the first initialSize.
  QStringList many;
  // Pins g249 down to g130, 120 keys. The first page takes the first 100 of them, so it ends at
  // 249 - 99 = g150, and g149 to g130 are left out of it.
  for (int i = 0; i < 120; ++i) many << QStringLiteral("g%1").arg(249 - i, 3, 10, QLatin1Char('0'));
  Fixture big({Mode::NoMarketDetails, Mode::Paged});
  big.source.groups = numberedGroups(250);
  big.model.refreshModel(true, many);
  EXPECT_EQ(big.model.rowCount(), 100);
  EXPECT_EQ(big.keys().first(), "g249");
  EXPECT_EQ(big.keys().last(), "g150");
  big.model.fetchMore();
  EXPECT_EQ(big.model.rowCount(), 200);
  // Row 100 is the first of the second page. It follows the source order again and does not go on
  // with the pinned keys that did not fit.
  EXPECT_EQ(big.keys().at(100), "g000");  // the next page skips what is shown
}

TEST(TokenGroupsPaging, PinGroupAppendsAGroupBeyondThePage) {
  Fixture f({Mode::NoMarketDetails, Mode::Paged}, 100, 10);
  f.source.groups = numberedGroups(250);
  f.model.refreshModel(true);
  bridge_test::Log log;
  log.follow(f.model, "groups");
  // The page holds g000 to g009 in rows 0 to 9, so the pinned group lands in row 10 without the
  // groups between being loaded.
  EXPECT_TRUE(f.model.pinGroup("g240"));
  EXPECT_EQ(f.keys().last(), "g240");
  EXPECT_TRUE(f.model.pinGroup("g003"));  // already shown: nothing changes
  EXPECT_FALSE(f.model.pinGroup("nope"));
  EXPECT_EQ(log.take(), QStringList{"groups insert 10-10"});
  f.model.fetchMore();
  // 10 rows and the pinned one make 11, and the fetch adds a full page of 100. The pinned group
  // counts as shown, so it neither shortens that page nor appears twice.
  EXPECT_EQ(f.model.rowCount(), 111);
  EXPECT_EQ(f.keys().count("g240"), 1);

  Fixture plain({Mode::NoMarketDetails});
  plain.source.groups = numberedGroups(3);
  plain.model.refreshModel();
  EXPECT_TRUE(plain.model.pinGroup("g001"));
  // The result tells whether the group is in the model after the call. Here the source has three
  // groups, so g240 cannot be found, while g001 was there from the start.
  EXPECT_FALSE(plain.model.pinGroup("g240"));
}

// A score of -1 stands for no match; a higher score ranks earlier in the results.
struct ScoreCase {
  const char* keyword;
  const char* symbol;
  const char* name;
  const char* key;
  int score;
};

// The best matching field decides. The whole symbol gives 100, the whole name 95, a symbol's start
// 90, a name's start 85 and a key's start 50. A match further inside loses its position: dx is at
// 2 in usdx, so 70 - 2 = 68; ether is at 8 in wrapped ether, so 60 - 8 = 52; tive is at 6 in
// eth-native, so 40 - 6 = 34. With the position held to 20, the long symbol gives 70 - 20 = 50.
TEST(TokenGroupSearch, TextScores) {
  const ScoreCase cases[] = {
      {"eth", "ETH", "Ether", "eth-native", 100},
      {"ether", "ETH", "Ether", "eth-native", 95},
      {"us", "USDX", "Dollar", "usdx", 90},
      {"doll", "USDX", "Dollar X", "usdx", 85},
      {"dx", "USDX", "Dollar", "usdx", 68},
      {"ether", "WETH", "Wrapped Ether", "weth", 52},
      {"ollar", "USDX", "Dollar", "usdx", 59},
      {"nat", "ETH", "Ether", "native-eth", 50},
      {"tive", "ETH", "Ether", "eth-native", 40 - 6},
      {"zzz", "ETH", "Ether", "eth-native", -1},
      {"a", "ZZZZZZZZZZZZZZZZZZZZZZZZZa", "x", "k", 50},  // the position counts at most 20
      {"x", "ÄX", "Ä", "k", 68},                            // positions count UTF-8 bytes
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.keyword);
    // The group has no tokens, so no address can add to the result and the text score is tested
    // alone.
    auto group = makeGroup(c.key, c.name, c.symbol, {});
    // The keyword is lowered by the caller before scoring, so this test does the same.
    EXPECT_EQ(bridge::tokenGroupTextScore(*group, bridge::asciiLowered(c.keyword)), c.score);
  }
}

// A keyword is also tried as part of an address when it is hexadecimal. Without a prefix it needs
// four digits, so abc gives nothing and abcd does; after 0x two digits are enough, as in 0xab. One
// character that is not a hex digit, as in abcg or 0x12zz, rules the whole keyword out.
TEST(TokenGroupSearch, AddressPartOfAKeyword) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", ""}, {"abcd", "abcd"}, {"0xab", "ab"}, {"0x", ""}, {"abcg", ""}, {"0x12zz", ""}, {"1234", "1234"},
      {"x", ""}};
  for (const auto& [term, part] : cases) EXPECT_EQ(bridge::searchAddressPart(term), QString(part)) << term;
  EXPECT_EQ(bridge::trimSearchKeyword(" \t\n\v\f\rETH \r"), "ETH");
  // Lowering touches ASCII letters alone, so Ä stays as it is and keeps its two UTF-8 bytes.
  EXPECT_EQ(bridge::asciiLowered("ÄBC"), "Äbc");
}

TEST(TokenGroupSearch, RanksMatchesAndKeepsOnlyMatchingTokensOfAnAddressMatch) {
  Fixture f({Mode::NoMarketDetails, Mode::Paged, Mode::SearchResults});
  f.source.groups = {
      makeGroup("weth", "Wrapped Ether", "WETH", {makeToken("weth-1", "0xC02aaa39")}),
      makeGroup("multi", "Multi", "MLT",
                {makeToken("m-1", "0x1111beef"), makeToken("m-10", "0x2222abcd"), makeToken("m-42", "0xabcd3333")}),
      makeGroup("eth", "Ether", "ETH", {makeToken("eth-1"), makeToken("eth-10")}),
      makeGroup("abcd", "Abcd coin", "ABC", {makeToken("a-1", "0x9999")}),
  };
  // eth is the whole symbol of the second-last group (100), while in WETH it starts at position 1
  // (70 - 1 = 69). The results are therefore ranked and not left in source order, where weth comes
  // first.
  f.model.search("  ETH ");
  EXPECT_EQ(f.model.searchKeyword(), "ETH");
  EXPECT_EQ(f.keys(), (QStringList{"eth", "weth"}));

  // abcd: a whole group by its key's name, and one found by two of three token addresses.
  f.model.search("ABCD");
  EXPECT_EQ(f.keys(), (QStringList{"abcd", "multi"}));
  ASSERT_EQ(f.model.searchResults().size(), 2u);
  EXPECT_EQ(f.model.searchResults()[0], f.source.groups[3]);  // the group itself
  // This refers into the model's own results, so it is read before the next search replaces them.
  const SharedTokenGroup& partial = f.model.searchResults()[1];
  // Only two of its three tokens match, so the result is a separate group object with those two,
  // in their source order. The digits match at the end of 0x2222abcd as well as at the start of
  // 0xabcd3333.
  EXPECT_NE(partial, f.source.groups[1]);
  ASSERT_EQ(partial->tokens.size(), 2u);
  EXPECT_EQ(partial->tokens[0]->key(), "m-10");
  EXPECT_EQ(partial->tokens[1]->key(), "m-42");

  // A whole address, written with its prefix and in capitals.
  f.model.search("0xC02AAA39");
  EXPECT_EQ(f.keys(), QStringList{"weth"});

  // Trimming leaves nothing of this keyword. An empty search shows no rows and offers no further
  // page, rather than listing the whole source.
  f.model.search("   ");
  EXPECT_EQ(f.model.rowCount(), 0);
  EXPECT_FALSE(f.model.getHasMoreItems());
}

TEST(TokenGroupSearch, EqualScoresKeepTheSourceOrderAndPage) {
  Fixture f({Mode::NoMarketDetails, Mode::Paged, Mode::SearchResults});
  f.source.groups = numberedGroups(250);  // every key starts with g: 90 for the symbol
  f.model.search("g");
  EXPECT_EQ(f.model.rowCount(), 100);
  EXPECT_TRUE(f.model.getHasMoreItems());
  // Ties must keep their source order; otherwise later pages could repeat or skip groups that the
  // first one ranked differently.
  EXPECT_EQ(f.keys().mid(0, 3), (QStringList{"g000", "g001", "g002"}));
  f.model.fetchMore();
  f.model.fetchMore();
  EXPECT_EQ(f.model.rowCount(), 250);
}

// The model keeps the groups' folded texts between keystrokes; a group replaced by a new
// object (as a changed group is) must be searched by its new texts, and the reused results
// must shrink and grow with the matches.
TEST(TokenGroupSearch, AReplacedGroupIsSearchedByItsNewTexts) {
  Fixture f({Mode::NoMarketDetails, Mode::Paged, Mode::SearchResults});
  f.source.groups = numberedGroups(5);
  f.model.search("g00");
  EXPECT_EQ(f.keys(), (QStringList{"g000", "g001", "g002", "g003", "g004"}));

  // The key and the place in the list stay the same and just the object is new, so folded texts
  // kept by key or by row would still be the old ones.
  f.source.groups[2] = makeGroup("g002", "Renamed", "REN", {makeToken("g002-1")});
  f.model.search("ren");
  EXPECT_EQ(f.keys(), QStringList{"g002"});
  f.model.search("g00");  // the key still matches: 50
  // The four others score 90 for the start of their symbols. g002 now matches by its key alone, so
  // it drops from third place to last.
  EXPECT_EQ(f.keys(), (QStringList{"g000", "g001", "g003", "g004", "g002"}));

  f.source.groups.pop_back();
  // The group with this key has just left the source. A folded text left over from the earlier
  // searches would still find it here.
  f.model.search("g004");
  EXPECT_EQ(f.model.rowCount(), 0);
  f.model.search("G");
  // The result grows from none to four again. The capital G is folded first, and g002 stays last
  // with 50 for its key.
  EXPECT_EQ(f.keys(), (QStringList{"g000", "g001", "g003", "g002"}));
}

TEST(MarketDetails, ReferenceTokenIsTheFirstPricedOne) {
  Market market;
  market.prices["b"] = 2.5;
  // The cases below read the first number as the market cap, the sixth as the 24 hour change in
  // percent and the seventh as the change in value.
  market.values["b"] = {1000, 3, 2, 0.1, 0.2, 0.3, 0.4};
  auto group = makeGroup("g", "G", "G", {makeToken("a"), makeToken("b"), makeToken("c")});
  MarketDetailsItem item(*group, market.format, market.priceBy(), market.valuesBy(), &Market::amount);
  // Token a has no price, which the lookup reports as 0, so b is the first with a price above that
  // and supplies all the figures.
  EXPECT_EQ(item.tokenKey(), "b");
  EXPECT_DOUBLE_EQ(amountOf(item.currencyPrice()), 2.5);
  EXPECT_DOUBLE_EQ(amountOf(item.marketCap()), 1000);
  EXPECT_DOUBLE_EQ(item.changePct24hour().toDouble(), 0.3);
  EXPECT_DOUBLE_EQ(item.change24hour().toDouble(), 0.4);

  // With no priced token at all the first one is used, so the item still has a token key and an
  // amount of 0 instead of a null object.
  auto unpriced = makeGroup("u", "U", "U", {makeToken("x"), makeToken("y")});
  MarketDetailsItem first(*unpriced, market.format, market.priceBy(), market.valuesBy(), &Market::amount);
  EXPECT_EQ(first.tokenKey(), "x");
  EXPECT_DOUBLE_EQ(amountOf(first.currencyPrice()), 0);
}

TEST(MarketDetails, SignalsOnlyWhatChanged) {
  Market market;
  market.prices["a"] = 1;
  auto group = makeGroup("g", "G", "G", {makeToken("a"), makeToken("b")});
  MarketDetailsItem item(*group, market.format, market.priceBy(), market.valuesBy(), &Market::amount);
  // The connections have no receiver object, so the lambdas run inside the emitting call and the
  // list is complete when that call returns.
  QStringList told;
  QObject::connect(&item, &MarketDetailsItem::currencyPriceChanged, [&] { told << "price"; });
  QObject::connect(&item, &MarketDetailsItem::marketCapChanged, [&] { told << "cap"; });
  QObject::connect(&item, &MarketDetailsItem::change24hourChanged, [&] { told << "change"; });

  market.prices["a"] = 9;  // same reference token: nothing until the refreshes
  // This call looks for a new reference token; it does not copy new figures for the old one. The
  // price therefore stays 1 until refreshPrice brings the 9.
  item.refreshForGroup(*group, market.priceBy(), market.valuesBy());
  EXPECT_EQ(told, QStringList());
  EXPECT_DOUBLE_EQ(amountOf(item.currencyPrice()), 1);
  item.refreshPrice(9);
  EXPECT_DOUBLE_EQ(amountOf(item.currencyPrice()), 9);
  EXPECT_EQ(told, QStringList{"price"});
  told.clear();

  market.format = {"EUR", "EUR", 2, true};
  item.setCurrencyFormat(market.format);
  // Price and cap are amount objects that carry the symbol, so both are made anew. The 24 hour
  // change is a plain number without a currency and is not signalled.
  EXPECT_EQ(told, (QStringList{"price", "cap"}));
  EXPECT_EQ(item.currencyPrice().value<QObject*>()->property("symbol").toString(), "EUR");
  told.clear();

  // Token a loses its price and b gains one, so b becomes the reference. A new reference token
  // signals price, cap and change together, even though neither token has market values set here.
  market.prices["a"] = 0;
  market.prices["b"] = 4;
  item.refreshForGroup(*group, market.priceBy(), market.valuesBy());
  EXPECT_EQ(item.tokenKey(), "b");
  EXPECT_EQ(told, (QStringList{"price", "cap", "change"}));
}

TEST(MarketDetails, ModelKeepsOneItemPerGroupAndFollowsTheMarket) {
  // No mode is given, so the model is not paged and, lacking NoMarketDetails, makes a market item
  // for its groups.
  Fixture f({});
  f.source.market.prices["eth-1"] = 2000;
  f.source.groups = {makeGroup("eth", "Ether", "ETH", {makeToken("eth-1")}), makeGroup("dai", "Dai", "DAI", {makeToken("dai-1")})};
  f.model.refreshModel();
  // These pointers turn null when the item is deleted, which lets the end of the case check the
  // deletion itself.
  QPointer<MarketDetailsItem> eth = f.model.marketDetailsItem("eth");
  QPointer<MarketDetailsItem> dai = f.model.marketDetailsItem("dai");
  ASSERT_TRUE(eth && dai);
  EXPECT_EQ(f.model.data(f.model.index(0), TokenGroupsModel::MarketDetails).value<QObject*>(), eth.data());
  EXPECT_DOUBLE_EQ(amountOf(eth->currencyPrice()), 2000);

  bridge_test::Log log;
  log.follow(f.model, "groups");
  f.source.market.loading = true;
  f.model.marketValuesAboutToUpdate();
  EXPECT_EQ(log.take(), QStringList{"groups changed 0-1 [271]"});
  f.source.market.prices["eth-1"] = 2100;
  // The new price is already in the source, but while the loading flag is up the item keeps the
  // old 2000. The next call after the flag is down picks up 2100.
  f.model.marketValuesUpdated();  // still loading: nothing
  EXPECT_DOUBLE_EQ(amountOf(eth->currencyPrice()), 2000);
  f.source.market.loading = false;
  f.source.market.values["eth-1"].changePct24hour = 5;
  f.model.marketValuesUpdated();
  EXPECT_DOUBLE_EQ(amountOf(eth->currencyPrice()), 2100);
  EXPECT_DOUBLE_EQ(eth->changePct24hour().toDouble(), 5);
  // Another currency chosen since the items were made: the data fetched in it comes with
  // its sign, on the price and the market figures alike.
  f.source.market.format = {"EUR", "EUR", 2, true};
  f.source.market.prices["eth-1"] = 1890;
  f.model.marketValuesUpdated();
  EXPECT_DOUBLE_EQ(amountOf(eth->currencyPrice()), 1890);
  EXPECT_EQ(eth->currencyPrice().value<QObject*>()->property("symbol").toString(), "EUR");
  EXPECT_EQ(eth->marketCap().value<QObject*>()->property("symbol").toString(), "EUR");
  f.model.tokenPreferencesUpdated();
  // This is the single model notification since the last take, so the marketValuesUpdated calls
  // above changed the items without a dataChanged on the groups.
  EXPECT_EQ(log.take(), QStringList{"groups changed 0-1 [272,273]"});

  // dai goes: its item goes once the event loop ran; eth's item stays the same object.
  f.source.groups.pop_back();
  f.model.refreshModel();
  EXPECT_EQ(f.model.marketDetailsItem("eth"), eth.data());
  EXPECT_EQ(f.model.marketDetailsItem("dai"), nullptr);
  // The removed item is deleted later, not at once, so that a delegate still holding it can let
  // go. No event loop runs in this test, so the pending deletion is delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dai.isNull());
  EXPECT_FALSE(eth.isNull());
}

TEST(TokenListsModel, ListsTheirTokensAndDropsVanishedChildren) {
  // Declared before the model, whose callback returns a reference to it, so the list is still
  // there when the model is destroyed.
  std::vector<records::wallet::TokenListItem> lists;
  auto makeList = [](const std::string& id, std::vector<SharedToken> tokens) {
    auto list = std::make_shared<records::wallet::TokenListItemObj>();
    list->id = id;
    list->name = id + " list";
    list->source = "https://lists/" + id;
    // The three numbers are joined with dots, so the version role reads 1.12.0 and the middle part
    // stays twelve.
    list->version = {1, 12, 0};
    list->timestamp = 1700000000;
    list->tokens = std::move(tokens);
    return records::wallet::TokenListItem(list);
  };
  TokenListsModel model({[&lists]() -> const std::vector<records::wallet::TokenListItem>& { return lists; }});
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // The lists are set after the model and its tester exist, so the tester has seen an empty model
  // first.
  lists = {makeList("uniswap", {makeToken("a"), makeToken("b")}), makeList("veltrix", {makeToken("c")})};
  EXPECT_EQ(model.getCount(), 2);  // live, before any reset
  model.refreshModel();
  auto value = [&](int row, int role) { return model.data(model.index(row), role); };
  EXPECT_EQ(value(0, TokenListsModel::Version).toString(), "1.12.0");
  EXPECT_EQ(value(0, TokenListsModel::Id).toString(), "uniswap");
  EXPECT_EQ(value(1, TokenListsModel::Timestamp).toLongLong(), 1700000000);
  EXPECT_FALSE(value(0, TokenListsModel::Tokens + 1).isValid());
  // Asking for this role yields a child model of the list's tokens. The check after it proves that
  // a second read returns that same child, so a delegate's model does not change under it.
  auto* uniswap = qobject_cast<TokensModel*>(value(0, TokenListsModel::Tokens).value<QObject*>());
  ASSERT_NE(uniswap, nullptr);
  EXPECT_EQ(value(0, TokenListsModel::Tokens).value<QObject*>(), uniswap);  // the same child again
  EXPECT_EQ(uniswap->rowCount(), 2);
  QAbstractItemModelTester childTester(uniswap, QAbstractItemModelTester::FailureReportingMode::Fatal);

  QPointer<TokensModel> gone = uniswap;
  lists.erase(lists.begin());
  // Row 0 now belongs to veltrix, which has one token. The child shows 0 and not 1, so it is tied
  // to its own list and not to a row.
  EXPECT_EQ(gone->rowCount(), 0);  // shows nothing until the refresh drops it
  model.refreshModel();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  // An id without a list still gives a usable, empty child and not a null pointer.
  EXPECT_EQ(model.getTokensModel("uniswap")->rowCount(), 0);  // a new child
}

}  // namespace
