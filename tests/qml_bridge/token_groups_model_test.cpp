/*
 * Drives the token group model and its child token models with scripted data and checks values,
 * signals and object lifetimes. Groups are built by small helpers, stored in a ScriptedSource and
 * pulled in by the model when the Groups fixture refreshes it; the model reads details,
 * preferences and prices back through callbacks into the same source. A case therefore changes the
 * source, refreshes if rows should change, and then compares the logged signals or the role
 * values. The last tests check the child model, the group text and the token list comparison on
 * their own.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "notification_log.h"
#include "qml_bridge/guard_check.h"
#include "qml_bridge/market_details_item.h"
#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/tokens_model.h"
#include "records/wallet/token_item_obj.h"

using bridge::SharedToken;
using bridge::SharedTokenGroup;
using bridge::TokenGroupItem;
using bridge::TokenGroupsModel;
using bridge::TokenGroupsModelMode;
using bridge::TokensModel;
using bridge_test::Log;
using records::wallet::TokenDetailsDto;
using records::wallet::TokenItemObj;
using records::wallet::TokenPreferencesDto;
using records::wallet::TokenType;

namespace {

// Two calls with one key give separate objects with equal fields, which lets the cases tell
// comparison by content from comparison by pointer.
SharedToken token(const char* key, TokenType type = TokenType::ERC20) {
  records::wallet::TokenItemFields itemFields;
  itemFields.key = key;
  itemFields.name = key;
  itemFields.chainId = 1;
  itemFields.type = type;
  auto item = std::make_shared<const TokenItemObj>(itemFields);
  return item;  // no privileges level set: not an owner token unless a case says so
}

// The group stays mutable so that a case can edit it before handing it over. The name repeats the
// key and the symbol is its upper case: "eth" gives "ETH".
SharedTokenGroup group(const char* key, std::vector<SharedToken> tokens) {
  auto item = std::make_shared<TokenGroupItem>();
  item->key = QString::fromLatin1(key);
  item->name = item->key;
  item->symbol = item->key.toString().toUpper();
  item->decimals = 18;
  item->tokens = std::move(tokens);
  return item;
}

// Fresh, separately built groups, so that a case's changes never touch the model's rows.
std::vector<SharedTokenGroup> groups() {
  // The cases rely on this order, eth in row 0, dai in row 1 and snt in row 2, and on eth alone
  // having two tokens.
  return {group("eth", {token("eth-1", TokenType::Native), token("eth-10", TokenType::Native)}),
          group("dai", {token("dai-1")}), group("snt", {token("snt-1")})};
}

// The groups' keys held as views of texts the groups keep, as the token service's groups
// hand them over, where the model's rows hold their own.
void keysHeldAsViews(std::vector<SharedTokenGroup>& groups) {
  for (SharedTokenGroup& g : groups) {
    // The view points into this heap string, so the group must own it. Moving the shared pointer
    // into source leaves the string where it is, and the view stays valid.
    auto text = std::make_shared<const std::string>(g->key.toString().toStdString());
    g->key = bridge::GroupText::viewOf(*text);
    g->source = std::move(text);
  }
}

SharedToken changedToken(const SharedToken& from, const std::function<void(records::wallet::TokenItemFields&)>& change) {
  // Tokens are const and may be shared between groups, so the change goes to a copy of the fields
  // and the original keeps its values.
  records::wallet::TokenItemFields fields = from->fields();
  change(fields);
  return std::make_shared<const TokenItemObj>(fields);
}

// What the module would give the model: groups, details and preferences set by the test.
struct ScriptedSource {
  std::vector<SharedTokenGroup> groups;
  std::map<std::string, TokenDetailsDto> details;
  std::map<QString, TokenPreferencesDto> preferences;
  std::map<std::pair<std::int64_t, std::string>, std::string> communityDescriptions;
  bool detailsLoading = false;
  bool marketValuesLoading = false;
  bool groupsFail = false;

  // The callbacks capture this and read the members at each call. A test can thus change a flag or
  // map after the model is built, but the source must not move and must outlive the model.
  bridge::TokenGroupsModelDataSource dataSource() {
    return {
        [this]() -> const std::vector<SharedTokenGroup>& {
          // Thrown before any group is handed out, which lets a test see what a failed refresh
          // leaves behind.
          if (groupsFail) throw std::runtime_error("groups unavailable");
          return groups;
        },
        [this](const std::string& key) { return details.count(key) ? details[key] : TokenDetailsDto{}; },
        [this](const QString& key) {
          if (preferences.count(key)) return preferences[key];
          // A key without an entry is visible and has the largest position; the role test expects
          // exactly that value for groups with no stored preferences.
          TokenPreferencesDto fresh;
          fresh.visible = true;
          fresh.position = fresh.groupPosition = std::numeric_limits<std::int64_t>::max();
          return fresh;
        },
        [this](std::int64_t chainId, const std::string& address) { return communityDescriptions[{chainId, address}]; },
        [this] { return detailsLoading; },
        [this] { return marketValuesLoading; },
    };
  }

  // The prices the test sets (none by default) and no market values; amounts are plain
  // objects carrying their number.
  std::map<std::string, double> prices;
  // Market values loading is read from the same flag as in dataSource(), so both sides of the
  // model agree on it. A token without a set price costs 0.
  bridge::TokenMarketValuesDataSource marketSource() {
    return {
        [](const std::string&) { return records::wallet::TokenMarketValuesDto{}; },
        [this](const std::string& key) { return prices.count(key) ? prices.at(key) : 0.0; },
        [] { return records::wallet::CurrencyFormatDto{"USD", "USD", 2, true}; },
        [this] { return marketValuesLoading; },
        [](double amount, const records::wallet::CurrencyFormatDto&) {
          // Each call makes a new object, so equal amounts are still different objects.
          auto object = std::make_shared<QObject>();
          object->setProperty("amount", amount);
          return object;
        },
    };
  }
};

// A model over a scripted source; refresh sets the source's groups and refreshes. Without
// market details by default, as a model with them answers nothing for a group without tokens.
struct Groups {
  // An empty list of modes is not the same as leaving the argument out: it turns market details
  // on, while the default turns them off.
  explicit Groups(std::vector<TokenGroupsModelMode> modes = {TokenGroupsModelMode::NoMarketDetails})
      : model(source.dataSource(), source.marketSource(), std::move(modes), 100, 100) {}
  // Setting the source alone changes no row; the model takes the groups over only in
  // refreshModel(). The pointers are copied from the caller, so the model ends up with the
  // caller's own group objects.
  void refresh(std::vector<SharedTokenGroup> next) {
    source.groups = std::move(next);
    model.refreshModel();
  }
  QVariant value(int row, int role) { return model.data(model.index(row), role); }

  // Declared before the model so that it is built first and destroyed last, as the model's
  // callbacks point into it.
  ScriptedSource source;
  TokenGroupsModel model;
};

TEST(TokenGroupsModel, RefreshNotifiesTheRolesThatChanged) {
  struct Case {
    const char* name;
    std::function<void(std::vector<SharedTokenGroup>&)> change;
    QStringList expected;
  };
  // The roles told whenever a group's token list differs, even if only one token's address
  // changed. Expected lines are compared as text, so the order of the numbers counts. Role 266,
  // the type, is told separately, and only when it changes.
  const QString tokenRoles = "262,269,263,264,265,268";
  // Where rows are removed or inserted, a count line is expected even if the number of rows ends
  // the same: with dai gone from row 1 and dog added as row 2, there are still three. In the swap,
  // removing rows 1-2 leaves only eth, and inserting 0-1 puts snt and dai before it.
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
      {"keys held as views", [](auto& g) { keysHeldAsViews(g); }, {}},
      {"moved and renamed, keys held as views", [](auto& g) { std::swap(g[0], g[2]); g[2]->name = "Ether"; keysHeldAsViews(g); },
       {"groups changed 0-0 [258]", "groups remove 1-2", "groups insert 0-1", "groups count"}},
      {"emptied", [](auto& g) { g.clear(); }, {"groups reset", "groups count"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Groups g;
    // The first fill happens before the log and the counter are attached, so its reset and its
    // signals are not counted.
    g.refresh(groups());
    Log log;
    log.follow(g.model, "groups");
    int hasMore = 0;
    QObject::connect(&g.model, &TokenGroupsModel::hasMoreItemsChanged, [&] { ++hasMore; });
    // Built anew, so every group and token is a different object from the model's. The case
    // "nothing" passes only if the model compares contents.
    std::vector<SharedTokenGroup> next = groups();
    c.change(next);
    g.refresh(next);
    QStringList lines = log.take();
    // Removals and insertions come first, then the changes; their relative order is the routine's.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()), QSet<QString>(c.expected.begin(), c.expected.end()));
    // The sets above drop duplicates, so a signal sent twice shows up only in this count.
    EXPECT_EQ(lines.size(), c.expected.size());
    // The more-items signal comes once per refresh, even when no row changed.
    EXPECT_EQ(hasMore, 1);
    // Fatal on a mismatch, because the loop below uses the model's row numbers to index next.
    ASSERT_EQ(g.model.rowCount(), int(next.size()));
    for (int row = 0; row < g.model.rowCount(); ++row)
      EXPECT_EQ(g.value(row, TokenGroupsModel::Key).toString(), next[std::size_t(row)]->key);
  }
}

// Losing all tokens normally changes the type role, 266, as the case "all tokens lost" shows. A
// group whose only token is of type Unknown already reads as Unknown, so here 266 must be missing
// from the list.
TEST(TokenGroupsModel, GroupWithoutTokensWasUnknownBefore) {
  Groups g;
  g.refresh({group("x", {token("x-1", TokenType::Unknown)})});
  Log log;
  log.follow(g.model, "groups");
  g.refresh({group("x", {})});
  EXPECT_EQ(log.take(), QStringList{"groups changed 0-0 [262,269,263,264,265,268]"});
}

TEST(TokenGroupsModel, RowsReadTheGroupsTheyWereGiven) {
  Groups g;
  Log log;
  log.follow(g.model, "groups");
  // Filling an empty model is told as a reset and not as an insertion of rows 0-2.
  g.refresh(groups());
  EXPECT_EQ(log.take(), (QStringList{"groups reset", "groups count"}));
  EXPECT_EQ(g.value(0, TokenGroupsModel::Symbol).toString(), "ETH");
  EXPECT_EQ(g.value(0, TokenGroupsModel::Decimals).toLongLong(), 18);
  // The group's type is that of its first token, here eth-1.
  EXPECT_EQ(g.value(0, TokenGroupsModel::Type).toLongLong(), qlonglong(TokenType::Native));
  EXPECT_EQ(g.model.roleNames().value(TokenGroupsModel::Position), "position");
  EXPECT_EQ(g.model.roleNames().value(TokenGroupsModel::MarketDetails), "marketDetails");

  std::vector<SharedTokenGroup> next = groups();
  next[1]->name = "Dai";
  g.refresh(next);
  EXPECT_EQ(g.model.items()[1], next[1]);  // the updated row holds the new object
  EXPECT_EQ(g.value(1, TokenGroupsModel::Name).toString(), "Dai");

  // A group without tokens answers at all only because this fixture leaves market details out; its
  // type then reads as Unknown.
  g.refresh({group("dog", {})});
  EXPECT_EQ(g.value(0, TokenGroupsModel::Type).toLongLong(), qlonglong(TokenType::Unknown));
}

TEST(TokenGroupsModel, RefreshReadsTheSourceAndTellsCountBeforeMoreItems) {
  Groups g;
  QStringList order;
  // The count is read inside the handler, so "count 3" also proves that the rows are in place
  // before the signal is sent.
  QObject::connect(&g.model, &TokenGroupsModel::countChanged, [&] { order << "count " + QString::number(g.model.getCount()); });
  QObject::connect(&g.model, &TokenGroupsModel::hasMoreItemsChanged, [&] { order << "more"; });
  g.source.groups = groups();
  EXPECT_EQ(g.model.rowCount(), 0);  // nothing before the first refresh
  g.model.refreshModel();
  g.model.refreshModel();  // an unchanged source: no count, still the more-items signal
  EXPECT_EQ(order, (QStringList{"count 3", "more", "more"}));
  // The model keeps the source's group object itself and makes no copy of it.
  EXPECT_EQ(g.model.items()[0], g.source.groups[0]);
  EXPECT_FALSE(g.model.getHasMoreItems());
  EXPECT_FALSE(g.model.getIsLoadingMore());

  // A failing source reaches the caller and leaves the rows as they were.
  order.clear();
  // The rows from the refreshes above must survive, and neither signal may be sent: order was just
  // cleared and has to stay empty.
  g.source.groupsFail = true;
  EXPECT_THROW(g.model.refreshModel(), std::runtime_error);
  EXPECT_EQ(order, QStringList());
  EXPECT_EQ(g.model.rowCount(), 3);
}

TEST(TokenGroupsModel, CountsTheListItsModesShow) {
  // Only the default list is filled by a refresh that does not rebuild; the displayed list
  // of a paged or search model stays empty however many groups the source holds.
  using Mode = TokenGroupsModelMode;
  struct Case {
    const char* name;
    std::vector<Mode> modes;
    int rows;
    bool hasMoreItems;
  };
  // All cases have the same three groups in the source. A paged model shows none of them yet and
  // says there are more; a search model reports no more items, paged or not.
  const Case cases[] = {
      {"default", {}, 3, false},  // market details: groups() all hold tokens
      {"no market details", {Mode::NoMarketDetails}, 3, false},
      {"paged", {Mode::Paged}, 0, true},
      {"paged without market details", {Mode::NoMarketDetails, Mode::Paged}, 0, true},
      {"search results", {Mode::SearchResults}, 0, false},
      {"paged search results", {Mode::SearchResults, Mode::NoMarketDetails, Mode::Paged}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Groups g(c.modes);
    g.source.groups = groups();
    g.model.refreshModel();
    EXPECT_EQ(g.model.rowCount(), c.rows);
    EXPECT_EQ(g.model.getCount(), c.rows);
    // Read by property name as well, the way QML reaches it, and not only through the getter.
    EXPECT_EQ(g.model.property("count").toLongLong(), c.rows);
    EXPECT_EQ(g.model.getHasMoreItems(), c.hasMoreItems);
    // c.rows is one past the last row: 3 for a filled model, 0 for an empty one. Reading there
    // must give an invalid value.
    EXPECT_FALSE(g.value(c.rows, TokenGroupsModel::Key).isValid());
  }
}

TEST(TokenGroupsModel, RolesReadTheTokensAndTheDataSource) {
  Groups g({TokenGroupsModelMode::NoMarketDetails});
  // Privileges level 0 makes this an owner token. Its chain 10 and address "0xsnt" together form
  // the key under which the community description is stored below.
  const SharedToken snt = changedToken(token("snt-1"), [](records::wallet::TokenItemFields& t) {
    t.address = "0xsnt";
    t.chainId = 10;
    t.communityData.id = "community-1";
    t.privilegesLevel = 0;
  });
  // Placed second in its group, so the group's soulbound role is true only if the model looks past
  // the first token.
  const SharedToken badge = changedToken(token("badge-1"), [](records::wallet::TokenItemFields& t) { t.soulbound = true; });
  const SharedToken blank = changedToken(token("blank-1"), [](records::wallet::TokenItemFields& t) { t.communityData.id = " \t\n\v\f\r"; });
  // Details are stored under the key of the group's first token, "eth-1", while preferences go by
  // the group's key, "eth".
  g.source.details["eth-1"] = {"Ether, the native coin", "https://ethereum.org"};
  g.source.details["blank-1"] = {"Not a community token", "https://blank"};
  g.source.communityDescriptions[{10, "0xsnt"}] = "Issued by community 1";
  // The two positions differ on purpose, so the expected 2 shows which of them the Position role
  // reads.
  g.source.preferences["eth"] = {"eth", 2, 5, false, ""};
  // eth: an ordinary group; snt: a community group led by its owner token, with a
  // soulbound token second; empty: no tokens at all; blank: a community id of blanks only,
  // so no community group.
  g.refresh({group("eth", {token("eth-1"), token("eth-10")}), group("snt", {snt, badge}), group("empty", {}),
             group("blank", {blank})});
  // Row numbers in the order of the refresh above; the two must be changed together.
  enum { Eth, Snt, Empty, Blank };

  auto row = [&](int r, std::initializer_list<int> roles) {
    QVariantList values;
    for (int role : roles) values << g.value(r, role);
    return values;
  };
  using M = TokenGroupsModel;
  // The expected lists below follow this order of roles, one value for each.
  const std::initializer_list<int> roles = {M::CommunityId, M::Soulbound, M::OwnerToken, M::WebsiteUrl, M::Description, M::MarketDetails,
                      M::DetailsLoading, M::MarketDetailsLoading, M::Visible, M::Position};
  const qlonglong unset = std::numeric_limits<std::int64_t>::max();
  // Market details read as an empty text in all four rows, because the model was built without
  // them.
  EXPECT_EQ(row(Eth, roles), (QVariantList{"", false, false, "https://ethereum.org", "Ether, the native coin", "",
                                           false, false, false, 2}));
  EXPECT_EQ(row(Snt, roles),
            (QVariantList{"community-1", true, true, "", "Issued by community 1", "", false, false, true, unset}));
  EXPECT_EQ(row(Empty, roles), (QVariantList{"", false, false, "", "", "", false, false, true, unset}));
  // The id of blanks is still handed out unchanged, but website and description come from the
  // token details, as for an ordinary group.
  EXPECT_EQ(row(Blank, roles), (QVariantList{" \t\n\v\f\r", false, false, "https://blank", "Not a community token", "",
                                             false, false, true, unset}));

  // While details load, only a community group keeps its description.
  g.source.detailsLoading = true;
  g.source.marketValuesLoading = true;
  // No refresh comes between setting the flags and reading, so these roles must ask the source
  // each time they are read.
  EXPECT_EQ(row(Eth, {M::WebsiteUrl, M::Description, M::DetailsLoading, M::MarketDetailsLoading}),
            (QVariantList{"", "", true, true}));
  EXPECT_EQ(row(Snt, {M::WebsiteUrl, M::Description}), (QVariantList{"", "Issued by community 1"}));

  // The role and the getter must give the same child model, also for a group that has no tokens.
  EXPECT_EQ(g.value(Snt, M::Tokens).value<QObject*>(), g.model.getTokensModel("snt"));
  EXPECT_EQ(g.value(Empty, M::Tokens).value<QObject*>(), g.model.getTokensModel("empty"));
  // One role past the last and one before the first must both answer nothing.
  EXPECT_FALSE(g.value(Eth, M::Position + 1).isValid());
  EXPECT_FALSE(g.value(Eth, M::Key - 1).isValid());
}

TEST(TokenGroupsModel, GroupWithoutTokensHasNoMarketDetailsNorAnyRole) {
  Groups g(std::vector<TokenGroupsModelMode>{});
  g.refresh({group("eth", {token("eth-1")}), group("empty", {})});
  EXPECT_EQ(g.value(0, TokenGroupsModel::MarketDetails).value<QObject*>(), g.model.marketDetailsItem("eth"));
  EXPECT_NE(g.model.marketDetailsItem("eth"), nullptr);
  EXPECT_EQ(g.value(0, TokenGroupsModel::Name).toString(), "eth");
  // With market details on, even roles that need no token, such as the name, are invalid for the
  // empty group, while eth in row 0 still answers.
  for (int role = TokenGroupsModel::Key; role <= TokenGroupsModel::Position; ++role)
    EXPECT_FALSE(g.value(1, role).isValid()) << role;
}

// A group's market details are made when first read, not for every group of a refresh; a
// refresh that hands over the very same groups again still picks each group's reference
// token by the prices of the moment, as a refresh with new groups does, and keeps the item.
TEST(TokenGroupsModel, MarketDetailsAreMadeWhenReadAndFollowThePricesOfTheMoment) {
  Groups g(std::vector<TokenGroupsModelMode>{});
  // Kept in variables so that the second refresh can pass the same pointers again, unlike
  // groups(), which builds new objects at each call.
  const SharedTokenGroup eth = group("eth", {token("eth-1"), token("eth-10")});
  const SharedTokenGroup dai = group("dai", {token("dai-1")});
  g.refresh({eth, dai});
  // The items are children of the model, so this search finds any that the refresh had made.
  EXPECT_TRUE(g.model.findChildren<bridge::MarketDetailsItem*>().isEmpty());
  auto* details = qobject_cast<bridge::MarketDetailsItem*>(g.value(0, TokenGroupsModel::MarketDetails).value<QObject*>());
  // Only eth was read; dai still has no item.
  EXPECT_EQ(g.model.findChildren<bridge::MarketDetailsItem*>().size(), 1);
  ASSERT_NE(details, nullptr);
  // No prices are set yet, so both tokens cost 0 and the first one is the reference.
  EXPECT_EQ(details->tokenKey(), "eth-1");
  g.source.prices["eth-10"] = 2000;
  g.refresh({eth, dai});
  // The item must stay the same object, since whoever holds it from the role would otherwise be
  // left with a dangling pointer.
  EXPECT_EQ(g.model.marketDetailsItem("eth"), details);
  EXPECT_EQ(details->tokenKey(), "eth-10");
  // Another group of the same key, without tokens: its details go.
  g.refresh({group("eth", {}), dai});
  // From here on details must not be dereferenced.
  EXPECT_EQ(g.model.marketDetailsItem("eth"), nullptr);
  // dai's market details were never read before, so this call is the first to ask for them.
  EXPECT_NE(g.model.marketDetailsItem("dai"), nullptr);
}

TEST(TokenGroupsModel, ChildModelOfAKeyFollowsItsGroup) {
  Groups g;
  g.refresh(groups());
  TokensModel* eth = g.model.getTokensModel("eth");
  TokensModel* dai = g.model.getTokensModel("dai");
  TokensModel* later = g.model.getTokensModel("later");  // no such group yet
  EXPECT_EQ(g.model.getTokensModel("eth"), eth);
  EXPECT_EQ(eth->parent(), &g.model);
  // The model is the parent and owns the child. Without C++ ownership the QML engine could collect
  // an object that the model still hands out.
  EXPECT_EQ(QJSEngine::objectOwnership(eth), QJSEngine::CppOwnership);
  EXPECT_EQ(eth->rowCount(), 2);
  EXPECT_EQ(later->rowCount(), 0);
  Log log;
  log.follow(*eth, "eth");
  log.follow(*dai, "dai");
  log.follow(*later, "later");

  // eth's tokens unchanged, dai's tokens changed, snt gone, later arrives.
  std::vector<SharedTokenGroup> next = groups();
  // eth is also built anew by groups() but with equal tokens, so its child model must stay silent;
  // only dai and the arriving "later" may reset.
  next[1]->tokens.push_back(token("dai-10"));
  next[2] = group("later", {token("later-1")});
  // Asked for before the refresh that drops snt, so a child model exists that has to be removed.
  // The QPointer turns null once it is deleted.
  QPointer<TokensModel> snt = g.model.getTokensModel("snt");
  g.refresh(next);
  QStringList told = log.take();
  // Sorted because the order in which child models are told is not part of the check.
  told.sort();
  EXPECT_EQ(told, (QStringList{"dai reset", "later reset"}));
  EXPECT_EQ(dai->rowCount(), 2);
  EXPECT_EQ(later->data(later->index(0), TokensModel::Key).toString(), "later-1");
  EXPECT_EQ(g.model.getTokensModel("eth"), eth);
  ASSERT_FALSE(snt.isNull());  // gone once the event loop has run
  // The removed child answers as empty at once, although it is deleted only later, so views still
  // bound to it read no old tokens.
  EXPECT_EQ(snt->rowCount(), 0);
  // No event loop runs in this test, so the deferred deletions are carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(snt.isNull());
  // Asking for a removed key again is allowed and gives an empty child model.
  TokensModel* again = g.model.getTokensModel("snt");
  EXPECT_EQ(again->rowCount(), 0);
}

TEST(TokenGroupsModel, QmlReadsCountRolesAndTheChildModel) {
  Groups g;
  g.refresh(groups());
  EXPECT_EQ(bridge::unguardedEntries(g.model), QStringList());
  EXPECT_EQ(bridge::unguardedEntries(*g.model.getTokensModel("eth")), QStringList());
  QQmlEngine engine;
  // Set before the component is created, because its bindings look up "groups" during creation.
  engine.rootContext()->setContextProperty("groups", &g.model);
  QQmlComponent component(&engine);
  // Each delegate joins a role of the group with the count of its child model, so one text checks
  // both levels: row 0 must read "ETH:2".
  component.setData("import QtQuick\nItem {\n"
                    "  property int count: groups.count\n"
                    "  Repeater { id: rows; model: groups\n"
                    "    delegate: Item { property string text: symbol + ':' + tokens.count } }\n"
                    "  function textAt(row) { return rows.itemAt(row).text }\n"
                    "}",
                    QUrl());
  // Declared after the engine and the fixture, so the QML objects are destroyed before what they
  // refer to.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(root->property("count").toInt(), 3);
  QVariant text;
  // Functions written in QML take and return QVariant when invoked from C++, hence the types here.
  ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "textAt", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, 0)));
  EXPECT_EQ(text.toString(), "ETH:2");
  g.refresh({group("dai", {token("dai-1")})});
  // The binding must follow the count signal by itself, from 3 to 1; nothing evaluates the
  // component again.
  EXPECT_EQ(root->property("count").toInt(), 1);
}

TEST(TokensModel, CountFollowsItsSourceLive) {
  std::vector<SharedToken> tokens{token("a"), nullptr};
  // The callback returns the test's own vector by reference, so the model sees each later edit
  // with no call to it. The vector must outlive the model.
  TokensModel model([&tokens]() -> const std::vector<SharedToken>& { return tokens; });
  int resets = 0;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_FALSE(model.data(model.index(1), TokensModel::Key).isValid());  // an absent token answers nothing

  // Sets a separate value for nearly every role, so that two roles mixed up would show in the list
  // below; the name is still "snt-10", copied from the key by token().
  tokens.push_back(changedToken(token("snt-10", TokenType::ERC721), [](records::wallet::TokenItemFields& t) {
    t.groupKey = "snt";
    t.crossChainId = "x-snt";
    t.symbol = "SNT";
    t.chainId = 10;
    t.address = "0xa";
    t.decimals = 18;
    t.logoUri = "logo";
    t.customToken = true;
    t.communityData.id = "c1";
  }));
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.getCount(), 3);
  EXPECT_EQ(model.property("count").toLongLong(), 3);
  QVariantList values;
  // Walks the roles by number, so the expected list has to stand in the order of the enum from Key
  // to Type.
  for (int role = TokensModel::Key; role <= TokensModel::Type; ++role) values << model.data(model.index(2), role);
  EXPECT_EQ(values, (QVariantList{"snt-10", "snt", "x-snt", "snt-10", "SNT", 10, "0xa", 18, "logo", true, "c1",
                                  qlonglong(TokenType::ERC721)}));
  EXPECT_EQ(model.roleNames().value(TokensModel::Image), "image");
  EXPECT_FALSE(model.data(model.index(2), TokensModel::Type + 1).isValid());
  EXPECT_EQ(model.data(model.index(0), TokensModel::CommunityId).toString(), "");

  tokens.clear();
  EXPECT_EQ(model.getCount(), 0);
  EXPECT_EQ(resets, 0);  // the owner tells the views
  // Sends exactly one reset, even though the list is already empty.
  model.resetModel();
  EXPECT_EQ(resets, 1);
}

// A sync compares and hashes a group's key where it lies, a QString in one list and a view
// in the other: equal texts hash the same in either form, at every length.
TEST(GroupText, EqualTextsHashTheSameHeldEitherWay) {
  // The second stem holds a two-byte and a three-byte character, so equal texts have different
  // lengths as UTF-8 and as UTF-16, and a hash over the raw units would not match.
  for (const std::string& stem : {std::string("token-"), std::string("caf\xc3\xa9-\xe2\x82\xac")}) {
    for (std::size_t length = 0; length <= 40; ++length) {
      // Lengths count bytes: 8 with the first stem gives "token-gh". With the second stem, length
      // 4 ends inside a character, so incomplete sequences must also compare and hash alike in
      // both forms.
      std::string utf8 = stem.substr(0, std::min(length, stem.size()));
      while (utf8.size() < length) utf8 += char('a' + utf8.size() % 26);
      SCOPED_TRACE(utf8);
      const bridge::GroupText own(QString::fromStdString(utf8));
      const bridge::GroupText view = bridge::GroupText::viewOf(utf8);
      // Fatal, because equal hashes are only required of equal texts.
      ASSERT_TRUE(own == view);
      EXPECT_EQ(own.hash(), view.hash());
      // A hash that gave one value for every text would pass the check above but fail here.
      if (!utf8.empty()) EXPECT_NE(own.hash(), bridge::GroupText(QString::fromStdString(utf8 + "x")).hash());
    }
  }
}

TEST(TokenListsEqual, ComparesEveryTokenField) {
  SharedToken base = token("t");
  // The second token is a separate object, so equality must come from the fields.
  EXPECT_TRUE(bridge::tokenListsEqual({base}, {token("t")}));
  EXPECT_TRUE(bridge::tokenListsEqual({}, {}));
  EXPECT_FALSE(bridge::tokenListsEqual({base}, {}));
  // An absent token differs from a present one and must not be dereferenced.
  EXPECT_FALSE(bridge::tokenListsEqual({base}, {nullptr}));
  // A field added to the token needs an entry here, or a comparison that overlooks it goes
  // unnoticed.
  const std::function<void(records::wallet::TokenItemFields&)> changes[] = {
      [](auto& t) { t.groupKey = "g"; },      [](auto& t) { t.crossChainId = "c"; },
      [](auto& t) { t.decimals = 6; },        [](auto& t) { t.chainId = 10; },
      [](auto& t) { t.customToken = true; },  [](auto& t) { t.communityData.id = "c"; },
      [](auto& t) { t.communityData.color = "#fff"; }, [](auto& t) { t.communityData.image = "i"; },
      [](auto& t) { t.soulbound = true; },    [](auto& t) { t.privilegesLevel = 1; },
      [](auto& t) { t.logoUri = "l"; },       [](auto& t) { t.symbol = "S"; },
      [](auto& t) { t.key = "u"; },           [](auto& t) { t.name = "N"; },
      [](auto& t) { t.address = "0x9"; },     [](auto& t) { t.type = TokenType::ERC721; },
      [](auto& t) { t.communityData.name = "n"; },
      // The same texts cut in other places.
      [](auto& t) { t.key += "g"; t.groupKey = ""; },
  };
  // Each change is applied to a fresh copy of base, so the changes do not add up and each must be
  // enough by itself to make the lists differ.
  for (const auto& change : changes) EXPECT_FALSE(bridge::tokenListsEqual({base}, {changedToken(base, change)}));
}

}  // namespace
