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
#include "records/wallet/token_list_item.h"
#include "services/token/token_group.h"
#include "services/token/token_item.h"

namespace token {

using records::wallet::TokenListItem;
using records::wallet::TokenListItemObj;

struct RefreshTokensResult : TaskResultObject {
  std::int64_t requestId = 0;
  std::string error;
  std::int64_t tokensCount = 0;
  TokensByKey tokensByKey;
  TokenGroupTable tokenGroupsByKey;
  std::vector<TokenGroup> tokenGroups;
  std::string tokenPreferencesJson;
  std::vector<std::shared_ptr<const TokenPreferencesDto>> tokenPreferences;
  std::int64_t allTokensCount = 0;
  TokenListsByGroupKey allTokensByGroupKey;
};

struct TokenListsResult : TaskResultObject {
  std::int64_t requestId = 0;
  std::string error;
  std::vector<TokenListItem> tokenLists;
};

}  // namespace token
