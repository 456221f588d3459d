// What the token service's larger background tasks hand back by reference, and the
// token lists as the service keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/tasks/task_result.h"
#include "records/wallet/token_dto.h"
#include "services/token/token_group.h"
#include "services/token/token_item.h"

namespace token {

struct TokenListItemObj {
  std::string id;
  std::string name;
  // Seconds of Unix time, 0 when the backend's text cannot be read.
  std::int64_t timestamp = 0;
  std::int64_t fetchedTimestamp = 0;
  std::string source;
  VersionDto version;
  std::string logoUri;
  std::vector<TokenItem> tokens;
};
using TokenListItem = std::shared_ptr<const TokenListItemObj>;

struct RefreshTokensResult : TaskResultObject {
  std::int64_t requestId = 0;
  std::string error;
  std::int64_t tokensCount = 0;
  std::unordered_map<std::string, TokenItem> tokensByKey;
  TokenGroupTable tokenGroupsByKey;
  std::vector<TokenGroup> tokenGroups;
  std::string tokenPreferencesJson;
  std::vector<std::shared_ptr<const TokenPreferencesDto>> tokenPreferences;
  std::int64_t allTokensCount = 0;
  std::unordered_map<std::string, std::vector<TokenItem>> allTokensByGroupKey;
};

struct TokenListsResult : TaskResultObject {
  std::int64_t requestId = 0;
  std::string error;
  std::vector<TokenListItem> tokenLists;
};

}  // namespace token
