// The assets list module on hand-made service data: what a row counts under the
// section's filter, when the threshold hides a row, prices from the reference token,
// the native currency that cannot be hidden, community names and the news that rebuild,
// totals that saturate instead of wrapping, the model's sort, and no handler after delete.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QSignalSpy>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/wallet_section/assets_list/module.h"
#include "modules/wallet_section/assets_list/view.h"
#include "qml_bridge/assets_adaptor_model.h"
#include "records/communities/community_event_args.h"
#include "services/global/qml_engine.h"
#include "records/communities/community_events.h"
#include "services/token/token_events.h"
#include "services/wallet_account/token_balances.h"

namespace {

using bridge::AssetsAdaptorModel;
using wallet_account::AccountTokenBalance;
using wallet_account::TokenBalanceGroup;
using wallet_section::assets_list::CommunityInfo;
using wallet_section::assets_list::NetworkSymbol;
using wallet_section::assets_list::TokenDisplayPreference;

// The default filter counts kA only; what kB holds must stay out until a test filters for it.
const std::string kA = "0xa";
const std::string kB = "0xb";

// A token with a community id makes its group's row a community row. The level matters for the
// OwnerToken role: 0 on a token turns it on, as the price test shows.
token::TokenItem tokenItem(const std::string& key, std::int64_t chainId, const std::string& communityId = "",
                           std::int64_t privilegesLevel = 2) {
  records::wallet::TokenItemFields tFields;
  tFields.key = key;
  tFields.chainId = chainId;
  tFields.communityData.id = communityId;
  tFields.privilegesLevel = privilegesLevel;
  auto t = std::make_shared<const records::wallet::TokenItemObj>(tFields);
  return t;
}

// The key is passed as the name too, so sorting by name in these tests comes to sorting by key.
token::TokenGroup tokenGroup(const std::string& key, const std::string& symbol, std::int64_t decimals,
                             std::vector<token::TokenItem> tokens) {
  return std::make_shared<token::TokenGroupObj>(key, key, symbol, decimals, "", std::move(tokens));
}

// The token is not named here: a balance belongs to the group whose key holds() puts it under. The
// hasError argument goes into the loading field, and such a balance keeps a row visible below the
// threshold.
std::shared_ptr<AccountTokenBalance> balance(const std::string& account, std::int64_t chainId, UInt256 amount,
                                             bool hasError = false) {
  auto b = std::make_shared<AccountTokenBalance>();
  b->account = account;
  b->chainId = chainId;
  b->balance = amount;
  b->loading = hasError;
  return b;
}

// Turns an amount into the token's smallest units: whole(250, 6) is 250 * 10^6 = 250000000.
// Fractions are made by dividing afterwards, because the arithmetic is on integers.
UInt256 whole(std::uint64_t amount, unsigned decimals) { return UInt256(amount) * UInt256::pow10(decimals); }

// Answers the module's data source from the lists and maps below. A test fills them and then calls
// filter() or emits an event, after which the model can be checked at once. The fixture keeps its
// data between the cases of one test, so a test that loops must replace or clear what the case
// before it left.
class AssetsListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wallet_section::assets_list::DataSource s;
    s.tokenGroups = [this]() -> const std::vector<token::TokenGroup>& {
      // Each read of the groups counts as one rebuild, so tests compare the counter with an
      // earlier value and not with a fixed number. This holds as long as the module reads the
      // groups once per rebuild.
      ++rebuilds;
      return groups;
    };
    // A key without an entry gives 0, which the module takes as no price and goes on to another
    // token of the group.
    s.tokenPrice = [this](const std::string& key) { return prices.contains(key) ? prices.at(key) : 0.0; };
    s.changePct24hour = [this](const std::string& key) { return changes.contains(key) ? changes.at(key) : 0.0; };
    s.preferences = [this](const std::string& key) {
      // A key without an entry gets the largest signed 64-bit number and true. The second value
      // decides whether the row may show, so tests set it to false to hide one.
      return preferences.contains(key) ? preferences.at(key) : TokenDisplayPreference{9223372036854775807, true};
    };
    s.detailsLoading = [] { return false; };
    s.groupedAccountAssets = [this]() -> const wallet_account::TokenBalanceGroups& { return balances; };
    // The symbols decide which rows can be hidden: a group with the symbol ETH is native to a
    // listed chain and reports CanBeHidden as false, while USDX matches none and reports true.
    s.currentNetworks = [] { return std::vector<NetworkSymbol>{{1, "ETH"}, {10, "ETH"}, {56, "BNB"}}; };
    s.displayAssetsBelowBalance = [this] { return thresholdOn; };
    s.displayAssetsBelowBalanceThreshold = [this] { return threshold; };
    s.community = [this](const std::string& id) {
      // An unknown id gives empty texts. The module then asks for the community through
      // requestCommunityInfo, which the fixture only records.
      return communities.contains(id) ? communities.at(id) : CommunityInfo{};
    };
    s.requestCommunityInfo = [this](const std::string& id) { requested.push_back(id); };
    module = std::make_unique<wallet_section::assets_list::Module>(events, s);
    // Attached before load, so the tester follows the model from its empty state on. In Fatal mode
    // a row change with wrong or missing signals ends the run.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    module->load();
  }
  void TearDown() override {
    // The tester observes the model inside the module's view, so it has to go before the module;
    // the engine goes last.
    tester.reset();
    module.reset();
    global::destroyEngine();
  }
  AssetsAdaptorModel& model() { return module->view().model(); }
  // Appends without looking for the key. A test that sets up the same key again must clear the
  // balances first, or the list would hold two groups under it.
  void holds(const std::string& key, std::vector<std::shared_ptr<AccountTokenBalance>> list) {
    auto g = std::make_shared<TokenBalanceGroup>();
    g->key = key;
    g->balances = std::move(list);
    balances.push_back(g);
  }
  // A filter also makes the module work out its rows anew, even when the arguments are the same as
  // before. Tests call it after changing prices, preferences or balances to make the change show.
  void filter(std::vector<std::string> addresses = {kA}, std::vector<std::int64_t> chains = {1, 10}) {
    module->filterChanged(addresses, chains);
  }
  std::vector<std::string> shownKeys() {
    std::vector<std::string> out;
    for (int row = 0; row < model().rowCount(); ++row) out.push_back(value(row, AssetsAdaptorModel::Key).toString().toStdString());
    return out;
  }
  QVariant value(int row, int role) { return model().data(model().index(row), role); }
  // Rows move with the sort and the filter, so tests look a row up by its key; -1 means that the
  // key is not shown.
  int rowOf(const std::string& key) {
    for (int row = 0; row < model().rowCount(); ++row)
      if (value(row, AssetsAdaptorModel::Key).toString().toStdString() == key) return row;
    return -1;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::vector<token::TokenGroup> groups;
  wallet_account::TokenBalanceGroups balances;
  std::map<std::string, double> prices;
  std::map<std::string, double> changes;
  std::map<std::string, TokenDisplayPreference> preferences;
  std::map<std::string, CommunityInfo> communities;
  std::vector<std::string> requested;
  bool thresholdOn = false;
  std::int64_t threshold = 0;
  int rebuilds = 0;
  std::unique_ptr<wallet_section::assets_list::Module> module;
  // Declared after the module and so destroyed before it, even if TearDown did not run.
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(AssetsListTest, RowsCountOnlyTheFilteredAccountsAndChains) {
  groups = {tokenGroup("eth", "ETH", 18, {tokenItem("eth-1", 1), tokenItem("eth-10", 10)}),
            tokenGroup("usdx", "USDX", 6, {tokenItem("usdx-1", 1)}),
            tokenGroup("empty", "EMP", 0, {})};
  // Under kA and chains 1 and 10 the count is 10^18 / 4 + 3 * 10^18 / 2, which is 1.75 * 10^18 and
  // shows as 1.75 at 18 decimals. The 9 of kB and the 5 on chain 42161 stay out. Chain 10 stands
  // before chain 1, so the expected "10,1" cannot come from sorting the numbers.
  holds("eth", {balance(kA, 10, whole(1, 18) / UInt256(4)), balance(kA, 1, whole(3, 18) / UInt256(2)),
                balance(kB, 1, whole(9, 18)), balance(kA, 42161, whole(5, 18))});
  holds("usdx", {balance(kA, 1, whole(250, 6))});
  // This balance passes the filter, but its group has no tokens, and such a group gets no row.
  holds("empty", {balance(kA, 1, whole(1, 0))});
  prices = {{"eth-1", 2000}, {"usdx-1", 1}};
  // Before any filter nothing is counted, so nothing is shown.
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{});
  EXPECT_EQ(model().rowCount(), 0);

  filter();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"usdx", "eth"}));  // by name, descending
  const int eth = rowOf("eth");
  EXPECT_DOUBLE_EQ(value(eth, AssetsAdaptorModel::Balance).toDouble(), 1.75);
  // 1.75 units at the price of eth-1, 2000, make 3500. The eth-10 token has no price of its own
  // and its balance is valued at the same one.
  EXPECT_DOUBLE_EQ(value(eth, AssetsAdaptorModel::MarketBalance).toDouble(), 3500);
  EXPECT_EQ(value(eth, AssetsAdaptorModel::ChainIds).toString(), "10,1");  // first appearance; 42161 outside
  EXPECT_FALSE(value(eth, AssetsAdaptorModel::CanBeHidden).toBool());       // the native currency of chain 1
  EXPECT_TRUE(value(eth, AssetsAdaptorModel::MarketDetailsAvailable).toBool());
  EXPECT_DOUBLE_EQ(value(rowOf("usdx"), AssetsAdaptorModel::Balance).toDouble(), 250);
  EXPECT_TRUE(value(rowOf("usdx"), AssetsAdaptorModel::CanBeHidden).toBool());

  // Account B and chain 56 only: B's ETH on chain 1 is not counted, nothing shows.
  filter({kB}, {56});
  EXPECT_EQ(model().rowCount(), 0);
  filter({kB}, {1});
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"eth"}));
  EXPECT_DOUBLE_EQ(value(0, AssetsAdaptorModel::Balance).toDouble(), 9);
}

