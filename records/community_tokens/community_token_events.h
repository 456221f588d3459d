// The events of the community tokens: each one's name and the record its handlers get.
// The community tokens service emits them; the main module and the wallet follow them.
#pragma once

#include "core/events/event.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/received_community_token.h"

namespace community_tokens {

inline constexpr Event<CommunityTokensDetailsArgs> kTokenDetailsLoadedEvent{
    "communityTokens-communityTokenDetailsLoaded"};
// The details of a community's tokens could not be read: whoever waits for them stops.
inline constexpr Event<CommunityTokensDetailsFailedArgs> kTokenDetailsLoadingFailedEvent{
    "communityTokens-communityTokenDetailsLoadingFailed"};
inline constexpr Event<CommunityTokenOwnersArgs> kTokenOwnersFetchedEvent{
    "communityTokens-communityTokenOwnersFetched"};
inline constexpr Event<CommunityTokenOwnersArgs> kTokenOwnersLoadingFailedEvent{
    "communityTokens-communityTokenOwnersLoadingFailed"};
inline constexpr Event<CommunityTokenDeploymentArgs> kTokenDeploymentStoredEvent{
    "communityTokens-communityTokenDeploymentStored"};
inline constexpr Event<OwnerTokenDeploymentArgs> kOwnerTokenDeploymentStoredEvent{
    "communityTokens-ownerTokenDeploymentStored"};
inline constexpr Event<CommunityTokenDeployedStatusArgs> kTokenDeployStatusEvent{
    "communityTokens-communityTokenDeployStatus"};
inline constexpr Event<OwnerTokenDeployedStatusArgs> kOwnerTokenDeployStatusEvent{
    "communityTokens-ownerTokenDeployStatus"};
inline constexpr Event<CommunityTokenRemovedArgs> kTokenRemovedEvent{"communityTokens-communityTokenRemoved"};
// The backend could not forget the token; the service kept its list as it was.
inline constexpr Event<Args> kRemoveTokenFailedEvent{"communityTokens-removeCommunityTokenFailed"};
inline constexpr Event<RemoteDestructArgs> kTokenBurnStatusEvent{"communityTokens-communityTokenBurnStatus"};
inline constexpr Event<RemoteDestructArgs> kTokenBurnActionReceivedEvent{
    "communityTokens-communityTokenBurnActionReceived"};
inline constexpr Event<FinaliseOwnershipStatusArgs> kFinaliseOwnershipStatusEvent{
    "communityTokens-finaliseOwnershipStatus"};
inline constexpr Event<RemoteDestructArgs> kTokenRemoteDestructStatusEvent{
    "communityTokens-communityTokenRemoteDestructStatus"};
inline constexpr Event<AirdropArgs> kAirdropStatusEvent{"communityTokens-airdropStatus"};
inline constexpr Event<OwnerTokenOwnerAddressArgs> kOwnerTokenOwnerAddressEvent{
    "communityTokens-ownerTokenOwnerAddress"};
inline constexpr Event<OwnerTokenReceivedArgs> kOwnerTokenReceivedEvent{"communityTokens-ownerTokenReceived"};
// A wallet account received a community token.
inline constexpr Event<CommunityTokenReceivedArgs> kTokenReceivedEvent{"communityTokens-communityTokenReceived"};

}  // namespace community_tokens
