// The results the background loads of revealed accounts post, for one member
// {"communityId", "memberPubkey", "response", "error"} and for all members
// {"communityId", "response", "error"}: "response" is the backend's whole reply.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "records/communities/community_event_args.h"

namespace records::communities {

// The reply's "result" of such a task result. Fails (VeltrixError) with the task's own
// non-empty "error", with the message of an error the reply carries (the reader's error
// when that error does not read as one), or with a key error when "response" or its
// "result" is absent.
const nlohmann::ordered_json& revealedAccountsReplyResult(const nlohmann::ordered_json& taskResult);

// The community and its members' accounts: the reply's "result" must be an object whose
// every member is a list of accounts (ValueError otherwise), and "communityId" must be
// there. A text that is not JSON fails with the reader's error.
CommunityMembersRevealedAccountsArgs readRevealedAccountsResult(std::string_view text);

}  // namespace records::communities
