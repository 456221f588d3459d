// What a collectibles selector shows, from the source items, the networks and the
// filter: balances per account (letter case aside, never wrapping past the 64-bit
// limit), the chain, privilege and pinned filters, the placeholder of a pinned key that
// matches nothing, the sort and the groups.
#include <gtest/gtest.h>

#include <limits>

#include "qml_bridge/collectibles_selector_build.h"
#include "tests/qml_bridge/collectibles_selector_fixture.h"

namespace {

using namespace bridge;
using bridge_test::collectible;

constexpr qlonglong kMax = std::numeric_limits<qlonglong>::max();

// Row order is kept, so comparing the keys checks the sort as well as the filters.
QStringList keys(const std::vector<CollectiblesSelectorFlatItem>& rows) {
  QStringList out;
  for (const auto& row : rows) out << row.key;
  return out;
}

TEST(CollectiblesSelectorBuild, BalancesStopAtTheLimitInsteadOfWrapping) {
  // The first two owners are one account in different letter case, and their sum would pass the
  // limit by 4. The third sits exactly on the limit.
  const auto item = collectible("1-0xa-1", 1, "1-0xa", {{"0xAA", kMax - 1}, {"0xaa", 5}, {"0xbb", kMax}});
  EXPECT_EQ(balanceForAccount(item, "0xaa"), kMax);
  // An empty account key adds up all owners, so this sum has to stop at the limit too.
  EXPECT_EQ(balanceForAccount(item, ""), kMax);
  EXPECT_EQ(balanceForAccount(item, "0xbb"), kMax);
  EXPECT_EQ(balanceForAccount(item, "0xcc"), 0);

  CollectiblesSelectorFilter filter;
  filter.accountKey = "0xAa";
  const auto built = buildSelectorItems({item}, {}, filter);
  ASSERT_EQ(built.flat.size(), 1u);
  EXPECT_EQ(built.flat[0].balance, kMax);
  ASSERT_EQ(built.groups.size(), 1u);
  ASSERT_EQ(built.groups[0].subitems.size(), 1u);
  // Outside a community a subitem carries the collectible's own balance, so the capped value must
  // arrive here unchanged.
  EXPECT_EQ(built.groups[0].subitems[0].balance, kMax);
}

TEST(CollectiblesSelectorBuild, AccountChainAndPrivilegeFilters) {
  const std::vector<CollectiblesSelectorSourceItem> source{
      collectible("1-0xa-1", 1, "1-0xa", {{"0xAA", 1}}),
      collectible("10-0xb-2", 10, "10-0xb", {{"0xbb", 2}}),
      collectible("1-0xc-3", 1, "1-0xc", {{"0xaa", 1}}, "0xcommunity", 1),  // a master token
      collectible("1-0xd-4", 1, "1-0xd", {{"0xaa", 0}}),
  };
  CollectiblesSelectorFilter filter;
  // With no filter set, 1-0xd-4 is still left out because its only owner holds 0. The community
  // token moves to the front although it is third in the source.
  EXPECT_EQ(keys(buildSelectorItems(source, {}, filter).flat), (QStringList{"1-0xc-3", "1-0xa-1", "10-0xb-2"}));
  filter.accountKey = "0xaA";
  EXPECT_EQ(keys(buildSelectorItems(source, {}, filter).flat), (QStringList{"1-0xc-3", "1-0xa-1"}));
  filter.filterCommunityOwnerAndMasterTokens = true;
  // The account filter is still on; level 1 removes 1-0xc-3, while 1-0xa-1 has the fixture's
  // default level 3 and stays.
  EXPECT_EQ(keys(buildSelectorItems(source, {}, filter).flat), (QStringList{"1-0xa-1"}));
  filter.accountKey.clear();
  // The privilege filter stays on from the step before, and only the account is cleared, so the
  // chain alone decides between the two remaining rows.
  filter.enabledChainIds = {10};
  EXPECT_EQ(keys(buildSelectorItems(source, {}, filter).flat), (QStringList{"10-0xb-2"}));
}

TEST(CollectiblesSelectorBuild, APinnedCollectibleStandsAloneOrAsItsKeyTellsIt) {
  const std::vector<CollectiblesSelectorSourceItem> source{
      collectible("10-0xb-2", 10, "10-0xb", {{"0xbb", 2}, {"0xcc", 3}}, "0xcommunity", 0),
      collectible("1-0xa-1", 1, "1-0xa", {{"0xaa", 1}}),
  };
  const std::vector<CollectiblesSelectorNetwork> networks{{10, "Optimism", "opt.png"}, {5, "Old", "old.png"},
                                                          {5, "Goerli", "goerli.png"}};
  CollectiblesSelectorFilter filter;
  // Each of these three filters would drop 10-0xb-2 by itself: 0xaa does not own it, chain 10 is
  // not enabled, and its privileges level is 0. The pin must override them all.
  filter.accountKey = "0xaa";
  filter.enabledChainIds = {1};
  filter.filterCommunityOwnerAndMasterTokens = true;
  filter.pinnedKey = "10-0XB-2";
  auto built = buildSelectorItems(source, networks, filter);
  ASSERT_EQ(built.flat.size(), 1u);
  // The key matches without regard to letter case, but the row shows it as the filter spelled it.
  EXPECT_EQ(built.flat[0].key, "10-0XB-2");
  // 2 from 0xbb and 3 from 0xcc make 5.
  EXPECT_EQ(built.flat[0].balance, 5) << "the account holds none: every owner's";
  EXPECT_EQ(built.flat[0].chainName, "Optimism");

  // No source item has this key, so the row is built from its three pieces: chain 5, contract 0xe
  // and token 7. Name and icon come from the filter, and the balance is 1 although no owner is
  // known.
  filter.pinnedKey = "5-0xe-7";
  filter.pinnedName = "Lost";
  filter.pinnedIcon = "file:///lost.png";
  built = buildSelectorItems(source, networks, filter);
  ASSERT_EQ(built.flat.size(), 1u);
  const auto& placeholder = built.flat[0];
  EXPECT_EQ(placeholder.chainId, 5);
  EXPECT_EQ(placeholder.contractAddress, "0xe");
  EXPECT_EQ(placeholder.tokenId, "7");
  EXPECT_EQ(placeholder.tokenType, 2);
  EXPECT_EQ(placeholder.balance, 1);
  EXPECT_EQ(placeholder.icon, "file:///lost.png");
  EXPECT_EQ(placeholder.chainName, "Goerli") << "the later network of a chain wins";
  ASSERT_EQ(built.groups.size(), 1u);
  EXPECT_EQ(built.groups[0].type, "other");
  EXPECT_EQ(built.groups[0].key, "");
  ASSERT_EQ(built.groups[0].subitems.size(), 1u);
  EXPECT_EQ(built.groups[0].subitems[0].key, "5-0xe-7");

  // A chain piece that is not a number gives chain 0, and the placeholder is still shown.
  filter.pinnedKey = "x-0xe-7";
  EXPECT_EQ(buildSelectorItems(source, networks, filter).flat.at(0).chainId, 0);
  // With only two pieces there is no token id, so no placeholder is made; the pin still hides the
  // source items, which leaves both lists empty.
  filter.pinnedKey = "5-0xe";
  built = buildSelectorItems(source, networks, filter);
  EXPECT_TRUE(built.flat.empty());
  EXPECT_TRUE(built.groups.empty());
}

TEST(CollectiblesSelectorBuild, CommunitiesComeFirstAndGroupTheirCollections) {
  auto a = collectible("1-0xc2-1", 1, "1-0xc2", {{"0xaa", 1}}, "0xc0mm");
  auto b = collectible("1-0xc1-2", 1, "1-0xc1", {{"0xaa", 1}}, "0xc0mm");
  auto c = collectible("1-0xc1-3", 1, "1-0xc1", {{"0xaa", 1}}, "0xc0mm");
  // Only c has a community name. In the sorted rows b comes before it with an empty one, so the
  // group falls back to the collection name and "Guild" is not used.
  c.communityName = "Guild";
  b.communityName = "";
  auto d = collectible("1-0xf-4", 1, "1-0xf", {{"0xaa", 1}});
  auto e = collectible("1-0xf-5", 1, "1-0xf", {{"0xaa", 2}});
  auto f = collectible("1-0xz-6", 1, "1-0xz", {{"0xaa", 1}}, "0xzz");
  // The items go in out of order, so the expected order cannot come from the source.
  const auto built = buildSelectorItems({d, a, e, b, c, f}, {}, {});
  EXPECT_EQ(keys(built.flat), (QStringList{"1-0xz-6", "1-0xc1-2", "1-0xc1-3", "1-0xc2-1", "1-0xf-4", "1-0xf-5"}));
  ASSERT_EQ(built.groups.size(), 3u);
  EXPECT_EQ(built.groups[0].key, "0xzz");
  const auto& guild = built.groups[1];
  EXPECT_EQ(guild.type, "community");
  EXPECT_EQ(guild.groupName, "name of 1-0xc1") << "an unnamed community shows its first collection's name";
  ASSERT_EQ(guild.subitems.size(), 2u);
  EXPECT_EQ(guild.subitems[0].key, "1-0xc1");
  // b and c share the collection 1-0xc1, which makes 2; a is alone in 1-0xc2, which makes 1.
  EXPECT_EQ(guild.subitems[0].balance, 2) << "a count of collectibles";
  EXPECT_EQ(guild.subitems[1].key, "1-0xc2");
  EXPECT_EQ(guild.subitems[1].balance, 1);
  const auto& other = built.groups[2];
  EXPECT_EQ(other.type, "other");
  EXPECT_EQ(other.key, "1-0xf");
  ASSERT_EQ(other.subitems.size(), 2u);
  // Here the 2 is the amount 0xaa owns of 1-0xf-5, not a count as in the community group.
  EXPECT_EQ(other.subitems[1].balance, 2);
  // The group takes its icon from its first collectible, 1-0xf-4.
  EXPECT_EQ(other.icon, "https://img/1-0xf-4");
}

}  // namespace
