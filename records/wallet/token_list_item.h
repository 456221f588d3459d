// One token list as the wallet keeps it: where it comes from, its version and its tokens.
// Shared and never changed once built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/wallet/token_dto.h"
#include "records/wallet/token_item_obj.h"

namespace records::wallet {

struct TokenListItemObj {
  std::string id;
  std::string name;
  // Seconds of Unix time, 0 when the backend's text cannot be read.
  std::int64_t timestamp = 0;
  std::int64_t fetchedTimestamp = 0;
  std::string source;
  VersionDto version;
  std::string logoUri;
  std::vector<std::shared_ptr<const TokenItemObj>> tokens;
};
using TokenListItem = std::shared_ptr<const TokenListItemObj>;

}  // namespace records::wallet
