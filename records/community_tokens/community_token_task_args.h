// Argument records of the community tokens service's background tasks. (All
// community tokens: core/tasks.)
#pragma once

#include <cstdint>
#include <string>

#include "core/tasks/task_arg.h"

namespace community_tokens {

// Plain argument records for background tasks that read community token data, each paired with a
// constexpr recordFields overload describing it. The overload ties text keys to member pointers,
// so generic record code can reach the fields without knowing the struct. Its tag parameter,
// records::Of of the record type, carries no data and serves to pick the overload. A member added
// to a struct stays out of its description until the table names it too.
struct GetCommunityTokensDetailsArg : QObjectTaskArg {
  std::string communityId;
};

// Identifies one contract by chain and address together; unlike the other records here it carries
// no community id.
struct GetOwnerTokenOwnerAddressArgs : QObjectTaskArg {
  std::int64_t chainId = 0;
  std::string contractAddress;
};

// Holders of a community asset token; `requestId`, the fetch's number, comes back with
// the result.
struct FetchAssetOwnersArg : QObjectTaskArg {
  std::int64_t chainId = 0;
  std::string contractAddress;
  std::string communityId;
  std::int64_t requestId = 0;
};

// Holders of a community collectible; `requestId` as above.
struct FetchCollectibleOwnersArg : QObjectTaskArg {
  std::int64_t chainId = 0;
  std::string contractAddress;
  std::string communityId;
  std::int64_t requestId = 0;
};

constexpr auto recordFields(records::Of<GetCommunityTokensDetailsArg>) {
  using R = GetCommunityTokensDetailsArg;
  // The type text and the keys are literals, so renaming the struct or a member in C++ leaves them
  // as they are.
  return records::table<R>("GetCommunityTokensDetailsArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("communityId", &R::communityId));
}

constexpr auto recordFields(records::Of<GetOwnerTokenOwnerAddressArgs>) {
  using R = GetOwnerTokenOwnerAddressArgs;
  // The plural "Args" is part of this type text, while the other records here end in "Arg".
  return records::table<R>("GetOwnerTokenOwnerAddressArgs:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("chainId", &R::chainId),
                           records::field("contractAddress", &R::contractAddress));
}

constexpr auto recordFields(records::Of<FetchAssetOwnersArg>) {
  using R = FetchAssetOwnersArg;
  return records::table<R>("FetchAssetOwnersArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("chainId", &R::chainId),
                           records::field("contractAddress", &R::contractAddress),
                           records::field("communityId", &R::communityId), records::field("requestId", &R::requestId));
}

constexpr auto recordFields(records::Of<FetchCollectibleOwnersArg>) {
  using R = FetchCollectibleOwnersArg;
  // Same four keys as FetchAssetOwnersArg; the type text is what tells the two descriptions apart.
  return records::table<R>("FetchCollectibleOwnersArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("chainId", &R::chainId),
                           records::field("contractAddress", &R::contractAddress),
                           records::field("communityId", &R::communityId), records::field("requestId", &R::requestId));
}

}  // namespace community_tokens
