/*
 * Names a community token action for the log from a table ordered by the enum's values: 2 is
 * "Burn".
 */
#include "records/community_tokens/community_token_types.h"

#include "core/log/log_text.h"

namespace community_tokens {

std::string logValueText(CommunityTokenActionType value) {
  static constexpr std::string_view kNames[] = {"Unknown", "Airdrop", "Burn", "RemoteDestruct"};
  return std::string(vlog::enumName(static_cast<long long>(value), 0, kNames));
}

}  // namespace community_tokens
