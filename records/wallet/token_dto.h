// Tokens as the backend describes them, and the token lists that hold them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/field_table.h"

namespace records::wallet {

// The community that issued a community token.
struct CommunityDataDto {
  // TokenItemObj counts a token as having community data as soon as one of these four texts is
  // non-empty. A text added here has to join that test and the item's comparison as well.
  std::string id;
  std::string name;
  std::string color;
  std::string image;
};

constexpr auto recordFields(Of<CommunityDataDto>) {
  using R = CommunityDataDto;
  return table<R>("CommunityDataDto", field("id", &R::id), field("name", &R::name),
                  field("color", &R::color), field("image", &R::image));
}

struct TokenDto {
  std::string crossChainId;
  std::string address;
  std::string name;
  std::string symbol;
  std::int64_t decimals = 0;
  std::int64_t chainId = 0;
  std::string logoUri;
  bool custom = false;
  // Held by value, so it is present in each token; one without a community has four empty texts
  // here.
  CommunityDataDto communityData;
  bool soulbound = false;
  // Optional because 0 is a real level, that of the owner token; a plain number defaulting to 0
  // would make a token without a level look like an owner token.
  std::optional<std::int64_t> privilegesLevel;
};

// The flag travels as "custom" here, while the token item's record calls it "customToken"; the two
// tables are not interchangeable.
constexpr auto recordFields(Of<TokenDto>) {
  using R = TokenDto;
  return table<R>("TokenDto", field("crossChainId", &R::crossChainId), field("address", &R::address),
                  field("name", &R::name), field("symbol", &R::symbol), field("decimals", &R::decimals),
                  field("chainId", &R::chainId), field("logoUri", &R::logoUri), field("custom", &R::custom),
                  field("communityData", &R::communityData), field("soulbound", &R::soulbound),
                  field("privilegesLevel", &R::privilegesLevel));
}

// Three separate numbers rather than a text: version 1.12.0 is major 1, minor 12, patch 0, so a
// numeric comparison puts it after 1.9.0, which a comparison of texts would not.
struct VersionDto {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;
};

constexpr auto recordFields(Of<VersionDto>) {
  using R = VersionDto;
  return table<R>("VersionDto", field("major", &R::major), field("minor", &R::minor),
                  field("patch", &R::patch));
}

// One token list the backend knows; held by reference (a null entry is absent).
struct TokenListDto {
  std::string id;
  std::string name;
  // Both times are kept as the backend's text; TokenListItemObj holds them as seconds of Unix
  // time.
  std::string timestamp;
  std::string fetchedTimestamp;
  std::string source;
  VersionDto version;
  std::string logoUri;
  // Tokens are held by value here, so copying a list copies each of them; TokenListItemObj shares
  // its items instead.
  std::vector<TokenDto> tokens;
};

constexpr auto recordFields(Of<TokenListDto>) {
  using R = TokenListDto;
  // The record name carries ":ObjectType", as does that of TokenPreferencesDto, the other record
  // here held by reference. The records held by value use the bare struct name.
  return table<R>("TokenListDto:ObjectType", field("id", &R::id), field("name", &R::name),
                  field("timestamp", &R::timestamp), field("fetchedTimestamp", &R::fetchedTimestamp),
                  field("source", &R::source), field("version", &R::version),
                  field("logoUri", &R::logoUri), field("tokens", &R::tokens));
}

// The user's display preference for one token or token group; held by reference.
struct TokenPreferencesDto {
  std::string key;
  std::int64_t position = 0;
  std::int64_t groupPosition = 0;
  // A default-built preference is not visible, so code that makes one for a shown token has to set
  // this.
  bool visible = false;
  std::string communityId;
};

constexpr auto recordFields(Of<TokenPreferencesDto>) {
  using R = TokenPreferencesDto;
  return table<R>("TokenPreferencesDto:ObjectType", field("key", &R::key), field("position", &R::position),
                  field("groupPosition", &R::groupPosition), field("visible", &R::visible),
                  field("communityId", &R::communityId));
}

}  // namespace records::wallet
