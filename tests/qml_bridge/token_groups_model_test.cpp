#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "notification_log.h"
#include "qml_bridge/token_groups_model.h"
#include "records/wallet/token_item_obj.h"

using bridge::SharedToken;
using bridge::SharedTokenGroup;
using bridge::TokenGroupItem;
using bridge::TokenGroupsModel;
using bridge_test::Log;
using records::wallet::TokenItemObj;
using records::wallet::TokenType;

namespace {

SharedToken token(const char* key, TokenType type = TokenType::ERC20) {
  auto item = std::make_shared<TokenItemObj>();
  item->key = key;
  item->name = key;
  item->chainId = 1;
  item->type = type;
  return item;
}

SharedTokenGroup group(const char* key, std::vector<SharedToken> tokens) {
  auto item = std::make_shared<TokenGroupItem>();
  item->key = QString::fromLatin1(key);
  item->name = item->key;
  item->symbol = item->key.toUpper();
  item->decimals = 18;
  item->tokens = std::move(tokens);
  return item;
}

// Fresh, separately built groups, so that a case's changes never touch the model's rows.
std::vector<SharedTokenGroup> groups() {
  return {group("eth", {token("eth-1", TokenType::Native), token("eth-10", TokenType::Native)}),
          group("dai", {token("dai-1")}), group("snt", {token("snt-1")})};
}

SharedToken changedToken(const SharedToken& from, const std::function<void(TokenItemObj&)>& change) {
  auto copy = std::make_shared<TokenItemObj>(*from);
  change(*copy);
  return copy;
}

TEST(TokenGroupsModel, RefreshNotifiesTheRolesThatChanged) {
  struct Case {
    const char* name;
    std::function<void(std::vector<SharedTokenGroup>&)> change;
    QStringList expected;
  };
  const QString tokenRoles = "262,269,263,264,265,268";
  const Case cases[] = {
      {"nothing", [](auto&) {}, {}},
      {"name and symbol", [](auto& g) { g[1]->name = "Dai"; g[1]->symbol = "DAI2"; }, {"groups changed 1-1 [258,259]"}},
      {"decimals and logo", [](auto& g) { g[2]->decimals = 6; g[2]->logoUri = "x"; }, {"groups changed 2-2 [260,261]"}},
      {"one token differs", [](auto& g) { g[0]->tokens[1] = changedToken(g[0]->tokens[1], [](auto& t) { t.address = "0x1"; }); },
       {"groups changed 0-0 [" + tokenRoles + "]"}},
      {"a token's community name", [](auto& g) { g[1]->tokens[0] = changedToken(g[1]->tokens[0], [](auto& t) { t.communityData.name = "c"; }); },
       {"groups changed 1-1 [" + tokenRoles + "]"}},
      {"a token more", [](auto& g) { g[1]->tokens.push_back(token("dai-10")); }, {"groups changed 1-1 [" + tokenRoles + "]"}},
      {"first token's type", [](auto& g) { g[1]->tokens[0] = token("dai-1", TokenType::ERC721); },
       {"groups changed 1-1 [266," + tokenRoles + "]"}},
      {"all tokens lost", [](auto& g) { g[2]->tokens.clear(); }, {"groups changed 2-2 [266," + tokenRoles + "]"}},
      {"group gone and group new", [](auto& g) { g.erase(g.begin() + 1); g.push_back(group("dog", {})); },
       {"groups remove 1-1", "groups insert 2-2", "groups count"}},
      {"moved and renamed", [](auto& g) { std::swap(g[0], g[2]); g[2]->name = "Ether"; },
       // eth stays anchored and is renamed in place; the two others move around it.
       {"groups changed 0-0 [258]", "groups remove 1-2", "groups insert 0-1", "groups count"}},
      {"emptied", [](auto& g) { g.clear(); }, {"groups reset", "groups count"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TokenGroupsModel model;
    model.refreshRows(groups());
    Log log;
    log.follow(model, "groups");
    int hasMore = 0;
    QObject::connect(&model, &TokenGroupsModel::hasMoreItemsChanged, [&] { ++hasMore; });
    std::vector<SharedTokenGroup> next = groups();
    c.change(next);
    model.refreshRows(next);
    QStringList lines = log.take();
    // Removals and insertions come first, then the changes; their relative order is the routine's.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), QSet<QString>(c.expected.begin(), c.expected.end()));
    EXPECT_EQ(lines.size(), c.expected.size());
    EXPECT_EQ(hasMore, 1);
    ASSERT_EQ(model.rowCount(), int(next.size()));
    for (int row = 0; row < model.rowCount(); ++row)
      EXPECT_EQ(model.data(model.index(row), TokenGroupsModel::Key).toString(), next[std::size_t(row)]->key);
  }
}

TEST(TokenGroupsModel, GroupWithoutTokensWasUnknownBefore) {
  TokenGroupsModel model;
  auto before = group("x", {token("x-1", TokenType::Unknown)});
  model.refreshRows({before});
  Log log;
  log.follow(model, "groups");
  model.refreshRows({group("x", {})});
  EXPECT_EQ(log.take(), QStringList{"groups changed 0-0 [262,269,263,264,265,268]"});
}

TEST(TokenGroupsModel, RowsReadTheGroupsTheyWereGiven) {
  TokenGroupsModel model;
  Log log;
  log.follow(model, "groups");
  std::vector<SharedTokenGroup> first = groups();
  model.refreshRows(first);
  EXPECT_EQ(log.take(), (QStringList{"groups reset", "groups count"}));
  auto value = [&](int row, int role) { return model.data(model.index(row), role); };
  EXPECT_EQ(value(0, TokenGroupsModel::Symbol).toString(), "ETH");
  EXPECT_EQ(value(0, TokenGroupsModel::Decimals).toLongLong(), 18);
  EXPECT_EQ(value(0, TokenGroupsModel::Type).toLongLong(), qlonglong(TokenType::Native));
  EXPECT_EQ(model.roleNames().value(TokenGroupsModel::Position), "position");
  EXPECT_EQ(model.roleNames().value(TokenGroupsModel::MarketDetails), "marketDetails");

  std::vector<SharedTokenGroup> next = groups();
  next[1]->name = "Dai";
  model.refreshRows(next);
  EXPECT_EQ(model.items()[1], next[1]);  // the updated row holds the new object
  EXPECT_EQ(value(1, TokenGroupsModel::Name).toString(), "Dai");

  model.refreshRows({group("dog", {})});
  EXPECT_EQ(value(0, TokenGroupsModel::Type).toLongLong(), qlonglong(TokenType::Unknown));
}

TEST(TokenListsEqual, ComparesEveryTokenField) {
  SharedToken base = token("t");
  EXPECT_TRUE(bridge::tokenListsEqual({base}, {token("t")}));
  EXPECT_TRUE(bridge::tokenListsEqual({}, {}));
  EXPECT_FALSE(bridge::tokenListsEqual({base}, {}));
  EXPECT_FALSE(bridge::tokenListsEqual({base}, {nullptr}));
  const std::function<void(TokenItemObj&)> changes[] = {
      [](auto& t) { t.groupKey = "g"; },      [](auto& t) { t.crossChainId = "c"; },
      [](auto& t) { t.decimals = 6; },        [](auto& t) { t.chainId = 10; },
      [](auto& t) { t.customToken = true; },  [](auto& t) { t.communityData.id = "c"; },
      [](auto& t) { t.communityData.color = "#fff"; }, [](auto& t) { t.communityData.image = "i"; },
      [](auto& t) { t.soulbound = true; },    [](auto& t) { t.privilegesLevel = 1; },
      [](auto& t) { t.logoUri = "l"; },       [](auto& t) { t.symbol = "S"; },
  };
  for (const auto& change : changes) EXPECT_FALSE(bridge::tokenListsEqual({base}, {changedToken(base, change)}));
}

}  // namespace
