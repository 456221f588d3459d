/*
 * Checks a model of community tokens and the holder models inside its rows: what the roles show,
 * which rows an update finds and which notifications it sends. Small builders make tokens and
 * holders, setItems loads them, and one update call follows. The result is then read back by role
 * name, while a NotificationLog gives the rows and role numbers announced. A log is made after
 * setItems, so that loading is not in it, and take() returns what came since the previous take.
 * The last case skips the notifications and compares two items directly through the model's role
 * table.
 */
#include "qml_bridge/token_model.h"

#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "qml_bridge/guard_check.h"
#include "qml_bridge/token_owners_model.h"
#include "records/collectibles/collectible_owner.h"
#include "records/community_tokens/community_collectible_owner.h"

using bridge::CommunityTokenItem;
using bridge::TokenModel;
using bridge::TokenOwnersModel;
using bridge_test::NotificationLog;
using community_tokens::CommunityCollectibleOwner;
using community_tokens::CommunityTokenDto;

namespace {

// Each number becomes a separate balance of the holder, and the holder model shows their sum. An
// empty list gives a holder with an amount of 0.
std::shared_ptr<collectibles::CollectibleOwner> owner(const std::string& address, std::vector<std::uint64_t> balances) {
  auto record = std::make_shared<collectibles::CollectibleOwner>();
  record->ownerAddress = address;
  for (std::uint64_t b : balances)
    record->tokenBalances.push_back(std::make_shared<collectibles::CollectibleBalance>(
        collectibles::CollectibleBalance{UInt256(1), UInt256(b)}));
  return record;
}

// Level 2 makes an ordinary token; a case that needs the owner token sets the level to 0 itself.
CommunityTokenDto dto(std::int64_t chainId, const std::string& address, std::uint64_t supply = 100) {
  CommunityTokenDto token;
  token.chainId = chainId;
  token.address = address;
  token.supply = UInt256(supply);
  token.privilegesLevel = 2;
  return token;
}

// Shows supply 100: nothing is destroyed, and the 5 is the remaining supply. The network is null,
// so the chain's name stays empty. Holders whose address is in destructed start in another state
// than the rest.
CommunityTokenItem token(std::int64_t chainId, const std::string& address,
                         std::vector<CommunityCollectibleOwner> owners = {}, QStringList destructed = {}) {
  return bridge::initCommunityTokenItem(dto(chainId, address), nullptr, owners, "acc", 0, destructed, UInt256(5),
                                        UInt256(0));
}

// Goes through the name, as a QML delegate does, so the values do not depend on role numbers. An
// unknown name becomes role -1.
QVariant roleOf(const QAbstractItemModel& model, int row, const char* name) {
  return model.data(model.index(row, 0), model.roleNames().key(name, -1));
}

// The row must exist and have a holder model, as the cast is not checked. The reference is to the
// model the token itself uses, so it shows later updates too.
TokenOwnersModel& ownersOf(const TokenModel& model, int row) {
  return *qobject_cast<TokenOwnersModel*>(roleOf(model, row, "tokenOwnersModel").value<QObject*>());
}

}  // namespace

