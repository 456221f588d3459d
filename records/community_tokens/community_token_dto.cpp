#include "records/community_tokens/community_token_dto.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;

// A JSON number without fraction or exponent: an integer, whatever its size.
bool isIntegerText(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

template <class T, std::int64_t kMax, std::int64_t kFallback>
void RankedIntegerCodec<T, kMax, kFallback>::read(records::JsonReader& in, T& value) {
  const records::TokenKind kind = in.peek();
  if (kind != records::TokenKind::Number && kind != records::TokenKind::NegativeNumber) {
    in.skipValue();
    value = T(0);
    return;
  }
  std::string_view text = in.readRawText();
  if (!isIntegerText(text)) {
    value = T(0);  // a float is no integer
    return;
  }
  if (text.front() == '+') text.remove_prefix(1);
  // Only the digits of 0..kMax are in range; anything longer or negative is not.
  std::int64_t number = -1;
  if (text.size() <= 2 && text.front() != '-') number = std::stoll(std::string(text));
  value = T(number >= 0 && number <= kMax ? number : kFallback);
}

template <class T, std::int64_t kMax, std::int64_t kFallback>
void RankedIntegerCodec<T, kMax, kFallback>::write(records::JsonWriter& out, T value) {
  out.integer(static_cast<std::int64_t>(value));
}

template struct RankedIntegerCodec<TokenType, 5, 2>;
template struct RankedIntegerCodec<std::uint8_t, 2, 0>;
template struct RankedIntegerCodec<std::uint8_t, 2, 2>;

void SupplyCodec::read(records::JsonReader& in, UInt256& value) {
  // Wider than 256 bits fails rather than wrapping to a smaller supply.
  value = parseUInt256Exact(signal_records::readText(in));
}

void SupplyCodec::write(records::JsonWriter& out, const UInt256& value) { out.string(value.toDecimal()); }

CommunityTokenDto toCommunityTokenDto(const Json& value) {
  if (!value.is_object()) return {};
  return records::fromTree<CommunityTokenDto>(value);
}

std::vector<CommunityTokenDto> toCommunityTokenDtoList(const Json& node) {
  std::vector<CommunityTokenDto> tokens;
  if (!node.is_array()) return tokens;
  tokens.reserve(node.size());
  for (const Json& element : node) tokens.push_back(toCommunityTokenDto(element));
  return tokens;
}

}  // namespace community_tokens
