// The events of the communities: each one's name and the record its handlers get.
// The community service emits them; the chat section, the communities module and the
// main module follow them.
#pragma once

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/communities/community_event_args.h"
#include "records/communities/discord_event_args.h"

namespace records::communities {

inline constexpr Event<CommunityArgs> kCommunityAdded{"communityAdded"};
inline constexpr Event<CommunityArgs> kCommunityCreated{"communityCreated"};
inline constexpr Event<CommunityArgs> kCommunityEdited{"communityEdited"};
inline constexpr Event<CommunityArgs> kCommunityJoined{"communityJoined"};
inline constexpr Event<CommunityArgs> kCommunitySpectated{"communitySpectated"};
inline constexpr Event<CommunityArgs> kCommunityKicked{"communityKicked"};
inline constexpr Event<CommunityArgs> kCommunityImported{"communityImported"};
inline constexpr Event<CommunityArgs> kCommunityDataImported{"communityDataImported"};
inline constexpr Event<CommunityArgs> kCommunityLoadDataFailed{"communityLoadDataFailed"};
inline constexpr Event<CommunityArgs> kCuratedCommunityFound{"curatedCommunityFound"};
inline constexpr Event<CommunitiesArgs> kCommunityUpdated{"communityUpdated"};
inline constexpr Event<CommunitiesArgs> kCuratedCommunitiesUpdated{"curatedCommunitiesUpdated"};
inline constexpr Event<CommunitiesArgs> kCuratedCommunitiesLoaded{"curatedCommunitiesLoaded"};
inline constexpr Event<Args> kCuratedCommunitiesLoading{"curatedCommunitiesLoading"};
inline constexpr Event<Args> kCuratedCommunitiesLoadingFailed{"curatedCommunitiesLoadingFailed"};
inline constexpr Event<Args> kCommunityDataLoaded{"communityDataLoaded"};
inline constexpr Event<Args> kCommunityTokensChanged{"communityTokensChanged"};
inline constexpr Event<CommunityIdArgs> kCommunityLeft{"communityLeft"};
inline constexpr Event<CommunityIdArgs> kCommunityLostOwnership{"communityLostOwnership"};
inline constexpr Event<CommunityIdArgs> kCommunityHistoryArchivesDownloadStarted{
    "communityHistoryArchivesDownloadStarted"};
inline constexpr Event<CommunityIdArgs> kCommunityHistoryArchivesDownloadFinished{
    "communityHistoryArchivesDownloadFinished"};
inline constexpr Event<CommunityIdArgs> kWaitingOnNewCommunityOwnerToConfirmRequestToRejoin{
    "waitingOnNewCommunityOwnerToConfirmRequestToRejoin"};
inline constexpr Event<CommunityIdArgs> kCommunityEditSharedAddressesSucceded{"communityEditSharedAddressesSucceded"};
inline constexpr Event<CommunityRequestFailedArgs> kCommunityEditSharedAddressesFailed{
    "communityEditSharedAddressesFailed"};
inline constexpr Event<CommunityRequestFailedArgs> kCommunityMyRequestFailed{"communityMyRequestFailed"};
inline constexpr Event<CommunityRequestArgs> kCommunityMyRequestAdded{"communityMyRequestAdded"};
inline constexpr Event<CommunityRequestArgs> kNewRequestToJoinCommunity{"newRequestToJoinCommunity"};
inline constexpr Event<CommunityRequestArgs> kRequestToJoinCommunityAccepted{"requestToJoinCommunityAccepted"};
inline constexpr Event<CanceledCommunityRequestArgs> kRequestToJoinCommunityCanceled{"requestToJoinCommunityCanceled"};
inline constexpr Event<CommunityMemberStateArgs> kCommunityMemberStatusChanged{"communityMemberStatusChanged"};
inline constexpr Event<CommunityMemberStateArgs> kCommunityMemberReevaluationStatus{
    "communityMemberReevaluationStatus"};
inline constexpr Event<CommunityMembersArgs> kCommunityMembersChanged{"communityMembersChanged"};
inline constexpr Event<CommunityMemberRevealedAccountsArgs> kCommunityMemberRevealedAccountsLoaded{
    "communityMemberRevealedAccountsLoaded"};
inline constexpr Event<CommunityMembersRevealedAccountsArgs> kCommunityMembersRevealedAccountsLoaded{
    "communityMembersRevealedAccountsLoaded"};
inline constexpr Event<CommunityMemberArgs> kCommunityMemberApproved{"communityMemberApproved"};
inline constexpr Event<CommunityMemberArgs> kAcceptRequestToJoinLoading{"acceptRequestToJoinLoading"};
inline constexpr Event<CommunityMemberArgs> kAcceptRequestToJoinFailed{"acceptRequestToJoinFailed"};
inline constexpr Event<CommunityMemberArgs> kAcceptRequestToJoinFailedNoPermission{
    "acceptRequestToJoinFailedNoPermission"};
inline constexpr Event<CommunityMemberArgs> kDeclineRequestToJoinLoading{"declineRequestToJoinLoading"};
inline constexpr Event<CommunityMemberArgs> kDeclineRequestToJoinSuccess{"declineRequestToJoinSuccess"};
inline constexpr Event<CommunityMemberArgs> kDeclineRequestToJoinFailed{"declineRequestToJoinFailed"};
inline constexpr Event<CheckPermissionsToJoinResponseArgs> kCheckPermissionsToJoinResponse{
    "checkPermissionsToJoinResponse"};
inline constexpr Event<CheckPermissionsToJoinFailedArgs> kCheckPermissionsToJoinFailed{"checkPermissionsToJoinFailed"};
inline constexpr Event<CommunityMetricsArgs> kCommunityMetricsUpdated{"communityMetricsUpdated"};
inline constexpr Event<CommunityMutedArgs> kCommunityMuted{"communityMuted"};
inline constexpr Event<CategoryMutedArgs> kCategoryMuted{"categoryMuted"};
inline constexpr Event<CategoryMutedArgs> kCategoryUnmuted{"categoryUnmuted"};
inline constexpr Event<CategoryChangeArgs> kCommunityCategoryCreated{"communityCategoryCreated"};
inline constexpr Event<CategoryChangeArgs> kCommunityCategoryEdited{"communityCategoryEdited"};
inline constexpr Event<CategoryChangeArgs> kCommunityCategoryNameEdited{"communityCategoryNameEdited"};
inline constexpr Event<CategoryChangeArgs> kCommunityCategoryDeleted{"communityCategoryDeleted"};
inline constexpr Event<CategoryPositionArgs> kCommunityCategoryReordered{"communityCategoryReordered"};
inline constexpr Event<CommunityChannelArgs> kCommunityChannelCreated{"communityChannelCreated"};
inline constexpr Event<CommunityChannelArgs> kCommunityChannelEdited{"communityChannelEdited"};
inline constexpr Event<CommunityChannelArgs> kCommunityChannelDeleted{"communityChannelDeleted"};
inline constexpr Event<CommunityChatOrderArgs> kCommunityChannelReordered{"communityChannelReordered"};
inline constexpr Event<CommunityChatOrderArgs> kCommunityChannelCategoryChanged{"communityChannelCategoryChanged"};
inline constexpr Event<CommunityChatsOrderArgs> kCommunityChannelsReordered{"communityChannelsReordered"};
inline constexpr Event<CommunityTokenMetadataArgs> kCommunityTokenMetadataAdded{"communityTokenMetadataAdded"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionCreated{
    "communityTokenPermissionCreated"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionUpdated{
    "communityTokenPermissionUpdated"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionDeleted{
    "communityTokenPermissionDeleted"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionCreationOrUpdateSucceeded{
    "communityTokenPermissionCreationOrUpdateSucceeded"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionCreationFailed{
    "communityTokenPermissionCreationFailed"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionUpdateFailed{
    "communityTokenPermissionUpdateFailed"};
inline constexpr Event<CommunityTokenPermissionArgs> kCommunityTokenPermissionDeletionFailed{
    "communityTokenPermissionDeletionFailed"};
inline constexpr Event<DiscordCategoriesAndChannelsArgs> kDiscordCategoriesAndChannelsExtracted{
    "discordCategoriesAndChannelsExtracted"};
inline constexpr Event<CommunityIdArgs> kDiscordCommunityImportFinished{"discordCommunityImportFinished"};
inline constexpr Event<CommunityIdArgs> kDiscordCommunityImportCanceled{"discordCommunityImportCanceled"};
inline constexpr Event<CommunityChatIdArgs> kDiscordChannelImportFinished{"discordChannelImportFinished"};
inline constexpr Event<DiscordChannelIdArgs> kDiscordChannelImportCanceled{"discordChannelImportCanceled"};
inline constexpr Event<DiscordImportProgressArgs> kDiscordCommunityImportProgress{"discordCommunityImportProgress"};
inline constexpr Event<DiscordChannelImportProgressArgs> kDiscordChannelImportProgress{"discordChannelImportProgress"};

}  // namespace records::communities
