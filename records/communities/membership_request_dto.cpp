/*
 * Converts membership requests and their revealed accounts between JSON and records. The codec's
 * read takes the whole value as a tree before converting it, and its write builds a tree first, so
 * both directions share the plain functions here. Key spellings, including the odd one out
 * "chain_ids", must match in reader and writer for a request to survive the round trip.
 */
#include "records/communities/membership_request_dto.h"

#include <nlohmann/json.hpp>

#include "records/messages/tree_values.h"

namespace records::communities {

namespace {

using Json = nlohmann::ordered_json;
using records::tree::memberOf;
using records::tree::textOf;

}  // namespace

std::vector<RevealedAccount> toRevealedAccounts(const Json& node) {
  std::vector<RevealedAccount> accounts;
  if (!node.is_array()) return accounts;
  for (const auto& element : node) {
    if (!element.is_object()) continue;
    RevealedAccount account;
    if (const Json* chainIds = memberOf(element, "chain_ids"); chainIds && chainIds->is_array())
      for (const auto& chainId : *chainIds) account.chainIds.push_back(records::tree::integerValue(chainId));
    // Presence is checked apart from the reading, so one account without an address aborts the
    // whole list instead of being skipped like a non-object.
    if (!memberOf(element, "address")) signal_records::failKeyNotFound("address");
    account.address = textOf(element, "address");
    account.isAirdropAddress = records::tree::flagOf(element, "isAirdropAddress");
    accounts.push_back(std::move(account));
  }
  return accounts;
}

// A member whose value is no array keeps its key with an empty list, while one account lacking an
// address fails the whole map.
std::map<std::string, std::vector<RevealedAccount>> toRevealedAccountsByMember(const Json& node) {
  std::map<std::string, std::vector<RevealedAccount>> byMember;
  if (!node.is_object()) return byMember;
  for (const auto& [key, value] : node.items()) byMember.insert_or_assign(key, toRevealedAccounts(value));
  return byMember;
}

CommunityMembershipRequestDto toCommunityMembershipRequestDto(const Json& node) {
  CommunityMembershipRequestDto request;
  if (!node.is_object()) return request;
  request.id = textOf(node, "id");
  request.publicKey = textOf(node, "publicKey");
  request.chatId = textOf(node, "chatId");
  // Stored without a range check, so an unknown number such as 9 is kept; isMembershipRequestState
  // tells the known ones apart. The default 0 is none of them.
  request.state = records::tree::integerOf(node, "state");
  request.communityId = textOf(node, "communityId");
  request.our = textOf(node, "our");
  if (const Json* accounts = memberOf(node, "revealedAccounts"))
    request.revealedAccounts = toRevealedAccounts(*accounts);
  return request;
}

Json membershipRequestToJson(const CommunityMembershipRequestDto& request) {
  // An explicit array, so that a request without accounts writes [] and not null.
  Json accounts = Json::array();
  for (const auto& account : request.revealedAccounts)
    accounts.push_back(Json{
        {"chain_ids", account.chainIds}, {"address", account.address}, {"isAirdropAddress", account.isAirdropAddress}});
  return Json{{"id", request.id},
              {"publicKey", request.publicKey},
              {"chatId", request.chatId},
              {"state", request.state},
              {"communityId", request.communityId},
              {"our", request.our},
              {"revealedAccounts", std::move(accounts)}};
}

void MembershipRequestCodec::read(records::JsonReader& in, CommunityMembershipRequestDto& value) {
  Json node;
  in.readRaw(node);
  // The assignment replaces the whole record, and when the conversion raises, `value` keeps its
  // earlier contents.
  value = toCommunityMembershipRequestDto(node);
}

void MembershipRequestCodec::write(records::JsonWriter& out, const CommunityMembershipRequestDto& value) {
  out.raw(membershipRequestToJson(value));
}

}  // namespace records::communities
