// The community token record as the backend sends it. The community tokens service
// extends it with the fields it shows; the signal records carry it whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/uint256.h"
#include "records/community_tokens/community_token_types.h"
#include "records/signals/signal_reading.h"

namespace community_tokens {

// Read by toCommunityTokenDto below, and by the same rules wherever a signal record
// carries it: every key is optional and a value that is not an object (null included)
// reads as an object without keys.
struct CommunityTokenDto {
  TokenType tokenType = TokenType::Native;
  std::string communityId;
  std::string address;  // the contract address
  std::string name;
  std::string symbol;
  std::string description;
  UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::int64_t chainId = 0;
  std::uint8_t deployState = 0;
  std::string image;
  std::int64_t decimals = 0;
  std::string deployer;  // the deploying account's address
  std::uint8_t privilegesLevel = 0;  // 0 is the owner token
};

// A kind, deploy state or rank: a JSON integer from 0 to kMax as it is; a missing key
// or a value that is no integer 0; any other integer (a negative one, one beyond 64
// bits) kFallback.
template <class T, std::int64_t kMax, std::int64_t kFallback>
struct RankedIntegerCodec {
  static void read(records::JsonReader& in, T& value);
  static void write(records::JsonWriter& out, T value);
};
using TokenTypeCodec = RankedIntegerCodec<TokenType, 5, 2>;            // unknown kinds are collectibles
using DeployStateCodec = RankedIntegerCodec<std::uint8_t, 2, 0>;       // unknown states failed
using PrivilegesLevelCodec = RankedIntegerCodec<std::uint8_t, 2, 2>;   // unknown ranks ordinary tokens

// The supply: a JSON text read as a decimal number of at most 256 bits ("_" and blanks
// after a digit skipped, the empty text 0); a value of another kind is 0, a text that
// is no such number fails (ValueError). Written as a decimal text.
struct SupplyCodec {
  static void read(records::JsonReader& in, UInt256& value);
  static void write(records::JsonWriter& out, const UInt256& value);
};

constexpr auto recordFields(records::Of<CommunityTokenDto>) {
  using R = CommunityTokenDto;
  using signal_records::lenient;
  return records::table<R>(
      "CommunityTokenDto", records::field("tokenType", &R::tokenType, TokenTypeCodec{}),
      lenient("communityId", &R::communityId), lenient("address", &R::address), lenient("name", &R::name),
      lenient("symbol", &R::symbol), lenient("description", &R::description),
      records::field("supply", &R::supply, SupplyCodec{}), lenient("infiniteSupply", &R::infiniteSupply),
      lenient("transferable", &R::transferable), lenient("remoteSelfDestruct", &R::remoteSelfDestruct),
      lenient("chainId", &R::chainId), records::field("deployState", &R::deployState, DeployStateCodec{}),
      lenient("image", &R::image), lenient("decimals", &R::decimals), lenient("deployer", &R::deployer),
      records::field("privilegesLevel", &R::privilegesLevel, PrivilegesLevelCodec{}));
}

// One record read from the backend's JSON: a missing key or a value of another kind
// gives the field's default, a kind, deploy state or rank out of range its fallback
// (a collectible, failed, an ordinary token); only a supply text that is not a
// decimal number of at most 256 bits fails (ValueError). A value that is no object
// gives the empty record.
CommunityTokenDto toCommunityTokenDto(const nlohmann::ordered_json& value);
// The records of a JSON array, in order; another value gives none. An element whose
// supply is no decimal number fails the whole list (ValueError).
std::vector<CommunityTokenDto> toCommunityTokenDtoList(const nlohmann::ordered_json& node);

}  // namespace community_tokens

template <>
struct records::Codec<community_tokens::CommunityTokenDto>
    : signal_records::LenientRecordCodec<community_tokens::CommunityTokenDto> {};
