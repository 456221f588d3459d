/*
 * Decodes the page's JSON into preference records, one forEach pass per list. The small readers
 * turn missing or mistyped members into empty values, entry() fills the two fields that every
 * record shares, and each pass adds its own key. There are two ways to refuse input: a key with
 * the wrong number of parts drops its entry with a reason, while a bad list or chain id raises and
 * abandons the whole result.
 */
#include "modules/profile_section/profile/showcase_changes.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

#include "core/errors.h"
#include "qml_bridge/qml_types/showcase_visibility_enum.h"

namespace profile_section::profile {

namespace {

using json = nlohmann::json;
namespace rp = records::profile;
using rp::ProfileShowcaseVisibility;

// The settings page offers the visibilities by the names QML is handed.
static_assert(int(qml_types::ShowcaseVisibilities::ToNoOne) == int(ProfileShowcaseVisibility::ToNoOne) &&
              int(qml_types::ShowcaseVisibilities::ToIDVerifiedContacts) ==
                  int(ProfileShowcaseVisibility::ToIDVerifiedContacts) &&
              int(qml_types::ShowcaseVisibilities::ToContacts) == int(ProfileShowcaseVisibility::ToContacts) &&
              int(qml_types::ShowcaseVisibilities::ToEveryone) == int(ProfileShowcaseVisibility::ToEveryone));

// Absent and null are treated alike, so the callers need a single test.
const json* member(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

// The member's text when it is a JSON string, else the empty text.
std::string text(const json& entry, const char* key) {
  const json* value = member(entry, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The member's value when it is a JSON integer that fits, else 0.
std::int64_t integer(const json& entry, const char* key) {
  const json* value = member(entry, key);
  if (!value || !value->is_number_integer()) return 0;
  // An unsigned value above INT64_MAX would turn negative in the cast below, so it reads as 0
  // instead.
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) return 0;
  return value->get<std::int64_t>();
}

// The range is checked before the cast, so 4 or -1 becomes ToNoOne and a faulty value never shows
// an entry to more people.
ProfileShowcaseVisibility visibility(const json& entry) {
  const std::int64_t value = integer(entry, "showcaseVisibility");
  return value >= 0 && value <= 3 ? ProfileShowcaseVisibility(value) : ProfileShowcaseVisibility::ToNoOne;
}

// A decimal integer, sign and all; anything else stops the save.
std::int64_t chainId(const std::string& part) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops at the first character it cannot use, so the end is compared too: "10"
  // passes, "10x" raises although 10 was read. A number too large for 64 bits raises through
  // `error`.
  if (part.empty() || error != std::errc() || end != part.data() + part.size())
    throw ValueError("not a chain id: " + part);
  return value;
}

// Yields one part more than there are plus signs and keeps empty ones: "1+0xab+7" gives three
// parts, "1+" gives "1" and an empty part, and an empty key gives one empty part.
std::vector<std::string> split(const std::string& key) {
  std::vector<std::string> parts(1);
  for (char c : key) {
    if (c == '+') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// Each element of the list, which must be an array or absent or null; an element that
// is no object reads as an empty one.
template <class Each>
void forEach(const json& root, const char* key, Each each) {
  // An absent or null list is simply skipped and stays empty in the result.
  const json* list = member(root, key);
  if (!list) return;
  if (!list->is_array()) throw ValueError(std::string("\"") + key + "\" is not a list");
  // One shared empty object stands in for the elements that are no object, so each callback can
  // read its members as usual.
  static const json kEmpty = json::object();
  for (const json& entry : *list) each(entry.is_object() ? entry : kEmpty);
}

// Makes a record of the wanted kind with visibility and position set; the caller adds the fields
// that identify the entry.
template <class Preference>
std::shared_ptr<Preference> entry(const json& element) {
  auto preference = std::make_shared<Preference>();
  preference->showcaseVisibility = visibility(element);
  preference->order = integer(element, "showcasePosition");
  return preference;
}

}  // namespace

// The result is built locally and returned at the end, so when a chain id raises halfway the
// caller gets none of the entries already read.
ShowcaseToSave decodeShowcaseToSave(std::string_view input) {
  // The false argument makes the parser return a discarded value instead of throwing its own
  // exception, so callers see ValueError.
  const json root = json::parse(input, nullptr, false);
  if (root.is_discarded()) throw ValueError("the showcase is not JSON");
  ShowcaseToSave save;
  if (!root.is_object()) return save;
  rp::ProfileShowcasePreferencesDto& p = save.preferences;
  forEach(root, "communities", [&](const json& e) {
    auto community = entry<rp::ProfileShowcaseCommunityPreference>(e);
    community->communityId = text(e, "showcaseKey");
    p.communities.push_back(community);
  });
  forEach(root, "accounts", [&](const json& e) {
    auto account = entry<rp::ProfileShowcaseAccountPreference>(e);
    account->address = text(e, "showcaseKey");
    // Accounts hidden from everyone are still saved below, but are not announced as shown.
    if (account->showcaseVisibility != ProfileShowcaseVisibility::ToNoOne) save.shownAddresses.push_back(account->address);
    p.accounts.push_back(account);
  });
  forEach(root, "collectibles", [&](const json& e) {
    const auto parts = split(text(e, "showcaseKey"));
    // The count is checked before the chain id is read: "1+0xab" only loses its entry, while
    // "x+0xab+7" has three parts and raises in chainId().
    if (parts.size() != 3) {
      save.leftOut.emplace_back("Wrong collectible combined id provided");
      return;
    }
    auto collectible = entry<rp::ProfileShowcaseCollectiblePreference>(e);
    collectible->chainId = chainId(parts[0]);
    collectible->contractAddress = parts[1];
    collectible->tokenId = parts[2];
    p.collectibles.push_back(collectible);
  });
  forEach(root, "assets", [&](const json& e) {
    const std::string key = text(e, "showcaseKey");
    const auto parts = split(key);
    // The length test comes first, so a three-byte key is a symbol even with a plus sign in it:
    // "a+b" is not split. "1+0xab" goes on to the contract branch, and an empty key, which also
    // has one part, ends up left out.
    if (key.size() == 3 || (parts.size() == 1 && !key.empty())) {
      auto token = entry<rp::ProfileShowcaseVerifiedTokenPreference>(e);
      token->symbol = key;
      p.verifiedTokens.push_back(token);
    } else if (parts.size() == 2) {
      auto token = entry<rp::ProfileShowcaseUnverifiedTokenPreference>(e);
      token->chainId = chainId(parts[0]);
      token->contractAddress = parts[1];
      p.unverifiedTokens.push_back(token);
    } else {
      save.leftOut.emplace_back("Wrong unverified asset combined id provided");
    }
  });
  // Links have no combined id, so none is left out; missing texts are saved as empty.
  forEach(root, "socialLinks", [&](const json& e) {
    auto link = entry<rp::ProfileShowcaseSocialLinkPreference>(e);
    link->url = text(e, "url");
    link->text = text(e, "text");
    p.socialLinks.push_back(link);
  });
  return save;
}

}  // namespace profile_section::profile
