// The window's event subscriptions: every event whose handler reads a record is
// followed once the main module has loaded, and nothing before. Each handler reads its
// record's type first, so an emission of a bare record reaching it is a programming
// error; with no other subscriber on the bus, that error shows the handler is there.
#include <stdexcept>

#include "core/events/event_emitter.h"
#include "module_fixture.h"

namespace {

using SubscriptionsTest = main_module_test::ModuleTest;

// The events of the window's handlers that read a record, by the names the services
// emit them under.
constexpr const char* kTypedEvents[] = {
    // the controller's
    "signal:mediaserver.started", "communityJoined", "communitySpectated", "toggleSection", "communityCreated",
    "communityImported", "communityDataImported", "communityLoadDataFailed", "communityLeft", "communityEdited",
    "communityMembersRevealedAccountsLoaded", "communityUpdated", "communityMuted", "ensResolved",
    "makeSectionChatActive", "veltrixUrlActivated", "osNotificationClicked", "displayWindowsOsNotification",
    "displayAppNotification", "newRequestToJoinCommunity", "requestToJoinCommunityCanceled",
    "requestToJoinCommunityAccepted", "currentUserStatusUpdated", "channelLeft",
    "communityTokens-communityTokenDeploymentStored", "communityTokens-ownerTokenDeploymentStored",
    "communityTokens-communityTokenDeployStatus", "communityTokens-ownerTokenDeployStatus",
    "communityTokens-communityTokenRemoved", "communityTokens-communityTokenBurnStatus",
    "communityTokens-communityTokenBurnActionReceived", "communityTokens-finaliseOwnershipStatus",
    "communityTokens-communityTokenRemoteDestructStatus", "communityTokens-airdropStatus",
    "communityTokens-communityTokenOwnersFetched", "communityTokens-communityTokenOwnersLoadingFailed",
    "acceptRequestToJoinLoading", "declineRequestToJoinLoading", "acceptRequestToJoinFailed",
    "declineRequestToJoinFailed", "acceptRequestToJoinFailedNoPermission", "communityMemberApproved",
    "declineRequestToJoinSuccess", "communityMemberStatusChanged", "communityTokens-communityTokenDetailsLoaded",
    "communityTokens-communityTokenDetailsLoadingFailed",
    "contactUpdated", "contactNicknameChanged", "contactBlocked", "contactUnblocked",
    // the module's
    "walletAccount/accountSaved", "walletAccount/accountDeleted", "keypairNameChanged", "networkEndPointUpdated",
    "keypairDeleted", "importedKeypairs", "sendingTransactionsStarted", "transactionSent", "transactionStatusChanged",
    "markWalletAddressesAsShown", "keychainStoreCredential"};

TEST_F(SubscriptionsTest, EveryRecordReadingHandlerIsSubscribedByTheLoadAndNoneBefore) {
  for (const char* event : kTypedEvents) EXPECT_NO_THROW(m_events->emitEvent(event, Args())) << event;
  start();
  for (const char* event : kTypedEvents) EXPECT_THROW(m_events->emitEvent(event, Args()), std::logic_error) << event;
}

}  // namespace
