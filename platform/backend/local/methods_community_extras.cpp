// The smaller community calls around joining and owning: the messages to sign for
// the addresses a request to join shares, the accounts a member revealed, changing
// them, the member-name check, control-node promotion, a community's id from its
// private key, and a well-formed answer for the lost-ownership notification, which the
// stand-in has nothing behind.
#include "platform/backend/local/community_records.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using namespace community_records;

// One message to sign per shared address: "0x" + H(communityId ‖ member ‖ address).
ordered_json requestsForSigning(MethodContext&, const ordered_json& params) {
  const std::string member = stringParam(params, 0);
  const std::string communityId = stringParam(params, 1);
  ordered_json out = ordered_json::array();
  const ordered_json& addresses = param(params, 2);
  if (!addresses.is_array()) throw RpcFailure(kInvalidParams, "parameter 2 is not an array");
  for (const auto& address : addresses) {
    if (!address.is_string()) continue;
    const auto digest = keykit::keccak256(communityId + member + address.get<std::string>());
    out.push_back({{"data", "0x" + keykit::toHex(digest)}, {"account", address}, {"password", ""}});
  }
  return out;
}

// The newest request of the member to the community, if any.
std::optional<ordered_json> latestRequest(CommunityStore& store, const std::string& communityId,
                                          const std::string& member) {
  std::optional<ordered_json> found;
  for (auto& request : store.allRequests())
    if (textOf(request, "communityId") == communityId && textOf(request, "publicKey") == member) found = request;
  return found;
}

ordered_json revealedOf(const std::optional<ordered_json>& request) {
  if (!request || !request->contains("revealedAccounts")) return ordered_json::array();
  return (*request)["revealedAccounts"];
}

const MethodRegistration kCommunityExtras{
    {"zephelext_generateJoiningCommunityRequestsForSigning", requestsForSigning},
    {"zephelext_generateEditCommunityRequestsForSigning", requestsForSigning},
    {"zephelext_getRevealedAccounts",
     [](MethodContext& c, const ordered_json& params) {
       CommunityStore store(c.profile());
       return revealedOf(latestRequest(store, stringParam(params, 0), stringParam(params, 1)));
     }},
    {"zephelext_getRevealedAccountsForAllMembers",
     [](MethodContext& c, const ordered_json& params) {
       CommunityStore store(c.profile());
       const std::string communityId = stringParam(params, 0);
       ordered_json out = ordered_json::object();
       for (const auto& request : store.allRequests())
         if (textOf(request, "communityId") == communityId)
           out[textOf(request, "publicKey")] = revealedOf(request);
       return out;
     }},
    // The user's latest request to the community takes the new addresses.
    {"zephelext_editSharedAddressesForCommunity",
     [](MethodContext& c, const ordered_json& params) {
       CommunityCall call(c, params, CommunityCall::Known);
       auto request = latestRequest(call.store, textOf(call.asked, "communityId"), ownKey(c));
       if (!request) throw RpcFailure(kDomainError, "no request to join the community");
       (*request)["revealedAccounts"] = revealedAccounts(call.asked);
       call.store.putRequest(*request);
       return ordered_json();
     }},
    {"zephelext_reevaluateCommunityMembersPermissions",
     [](MethodContext& c, const ordered_json& params) {
       CommunityStore store(c.profile());
       managed(store, textOf(objectParam(params, 0), "communityId"));
       return ordered_json();
     }},
    {"zephelext_isDisplayNameDupeOfCommunityMember",
     [](MethodContext& c, const ordered_json& params) {
       const std::string name = stringParam(params, 0);
       const std::string me = ownKey(c);
       CommunityStore store(c.profile());
       for (const auto& community : store.communities()) {
         const auto members = community.find("members");
         if (members == community.end() || !members->is_object()) continue;
         for (const auto& [key, member] : members->items())
           if (key != me && (textOf(member, "displayName") == name || textOf(member, "alias") == name))
             return ordered_json(true);
       }
       return ordered_json(false);
     }},
    // Only the profile that made a community holds its key, and so can become its control node.
    {"zephelext_promoteSelfToControlNode",
     [](MethodContext& c, const ordered_json& params) {
       CommunityStore store(c.profile());
       const std::string id = stringParam(params, 0);
       ordered_json community = known(store, id);
       if (!store.keyIndex(id)) throw RpcFailure(kDomainError, "no key held for community: " + id);
       community["isControlNode"] = true;
       store.put(community);
       return communitiesOf(community);
     }},
    // "0x" + the compressed public key of a community's private key: the community's id.
    // A key that is none is refused without echoing it.
    {"zephelext_getCommunityPublicKeyFromPrivateKey",
     [](MethodContext&, const ordered_json& params) {
       const auto key = keykit::fromPrefixedHex(stringParam(params, 0));
       const auto point = key && key->size() == 32 ? keykit::publicKeyOf(*key, true) : std::nullopt;
       if (!point) throw RpcFailure(kDomainError, "invalid private key");
       return ordered_json("0x" + keykit::toHex(*point));
     }},
    {"zephelext_registerLostOwnershipNotification",
     [](MethodContext&, const ordered_json&) { return ordered_json::object(); }},
};

}  // namespace
}  // namespace local_backend
