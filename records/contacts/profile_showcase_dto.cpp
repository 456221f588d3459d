/*
 * Builds a showcase from the JSON tree of a reply: toProfileShowcaseDto takes the six lists one
 * after another through readList, which calls the matching converter for each element. The list
 * keys are strict, while the members inside an entry go through the lenient textOf and integerOf.
 */
#include "records/contacts/profile_showcase_dto.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "records/messages/tree_values.h"

namespace records::contacts {

namespace {

using Json = nlohmann::ordered_json;
using records::tree::integerOf;
using records::tree::textOf;

std::shared_ptr<ProfileShowcaseCommunity> toCommunity(const Json& node) {
  auto entry = std::make_shared<ProfileShowcaseCommunity>();
  entry->communityId = textOf(node, "communityId");
  entry->order = integerOf(node, "order");
  const std::int64_t status = integerOf(node, "membershipStatus");
  // The range is checked on the 64-bit number, before narrowing: 258 gives 0 here, whereas a cast
  // made first would keep the low byte and give 2, a valid status.
  entry->membershipStatus = static_cast<std::uint8_t>(status >= 0 && status <= 2 ? status : 0);
  return entry;
}

std::shared_ptr<ProfileShowcaseCollectible> toCollectible(const Json& node) {
  auto entry = std::make_shared<ProfileShowcaseCollectible>();
  entry->contractAddress = textOf(node, "contractAddress");
  entry->chainId = integerOf(node, "chainId");
  entry->tokenId = textOf(node, "tokenId");
  entry->order = integerOf(node, "order");
  return entry;
}

// A verified token carries just its symbol, while an unverified one is told apart by contract
// address and chain.
std::shared_ptr<ProfileShowcaseVerifiedToken> toVerifiedToken(const Json& node) {
  auto entry = std::make_shared<ProfileShowcaseVerifiedToken>();
  entry->symbol = textOf(node, "symbol");
  entry->order = integerOf(node, "order");
  return entry;
}

std::shared_ptr<ProfileShowcaseUnverifiedToken> toUnverifiedToken(const Json& node) {
  auto entry = std::make_shared<ProfileShowcaseUnverifiedToken>();
  entry->contractAddress = textOf(node, "contractAddress");
  entry->chainId = integerOf(node, "chainId");
  entry->order = integerOf(node, "order");
  return entry;
}

std::shared_ptr<ProfileShowcaseSocialLink> toSocialLink(const Json& node) {
  auto entry = std::make_shared<ProfileShowcaseSocialLink>();
  entry->text = textOf(node, "text");
  entry->url = textOf(node, "url");
  entry->order = integerOf(node, "order");
  return entry;
}

// Appends one entry per element, in array order; the entries' own order numbers are stored but not
// sorted by. The converter must return the shared_ptr type of the list it fills.
template <class T, class Reader>
void readList(const Json& result, const char* key, std::vector<std::shared_ptr<T>>& list, Reader reader) {
  const Json* member = records::tree::memberOf(result, key);
  // An absent key is an error, but a key present with null or another non-array kind passes the
  // next check and leaves the list empty.
  if (!member) throw ValueError(std::string("key not found: ") + key);
  if (!member->is_array()) return;
  for (const auto& element : *member) list.push_back(reader(element));
}

}  // namespace

std::shared_ptr<ProfileShowcaseAccount> toProfileShowcaseAccount(const Json& node) {
  auto entry = std::make_shared<ProfileShowcaseAccount>();
  entry->contactId = textOf(node, "contactId");
  entry->address = textOf(node, "address");
  entry->name = textOf(node, "name");
  // Read as text, unlike the integer colorId of ContactsDto.
  entry->colorId = textOf(node, "colorId");
  entry->emoji = textOf(node, "emoji");
  entry->order = integerOf(node, "order");
  return entry;
}

std::shared_ptr<ProfileShowcaseDto> toProfileShowcaseDto(const Json& result) {
  auto showcase = std::make_shared<ProfileShowcaseDto>();
  showcase->contactId = textOf(result, "contactId");
  // The lists are read in this order, so a result lacking both "accounts" and "socialLinks" raises
  // for "accounts". The throw leaves no partly filled showcase for the caller.
  readList(result, "communities", showcase->communities, toCommunity);
  readList(result, "accounts", showcase->accounts, toProfileShowcaseAccount);
  readList(result, "collectibles", showcase->collectibles, toCollectible);
  readList(result, "verifiedTokens", showcase->verifiedTokens, toVerifiedToken);
  readList(result, "unverifiedTokens", showcase->unverifiedTokens, toUnverifiedToken);
  readList(result, "socialLinks", showcase->socialLinks, toSocialLink);
  return showcase;
}

}  // namespace records::contacts