TEST(TokenModelTest, RolesAndValues) {
  TokenModel model;
  const QList<QByteArray> expected{
      "contractUniqueKey", "tokenType", "tokenAddress", "name", "symbol", "description", "supply",
      "infiniteSupply", "transferable", "remoteSelfDestruct", "chainId", "deployState", "image", "chainName",
      "chainIcon", "tokenOwnersModel", "tokenHoldersLoading", "accountName", "accountAddress", "remainingSupply",
      "decimals", "burnState", "remotelyDestructState", "privilegesLevel", "multiplierIndex"};
  ASSERT_EQ(model.roleNames().size(), expected.size());
  // The position in the list is the role number less 257, so the names run from 257 to 281. The
  // logs below print these numbers: 263 is supply, 272 the holder model and 273 the loading flag.
  // A role put in the middle would shift the later ones.
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(model.roleNames().value(257 + i), expected[i]);

  // Supply is 100 with 30 destroyed, which gives the 70 below. The address is written in capitals
  // to show that the unique key is lowered, 1_0xab, while the address field itself is not touched.
  auto erc20 = bridge::initCommunityTokenItem(dto(1, "0xAB"), nullptr, {}, "acc", 0, {}, UInt256(5), UInt256(30));
  erc20.tokenDto.tokenType = community_tokens::TokenType::ERC20;
  records::wallet::NetworkDto* noNetwork = nullptr;
  // 3 supplied and 7 destroyed would be negative, which an unsigned amount cannot hold.
  auto nft = bridge::initCommunityTokenItem(dto(10, "0xcd", 3), noNetwork, {}, "acc", 0, {}, UInt256(5), UInt256(7));
  nft.tokenDto.tokenType = community_tokens::TokenType::ERC721;
  model.setItems({erc20, nft});
  EXPECT_EQ(roleOf(model, 0, "contractUniqueKey").toString(), "1_0xab");
  EXPECT_EQ(roleOf(model, 0, "supply").toString(), "70");
  EXPECT_EQ(roleOf(model, 0, "multiplierIndex").toInt(), 18);
  EXPECT_EQ(roleOf(model, 1, "multiplierIndex").toInt(), 0);
  EXPECT_EQ(roleOf(model, 0, "remainingSupply").toString(), "5");
  EXPECT_EQ(roleOf(model, 0, "chainName").toString(), "");
  // More destroyed than supplied shows 0, never a wrapped amount.
  EXPECT_EQ(roleOf(model, 1, "supply").toString(), "0");
  // 282 is the number just after the last role, and row 2 lies just after the last of two rows.
  // Both give an invalid value.
  EXPECT_FALSE(model.data(model.index(0, 0), 282).isValid());
  EXPECT_FALSE(model.data(model.index(2, 0), 257).isValid());
  EXPECT_EQ(model.property("count").toLongLong(), 2);
  EXPECT_EQ(bridge::unguardedEntries(model), QStringList());
}

TEST(TokenModelTest, SupplyUpdatesNeverWrap) {
  struct Case {
    std::uint64_t supply;
    std::uint64_t destructed;
    const char* shown;
    QStringList log;
  };
  // Before each case the token has supply 100 and nothing destroyed (shown 100).
  const Case cases[] = {
      {100, 30, "70", {"data 0-0 263"}},
      {130, 30, "100", {}},  // the shown supply did not change
      {30, 100, "0", {"data 0-0 263"}},
      {0, 1, "0", {"data 0-0 263"}},
  };
  for (const Case& c : cases) {
    // A new model for each case brings back the starting supply of 100, so no case depends on the
    // one before.
    TokenModel model;
    model.setItems({token(1, "0xab")});
    NotificationLog log(model);
    model.updateSupply(1, "0xab", UInt256(c.supply), UInt256(c.destructed));
    EXPECT_EQ(roleOf(model, 0, "supply").toString(), c.shown);
    EXPECT_EQ(log.take(), c.log) << c.shown;
  }
  TokenModel model;
  model.setItems({token(1, "0xab")});
  model.updateSupply(1, "0xab", UInt256(5), UInt256(9));
  NotificationLog log(model);
  // 5 - 9 and 6 - 10 both show 0. The stored numbers changed but the visible one did not, so no
  // notification goes out.
  model.updateSupply(1, "0xab", UInt256(6), UInt256(10));  // both shown as 0
  EXPECT_TRUE(log.take().isEmpty());
}