// A long list of groups of interest of which the accounts hold one: the rows are made for
// the group that counts a balance only, and the community cache still covers every group.
TEST_F(AssetsListTest, OnlyGroupsWithACountedBalanceGetAnItem) {
  groups = {tokenGroup("eth", "ETH", 18, {tokenItem("eth-1", 1)}),
            tokenGroup("ct", "CT", 0, {tokenItem("ct-1", 1, "c2")})};
  for (int n = 0; n < 50; ++n) {
    const std::string key = "unheld-" + std::to_string(n);
    groups.push_back(tokenGroup(key, "U" + std::to_string(n), 0, {tokenItem(key, 1)}));
  }
  holds("eth", {balance(kA, 1, whole(1, 18)), balance(kB, 1, whole(2, 18))});
  // A balance group with an empty list counts as not held, just like a group that has no balance
  // group.
  holds("unheld-3", {});
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{});
  // allItems() holds the items the module made, including those the model does not show;
  // rowCount() counts the visible rows only. The difference is what this test relies on.
  EXPECT_TRUE(model().allItems().empty());  // before any filter nothing counts
  // The community is asked for although its group has no item, since the cache is filled from the
  // token groups and not from the rows.
  EXPECT_EQ(requested, (std::vector<std::string>{"c2"}));

  filter();
  ASSERT_EQ(model().allItems().size(), 1u);
  EXPECT_EQ(model().allItems().front().key, "eth");
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"eth"}));
  EXPECT_DOUBLE_EQ(value(0, AssetsAdaptorModel::Balance).toDouble(), 1);
  // Hidden by its preference, it still has its item; outside the filter it has none.
  preferences["eth"] = {1, false};
  filter();
  ASSERT_EQ(model().allItems().size(), 1u);
  EXPECT_EQ(model().rowCount(), 0);
  filter({kA}, {56});
  EXPECT_TRUE(model().allItems().empty());

  // The community of a group nobody holds is in the cache: its news rebuild.
  const int before = rebuilds;
  communities["c2"] = {"Guild", ""};
  records::communities::CommunityArgs args;
  args.community.id = "c2";
  args.community.name = "Guild";
  events->emitEvent(records::communities::kCommunityEdited, args);
  // No row belongs to c2, so the rebuild can only come from the cached community whose texts
  // differ from the news.
  EXPECT_EQ(rebuilds, before + 1);
}

