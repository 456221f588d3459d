// The user's own profile showcase choices: what the profile shows, to whom and in
// which position. The profile section writes them (type tags on) into the argument
// of the task that saves them; the save task reads them back leniently.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/enum_text.h"
#include "core/json/field_table.h"

namespace records::profile {

// Who sees a showcase entry. The backend's own replies carry the same numbers.
enum class ProfileShowcaseVisibility : std::uint8_t { ToNoOne, ToIDVerifiedContacts, ToContacts, ToEveryone };

}  // namespace records::profile

template <>
struct EnumTexts<records::profile::ProfileShowcaseVisibility> {
  static constexpr std::string_view kName = "ProfileShowcaseVisibility";
  static constexpr std::array<std::string_view, 4> kTexts{"ToNoOne", "ToIDVerifiedContacts", "ToContacts",
                                                          "ToEveryone"};
};

namespace records::profile {

struct ProfileShowcaseCommunityPreference {
  std::string communityId;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

struct ProfileShowcaseAccountPreference {
  std::string address;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

struct ProfileShowcaseCollectiblePreference {
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::string tokenId;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

struct ProfileShowcaseVerifiedTokenPreference {
  std::string symbol;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

struct ProfileShowcaseUnverifiedTokenPreference {
  std::string contractAddress;
  std::int64_t chainId = 0;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

struct ProfileShowcaseSocialLinkPreference {
  std::string url;
  std::string text;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t order = 0;
};

// Entries are shared; a list slot may be empty (written and read as null).
template <class Entry>
using ShowcaseList = std::vector<std::shared_ptr<Entry>>;

struct ProfileShowcasePreferencesDto {
  ShowcaseList<ProfileShowcaseCommunityPreference> communities;
  ShowcaseList<ProfileShowcaseAccountPreference> accounts;
  ShowcaseList<ProfileShowcaseCollectiblePreference> collectibles;
  ShowcaseList<ProfileShowcaseVerifiedTokenPreference> verifiedTokens;
  ShowcaseList<ProfileShowcaseUnverifiedTokenPreference> unverifiedTokens;
  ShowcaseList<ProfileShowcaseSocialLinkPreference> socialLinks;
};

constexpr auto recordFields(Of<ProfileShowcaseCommunityPreference>) {
  using R = ProfileShowcaseCommunityPreference;
  return table<R>("ProfileShowcaseCommunityPreference:ObjectType", field("communityId", &R::communityId),
                  field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

constexpr auto recordFields(Of<ProfileShowcaseAccountPreference>) {
  using R = ProfileShowcaseAccountPreference;
  return table<R>("ProfileShowcaseAccountPreference:ObjectType", field("address", &R::address),
                  field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

constexpr auto recordFields(Of<ProfileShowcaseCollectiblePreference>) {
  using R = ProfileShowcaseCollectiblePreference;
  return table<R>("ProfileShowcaseCollectiblePreference:ObjectType", field("contractAddress", &R::contractAddress),
                  field("chainId", &R::chainId), field("tokenId", &R::tokenId),
                  field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

constexpr auto recordFields(Of<ProfileShowcaseVerifiedTokenPreference>) {
  using R = ProfileShowcaseVerifiedTokenPreference;
  return table<R>("ProfileShowcaseVerifiedTokenPreference:ObjectType", field("symbol", &R::symbol),
                  field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

constexpr auto recordFields(Of<ProfileShowcaseUnverifiedTokenPreference>) {
  using R = ProfileShowcaseUnverifiedTokenPreference;
  return table<R>("ProfileShowcaseUnverifiedTokenPreference:ObjectType",
                  field("contractAddress", &R::contractAddress), field("chainId", &R::chainId),
                  field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

constexpr auto recordFields(Of<ProfileShowcaseSocialLinkPreference>) {
  using R = ProfileShowcaseSocialLinkPreference;
  return table<R>("ProfileShowcaseSocialLinkPreference:ObjectType", field("url", &R::url), field("text", &R::text),
                  field("showcaseVisibility", &R::showcaseVisibility), field("order", &R::order));
}

constexpr auto recordFields(Of<ProfileShowcasePreferencesDto>) {
  using R = ProfileShowcasePreferencesDto;
  return table<R>("ProfileShowcasePreferencesDto:ObjectType", field("communities", &R::communities),
                  field("accounts", &R::accounts), field("collectibles", &R::collectibles),
                  field("verifiedTokens", &R::verifiedTokens), field("unverifiedTokens", &R::unverifiedTokens),
                  field("socialLinks", &R::socialLinks));
}

}  // namespace records::profile