TEST(TokenModelTest, SingleFieldUpdatesFindTokensByExactAddress) {
  TokenModel model;
  // The same address on two chains: an update must match the chain and the address together to
  // reach the right row.
  model.setItems({token(1, "0xab"), token(10, "0xab")});
  NotificationLog log(model, &TokenModel::countChanged);
  model.setTokenHoldersLoading(10, "0xab", true);
  // The flag is already up, so this repeat adds nothing to the log; 273 appears there once.
  model.setTokenHoldersLoading(10, "0xab", true);
  model.updateDeployState(1, "0xab", 2);
  model.updateBurnState(1, "0xAB", 1);  // another letter case finds nothing
  model.updateBurnState(2, "0xab", 1);  // another chain finds nothing
  model.updateRemainingSupply(1, "0xab", UInt256(9));
  // From here on the row is found by its new address. The old one no longer finds it, so the
  // deploy state update that follows leaves no entry.
  model.updateTokenAddress(1, "0xab", "0xef");
  model.updateDeployState(1, "0xab", 3);  // the address is 0xef now
  EXPECT_EQ(log.take(), (QStringList{"data 1-1 273", "data 0-0 268", "data 0-0 276", "data 0-0 259"}));
  EXPECT_EQ(roleOf(model, 0, "tokenAddress").toString(), "0xef");
  EXPECT_EQ(roleOf(model, 0, "remainingSupply").toString(), "9");

  model.appendItem(token(5, "0x55"));
  model.removeItemWithChainIdAndAddress(1, "0xef");
  // The second removal finds no such token and gives neither a remove nor a count entry.
  model.removeItemWithChainIdAndAddress(1, "0xef");
  EXPECT_EQ(log.take(), (QStringList{"insert 2-2", "count", "remove 0-0", "count"}));
  // With row 0 gone, the appended token has moved from row 2 to row 1.
  EXPECT_EQ(roleOf(model, 1, "chainId").toInt(), 5);
}

TEST(TokenModelTest, HoldersAndRemoteDestruction) {
  TokenModel model;
  // The first holder's balances add up to 3 + 4 = 7; the second has none and shows 0.
  model.setItems({token(1, "0xab", {{"c1", "Ann", "img", owner("0x1", {3, 4})}, {"c2", "Bo", "", owner("0x2", {})}})});
  TokenOwnersModel& owners = ownersOf(model, 0);
  EXPECT_EQ(owners.property("count").toLongLong(), 2);
  EXPECT_EQ(roleOf(owners, 0, "amount").toString(), "7");
  EXPECT_EQ(roleOf(owners, 1, "amount").toString(), "0");
  EXPECT_EQ(roleOf(owners, 0, "walletAddress").toString(), "0x1");
  EXPECT_EQ(roleOf(owners, 0, "numberOfMessages").toInt(), 0);
  // No address is listed for destruction yet, which gives state 2 for the token and for both
  // holders. Listing an address turns the token and that holder to 1.
  EXPECT_EQ(roleOf(model, 0, "remotelyDestructState").toInt(), 2);
  EXPECT_EQ(roleOf(owners, 0, "remotelyDestructState").toInt(), 2);
  EXPECT_EQ(roleOf(owners, 1, "remotelyDestructState").toInt(), 2);
  EXPECT_EQ(bridge::unguardedEntries(owners), QStringList());

  NotificationLog tokenLog(model);
  NotificationLog ownerLog(owners);
  model.updateRemoteDestructedAddresses(1, "0xab", {"0x2"});
  EXPECT_EQ(tokenLog.take(), (QStringList{"data 0-0 279,272"}));
  // Only the holder whose address was listed is announced in the holder model, so the delegate of
  // the first one is left alone. The holder model itself is the same object as before, which is
  // why the reference taken above still works.
  EXPECT_EQ(ownerLog.take(), (QStringList{"data 1-1 263"}));
  EXPECT_EQ(roleOf(model, 0, "remotelyDestructState").toInt(), 1);
  EXPECT_EQ(roleOf(owners, 0, "remotelyDestructState").toInt(), 2);
  EXPECT_EQ(roleOf(owners, 1, "remotelyDestructState").toInt(), 1);

  model.updateRemoteDestructedAddresses(1, "0xab", {"0x2"});  // the same list: nothing
  EXPECT_TRUE(tokenLog.take().isEmpty());
  EXPECT_TRUE(ownerLog.take().isEmpty());
}

