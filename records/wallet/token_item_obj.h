// Token data that services write out: the token item handed out with a transaction
// message, and the token criteria of a community permission. "type" is the token
// kind's number in both.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"
#include "records/wallet/chain_address_table.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_type.h"

namespace records::wallet {

// What a token item is made of, field by field: the item's record on the wire. Build one,
// then make the item of it.
struct TokenItemFields {
  std::string key;
  std::string groupKey;
  std::string crossChainId;
  std::string address;
  std::string name;
  std::string symbol;
  std::int64_t decimals = 0;
  std::int64_t chainId = 0;
  std::string logoUri;
  bool customToken = false;
  CommunityDataDto communityData;
  bool soulbound = false;
  // 0 is a community's owner token; a token built without a level holds none of the
  // community levels (2, as a backend record without one gets).
  std::int64_t privilegesLevel = 2;
  TokenType type = TokenType::Native;
};

constexpr auto recordFields(Of<TokenItemFields>) {
  using R = TokenItemFields;
  return table<R>("TokenItemObj:ObjectType", field("key", &R::key), field("groupKey", &R::groupKey),
                  field("crossChainId", &R::crossChainId), field("address", &R::address),
                  field("name", &R::name), field("symbol", &R::symbol), field("decimals", &R::decimals),
                  field("chainId", &R::chainId), field("logoUri", &R::logoUri),
                  field("customToken", &R::customToken), field("communityData", &R::communityData),
                  field("soulbound", &R::soulbound), field("privilegesLevel", &R::privilegesLevel),
                  field("type", &R::type, AsNumber{}));
}

// One token on one chain, held by reference (an absent item is written as null). A token
// table holds many thousand of them, so an item keeps its texts in one buffer of its own
// (read as views that live as long as the item) and its community data only when it has
// some. Its texts are fixed when it is made: to change one, change its fields() and make a
// new item of them.
class TokenItemObj {
 public:
  TokenItemObj() = default;
  explicit TokenItemObj(const TokenItemFields& fields);
  TokenItemObj(const TokenItemObj& other);
  TokenItemObj& operator=(const TokenItemObj& other);
  // The moved-from item is left with empty texts.
  TokenItemObj(TokenItemObj&& other) noexcept;
  TokenItemObj& operator=(TokenItemObj&& other) noexcept;
  ~TokenItemObj() = default;

  std::string_view key() const { return text(kKey); }
  std::string_view groupKey() const { return text(kGroupKey); }
  std::string_view crossChainId() const { return text(kCrossChainId); }
  std::string_view address() const { return text(kAddress); }
  std::string_view name() const { return text(kName); }
  std::string_view symbol() const { return text(kSymbol); }
  std::string_view logoUri() const { return text(kLogoUri); }
  // Empty texts when the token has no community data.
  const CommunityDataDto& communityData() const;
  // Every field, texts copied.
  TokenItemFields fields() const;
  // Equal in every field (community data included).
  friend bool operator==(const TokenItemObj& a, const TokenItemObj& b);

  std::int64_t decimals = 0;
  std::int64_t chainId = 0;
  bool customToken = false;
  bool soulbound = false;
  std::int64_t privilegesLevel = 2;
  TokenType type = TokenType::Native;

 private:
  enum Text : std::size_t { kKey, kGroupKey, kCrossChainId, kAddress, kName, kSymbol, kLogoUri, kTextCount };

  std::string_view text(Text which) const {
    const std::uint32_t begin = which == kKey ? 0 : m_ends[which - 1];
    return {m_texts.get() + begin, m_ends[which] - begin};
  }

  // The texts one after the other; m_ends[i] is where text i ends. Null when all are empty.
  std::unique_ptr<char[]> m_texts;
  std::array<std::uint32_t, kTextCount> m_ends{};
  std::unique_ptr<const CommunityDataDto> m_communityData;  // null when all its texts are empty
};

struct TokenCriteriaDto {
  // Chain id to the token's contract address on that chain, in the backend's order.
  ChainAddressTable contractAddresses;
  TokenType type = TokenType::Native;
  std::string symbol;
  std::string name;
  std::string amount;
  std::int64_t decimals = 0;
  std::vector<std::string> tokenIds;
  std::string ensPattern;
  std::string amountInWei;
};

constexpr auto recordFields(Of<TokenCriteriaDto>) {
  using R = TokenCriteriaDto;
  return table<R>("TokenCriteriaDto", field("contract_addresses", &R::contractAddresses),
                  field("type", &R::type, AsNumber{}), field("symbol", &R::symbol), field("name", &R::name),
                  field("amount", &R::amount), field("decimals", &R::decimals),
                  field("tokenIds", &R::tokenIds), field("ens_pattern", &R::ensPattern),
                  field("amountInWei", &R::amountInWei));
}

}  // namespace records::wallet

namespace records {

// An item travels as its fields' record.
template <>
struct Codec<wallet::TokenItemObj> {
  static void read(JsonReader& in, wallet::TokenItemObj& value) {
    wallet::TokenItemFields fields;
    readFresh(in, fields);
    value = wallet::TokenItemObj(fields);
  }
  static void write(JsonWriter& out, const wallet::TokenItemObj& value) { records::write(out, value.fields()); }
};

// Items are shared as const.
template <>
struct Codec<const wallet::TokenItemObj> {
  static void write(JsonWriter& out, const wallet::TokenItemObj& value) { Codec<wallet::TokenItemObj>::write(out, value); }
};

}  // namespace records
