// The token groups mirrored for the token group models: a group whose record and tokens
// did not change keeps its row object, wherever it stands in the new list; any change
// makes a new row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/wallet_section/all_tokens/token_group_mirror.h"
#include "records/wallet/token_item_obj.h"

namespace {

token::TokenGroup group(const std::string& key, const std::string& name, const std::string& logoUri = "") {
  auto made = std::make_shared<token::TokenGroupObj>(key, name, "S" + key, 18, logoUri);
  records::wallet::TokenItemFields itemFields;
  itemFields.key = "1-" + key;
  itemFields.groupKey = key;
  auto item = std::make_shared<const records::wallet::TokenItemObj>(itemFields);
  made->tokens.push_back(item);
  return made;
}

TEST(TokenGroupMirror, UnchangedGroupsKeepTheirRowsWhereverTheyStand) {
  const token::TokenGroup a = group("a", "Alpha");
  const token::TokenGroup b = group("b", "Bête noire €");
  const token::TokenGroup c = group("c", "Gamma", "https://logo.invalid/c.png");
  all_tokens::TokenGroupMirror mirror;
  mirror.update({a, b, c});
  ASSERT_EQ(mirror.groups().size(), 3u);
  const std::vector<bridge::SharedTokenGroup> first = mirror.groups();
  EXPECT_EQ(first[1]->name, QString::fromUtf8("Bête noire €"));
  EXPECT_EQ(first[2]->logoUri, "https://logo.invalid/c.png");

  mirror.update({a, b, c});
  EXPECT_EQ(mirror.groups(), first);

  // Equal records in other objects keep the rows too, before a new group and after a
  // missing one.
  const token::TokenGroup d = group("0", "Delta");
  mirror.update({d, a, c, nullptr});
  ASSERT_EQ(mirror.groups().size(), 3u);
  EXPECT_EQ(mirror.groups()[0]->key, "0");
  EXPECT_EQ(mirror.groups()[1], first[0]);
  EXPECT_EQ(mirror.groups()[2], first[2]);

  struct Case {
    const char* what;
    token::TokenGroup changed;
  };
  const token::TokenGroup otherTokens = [&] {
    auto copy = std::make_shared<token::TokenGroupObj>(*a);
    copy->tokens.push_back(c->tokens.front());
    return copy;
  }();
  const token::TokenGroup otherDecimals = [&] {
    auto copy = std::make_shared<token::TokenGroupObj>(*a);
    copy->decimals = 6;
    return copy;
  }();
  for (const Case& change : {Case{"name", group("a", "Alpha two")}, Case{"logo", group("a", "Alpha", "x")},
                             Case{"tokens", otherTokens}, Case{"decimals", otherDecimals}}) {
    SCOPED_TRACE(change.what);
    mirror.update({a, c});
    const bridge::SharedTokenGroup before = mirror.groups()[0];
    mirror.update({change.changed, c});
    ASSERT_EQ(mirror.groups().size(), 2u);
    EXPECT_NE(mirror.groups()[0], before);
    EXPECT_EQ(mirror.groups()[0]->name, QString::fromUtf8(change.changed->name()));
    EXPECT_EQ(mirror.groups()[0]->tokens.size(), change.changed->tokens.size());
    EXPECT_EQ(mirror.groups()[1], first[2]);
  }

  // The service adds tokens to a group it holds already: the row keeps the tokens it was
  // made with, and the next update makes a new row with all of them and the same texts.
  mirror.update({a});
  const bridge::SharedTokenGroup held = mirror.groups()[0];
  a->tokens.push_back(c->tokens.front());
  EXPECT_EQ(held->tokens.size(), 1u);
  mirror.update({a});
  ASSERT_EQ(mirror.groups().size(), 1u);
  EXPECT_NE(mirror.groups()[0], held);
  EXPECT_EQ(mirror.groups()[0]->tokens, a->tokens);
  EXPECT_EQ(mirror.groups()[0]->name.toString(), QStringLiteral("Alpha"));
  EXPECT_EQ(mirror.groups()[0]->symbol.toString(), QStringLiteral("Sa"));
}

// A group that comes with the row made for it as its list was assembled shows that row,
// unless it took tokens since; a group whose former row stays leaves its own untaken, for
// the service to let go of.
TEST(TokenGroupMirror, ANewGroupShowsTheRowMadeWithItsListUnlessItTookTokensSince) {
  const token::TokenGroup a = group("a", "Alpha");
  const token::TokenGroup b = group("b", "Beta");
  const token::TokenGroup c = group("c", "Gamma");
  for (const token::TokenGroup& made : {a, b, c}) made->prepareShownRow();
  b->tokens.push_back(c->tokens.front());
  all_tokens::TokenGroupMirror mirror;
  mirror.update({a, b, c});
  ASSERT_EQ(mirror.groups().size(), 3u);
  EXPECT_EQ(token::takeLeftoverShownRows({a, b, c}), nullptr);
  EXPECT_EQ(mirror.groups()[0]->tokens, a->tokens);
  EXPECT_EQ(mirror.groups()[1]->tokens, b->tokens);
  EXPECT_EQ(mirror.groups()[1]->tokens.size(), 2u);
  EXPECT_EQ(mirror.groups()[2]->name.toString(), QStringLiteral("Gamma"));

  // The same groups in new records, each with its row: the former rows stay, and the new
  // ones are left for the service.
  const std::vector<bridge::SharedTokenGroup> first = mirror.groups();
  std::vector<token::TokenGroup> again;
  for (const token::TokenGroup& former : {a, b, c}) {
    again.push_back(std::make_shared<token::TokenGroupObj>(*former));
    again.back()->prepareShownRow();
  }
  mirror.update(again);
  EXPECT_EQ(mirror.groups(), first);
  const auto left =
      std::static_pointer_cast<std::vector<bridge::SharedTokenGroup>>(token::takeLeftoverShownRows(again));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->size(), 3u);
  EXPECT_EQ(token::takeLeftoverShownRows(again), nullptr);
}

}  // namespace
