#include "records/profile/showcase_preferences_json.h"

#include <nlohmann/json.hpp>

#include <string>

#include "core/errors.h"

namespace records::profile {

namespace {

using json = nlohmann::ordered_json;

std::string text(const json& element, const char* key) {
  const auto found = element.find(key);
  return found != element.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::int64_t integer(const json& element, const char* key) {
  const auto found = element.find(key);
  if (found == element.end() || !found->is_number_integer()) return 0;
  if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return 0;
  return found->get<std::int64_t>();
}

ProfileShowcaseVisibility visibility(const json& element) {
  const std::int64_t value = integer(element, "showcaseVisibility");
  return value >= 0 && value <= 3 ? ProfileShowcaseVisibility(value) : ProfileShowcaseVisibility::ToNoOne;
}

void read(const json& e, ProfileShowcaseCommunityPreference& r) { r.communityId = text(e, "communityId"); }
void read(const json& e, ProfileShowcaseAccountPreference& r) { r.address = text(e, "address"); }
void read(const json& e, ProfileShowcaseCollectiblePreference& r) {
  r.contractAddress = text(e, "contractAddress");
  r.chainId = integer(e, "chainId");
  r.tokenId = text(e, "tokenId");
}
void read(const json& e, ProfileShowcaseVerifiedTokenPreference& r) { r.symbol = text(e, "symbol"); }
void read(const json& e, ProfileShowcaseUnverifiedTokenPreference& r) {
  r.contractAddress = text(e, "contractAddress");
  r.chainId = integer(e, "chainId");
}
void read(const json& e, ProfileShowcaseSocialLinkPreference& r) {
  r.url = text(e, "url");
  r.text = text(e, "text");
}

template <class Entry>
void readList(const json& result, const char* key, ShowcaseList<Entry>& list) {
  const auto found = result.find(key);
  if (found == result.end()) throw ValueError(std::string("key not found: ") + key);
  if (found->is_null()) return;
  if (!found->is_array()) throw ValueError(std::string("\"") + key + "\" is not a list");
  for (const json& element : *found) {
    auto entry = std::make_shared<Entry>();
    if (element.is_object()) {
      read(element, *entry);
      entry->showcaseVisibility = visibility(element);
      entry->order = integer(element, "order");
    }
    list.push_back(std::move(entry));
  }
}

json tail(const json& head, ProfileShowcaseVisibility visibility, std::int64_t order) {
  json element = head;
  element["showcaseVisibility"] = static_cast<int>(visibility);
  element["order"] = order;
  return element;
}

json write(const ProfileShowcaseCommunityPreference& r) { return {{"communityId", r.communityId}}; }
json write(const ProfileShowcaseAccountPreference& r) { return {{"address", r.address}}; }
json write(const ProfileShowcaseCollectiblePreference& r) {
  return {{"chainId", r.chainId}, {"tokenId", r.tokenId}, {"contractAddress", r.contractAddress}};
}
json write(const ProfileShowcaseVerifiedTokenPreference& r) { return {{"symbol", r.symbol}}; }
json write(const ProfileShowcaseUnverifiedTokenPreference& r) {
  return {{"contractAddress", r.contractAddress}, {"chainId", r.chainId}};
}
json write(const ProfileShowcaseSocialLinkPreference& r) { return {{"text", r.text}, {"url", r.url}}; }

template <class Entry>
json writeList(const ShowcaseList<Entry>& list) {
  json array = json::array();
  for (const auto& entry : list)
    if (entry) array.push_back(tail(write(*entry), entry->showcaseVisibility, entry->order));
  return array;
}

}  // namespace

ProfileShowcasePreferencesDto readShowcasePreferences(const json& result) {
  if (!result.is_object()) throw ValueError("the showcase preferences are not an object");
  ProfileShowcasePreferencesDto preferences;
  readList(result, "communities", preferences.communities);
  readList(result, "accounts", preferences.accounts);
  readList(result, "collectibles", preferences.collectibles);
  readList(result, "verifiedTokens", preferences.verifiedTokens);
  readList(result, "unverifiedTokens", preferences.unverifiedTokens);
  readList(result, "socialLinks", preferences.socialLinks);
  return preferences;
}

json writeShowcasePreferences(const ProfileShowcasePreferencesDto& p) {
  return {{"communities", writeList(p.communities)},           {"accounts", writeList(p.accounts)},
          {"collectibles", writeList(p.collectibles)},         {"verifiedTokens", writeList(p.verifiedTokens)},
          {"unverifiedTokens", writeList(p.unverifiedTokens)}, {"socialLinks", writeList(p.socialLinks)}};
}

}  // namespace records::profile
