#include "modules/main_module/io_interface.h"

#include "core/errors.h"

namespace main_module {
namespace {
[[noreturn]] void noImplementation(const char* method) {
  throw ValueError(std::string("No implementation available: ") + method + " (io_interface)");
}
}  // namespace

qlonglong AccessInterface::getAppNetwork() const { noImplementation("getAppNetwork"); }
void AccessInterface::onAppNetworkChanged() { noImplementation("onAppNetworkChanged"); }
void AccessInterface::appSearchDidLoad() { noImplementation("appSearchDidLoad"); }
void AccessInterface::stickersDidLoad() { noImplementation("stickersDidLoad"); }
void AccessInterface::gifsDidLoad() { noImplementation("gifsDidLoad"); }
void AccessInterface::activityCenterDidLoad() { noImplementation("activityCenterDidLoad"); }
void AccessInterface::profileSectionDidLoad() { noImplementation("profileSectionDidLoad"); }
void AccessInterface::walletSectionDidLoad() { noImplementation("walletSectionDidLoad"); }
void AccessInterface::browserSectionDidLoad() { noImplementation("browserSectionDidLoad"); }
void AccessInterface::networkConnectionModuleDidLoad() { noImplementation("networkConnectionModuleDidLoad"); }
void AccessInterface::chatSectionDidLoad() { noImplementation("chatSectionDidLoad"); }
void AccessInterface::communitySectionDidLoad() { noImplementation("communitySectionDidLoad"); }
void AccessInterface::communitiesModuleDidLoad() { noImplementation("communitiesModuleDidLoad"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::onChatsLoaded() { noImplementation("onChatsLoaded"); }
void AccessInterface::onCommunityDataLoaded() { noImplementation("onCommunityDataLoaded"); }
void AccessInterface::onContactsLoaded() { noImplementation("onContactsLoaded"); }
void AccessInterface::onMediaServerStarted(std::int64_t) { noImplementation("onMediaServerStarted"); }
void AccessInterface::onActiveChatChange(const QString&, const QString&) { noImplementation("onActiveChatChange"); }
void AccessInterface::onActivityNotificationsUpdated() { noImplementation("onActivityNotificationsUpdated"); }
void AccessInterface::onNotificationsUpdated(const QString&, bool, std::int64_t) {
  noImplementation("onNotificationsUpdated");
}
void AccessInterface::emitMailserverNotWorking() { noImplementation("emitMailserverNotWorking"); }
void AccessInterface::emitMessagingNetworkConnected() { noImplementation("emitMessagingNetworkConnected"); }
void AccessInterface::emitMessagingNetworkDisconnected() { noImplementation("emitMessagingNetworkDisconnected"); }
bool AccessInterface::isMessagingNetworkConnected() const { noImplementation("isMessagingNetworkConnected"); }
void AccessInterface::setActiveSection(const bridge::SectionItem&, bool) { noImplementation("setActiveSection"); }
void AccessInterface::activeSectionSet(const QString&, bool) { noImplementation("activeSectionSet"); }
void AccessInterface::setActiveSectionById(const QString&) { noImplementation("setActiveSectionById"); }
QString AccessInterface::getActiveSectionId() const { noImplementation("getActiveSectionId"); }
void AccessInterface::sectionTransitionSettled() { noImplementation("sectionTransitionSettled"); }
void AccessInterface::toggleSection(bridge::SectionType) { noImplementation("toggleSection"); }
QString AccessInterface::getSectionId() const { noImplementation("getSectionId"); }
QString AccessInterface::getSectionName(const QString&) const { noImplementation("getSectionName"); }
void AccessInterface::onDeactivateChatLoader(const QString&, const QString&) {
  noImplementation("onDeactivateChatLoader");
}
QVariant AccessInterface::getChatSectionModuleAsVariant() const { noImplementation("getChatSectionModuleAsVariant"); }
QVariant AccessInterface::getCommunitySectionModule(const QString&) const {
  noImplementation("getCommunitySectionModule");
}
QVariant AccessInterface::getAppSearchModule() const { noImplementation("getAppSearchModule"); }
void AccessInterface::switchTo(const QString&, const QString&, const QString&) { noImplementation("switchTo"); }
void AccessInterface::emitClosePopupsRequested() { noImplementation("emitClosePopupsRequested"); }
void AccessInterface::displayWindowsOsNotification(const QString&, const QString&) {
  noImplementation("displayWindowsOsNotification");
}
void AccessInterface::displayEphemeralNotification(const QString&, const QString&, const QString&, const QString&,
                                                   const QString&, bool, qlonglong, qlonglong, const QString&,
                                                   const QString&, const notifications::NotificationDetails&) {
  noImplementation("displayEphemeralNotification");
}
void AccessInterface::displayEphemeralNotification(const QString&, const QString&,
                                                   const notifications::NotificationDetails&) {
  noImplementation("displayEphemeralNotification");
}
void AccessInterface::removeEphemeralNotification(const QString&) { noImplementation("removeEphemeralNotification"); }
void AccessInterface::ephemeralNotificationClicked(const QString&) { noImplementation("ephemeralNotificationClicked"); }
void AccessInterface::onPlayNotificationSound() { noImplementation("onPlayNotificationSound"); }
void AccessInterface::onMyRequestAdded() { noImplementation("onMyRequestAdded"); }
void AccessInterface::osNotificationClicked(const notifications::NotificationDetails&) {
  noImplementation("osNotificationClicked");
}
void AccessInterface::activateVeltrixDeepLink(const QString&) { noImplementation("activateVeltrixDeepLink"); }
void AccessInterface::onVeltrixUrlRequested(VeltrixUrlAction, const QString&, const QString&, const QString&) {
  noImplementation("onVeltrixUrlRequested");
}
bool AccessInterface::openSectionChatAndMessage(const QString&, const QString&, const QString&) {
  noImplementation("openSectionChatAndMessage");
}
void AccessInterface::resolveENS(const QString&, const QString&, const QString&) { noImplementation("resolveENS"); }
void AccessInterface::resolvedENS(const QString&, const QString&, const QString&, const QString&) {
  noImplementation("resolvedENS");
}
bool AccessInterface::isEnsVerified(const QString&) const { noImplementation("isEnsVerified"); }
void AccessInterface::setCurrentUserStatus(qlonglong) { noImplementation("setCurrentUserStatus"); }
void AccessInterface::windowActivated() { noImplementation("windowActivated"); }
void AccessInterface::windowDeactivated() { noImplementation("windowDeactivated"); }
void AccessInterface::connectionChange(const QString&, bool, bool) { noImplementation("connectionChange"); }
void AccessInterface::addressWasShown(const QString&) { noImplementation("addressWasShown"); }
void AccessInterface::checkAndPerformProfileMigrationIfNeeded() {
  noImplementation("checkAndPerformProfileMigrationIfNeeded");
}
void AccessInterface::onProfileMigrationFlowOpened() { noImplementation("onProfileMigrationFlowOpened"); }
void AccessInterface::onProfileMigrationFlowClosed() { noImplementation("onProfileMigrationFlowClosed"); }
void AccessInterface::requestGetCredentialFromKeychainResult(bool, const QString&) {
  noImplementation("requestGetCredentialFromKeychainResult");
}
void AccessInterface::credentialStoredToKeychainResult(bool) { noImplementation("credentialStoredToKeychainResult"); }
void AccessInterface::signOutAndQuit() { noImplementation("signOutAndQuit"); }
void AccessInterface::prepareAuthenticationModule() { noImplementation("prepareAuthenticationModule"); }
void AccessInterface::destroyAuthenticationModule() { noImplementation("destroyAuthenticationModule"); }
QVariant AccessInterface::getAuthenticationModule() const { noImplementation("getAuthenticationModule"); }
void AccessInterface::prepareSigningModule() { noImplementation("prepareSigningModule"); }
void AccessInterface::destroySigningModule() { noImplementation("destroySigningModule"); }
QVariant AccessInterface::getSigningModule() const { noImplementation("getSigningModule"); }
void AccessInterface::prepareQuilletManagementModule() { noImplementation("prepareQuilletManagementModule"); }
void AccessInterface::destroyQuilletManagementModule() { noImplementation("destroyQuilletManagementModule"); }
QVariant AccessInterface::getQuilletManagementModule() const { noImplementation("getQuilletManagementModule"); }
void AccessInterface::onCommunityTokenDeploymentStored(const community_tokens::CommunityTokenDto&, const QString&) {
  noImplementation("onCommunityTokenDeploymentStored");
}
void AccessInterface::onOwnerTokensDeploymentStored(const community_tokens::CommunityTokenDto&,
                                                    const community_tokens::CommunityTokenDto&, const QString&) {
  noImplementation("onOwnerTokensDeploymentStored");
}
void AccessInterface::onCommunityTokenDeployStateChanged(const QString&, std::int64_t, const QString&, std::uint8_t) {
  noImplementation("onCommunityTokenDeployStateChanged");
}
void AccessInterface::onOwnerTokenDeployStateChanged(const QString&, std::int64_t, const QString&, const QString&,
                                                     std::uint8_t, const QString&) {
  noImplementation("onOwnerTokenDeployStateChanged");
}
void AccessInterface::onCommunityTokenSupplyChanged(const QString&, std::int64_t, const QString&, const UInt256&,
                                                    const UInt256&, const UInt256&) {
  noImplementation("onCommunityTokenSupplyChanged");
}
void AccessInterface::onCommunityTokenRemoved(const QString&, std::int64_t, const QString&) {
  noImplementation("onCommunityTokenRemoved");
}
void AccessInterface::onBurnStateChanged(const QString&, std::int64_t, const QString&, std::uint8_t) {
  noImplementation("onBurnStateChanged");
}
void AccessInterface::onFinaliseOwnershipStatusChanged(bool, const QString&) {
  noImplementation("onFinaliseOwnershipStatusChanged");
}
void AccessInterface::onRemoteDestructed(const QString&, std::int64_t, const QString&, const QStringList&) {
  noImplementation("onRemoteDestructed");
}
void AccessInterface::onCommunityTokensDetailsLoaded(const QString&,
                                                     const std::vector<community_tokens::CommunityTokenDto>&,
                                                     const nlohmann::ordered_json&) {
  noImplementation("onCommunityTokensDetailsLoaded");
}
void AccessInterface::onCommunityTokenOwnersFetched(const QString&, std::int64_t, const QString&,
                                                    const std::vector<community_tokens::CommunityCollectibleOwner>&) {
  noImplementation("onCommunityTokenOwnersFetched");
}
void AccessInterface::errorLoadingTokenHolders(const QString&, std::int64_t, const QString&) {
  noImplementation("errorLoadingTokenHolders");
}
void AccessInterface::setCommunityIdToSpectate(const QString&, const QString&) {
  noImplementation("setCommunityIdToSpectate");
}
QString AccessInterface::getOwnerTokenAsJson(const QString&) const { noImplementation("getOwnerTokenAsJson"); }
void AccessInterface::startTokenHoldersManagement(const QString&, std::int64_t, const QString&) {
  noImplementation("startTokenHoldersManagement");
}
void AccessInterface::stopTokenHoldersManagement() { noImplementation("stopTokenHoldersManagement"); }
void AccessInterface::updateRequestToJoinState(const QString&, int) { noImplementation("updateRequestToJoinState"); }
void AccessInterface::contactUpdated(const QString&) { noImplementation("contactUpdated"); }
void AccessInterface::communityMembershipRequestCanceled(const QString&, const QString&, const QString&) {
  noImplementation("communityMembershipRequestCanceled");
}
void AccessInterface::onAcceptRequestToJoinLoading(const QString&, const QString&) {
  noImplementation("onAcceptRequestToJoinLoading");
}
void AccessInterface::onDeclineRequestToJoinLoading(const QString&, const QString&) {
  noImplementation("onDeclineRequestToJoinLoading");
}
void AccessInterface::onAcceptRequestToJoinFailed(const QString&, const QString&) {
  noImplementation("onAcceptRequestToJoinFailed");
}
void AccessInterface::onDeclineRequestToJoinFailed(const QString&, const QString&) {
  noImplementation("onDeclineRequestToJoinFailed");
}
void AccessInterface::onAcceptRequestToJoinFailedNoPermission(const QString&, const QString&) {
  noImplementation("onAcceptRequestToJoinFailedNoPermission");
}
void AccessInterface::onAcceptRequestToJoinSuccess(const QString&, const QString&) {
  noImplementation("onAcceptRequestToJoinSuccess");
}
void AccessInterface::onDeclineRequestToJoinSuccess(const QString&, const QString&) {
  noImplementation("onDeclineRequestToJoinSuccess");
}
void AccessInterface::loadMembersForSectionId(const QString&) { noImplementation("loadMembersForSectionId"); }
void AccessInterface::onCommunityTokensDetailsFailed(const QString&) {
  noImplementation("onCommunityTokensDetailsFailed");
}
void AccessInterface::newCommunityMembershipRequestReceived(
    const records::communities::CommunityMembershipRequestDto&) {
  noImplementation("newCommunityMembershipRequestReceived");
}
void AccessInterface::communityMemberRevealedAccountsAdded(const records::communities::CommunityMembershipRequestDto&) {
  noImplementation("communityMemberRevealedAccountsAdded");
}
void AccessInterface::communityMembersRevealedAccountsLoaded(const QString&, const RevealedAccountsByMember&) {
  noImplementation("communityMembersRevealedAccountsLoaded");
}
void AccessInterface::onMembershipStateUpdated(const QString&, const QString&, std::uint8_t) {
  noImplementation("onMembershipStateUpdated");
}
void AccessInterface::onRequestReevaluateMembersPermissionsIfRequired(const QString&, std::int64_t, const QString&) {
  noImplementation("onRequestReevaluateMembersPermissionsIfRequired");
}
void AccessInterface::createCommunity(const QString&, const QString&, const QString&, const QString&, qlonglong,
                                      const QString&) {
  noImplementation("createCommunity");
}

}  // namespace main_module
