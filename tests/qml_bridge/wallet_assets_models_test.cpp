/*
 * Fills the wallet asset and balance models, replaces their contents with a slightly altered list
 * and compares the signals that follow, written as text lines, with exact expectations. Small
 * builders supply rows with fixed defaults, so a test states just what it changes. A log is
 * attached after the first fill, which keeps the initial inserts out of it, and taking the log
 * gives the lines of the update. Role numbers in square brackets are the roles reported as
 * changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "notification_log.h"
#include "qml_bridge/assets_adaptor_model.h"
#include "qml_bridge/balances_model.h"
#include "qml_bridge/grouped_account_assets_model.h"

using bridge::AssetsAdaptorItem;
using bridge::BalanceItem;
using bridge::GroupedAccountAssetItem;
using bridge_test::Log;

namespace {

// Balance and price are nonzero, so that the roles computed from them have a value to move; the
// name simply repeats the key.
AssetsAdaptorItem asset(const char* key, qlonglong position) {
  AssetsAdaptorItem item;
  item.key = QString::fromLatin1(key);
  item.name = item.key;
  item.balance = 1;
  item.marketPrice = 10;
  item.position = position;
  item.visible = true;
  return item;
}

TEST(AssetsAdaptorModel, ChangedRolesAndVisibility) {
  struct Case {
    const char* name;
    std::function<void(std::vector<AssetsAdaptorItem>&)> change;
    QStringList expected;
  };
  // Neighbouring rows with the same role list share one report, as in 0-1; differing lists split
  // it. A balance or price change also reports 276 and 277, while the 24 hour change moves 277
  // alone.
  const Case cases[] = {
      {"balance of two adjacent rows", [](auto& a) { a[0].balance = 2; a[1].balance = 2; },
       {"assets changed 0-1 [261,276,277]"}},
      {"balance beside a price change", [](auto& a) { a[0].balance = 2; a[1].marketPrice = 2; },
       {"assets changed 0-0 [261,276,277]", "assets changed 1-1 [265,276,277]"}},
      {"24 hour change alone", [](auto& a) { a[2].marketChangePct24hour = 3; }, {"assets changed 2-2 [266,277]"}},
      {"community id", [](auto& a) { a[2].communityId = "c"; }, {"assets changed 2-2 [269,275]"}},
      {"NaN balance on both sides", [](auto& a) { a[1].balance = std::nan(""); }, {"assets changed 1-1 [261,276,277]"}},
      {"asset hidden", [](auto& a) { a[1].visible = false; }, {"assets remove 1-1", "assets count"}},
      {"order by position", [](auto& a) { a[0].position = 9; }, {"assets remove 0-0", "assets insert 2-2", "assets count"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge::AssetsAdaptorModel model;
    // Ascending positions 1, 2, 3 put a, b, c at rows 0, 1, 2, so an index into the list is also
    // the row in the log. Position 9 for a then gives b, c, a: out at 0, in again at 2.
    model.setSorting("position", Qt::AscendingOrder);
    std::vector<AssetsAdaptorItem> all{asset("a", 1), asset("b", 2), asset("c", 3)};
    // NaN must be there before the first fill to stand on both sides. It compares unequal even to
    // itself, so the row is reported although nothing was altered.
    if (std::string(c.name) == "NaN balance on both sides") all[1].balance = std::nan("");
    model.setAllItems(all);
    Log log;
    log.follow(model, "assets");
    c.change(all);
    model.setAllItems(all);
    EXPECT_EQ(log.take(), c.expected);
  }
}

TEST(AssetsAdaptorModel, ComputedRoles) {
  bridge::AssetsAdaptorModel model;
  AssetsAdaptorItem item = asset("a", 0);
  item.balance = 2;
  item.marketPrice = 10;
  item.marketChangePct24hour = 100;  // x = 2: (1 - 1/2) * 20
  item.chainIds = {1, 10};
  item.communityId = "c";
  model.setAllItems({item});
  auto value = [&](int role) { return model.data(model.index(0), role); };
  EXPECT_EQ(value(bridge::AssetsAdaptorModel::MarketBalance).toDouble(), 20);
  EXPECT_EQ(value(bridge::AssetsAdaptorModel::Change1DayFiat).toDouble(), 10);
  EXPECT_EQ(value(bridge::AssetsAdaptorModel::ChainIds).toString(), "1,10");
  EXPECT_EQ(value(bridge::AssetsAdaptorModel::IsCommunity).toString(), "community");
  // With x = 1 + (-100)/100 = 0 the formula would divide by zero; the role reads 0 instead of an
  // infinity.
  item.marketChangePct24hour = -100;  // x = 0
  model.setAllItems({item});
  EXPECT_EQ(value(bridge::AssetsAdaptorModel::Change1DayFiat).toDouble(), 0);
}

std::shared_ptr<BalanceItem> balance(const char* token, const char* account, std::uint64_t amount) {
  auto item = std::make_shared<BalanceItem>();
  item->tokenKey = QString::fromLatin1(token);
  item->account = QString::fromLatin1(account);
  item->balance = UInt256(amount);
  return item;
}

std::shared_ptr<GroupedAccountAssetItem> group(const char* key, std::vector<std::shared_ptr<BalanceItem>> balances) {
  return std::make_shared<GroupedAccountAssetItem>(GroupedAccountAssetItem{QString::fromLatin1(key), std::move(balances)});
}

// A sync compares a row's balance and loading flag, each reported under its own role; the
// other fields are not compared, and a change of them alone leaves the row as it was.
TEST(BalancesModel, SyncComparesTheBalanceAndTheLoadingFlagOnly) {
  using M = bridge::BalancesModel;
  struct Case {
    const char* name;
    std::function<void(BalanceItem&)> change;
    int role;
    // For a field that is not compared this is the old value, such as chain 1 after 10 was given:
    // the row keeps its former data.
    QVariant shown;
    QStringList lines;
  };
  const Case cases[] = {
      {"group key", [](BalanceItem& b) { b.groupKey = "g2"; }, M::GroupKey, QVariant(QString("g1")), {}},
      {"chain id", [](BalanceItem& b) { b.chainId = 10; }, M::ChainId, QVariant(qlonglong(1)), {}},
      {"token address", [](BalanceItem& b) { b.tokenAddress = "0xbb"; }, M::TokenAddress,
       QVariant(QString("0xaa")), {}},
      {"balance", [](BalanceItem& b) { b.balance = UInt256(9); }, M::Balance, QVariant(QString("9")),
       {"balances changed 0-0 [262]"}},
      {"loading", [](BalanceItem& b) { b.loading = true; }, M::Loading, QVariant(true),
       {"balances changed 0-0 [263]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto before = balance("eth", "A", 1);
    before->groupKey = "g1";
    before->chainId = 1;
    before->tokenAddress = "0xaa";
    M model;
    model.syncRows({before});
    Log log;
    log.follow(model, "balances");
    // A separate copy, so that the change cannot reach the item already handed to the model and
    // hide the difference.
    auto after = std::make_shared<BalanceItem>(*before);
    c.change(*after);
    model.syncRows({after});
    EXPECT_EQ(log.take(), c.lines);
    EXPECT_EQ(model.data(model.index(0), c.role), c.shown);
  }
}

TEST(GroupedAccountAssetsModel, GroupsChangeThroughTheirBalancesModels) {
  bridge::grouped_account_assets::Model model;
  EXPECT_STREQ(model.metaObject()->className(), "bridge::grouped_account_assets::Model");
  model.update({group("eth", {balance("eth", "A", 1), balance("eth", "B", 1)}), group("dai", {balance("dai", "A", 5)})});
  ASSERT_EQ(model.getCount(), 2);
  EXPECT_EQ(model.data(model.index(0), bridge::grouped_account_assets::Model::Key).toString(), "dai");  // sorted by key
  Log log;
  log.follow(model, "groups");
  // The nested model is followed across later updates, so its group must keep this same object for
  // the lines to appear.
  log.follow(*model.balancesModels().value("eth"), "eth");

  auto changed = group("eth", {balance("eth", "A", 2), balance("eth", "B", 1)});
  changed->balances[1]->loading = true;
  model.update({changed, group("dai", {balance("dai", "A", 5)})});
  // No "groups" line appears: a change inside a group is announced by its balances model alone.
  // The rebuilt dai group has equal values and stays silent.
  EXPECT_EQ(log.take(), (QStringList{"eth changed 0-0 [262]", "eth changed 1-1 [263]"}));

  bool nestedFirst = false;
  // The nested model must exist by the time the row is announced, since a receiver may look it up
  // at once. This holds for a group without balances too.
  QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { nestedFirst = model.balancesModels().contains("dog"); });
  model.update({changed, group("dog", {}), group("dai", {balance("dai", "A", 5)})});
  EXPECT_EQ(log.take(), (QStringList{"groups insert 1-1", "groups count"}));
  EXPECT_TRUE(nestedFirst);
  EXPECT_EQ(model.data(model.index(2), bridge::grouped_account_assets::Model::Key).toString(), "eth");
}

}  // namespace
