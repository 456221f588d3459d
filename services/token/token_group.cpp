/*
 * Sorts token items into groups by group key and turns the groups into ordered lists, table
 * entries and rows for the interface. Items pass through buildTokenGroups, which finds or makes
 * the group, and addToken, which admits the member. A group's texts are views into the token that
 * made it or into its own record, and table keys and shown rows point at the same storage, so one
 * of its owners must stay alive as long as they are used. For tasks, tokenGroupsResultOf runs the
 * whole path and turns a VeltrixError into the result's error text.
 */
#include "services/token/token_group.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "qml_bridge/token_group_item.h"

namespace token {

// Reading decimals from maker is sound only because the class declares decimals before m_maker:
// members are initialised in declaration order, so the move comes last. Swapping the declarations
// would read from an emptied pointer.
TokenGroupObj::TokenGroupObj(TokenItem maker) : decimals(maker->decimals), m_maker(std::move(maker)) {}

// The texts go into a shared record so that textKeeper can hand out ownership of them apart from
// the group.
TokenGroupObj::TokenGroupObj(std::string key, std::string name, std::string symbol, std::int64_t decimals,
                             std::string logoUri, std::vector<TokenItem> tokens)
    : decimals(decimals),
      tokens(std::move(tokens)),
      m_own(std::make_shared<const OwnTexts>(
          OwnTexts{std::move(key), std::move(name), std::move(symbol), std::move(logoUri)})) {}

// The token that made the group comes first, then the group's own texts; a default-made group has
// neither and gives an empty view. The three getters below choose in the same way.
std::string_view TokenGroupObj::key() const {
  return m_maker ? m_maker->groupKey() : m_own ? std::string_view(m_own->key) : std::string_view();
}

std::string_view TokenGroupObj::name() const {
  return m_maker ? m_maker->name() : m_own ? std::string_view(m_own->name) : std::string_view();
}

std::string_view TokenGroupObj::symbol() const {
  return m_maker ? m_maker->symbol() : m_own ? std::string_view(m_own->symbol) : std::string_view();
}

std::string_view TokenGroupObj::logoUri() const {
  return m_maker ? m_maker->logoUri() : m_own ? std::string_view(m_own->logoUri) : std::string_view();
}

std::shared_ptr<const void> TokenGroupObj::textKeeper() const {
  if (m_maker) return m_maker;
  return m_own;
}

// Compares addresses, not texts: two groups with equal texts but different keepers do not match. A
// group without texts answers false even for a null keeper.
bool TokenGroupObj::textsKeptBy(const std::shared_ptr<const void>& keeper) const {
  const void* own = m_maker ? static_cast<const void*>(m_maker.get()) : m_own.get();
  return own && keeper.get() == own;
}

void TokenGroupObj::prepareShownRow() { m_shownRow = shownRowOf(*this); }

std::shared_ptr<bridge::TokenGroupItem> shownRowOf(const TokenGroupObj& group) {
  auto row = std::make_shared<bridge::TokenGroupItem>();
  row->key = bridge::GroupText::viewOf(group.key());
  row->name = bridge::GroupText::viewOf(group.name());
  row->symbol = bridge::GroupText::viewOf(group.symbol());
  row->decimals = group.decimals;
  row->logoUri = bridge::GroupText::viewOf(group.logoUri());
  row->tokens = group.tokens;
  // The texts above are only views, so the row holds their keeper and can outlive the group.
  row->source = group.textKeeper();
  return row;
}

// Taking a row empties the group's pointer, so a second call over the same groups finds nothing.
// The untyped pointer returned still destroys the rows properly when its last owner lets go.
std::shared_ptr<void> takeLeftoverShownRows(const std::vector<TokenGroup>& groups) {
  std::shared_ptr<std::vector<std::shared_ptr<bridge::TokenGroupItem>>> leftovers;
  for (const TokenGroup& group : groups) {
    std::shared_ptr<bridge::TokenGroupItem> row = group->takeShownRow();
    if (!row) continue;
    if (!leftovers) leftovers = std::make_shared<std::vector<std::shared_ptr<bridge::TokenGroupItem>>>();
    leftovers->push_back(std::move(row));
  }
  return leftovers;
}

void addToken(TokenGroupObj& group, const TokenItem& token) {
  if (!token) throw ValueError("token is nil");
  if (token->groupKey() != group.key()) throw ValueError("token group key does not match");
  // The first token with a given key wins; a later one is dropped even if its other fields differ.
  // The scan is linear in the size of the group.
  for (const auto& member : group.tokens)
    if (member->key() == token->key()) return;
  group.tokens.push_back(token);
}

// Items A and C with group key g1 and B with g2, given as A, B, C, yield g1 holding A, C and g2
// holding B. The table may already hold groups, which then take further members.
void buildTokenGroups(const std::vector<TokenItem>& items, TokenGroupTable& table) {
  for (const auto& item : items) {
    if (!item) throw ValueError("token is nil");
    auto at = table.find(item->groupKey());
    if (at == table.end()) {
      auto group = std::make_shared<TokenGroupObj>(item);
      // The view is taken from the group before the pointer to it is moved away. It stays valid in
      // the table because the group keeps the token that owns the text.
      const std::string_view key = group->key();
      at = table.emplace(key, std::move(group)).first;
    }
    // Also adds the token that has just made the group, which the constructor leaves out of the
    // members.
    addToken(*at->second, item);
  }
}

TokenType getTokenGroupType(const TokenGroupObj& group) {
  return group.tokens.empty() ? TokenType::Unknown : group.tokens.front()->type;
}

bool isCommunityTokenGroup(const TokenGroupObj& group) {
  return std::any_of(group.tokens.begin(), group.tokens.end(),
                     [](const TokenItem& token) { return !isBlank(token->communityData().id); });
}

// Texts compare through char_traits<char>, which orders bytes as unsigned
// and puts a prefix first.
void sortTokenGroupsByKey(std::vector<TokenGroup>& groups) {
  std::stable_sort(groups.begin(), groups.end(),
                   [](const TokenGroup& a, const TokenGroup& b) { return a->key() < b->key(); });
}

// Names are compared as bytes, so capitals come before small letters: "Zoo" precedes "apple".
void sortTokenGroupsByName(std::vector<TokenGroup>& groups) {
  std::stable_sort(groups.begin(), groups.end(),
                   [](const TokenGroup& a, const TokenGroup& b) { return a->name() < b->name(); });
}

std::vector<TokenGroup> sortedByKey(const TokenGroupTable& table) {
  std::vector<TokenGroup> groups;
  groups.reserve(table.size());
  for (const auto& [key, group] : table) groups.push_back(group);
  sortTokenGroupsByKey(groups);
  return groups;
}

// A record that fails to convert is not reported here but passed on as text, so that both ways of
// building a result word the failure alike.
std::shared_ptr<TokenGroupsResult> buildTokenGroupsResult(const nlohmann::ordered_json& json,
                                                          const std::string& errorText) {
  if (!errorText.empty()) return tokenGroupsResultOf({}, errorText, {});
  std::vector<TokenItem> items;
  std::string recordError;
  try {
    items = createTokenItems(toTokenDtos(json));
  } catch (const VeltrixError& error) {
    recordError = error.what();
  }
  return tokenGroupsResultOf(items, {}, recordError);
}

std::shared_ptr<TokenGroupsResult> tokenGroupsResultOf(const std::vector<TokenItem>& items,
                                                       const std::string& errorText, const std::string& recordError) {
  auto result = std::make_shared<TokenGroupsResult>();
  if (!errorText.empty()) {
    result->error = errorText;
    return result;
  }
  try {
    // Thrown only to reach the handler below, which puts the common prefix before the message.
    if (!recordError.empty()) throw ValueError(recordError);
    TokenGroupTable table;
    buildTokenGroups(items, table);
    std::vector<TokenGroup> groups;
    groups.reserve(table.size());
    // The groups can be moved out because the table is local and is not searched again.
    for (auto& [key, group] : table) groups.push_back(std::move(group));
    sortTokenGroupsByName(groups);
    result->groups = std::move(groups);
  } catch (const VeltrixError& error) {
    // The failure gets a fresh result, so an error text never comes with groups beside it.
    auto failed = std::make_shared<TokenGroupsResult>();
    failed->error = std::string("Error building token groups result: ") + error.what();
    return failed;
  }
  return result;
}

}  // namespace token
