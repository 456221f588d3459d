// The result the background load of all members' revealed accounts posts:
// {"communityId", "response": member public key -> that member's accounts, "error"}.
#pragma once

#include <string_view>

#include "records/communities/community_event_args.h"

namespace records::communities {

// The community and its members' accounts. A text that is not a JSON object fails
// (the reader's error or ValueError), a non-empty "error" fails with that text
// (VeltrixError); a "response" that is no object gives no members.
CommunityMembersRevealedAccountsArgs readRevealedAccountsResult(std::string_view text);

}  // namespace records::communities
