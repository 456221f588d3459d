#include "qml_bridge/token_group_item.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "records/wallet/token_item_obj.h"

namespace bridge {

namespace {

// Walks the record's field table, so that a field added to the token record is compared
// without anyone having to remember this function.
template <class T>
bool fieldsEqual(const T& a, const T& b) {
  if constexpr (records::Record<T>) {
    return std::apply([&](const auto&... field) { return (fieldsEqual(a.*(field.member), b.*(field.member)) && ...); },
                      records::kTable<T>.fields);
  } else {
    return a == b;
  }
}

}  // namespace

records::wallet::TokenType TokenGroupItem::type() const {
  const records::wallet::TokenItemObj* first = firstToken();
  return first ? first->type : records::wallet::TokenType::Unknown;
}

const records::wallet::TokenItemObj* TokenGroupItem::firstToken() const {
  return tokens.empty() ? nullptr : tokens.front().get();
}

bool TokenGroupItem::isCommunityGroup() const {
  return std::any_of(tokens.begin(), tokens.end(), [](const SharedToken& token) {
    return token && token->communityData.id.find_first_not_of(" \t\n\v\f\r") != std::string::npos;
  });
}

bool tokensEqual(const records::wallet::TokenItemObj& first, const records::wallet::TokenItemObj& second) {
  return fieldsEqual(first, second);
}

bool tokenListsEqual(const std::vector<SharedToken>& first, const std::vector<SharedToken>& second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const SharedToken& a = first[i];
    const SharedToken& b = second[i];
    if (a == b) continue;
    if (!a || !b || !tokensEqual(*a, *b)) return false;
  }
  return true;
}

}  // namespace bridge
