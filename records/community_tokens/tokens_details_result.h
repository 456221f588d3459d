// The result the background read of a community's token details posts:
// {"communityTokensResponse": {"result": the backend's token records},
//  "communityTokenJsonItems": one state item per token, "communityId", "error"}.
#pragma once

#include <string_view>

#include "records/community_tokens/community_token_event_args.h"

namespace community_tokens {

// The community, its token records and their state items (passed on unread). A text
// that is not a JSON object fails (the reader's error or ValueError), a non-empty
// "error" fails with that text (VeltrixError), a missing member with a key error.
// `communityId` is set to the result's community id as soon as it is read, for the
// caller's failure report. A token whose supply is no decimal number is left out (see
// toCommunityTokenDtoList).
CommunityTokensDetailsArgs readTokensDetailsResult(std::string_view text, std::string& communityId);

}  // namespace community_tokens
