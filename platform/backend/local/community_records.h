// Small pieces shared by the community methods: finding a community the call may
// touch, the reply forms that carry a community, and the ids of channels and
// categories.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/local/community_store.h"
#include "platform/backend/local/messaging.h"

namespace local_backend {

class MethodContext;

namespace community_records {

// The clock and the user's chat key are the messaging records' own.
using messaging::nowMs;
using messaging::ownKey;

// The stored community, or -32000 "community not found: <id>".
nlohmann::ordered_json known(CommunityStore& store, const std::string& id);
// As known(), and only when the user controls the community or holds the owner or
// admin role in it; -32000 "not allowed to manage community: <id>" otherwise.
nlohmann::ordered_json managed(CommunityStore& store, const std::string& id);

// {"communities":[C],"communitiesSettings":[S]}.
nlohmann::ordered_json withSettings(CommunityStore& store, const nlohmann::ordered_json& community);
// {"communities":[C]}.
nlohmann::ordered_json communitiesOf(const nlohmann::ordered_json& community);

// A channel's own id: the chat id with every occurrence of the community id removed.
std::string channelIdOf(const std::string& communityId, const std::string& chatId);
// The chat id of the channel a community holds under `key`: the community id once,
// then the key without the community id, which is how the client reads a channel.
std::string channelChatId(const std::string& communityId, const std::string& key);
// A uuid text made from the first 16 bytes of H(communityId ‖ name ‖ clock).
std::string uuidFor(const std::string& communityId, const std::string& name, std::int64_t clock);

// The member record of a key: {"roles","alias","colorId","compressedKey","emojiHash"}.
nlohmann::ordered_json memberOf(const std::string& publicKey, nlohmann::ordered_json roles);

// The accounts a request to join or an edit of shared addresses reveals: one
// {"address","chain_ids":[],"isAirdropAddress"} per text of "addressesToReveal".
nlohmann::ordered_json revealedAccounts(const nlohmann::ordered_json& asked);

// A text, integer or bool member of an object param, or the fallback for another kind.
std::string textOf(const nlohmann::ordered_json& o, const char* key, const std::string& fallback = "");
std::int64_t integerOf(const nlohmann::ordered_json& o, const char* key, std::int64_t fallback = 0);
bool flagOf(const nlohmann::ordered_json& o, const char* key, bool fallback);
// params[index] as an object, or -32602.
const nlohmann::ordered_json& objectParam(const nlohmann::ordered_json& params, size_t index);

// A call whose one object param names a community by "communityId": the param, the
// store, and the community (found as known() or, for a managing call, managed()).
struct CommunityCall {
  enum Need { Known, Managed };
  CommunityCall(MethodContext& c, const nlohmann::ordered_json& params, Need need);
  const nlohmann::ordered_json& asked;
  CommunityStore store;
  nlohmann::ordered_json community;
};

}  // namespace community_records
}  // namespace local_backend