TEST_F(AssetsListTest, ThresholdHidesSmallNonCommunityRows) {
  struct Case {
    const char* name;
    double worth;  // price 1, so worth is the balance
    bool hasError;
    std::string communityId;
    bool shown;
  };
  // With the switch on, a row shows when its worth is at least the threshold, when one of its
  // balances has an error, or when it belongs to a community. The first two cases mark the
  // boundary: 1.2 is below 1.5 and hidden, 1.5 is equal and shown.
  const Case cases[] = {
      {"below", 1.2, false, "", false},
      {"exactly at", 1.5, false, "", true},
      {"below but with an error", 1.2, true, "", true},
      {"below but a community token", 0.5, false, "c1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One decimal lets the balances carry tenths: 1.2 is stored as 12 and 1.5 as 15.
    groups = {tokenGroup("t", "T", 1, {tokenItem("t-1", 1, c.communityId)})};
    balances.clear();
    // llround takes the nearest whole number, where a plain cast would cut a product that falls
    // just under it down to the number below.
    holds("t", {balance(kA, 1, UInt256(std::uint64_t(std::llround(c.worth * 10))), c.hasError)});
    prices = {{"t-1", 1}};
    thresholdOn = true;
    // The threshold comes as an integer in units of 10^-9, so 1500000000 / 10^9 gives the 1.5 that
    // the worth is compared with.
    threshold = 1500000000;  // 1.5 in the currency
    filter();
    EXPECT_EQ(model().rowCount(), c.shown ? 1 : 0);
    // The switch off: threshold 0, every counted row shows.
    thresholdOn = false;
    filter();
    EXPECT_EQ(model().rowCount(), 1);
  }
  // A zero balance is shown with the switch off (0 >= 0), a hidden preference never.
  groups = {tokenGroup("z", "Z", 0, {tokenItem("z-1", 1)}), tokenGroup("h", "H", 0, {tokenItem("h-1", 1)})};
  balances.clear();
  holds("z", {balance(kA, 1, UInt256(0))});
  holds("h", {balance(kA, 1, UInt256(5))});
  preferences["h"] = {1, false};
  filter();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"z"}));
}

