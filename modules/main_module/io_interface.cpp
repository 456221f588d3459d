/*
 * Gives the main module's interface a default body for each method defined here: it throws an
 * error that carries the method's name and does nothing else. Controller calls many of these
 * methods through its AccessInterface reference when events arrive, so a call that nobody has
 * implemented shows up at once by name instead of passing silently. The names are written by hand
 * as strings, so renaming a method means changing its string too. The parameters are unnamed
 * because no body uses them; for the calls made by Controller, their order can be read there.
 */
#include "modules/main_module/io_interface.h"

#include "core/errors.h"

namespace main_module {
// There is no return statement, here or in the other methods with a result. Running off the end of
// such a function is undefined behaviour, so these bodies depend on throwNoImplementation()
// leaving by an exception.
qlonglong AccessInterface::getAppNetwork() const { throwNoImplementation("getAppNetwork"); }
// Controller calls this when the enabled networks change and drops the event's payload, so an
// implementation has to look up the new state itself.
void AccessInterface::onAppNetworkChanged() { throwNoImplementation("onAppNetworkChanged"); }
// The DidLoad methods carry no argument: the method called is the only sign of which part has
// finished loading.
void AccessInterface::appSearchDidLoad() { throwNoImplementation("appSearchDidLoad"); }
void AccessInterface::stickersDidLoad() { throwNoImplementation("stickersDidLoad"); }
void AccessInterface::gifsDidLoad() { throwNoImplementation("gifsDidLoad"); }
void AccessInterface::activityCenterDidLoad() { throwNoImplementation("activityCenterDidLoad"); }
void AccessInterface::profileSectionDidLoad() { throwNoImplementation("profileSectionDidLoad"); }
void AccessInterface::walletSectionDidLoad() { throwNoImplementation("walletSectionDidLoad"); }
void AccessInterface::browserSectionDidLoad() { throwNoImplementation("browserSectionDidLoad"); }
void AccessInterface::networkConnectionModuleDidLoad() { throwNoImplementation("networkConnectionModuleDidLoad"); }
void AccessInterface::chatSectionDidLoad() { throwNoImplementation("chatSectionDidLoad"); }
void AccessInterface::communitySectionDidLoad() { throwNoImplementation("communitySectionDidLoad"); }
void AccessInterface::communitiesModuleDidLoad() { throwNoImplementation("communitiesModuleDidLoad"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
// This and the next two are called by Controller as separate events arrive. None of them says
// whether the other two loads are done, so an implementation that needs all three has to keep
// track.
void AccessInterface::onChatsLoaded() { throwNoImplementation("onChatsLoaded"); }
void AccessInterface::onCommunityDataLoaded() { throwNoImplementation("onCommunityDataLoaded"); }
void AccessInterface::onContactsLoaded() { throwNoImplementation("onContactsLoaded"); }
// The argument is the port from the backend's signal.
void AccessInterface::onMediaServerStarted(std::int64_t) { throwNoImplementation("onMediaServerStarted"); }
void AccessInterface::onActiveChatChange(const QString&, const QString&) {
  throwNoImplementation("onActiveChatChange");
}
void AccessInterface::onActivityNotificationsUpdated() { throwNoImplementation("onActivityNotificationsUpdated"); }
void AccessInterface::onNotificationsUpdated(const QString&, bool, std::int64_t) {
  throwNoImplementation("onNotificationsUpdated");
}
void AccessInterface::emitMailserverNotWorking() { throwNoImplementation("emitMailserverNotWorking"); }
// The two connection changes arrive as separate calls without a payload, while
// isMessagingNetworkConnected() is there to ask for the state at any time.
void AccessInterface::emitMessagingNetworkConnected() { throwNoImplementation("emitMessagingNetworkConnected"); }
void AccessInterface::emitMessagingNetworkDisconnected() { throwNoImplementation("emitMessagingNetworkDisconnected"); }
bool AccessInterface::isMessagingNetworkConnected() const { throwNoImplementation("isMessagingNetworkConnected"); }
void AccessInterface::setActiveSection(const bridge::SectionItem&, bool) { throwNoImplementation("setActiveSection"); }
// Controller passes false as the second argument when an event asks for a section, and may follow
// it at once with openSectionChatAndMessage() for the same section.
void AccessInterface::activeSectionSet(const QString&, bool) { throwNoImplementation("activeSectionSet"); }
void AccessInterface::setActiveSectionById(const QString&) { throwNoImplementation("setActiveSectionById"); }
QString AccessInterface::getActiveSectionId() const { throwNoImplementation("getActiveSectionId"); }
void AccessInterface::sectionTransitionSettled() { throwNoImplementation("sectionTransitionSettled"); }
// Controller makes the argument by a plain cast from the number in the event, so the type by
// itself does not prove that the value is one of the named sections.
void AccessInterface::toggleSection(bridge::SectionType) { throwNoImplementation("toggleSection"); }
QString AccessInterface::getSectionId() const { throwNoImplementation("getSectionId"); }
QString AccessInterface::getSectionName(const QString&) const { throwNoImplementation("getSectionName"); }
// Takes one string more than the method of the same name in ChatSectionPort. The main module keeps
// one port per section, so it has to find the section before it can pass the chat on.
void AccessInterface::onDeactivateChatLoader(const QString&, const QString&) {
  throwNoImplementation("onDeactivateChatLoader");
}
QVariant AccessInterface::getChatSectionModuleAsVariant() const {
  throwNoImplementation("getChatSectionModuleAsVariant");
}
// Takes an id because there can be many communities, whereas the personal chats above are a single
// section. ChatSectionPort offers the matching variant through getModuleAsVariant().
QVariant AccessInterface::getCommunitySectionModule(const QString&) const {
  throwNoImplementation("getCommunitySectionModule");
}
QVariant AccessInterface::getAppSearchModule() const { throwNoImplementation("getAppSearchModule"); }
// Controller has a method with the same three ids that emits an event, and that event comes back
// to the module as activeSectionSet() and openSectionChatAndMessage(). Calling switchTo() from
// either of those two would start the round again.
void AccessInterface::switchTo(const QString&, const QString&, const QString&) { throwNoImplementation("switchTo"); }
void AccessInterface::emitClosePopupsRequested() { throwNoImplementation("emitClosePopupsRequested"); }
void AccessInterface::displayWindowsOsNotification(const QString&, const QString&) {
  throwNoImplementation("displayWindowsOsNotification");
}
// The long form, in which the caller sets each part of the banner, down to its display time and
// action.
void AccessInterface::displayEphemeralNotification(const QString&, const QString&, const QString&, const QString&,
                                                   const QString&, bool, qlonglong, qlonglong, const QString&,
                                                   const QString&, const notifications::NotificationDetails&) {
  throwNoImplementation("displayEphemeralNotification");
}
// The short form, used by Controller for notification events. Both overloads throw the same name,
// so the error text does not tell which one was called.
void AccessInterface::displayEphemeralNotification(const QString&, const QString&,
                                                   const notifications::NotificationDetails&) {
  throwNoImplementation("displayEphemeralNotification");
}
// The id is text, while the banner model looks it up as a 64-bit integer, so an implementation
// converts it. Text suits QML here: a JavaScript number is exact only up to 9007199254740992, and
// an id in nanoseconds since the epoch is larger than that.
void AccessInterface::removeEphemeralNotification(const QString&) {
  throwNoImplementation("removeEphemeralNotification");
}
// Gets the id in the same text form. The banner's details have to be fetched from the model while
// the banner is still there.
void AccessInterface::ephemeralNotificationClicked(const QString&) {
  throwNoImplementation("ephemeralNotificationClicked");
}
void AccessInterface::onPlayNotificationSound() { throwNoImplementation("onPlayNotificationSound"); }
void AccessInterface::onMyRequestAdded() { throwNoImplementation("onMyRequestAdded"); }
void AccessInterface::osNotificationClicked(const notifications::NotificationDetails&) {
  throwNoImplementation("osNotificationClicked");
}
// Controller hands over the link as it came with the event, prefix included, which is the form
// that isWalletConnectLink() and deepLinkPath() expect.
void AccessInterface::activateVeltrixDeepLink(const QString&) { throwNoImplementation("activateVeltrixDeepLink"); }
void AccessInterface::onVeltrixUrlRequested(VeltrixUrlAction, const QString&, const QString&, const QString&) {
  throwNoImplementation("onVeltrixUrlRequested");
}
// Controller calls this only with a non-empty chat id and after activating the section. It does
// not check the message id, and it ignores the result.
bool AccessInterface::openSectionChatAndMessage(const QString&, const QString&, const QString&) {
  throwNoImplementation("openSectionChatAndMessage");
}
void AccessInterface::resolveENS(const QString&, const QString&, const QString&) {
  throwNoImplementation("resolveENS");
}
// Controller passes the public key, the address, the request's uuid and the reason, in this order.
// All four are strings, so the compiler does not notice two that are swapped.
void AccessInterface::resolvedENS(const QString&, const QString&, const QString&, const QString&) {
  throwNoImplementation("resolvedENS");
}
bool AccessInterface::isEnsVerified(const QString&) const { throwNoImplementation("isEnsVerified"); }
// Takes the wide integer that Controller::setCurrentUserStatus() also takes. The range is checked
// there, so an implementation can pass the value on as it is.
void AccessInterface::setCurrentUserStatus(qlonglong) { throwNoImplementation("setCurrentUserStatus"); }
// The focus calls are the natural place for the archive import speed: Controller has one method to
// slow the import down while the window has the focus and one to speed it up again.
void AccessInterface::windowActivated() { throwNoImplementation("windowActivated"); }
void AccessInterface::windowDeactivated() { throwNoImplementation("windowDeactivated"); }
void AccessInterface::connectionChange(const QString&, bool, bool) { throwNoImplementation("connectionChange"); }
void AccessInterface::addressWasShown(const QString&) { throwNoImplementation("addressWasShown"); }
// Called by Controller whenever the migration setting is updated, without the new value. The
// implementation has to check for itself whether a migration is needed, and must bear being called
// more than once.
void AccessInterface::checkAndPerformProfileMigrationIfNeeded() {
  throwNoImplementation("checkAndPerformProfileMigrationIfNeeded");
}
void AccessInterface::onProfileMigrationFlowOpened() { throwNoImplementation("onProfileMigrationFlowOpened"); }
void AccessInterface::onProfileMigrationFlowClosed() { throwNoImplementation("onProfileMigrationFlowClosed"); }
void AccessInterface::requestGetCredentialFromKeychainResult(bool, const QString&) {
  throwNoImplementation("requestGetCredentialFromKeychainResult");
}
void AccessInterface::credentialStoredToKeychainResult(bool) {
  throwNoImplementation("credentialStoredToKeychainResult");
}
void AccessInterface::signOutAndQuit() { throwNoImplementation("signOutAndQuit"); }
// Each dialog comes as a trio of prepare, destroy and get. A DialogModule owns its view and its
// variant holds only a plain pointer to it, so a variant must be fetched after prepare and no
// longer used after destroy.
void AccessInterface::prepareAuthenticationModule() { throwNoImplementation("prepareAuthenticationModule"); }
void AccessInterface::destroyAuthenticationModule() { throwNoImplementation("destroyAuthenticationModule"); }
QVariant AccessInterface::getAuthenticationModule() const { throwNoImplementation("getAuthenticationModule"); }
void AccessInterface::prepareSigningModule() { throwNoImplementation("prepareSigningModule"); }
void AccessInterface::destroySigningModule() { throwNoImplementation("destroySigningModule"); }
QVariant AccessInterface::getSigningModule() const { throwNoImplementation("getSigningModule"); }
void AccessInterface::prepareQuilletManagementModule() { throwNoImplementation("prepareQuilletManagementModule"); }
void AccessInterface::destroyQuilletManagementModule() { throwNoImplementation("destroyQuilletManagementModule"); }
QVariant AccessInterface::getQuilletManagementModule() const { throwNoImplementation("getQuilletManagementModule"); }
// The token and the error text come in one call; there is no separate method for a failed
// deployment.
void AccessInterface::onCommunityTokenDeploymentStored(const community_tokens::CommunityTokenDto&, const QString&) {
  throwNoImplementation("onCommunityTokenDeploymentStored");
}
// The owner token comes first and the master token second. Both have the same type, so a swap
// would compile.
void AccessInterface::onOwnerTokensDeploymentStored(const community_tokens::CommunityTokenDto&,
                                                    const community_tokens::CommunityTokenDto&, const QString&) {
  throwNoImplementation("onOwnerTokensDeploymentStored");
}
// The deployment state is a plain byte here, not an enum type, so the compiler does not check its
// values.
void AccessInterface::onCommunityTokenDeployStateChanged(const QString&, std::int64_t, const QString&, std::uint8_t) {
  throwNoImplementation("onCommunityTokenDeployStateChanged");
}
void AccessInterface::onOwnerTokenDeployStateChanged(const QString&, std::int64_t, const QString&, const QString&,
                                                     std::uint8_t, const QString&) {
  throwNoImplementation("onOwnerTokenDeployStateChanged");
}
// The three amounts are the total supply, the remaining supply and the remotely destroyed amount,
// in this order. Controller makes this call before it reports a burn or a remote destruction, so
// the amounts are already new when the state change arrives.
void AccessInterface::onCommunityTokenSupplyChanged(const QString&, std::int64_t, const QString&, const UInt256&,
                                                    const UInt256&, const UInt256&) {
  throwNoImplementation("onCommunityTokenSupplyChanged");
}
void AccessInterface::onCommunityTokenRemoved(const QString&, std::int64_t, const QString&) {
  throwNoImplementation("onCommunityTokenRemoved");
}
void AccessInterface::onBurnStateChanged(const QString&, std::int64_t, const QString&, std::uint8_t) {
  throwNoImplementation("onBurnStateChanged");
}
void AccessInterface::onFinaliseOwnershipStatusChanged(bool, const QString&) {
  throwNoImplementation("onFinaliseOwnershipStatusChanged");
}
// Gets the list of affected addresses but not the status of the transaction.
void AccessInterface::onRemoteDestructed(const QString&, std::int64_t, const QString&, const QStringList&) {
  throwNoImplementation("onRemoteDestructed");
}
void AccessInterface::onCommunityTokensDetailsLoaded(const QString&,
                                                     const std::vector<community_tokens::CommunityTokenDto>&,
                                                     const nlohmann::ordered_json&) {
  throwNoImplementation("onCommunityTokensDetailsLoaded");
}
void AccessInterface::onCommunityTokenOwnersFetched(const QString&, std::int64_t, const QString&,
                                                    const std::vector<community_tokens::CommunityCollectibleOwner>&) {
  throwNoImplementation("onCommunityTokenOwnersFetched");
}
// Answers the same request as the method above when loading the owners fails, and so has only the
// ids of the token and no list.
void AccessInterface::errorLoadingTokenHolders(const QString&, std::int64_t, const QString&) {
  throwNoImplementation("errorLoadingTokenHolders");
}
void AccessInterface::setCommunityIdToSpectate(const QString&, const QString&) {
  throwNoImplementation("setCommunityIdToSpectate");
}
QString AccessInterface::getOwnerTokenAsJson(const QString&) const { throwNoImplementation("getOwnerTokenAsJson"); }
void AccessInterface::startTokenHoldersManagement(const QString&, std::int64_t, const QString&) {
  throwNoImplementation("startTokenHoldersManagement");
}
void AccessInterface::stopTokenHoldersManagement() { throwNoImplementation("stopTokenHoldersManagement"); }
// The string selects the section; the port's own updateRequestToJoinState() then needs only the
// number.
void AccessInterface::updateRequestToJoinState(const QString&, int) {
  throwNoImplementation("updateRequestToJoinState");
}
// Called after an update, a new nickname, a block or an unblock, and also with the user's own key
// when the user's name changes. An implementation must therefore not expect the key to belong to
// another person.
void AccessInterface::contactUpdated(const QString&) { throwNoImplementation("contactUpdated"); }
void AccessInterface::communityMembershipRequestCanceled(const QString&, const QString&, const QString&) {
  throwNoImplementation("communityMembershipRequestCanceled");
}
// Each outcome of accepting or declining a request is a method of its own with the same two
// strings. Mixing up two of them, or the two ids, still compiles.
void AccessInterface::onAcceptRequestToJoinLoading(const QString&, const QString&) {
  throwNoImplementation("onAcceptRequestToJoinLoading");
}
void AccessInterface::onDeclineRequestToJoinLoading(const QString&, const QString&) {
  throwNoImplementation("onDeclineRequestToJoinLoading");
}
void AccessInterface::onAcceptRequestToJoinFailed(const QString&, const QString&) {
  throwNoImplementation("onAcceptRequestToJoinFailed");
}
void AccessInterface::onDeclineRequestToJoinFailed(const QString&, const QString&) {
  throwNoImplementation("onDeclineRequestToJoinFailed");
}
void AccessInterface::onAcceptRequestToJoinFailedNoPermission(const QString&, const QString&) {
  throwNoImplementation("onAcceptRequestToJoinFailedNoPermission");
}
void AccessInterface::onAcceptRequestToJoinSuccess(const QString&, const QString&) {
  throwNoImplementation("onAcceptRequestToJoinSuccess");
}
void AccessInterface::onDeclineRequestToJoinSuccess(const QString&, const QString&) {
  throwNoImplementation("onDeclineRequestToJoinSuccess");
}
void AccessInterface::loadMembersForSectionId(const QString&) { throwNoImplementation("loadMembersForSectionId"); }
// The failure answer to a request for token details. It names only the community, since no tokens
// were loaded.
void AccessInterface::onCommunityTokensDetailsFailed(const QString&) {
  throwNoImplementation("onCommunityTokensDetailsFailed");
}
void AccessInterface::newCommunityMembershipRequestReceived(
    const records::communities::CommunityMembershipRequestDto&) {
  throwNoImplementation("newCommunityMembershipRequestReceived");
}
void AccessInterface::communityMemberRevealedAccountsAdded(const records::communities::CommunityMembershipRequestDto&) {
  throwNoImplementation("communityMemberRevealedAccountsAdded");
}
// The accounts asked for with Controller::requestRevealedAccountsForAllMembers() arrive later
// under this name, for the whole community at once.
void AccessInterface::communityMembersRevealedAccountsLoaded(const QString&, const RevealedAccountsByMember&) {
  throwNoImplementation("communityMembersRevealedAccountsLoaded");
}
void AccessInterface::onMembershipStateUpdated(const QString&, const QString&, std::uint8_t) {
  throwNoImplementation("onMembershipStateUpdated");
}
// Controller calls this only when an airdrop or a remote destruction is completed, after the
// supply refresh. The ids name the token whose holders have changed.
void AccessInterface::onRequestReevaluateMembersPermissionsIfRequired(const QString&, std::int64_t, const QString&) {
  throwNoImplementation("onRequestReevaluateMembersPermissionsIfRequired");
}
void AccessInterface::createCommunity(const QString&, const QString&, const QString&, const QString&, qlonglong,
                                      const QString&) {
  throwNoImplementation("createCommunity");
}

// Throwing, rather than returning an empty text, keeps a caller from taking a method without an
// implementation for an amount that is really blank. The same goes for the other getters.
QString AccessInterface::transactionAmountText(qlonglong, const QString&, const QString&) const {
  throwNoImplementation("transactionAmountText");
}

}  // namespace main_module
