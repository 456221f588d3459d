#include "records/community_tokens/community_token_dto.h"

namespace community_tokens {

CommunityTokenDto toCommunityTokenDto(const nlohmann::ordered_json& value) {
  return records::fromTree<CommunityTokenDto>(value);
}

}  // namespace community_tokens