TEST_F(AssetsListTest, PriceFromTheFirstPricedTokenAndOwnerFlags) {
  // Only the second token has level 0, and one such token is enough for the row to report
  // OwnerToken.
  groups = {tokenGroup("g", "G", 0, {tokenItem("g-1", 1), tokenItem("g-10", 10, "", 0)})};
  holds("g", {balance(kA, 1, UInt256(2))});
  // g-1 has no price, so g-10 becomes the reference: the row takes both its price of 3 and its
  // change of 100, and the 50 of g-1 is not used. The balance lies on chain 1 and is still valued
  // at that price, 2 * 3 = 6.
  prices = {{"g-10", 3}};
  changes = {{"g-1", 50}, {"g-10", 100}};
  filter();
  ASSERT_EQ(model().rowCount(), 1);
  EXPECT_DOUBLE_EQ(value(0, AssetsAdaptorModel::MarketPrice).toDouble(), 3);
  EXPECT_DOUBLE_EQ(value(0, AssetsAdaptorModel::MarketChangePct24hour).toDouble(), 100);
  // A rise of 100 percent means that the 6 of today were 6 / (1 + 100 / 100) = 3 a day ago, a gain
  // of 3.
  EXPECT_DOUBLE_EQ(value(0, AssetsAdaptorModel::Change1DayFiat).toDouble(), 3);  // (1 - 1/2) * 6
  EXPECT_TRUE(value(0, AssetsAdaptorModel::OwnerToken).toBool());
}

TEST_F(AssetsListTest, TotalsBeyond256BitsSaturate) {
  // Four 64-bit limbs with every bit set make 2^256 - 1.
  const UInt256 max = UInt256::fromLimbs({~0ull, ~0ull, ~0ull, ~0ull});
  groups = {tokenGroup("big", "BIG", 0, {tokenItem("big-1", 1)})};
  // The largest value and 2 more: a wrapped sum would be 1.
  holds("big", {balance(kA, 1, max), balance(kA, 10, UInt256(2))});
  filter();
  ASSERT_EQ(model().rowCount(), 1);
  // Compared as a ratio, because a double cannot hold 2^256 - 1 exactly. A saturated total gives
  // about 1, a wrapped one a ratio next to 0.
  EXPECT_NEAR(value(0, AssetsAdaptorModel::Balance).toDouble() / max.toDouble(), 1.0, 1e-12);
}

