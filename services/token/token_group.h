// Token groups: the items that stand for one asset across chains, joined by their
// group key, and the groups result that the group-building tasks hand back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/tasks/task_result.h"
#include "services/token/token_item.h"

namespace bridge {
struct TokenGroupItem;
}

namespace token {

// A group made by buildTokenGroups takes its texts and decimals from the token that made
// it and keeps that token for them, so that many thousand groups keep no copy of a text;
// a group made with texts of its own keeps those.
class TokenGroupObj {
 public:
  TokenGroupObj() = default;
  // The group of `maker` (not null): its group key, name, symbol, decimals and logo. The
  // token is not added to `tokens`.
  explicit TokenGroupObj(TokenItem maker);
  TokenGroupObj(std::string key, std::string name, std::string symbol, std::int64_t decimals, std::string logoUri,
                std::vector<TokenItem> tokens = {});

  // Taken once from the token that made the group; later members never change them.
  std::string_view key() const;
  std::string_view name() const;
  std::string_view symbol() const;
  std::string_view logoUri() const;
  std::int64_t decimals = 0;
  // In the order they were added; no two with the same token key.
  std::vector<TokenItem> tokens;

  // What keeps the group's texts alive: the token that made it, or its own texts.
  std::shared_ptr<const void> textKeeper() const;
  bool textsKeptBy(const std::shared_ptr<const void>& keeper) const;

  // The row of the token group models made for the group as its list was assembled, off
  // the main thread, so that a list of many thousand groups arrives with its rows made;
  // null once taken, or when none was made. The row shows the group as it was then.
  void prepareShownRow();
  std::shared_ptr<bridge::TokenGroupItem> takeShownRow() { return std::move(m_shownRow); }

 private:
  struct OwnTexts {
    std::string key;
    std::string name;
    std::string symbol;
    std::string logoUri;
  };
  TokenItem m_maker;
  std::shared_ptr<const OwnTexts> m_own;
  std::shared_ptr<bridge::TokenGroupItem> m_shownRow;
};

// The row the token group models show for `group`: it views the group's texts, kept alive
// by their keeper, and copies its tokens as they are now, as the group may take more
// tokens later and the row must show what it was told.
std::shared_ptr<bridge::TokenGroupItem> shownRowOf(const TokenGroupObj& group);
// The rows prepared for these groups that were not taken, taken now (for the release
// queue); null when every row was taken.
std::shared_ptr<void> takeLeftoverShownRows(const std::vector<std::shared_ptr<TokenGroupObj>>& groups);

using TokenGroup = std::shared_ptr<TokenGroupObj>;
// Group key to group, compared by exact text; its order carries no meaning. The key is a
// view of the group's own key (buildTokenGroups makes the entries; a group's key never
// changes once it is in a table), so that many thousand groups keep no second copy of it.
using TokenGroupTable = std::unordered_map<std::string_view, TokenGroup>;

struct TokenGroupsResult : TaskResultObject {
  std::string error;
  // Sorted by name.
  std::vector<TokenGroup> groups;
  std::int64_t chainId = 0;
};

// Raises ValueError "token is nil" for a null token and "token group key does not
// match" for a token of another group; a token key the group holds already adds nothing.
void addToken(TokenGroupObj& group, const TokenItem& token);
// Sorts the items into the table in list order, making a group from the first item
// of each group key. An addToken failure raises; groups built so far stay.
void buildTokenGroups(const std::vector<TokenItem>& items, TokenGroupTable& table);
// The type of the first token; Unknown for an empty group.
TokenType getTokenGroupType(const TokenGroupObj& group);
// Whether a member's community id is not blank.
bool isCommunityTokenGroup(const TokenGroupObj& group);
// Stable, by key (bytes unsigned, a prefix first).
void sortTokenGroupsByKey(std::vector<TokenGroup>& groups);
// Stable, by name, the same byte order.
void sortTokenGroupsByName(std::vector<TokenGroup>& groups);
// Every group of the table, sorted by key.
std::vector<TokenGroup> sortedByKey(const TokenGroupTable& table);
// With an error text: a result carrying only that text. Otherwise the groups of the
// tokens of `json` (ERC20 items) sorted by name, or the failure as "Error building
// token groups result: <message>". Never raises a catchable error.
std::shared_ptr<TokenGroupsResult> buildTokenGroupsResult(const nlohmann::ordered_json& json,
                                                          const std::string& errorText);
// The same of items made already: with an error text a result carrying only it, with
// the failure of a record that could not be made "Error building token groups result:
// <message>", otherwise the groups of the items sorted by name.
std::shared_ptr<TokenGroupsResult> tokenGroupsResultOf(const std::vector<TokenItem>& items,
                                                       const std::string& errorText, const std::string& recordError);

}  // namespace token
