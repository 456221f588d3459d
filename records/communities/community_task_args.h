// Argument records of the community service's background tasks: community
// descriptions and lists, permissions, requests to join, shared addresses and
// categories. (Member actions, revealed accounts and metrics: core/tasks.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/tasks/task_arg.h"

namespace records::communities {

// A community's description; `communityId` and `importing` come back with the result.
struct AsyncRequestCommunityInfoTaskArg : QObjectTaskArg {
  std::string communityId;
  bool importing = false;
  bool tryDatabase = false;
};

struct AsyncLoadCommunitiesDataTaskArg : QObjectTaskArg {};

struct AsyncLoadCuratedCommunitiesTaskArg : QObjectTaskArg {};

struct AsyncCheckChannelPermissionsTaskArg : QObjectTaskArg {
  std::string communityId;
  std::string chatId;
};

// The two checks of addresses against a community's permissions. `checkNumber`, the
// number the service gave the check, comes back with its answer, so that an asker can
// tell the answer it waits for from those of earlier checks and of other askers.
struct AsyncCheckAllChannelsPermissionsTaskArg : QObjectTaskArg {
  std::string communityId;
  std::vector<std::string> addresses;
  std::int64_t checkNumber = 0;
};

struct AsyncCheckPermissionsToJoinTaskArg : QObjectTaskArg {
  std::string communityId;
  std::vector<std::string> addresses;
  std::int64_t checkNumber = 0;
};

// A request to join that reveals `addressesToShare` with their `signatures`.
struct AsyncRequestToJoinCommunityTaskArg : QObjectTaskArg {
  std::string communityId;
  std::string ensName;
  std::vector<std::string> addressesToShare;
  std::vector<std::string> signatures;
  std::string airdropAddress;
};

struct AsyncEditSharedAddressesTaskArg : QObjectTaskArg {
  std::string communityId;
  std::vector<std::string> addressesToShare;
  std::vector<std::string> signatures;
  std::string airdropAddress;
};

struct AsyncAcceptRequestToJoinCommunityTaskArg : QObjectTaskArg {
  std::string communityId;
  std::string requestId;
};

struct AsyncDeclineRequestToJoinCommunityTaskArg : QObjectTaskArg {
  std::string communityId;
  std::string requestId;
};

// Re-evaluates the permissions of all members. No starter writes it: its task
// reads the text of an AsyncGetRevealedAccountsArg and skips "memberPubkey".
struct AsyncReevaluateCommunityMembersPermissionsArg : QObjectTaskArg {
  std::string communityId;
};

// Whether a channel category is shown collapsed.
struct AsyncCollapseCategory : QObjectTaskArg {
  std::string communityId;
  std::string categoryId;
  bool collapsed = false;
};

constexpr auto recordFields(Of<AsyncRequestCommunityInfoTaskArg>) {
  using R = AsyncRequestCommunityInfoTaskArg;
  return table<R>("AsyncRequestCommunityInfoTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("importing", &R::importing),
                  field("tryDatabase", &R::tryDatabase));
}

constexpr auto recordFields(Of<AsyncLoadCommunitiesDataTaskArg>) {
  return table<AsyncLoadCommunitiesDataTaskArg>("AsyncLoadCommunitiesDataTaskArg:ObjectType",
                                                extends<QObjectTaskArg>);
}

constexpr auto recordFields(Of<AsyncLoadCuratedCommunitiesTaskArg>) {
  return table<AsyncLoadCuratedCommunitiesTaskArg>("AsyncLoadCuratedCommunitiesTaskArg:ObjectType",
                                                   extends<QObjectTaskArg>);
}

constexpr auto recordFields(Of<AsyncCheckChannelPermissionsTaskArg>) {
  using R = AsyncCheckChannelPermissionsTaskArg;
  return table<R>("AsyncCheckChannelPermissionsTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("chatId", &R::chatId));
}

constexpr auto recordFields(Of<AsyncCheckAllChannelsPermissionsTaskArg>) {
  using R = AsyncCheckAllChannelsPermissionsTaskArg;
  return table<R>("AsyncCheckAllChannelsPermissionsTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("addresses", &R::addresses),
                  field("checkNumber", &R::checkNumber));
}

constexpr auto recordFields(Of<AsyncCheckPermissionsToJoinTaskArg>) {
  using R = AsyncCheckPermissionsToJoinTaskArg;
  return table<R>("AsyncCheckPermissionsToJoinTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("addresses", &R::addresses),
                  field("checkNumber", &R::checkNumber));
}

constexpr auto recordFields(Of<AsyncRequestToJoinCommunityTaskArg>) {
  using R = AsyncRequestToJoinCommunityTaskArg;
  return table<R>("AsyncRequestToJoinCommunityTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("ensName", &R::ensName),
                  field("addressesToShare", &R::addressesToShare), field("signatures", &R::signatures),
                  field("airdropAddress", &R::airdropAddress));
}

constexpr auto recordFields(Of<AsyncEditSharedAddressesTaskArg>) {
  using R = AsyncEditSharedAddressesTaskArg;
  return table<R>("AsyncEditSharedAddressesTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("addressesToShare", &R::addressesToShare),
                  field("signatures", &R::signatures), field("airdropAddress", &R::airdropAddress));
}

constexpr auto recordFields(Of<AsyncAcceptRequestToJoinCommunityTaskArg>) {
  using R = AsyncAcceptRequestToJoinCommunityTaskArg;
  return table<R>("AsyncAcceptRequestToJoinCommunityTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("requestId", &R::requestId));
}

constexpr auto recordFields(Of<AsyncDeclineRequestToJoinCommunityTaskArg>) {
  using R = AsyncDeclineRequestToJoinCommunityTaskArg;
  return table<R>("AsyncDeclineRequestToJoinCommunityTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId), field("requestId", &R::requestId));
}

constexpr auto recordFields(Of<AsyncReevaluateCommunityMembersPermissionsArg>) {
  using R = AsyncReevaluateCommunityMembersPermissionsArg;
  return table<R>("AsyncReevaluateCommunityMembersPermissionsArg:ObjectType", extends<QObjectTaskArg>,
                  field("communityId", &R::communityId));
}

constexpr auto recordFields(Of<AsyncCollapseCategory>) {
  using R = AsyncCollapseCategory;
  return table<R>("AsyncCollapseCategory:ObjectType", extends<QObjectTaskArg>, field("communityId", &R::communityId),
                  field("categoryId", &R::categoryId), field("collapsed", &R::collapsed));
}

}  // namespace records::communities