TEST_F(AssetsListTest, CommunityNamesAndTheNewsThatRebuild) {
  groups = {tokenGroup("ct", "CT", 0, {tokenItem("ct-1", 1, "c1")}), tokenGroup("eth", "ETH", 0, {tokenItem("e", 1)})};
  holds("ct", {balance(kA, 1, UInt256(1))});
  holds("eth", {balance(kA, 1, UInt256(1))});
  filter();
  // Unknown yet: empty texts and one request; community rows come last whatever the sort.
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"eth", "ct"}));
  EXPECT_EQ(value(1, AssetsAdaptorModel::IsCommunity).toString(), "community");
  EXPECT_EQ(value(1, AssetsAdaptorModel::CommunityName).toString(), "");
  // The id is asked for once, although the load and the filter can each lead the module to the
  // same unknown community.
  EXPECT_EQ(requested, (std::vector<std::string>{"c1"}));
  EXPECT_FALSE(value(1, AssetsAdaptorModel::MarketDetailsAvailable).toBool());

  // Sends the event only. The communities map, which the data source answers from, is separate and
  // must be set before the call when a rebuild should find the new texts there.
  auto edited = [&](const std::string& id, const std::string& name, const std::string& thumbnail) {
    records::communities::CommunityArgs args;
    args.community.id = id;
    args.community.name = name;
    args.community.images.thumbnail = thumbnail;
    events->emitEvent(records::communities::kCommunityEdited, args);
  };
  const int before = rebuilds;
  edited("other", "Other", "");  // no token group of interest belongs to it
  EXPECT_EQ(rebuilds, before);
  communities["c1"] = {"Club", "file:///club.png"};
  edited("c1", "Club", "file:///club.png");  // differs from the cached empty texts
  EXPECT_EQ(rebuilds, before + 1);
  EXPECT_EQ(value(1, AssetsAdaptorModel::CommunityName).toString(), "Club");
  edited("c1", "Club", "file:///club.png");  // nothing new
  EXPECT_EQ(rebuilds, before + 1);
  records::communities::CommunitiesArgs updated;
  // One event carries two communities, of which only c1 has a token group here and a new name. The
  // counter goes up by one for the whole event.
  updated.communities.resize(2);
  updated.communities[0].id = "c1";
  updated.communities[0].name = "Club 2";
  updated.communities[1].id = "other";
  events->emitEvent(records::communities::kCommunityUpdated, updated);
  EXPECT_EQ(rebuilds, before + 2);
  // A refresh of the groups of interest alone does not rebuild.
  events->emitEvent(token::kTokensListUpdated, Args{});
  EXPECT_EQ(rebuilds, before + 2);
}

TEST_F(AssetsListTest, SortByKeepsCommunityRowsLastAndIgnoresTheSameSort) {
  groups = {tokenGroup("a", "A", 0, {tokenItem("a", 1)}), tokenGroup("b", "B", 0, {tokenItem("b", 1)}),
            tokenGroup("c", "C", 0, {tokenItem("c", 1, "club")})};
  // The community row c has the largest balance, 9, so a plain descending sort would put it first.
  // Its place after a (5) and b (2) shows that the community block is kept apart from the sort.
  holds("a", {balance(kA, 1, UInt256(5))});
  holds("b", {balance(kA, 1, UInt256(2))});
  holds("c", {balance(kA, 1, UInt256(9))});
  filter();
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"b", "a", "c"}));
  // The call goes by name through the meta-object, so the argument types must match the method's
  // signature. 0 sorts ascending and 1 descending, as in Qt::SortOrder: here 2 comes before 5.
  QMetaObject::invokeMethod(&module->view(), "sortBy", Q_ARG(QString, "balance"), Q_ARG(qlonglong, 0));
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"b", "a", "c"}));
  QMetaObject::invokeMethod(&module->view(), "sortBy", Q_ARG(QString, "balance"), Q_ARG(qlonglong, 1));
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"a", "b", "c"}));
  // Both spies are made after the descending sort is in place, so they see only what the repeated
  // call causes.
  QSignalSpy moved(&model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
  QMetaObject::invokeMethod(&module->view(), "sortBy", Q_ARG(QString, "balance"), Q_ARG(qlonglong, 1));
  EXPECT_EQ(moved.count() + changed.count(), 0);
  // A role outside the list keeps the module's order within each block.
  QMetaObject::invokeMethod(&module->view(), "sortBy", Q_ARG(QString, "symbol"), Q_ARG(qlonglong, 1));
  EXPECT_EQ(shownKeys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AssetsListTest, DeleteLeavesNoHandlerBehind) {
  const char* names[] = {"walletAccount/tokensRebuilt", "tokensMarketValuesUpdated", "tokenPreferencesUpdated",
                         "communityDataLoaded", "communityAdded", "communityDataImported", "communityEdited",
                         "communityUpdated"};
  // Exactly one handler per event: a second one would make the module do its work twice for a
  // single piece of news.
  for (const char* name : names) EXPECT_EQ(events->handlerCount(name), 1u) << name;
  EXPECT_TRUE(module->isLoaded());
  // The same order as in TearDown, which later finds both pointers empty and has nothing left to
  // destroy but the engine.
  tester.reset();
  module.reset();
  for (const char* name : names) EXPECT_EQ(events->handlerCount(name), 0u) << name;
  // A handler left registered would run here on the destroyed module, so the test also covers what
  // the counts alone cannot show.
  events->emitEvent(wallet_account::kTokensRebuiltEvent, wallet_account::TokensRebuiltArgs{});
}

}  // namespace
