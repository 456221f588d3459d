/*
 * Finds the community a call names, reads JSON members with fallbacks and builds small reply
 * objects. CommunityCall ties these together: it checks the first parameter, opens the store, then
 * loads the community, with a rights check for managing calls. A lookup that fails throws
 * RpcFailure, so code after it always has a record. The channel id functions give one normal form,
 * which the community store uses to match a channel with its chat row.
 */
#include "platform/backend/local/community_records.h"

#include <chrono>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"

namespace local_backend::community_records {

using nlohmann::ordered_json;

ordered_json known(CommunityStore& store, const std::string& id) {
  auto community = store.community(id);
  if (!community) throw RpcFailure(kDomainError, "community not found: " + id);
  return *community;
}

// An unknown id fails as "not found" before rights are looked at. A record with neither member
// reads as not controlled with role 0, so it is refused.
ordered_json managed(CommunityStore& store, const std::string& id) {
  ordered_json community = known(store, id);
  const std::int64_t role = integerOf(community, "memberRole");
  if (!flagOf(community, "isControlNode", false) && role != 1 && role != 4)
    throw RpcFailure(kDomainError, "not allowed to manage community: " + id);
  return community;
}

ordered_json withSettings(CommunityStore& store, const ordered_json& community) {
  return ordered_json{{"communities", ordered_json::array({community})},
                      {"communitiesSettings", ordered_json::array({store.settings(textOf(community, "id"))})}};
}

ordered_json communitiesOf(const ordered_json& community) {
  return ordered_json{{"communities", ordered_json::array({community})}};
}

std::string channelIdOf(const std::string& communityId, const std::string& chatId) {
  // Searching for an empty text matches everywhere and erases nothing, so without this return the
  // loop would not end.
  if (communityId.empty()) return chatId;
  std::string out = chatId;
  // The search resumes at the cut itself, so adjacent copies go too: with community id "0xab",
  // "0xab0xabc1" becomes "0xabc1", then "c1".
  for (auto at = out.find(communityId); at != std::string::npos; at = out.find(communityId, at))
    out.erase(at, communityId.size());
  return out;
}

// Accepts a bare key or a full chat id: with community id "0xab", both "c1" and "0xabc1" give
// "0xabc1", so applying it twice changes nothing.
std::string channelChatId(const std::string& communityId, const std::string& key) {
  return communityId + channelIdOf(communityId, key);
}

std::string uuidFor(const std::string& communityId, const std::string& name, std::int64_t clock) {
  const auto digest = keykit::keccak256(communityId + name + std::to_string(clock));
  // 16 bytes make 32 hex digits, cut below into groups of 8, 4, 4, 4 and 12. A prefix in the text
  // would shift every cut.
  const std::string hex = keykit::toHex(std::span<const std::uint8_t>(digest.data(), 16));
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

ordered_json memberOf(const std::string& publicKey, ordered_json roles) {
  // The contact is const, so reading a key cannot add it: contactOf must supply all four members
  // copied below.
  const ordered_json contact = ChatStore::contactOf(publicKey, "");
  return ordered_json{{"roles", std::move(roles)},
                      {"alias", contact["alias"]},
                      {"colorId", contact["colorId"]},
                      {"compressedKey", contact["compressedKey"]},
                      {"emojiHash", contact["emojiHash"]}};
}

ordered_json revealedAccounts(const ordered_json& asked) {
  ordered_json accounts = ordered_json::array();
  const auto listed = asked.find("addressesToReveal");
  if (listed == asked.end() || !listed->is_array()) return accounts;
  // Addresses are compared in lower case but returned as they were given. Without an airdrop
  // address, no account is marked.
  const std::string airdrop = lowerCase(textOf(asked, "airdropAddress"));
  for (const auto& address : *listed)
    if (address.is_string())
      accounts.push_back({{"address", address},
                          {"chain_ids", ordered_json::array()},
                          {"isAirdropAddress", !airdrop.empty() && lowerCase(address.get<std::string>()) == airdrop}});
  return accounts;
}

std::string textOf(const ordered_json& o, const char* key, const std::string& fallback) {
  if (!o.is_object()) return fallback;
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Only JSON integers count: 4 is read as 4, while 4.0, "4" and null give the fallback.
std::int64_t integerOf(const ordered_json& o, const char* key, std::int64_t fallback) {
  if (!o.is_object()) return fallback;
  const auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<std::int64_t>() : fallback;
}

bool flagOf(const ordered_json& o, const char* key, bool fallback) {
  if (!o.is_object()) return fallback;
  const auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const ordered_json& objectParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_object()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an object");
  return value;
}

// The param is checked before the store is opened. `asked` is a reference into `params`, so
// `params` must outlive this object. A missing "communityId" reads as an empty id, which the
// lookup then reports as not found.
CommunityCall::CommunityCall(MethodContext& c, const ordered_json& params, Need need)
    : asked(objectParam(params, 0)), store(c.profile()) {
  const std::string id = textOf(asked, "communityId");
  community = need == Managed ? managed(store, id) : known(store, id);
}

}  // namespace local_backend::community_records
