// Communities that simulated peers own: made by the peer action "peerCommunity", listed
// in the curated directory ("zephelext_curatedCommunities"), and answered by their
// owner when the user asks to join one (accept, decline or no answer, as the action
// chose).
#pragma once

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

namespace peer_communities {

// The owner's answer to the user's request to join `community`, when a peer owns it:
// the request and the community are stored as answered and "messages.new" follows
// two seconds later. Nothing for a community no peer owns, or one that never answers.
void answerRequest(MethodContext& c, const nlohmann::ordered_json& community, const nlohmann::ordered_json& request);

}  // namespace peer_communities
}  // namespace local_backend