TEST(TokenModelTest, SetCommunityTokenOwners) {
  const bridge::UserIdentity me{"0xme", "Me"};
  auto ownerToken = token(1, "0xab");
  // Level 0 marks the owner token, the one getOwnerToken looks for and the one treated differently
  // below.
  ownerToken.tokenDto.privilegesLevel = 0;
  TokenModel model;
  // The ordinary token already lists 0x2 for destruction before any holder is known, so that
  // address must be applied when the holders arrive.
  model.setItems({token(1, "0xcd", {}, {"0x2"}), ownerToken});
  const std::vector<CommunityCollectibleOwner> holders{{"c1", "Ann", "img", owner("0x1", {1})},
                                                       {"c2", "Bo", "", owner("0x2", {2})}};
  NotificationLog log(model);

  model.setCommunityTokenOwners(1, "0xcd", holders, records::communities::MemberRole::Owner, me);  // not the owner token
  EXPECT_EQ(log.take(), (QStringList{"data 0-0 272"}));
  EXPECT_EQ(roleOf(ownersOf(model, 0), 0, "contactId").toString(), "c1");
  EXPECT_EQ(roleOf(ownersOf(model, 0), 1, "remotelyDestructState").toInt(), 1);

  // Raises the flag first, so that the holders' arrival can be seen to lower it. The take after it
  // drops the entry this call makes.
  model.setTokenHoldersLoading(1, "0xab", true);
  log.take();
  model.setCommunityTokenOwners(1, "0xab", holders, records::communities::MemberRole::Owner, me);
  EXPECT_EQ(log.take(), (QStringList{"data 1-1 272,273"}));
  // For the owner token, and a user with the Owner role, the second holder shows the user's own id
  // and name in place of c2.
  EXPECT_EQ(roleOf(ownersOf(model, 1), 1, "contactId").toString(), "0xme");
  EXPECT_EQ(roleOf(ownersOf(model, 1), 1, "name").toString(), "Me");
  EXPECT_FALSE(roleOf(model, 1, "tokenHoldersLoading").toBool());

  model.setCommunityTokenOwners(1, "0xab", holders, records::communities::MemberRole::Admin, me);
  // The same call with the Admin role keeps c2, so the replacement needs both the owner token and
  // the Owner role.
  EXPECT_EQ(roleOf(ownersOf(model, 1), 1, "contactId").toString(), "c2");

  EXPECT_EQ(model.getOwnerToken().tokenDto.address, "0xab");
  TokenModel empty;
  // Without an owner token the result is a default item with an empty address and a null holder
  // model, so a caller has to check before using it.
  EXPECT_EQ(empty.getOwnerToken().tokenDto.address, "");
  EXPECT_EQ(empty.getOwnerToken().tokenOwnersModel, nullptr);
}

// The change test that synchronisation uses compares every field behind a role, so a new
// chain id, decimals value or address of a row is never kept stale.
TEST(TokenModelTest, EveryRoleFieldCountsAsAChange) {
  TokenModel model;
  const auto& roles = model.roles();
  const CommunityTokenItem before = token(1, "0xab");
  struct Case {
    // The expected lists name roles and not fields, since one field can stand behind several roles
    // and a role can hide a change.
    const char* what;
    void (*change)(CommunityTokenItem&);
    QList<int> roles;
  };
  // Chain id and address both feed the unique key, so 257 changes along with their own roles.
  // Writing the same address in capitals leaves the lowered key equal, so just 259 is listed. The
  // type also decides the multiplier index, hence 281 beside 258.
  const Case cases[] = {
      {"chain id", [](CommunityTokenItem& i) { i.tokenDto.chainId = 5; }, {257, 267}},
      {"decimals", [](CommunityTokenItem& i) { i.tokenDto.decimals = 8; }, {277}},
      {"address", [](CommunityTokenItem& i) { i.tokenDto.address = "0xcd"; }, {257, 259}},
      {"address case", [](CommunityTokenItem& i) { i.tokenDto.address = "0xAB"; }, {259}},
      {"destroyed", [](CommunityTokenItem& i) { i.destructedAmount = UInt256(1); }, {263}},
      {"type", [](CommunityTokenItem& i) { i.tokenDto.tokenType = community_tokens::TokenType::ERC20; }, {258, 281}},
  };
  for (const Case& c : cases) {
    // Copying the same starting item for each case keeps one case's change out of the next.
    CommunityTokenItem after = before;
    c.change(after);
    EXPECT_EQ(roles.changedRoles(before, after), c.roles) << c.what;
  }
}
