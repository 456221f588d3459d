// What the main view, the section modules and the main module's event handlers ask
// of the main module. A method the module does not answer raises "No
// implementation available" naming the method.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>

#include "core/utils/uint256.h"
#include "qml_bridge/section_item.h"
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

#include "records/community_tokens/community_collectible_owner.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/notifications/notification_details.h"

namespace records::communities {
// Only declared here: the alias below can name a vector of RevealedAccount without its definition,
// but a file that builds, copies or walks such a map needs the full struct.
struct CommunityMembershipRequestDto;
struct RevealedAccount;
}  // namespace records::communities

namespace main_module {

// Each member's revealed accounts, by public key.
using RevealedAccountsByMember = std::map<std::string, std::vector<records::communities::RevealedAccount>>;

// What a shared link asks to open.
enum class VeltrixUrlAction : std::uint8_t { DisplayUserProfile = 1, OpenCommunity = 2, OpenCommunityChannel = 3 };

// No method is pure virtual, so a class that leaves one out still compiles and the gap shows only
// when the call is made. An overriding method whose parameters drift from these is just as quiet
// unless it is marked override, because the call then lands on the default here.
class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  // Loading and the section modules' reports.
  virtual qlonglong getAppNetwork() const;
  virtual void onAppNetworkChanged();
  // A section module (or the view) reports that it has loaded.
  virtual void appSearchDidLoad();
  // Module makes the stickers, gifs, network and activity centre modules only when their service
  // is set, and checkIfModuleDidLoad passes over those that were not made. An absent service
  // therefore does not hold back loading, while a module that was made but has not loaded does.
  virtual void stickersDidLoad();
  virtual void gifsDidLoad();
  // The activity centre and the browser section get lambdas that call back into the module, not
  // the module itself. The lambdas capture this, so both sub-modules must be gone before the
  // module is; destroy() resets them.
  virtual void activityCenterDidLoad();
  // The load of this section comes after the remembered section is made active, and is skipped
  // when the section reports itself loaded. Module::load() then runs the check once more itself;
  // m_moduleLoaded keeps a repeated pass from calling mainDidLoad twice.
  virtual void profileSectionDidLoad();
  // checkIfModuleDidLoad does not look at the wallet section, so mainDidLoad may run whether or
  // not this report has come.
  virtual void walletSectionDidLoad();
  virtual void browserSectionDidLoad();
  virtual void networkConnectionModuleDidLoad();
  virtual void chatSectionDidLoad();
  virtual void communitySectionDidLoad();
  virtual void communitiesModuleDidLoad();
  virtual void viewDidLoad();
  // Chats, community data and contacts can all arrive before the window has drawn the main view.
  // publishView sets m_viewPublished after that frame and builds the chat sections at that point
  // only if all three are in.
  virtual void onChatsLoaded();
  virtual void onCommunityDataLoaded();
  virtual void onContactsLoaded();
  virtual void onMediaServerStarted(std::int64_t port);
  virtual void onActiveChatChange(const QString& sectionId, const QString& chatId);
  virtual void onActivityNotificationsUpdated();
  virtual void onNotificationsUpdated(const QString& sectionId, bool hasNotification, std::int64_t notificationsCount);
  virtual void emitMailserverNotWorking();
  virtual void emitMessagingNetworkConnected();
  virtual void emitMessagingNetworkDisconnected();
  virtual bool isMessagingNetworkConnected() const;

  // Sections.
  virtual void setActiveSection(const bridge::SectionItem& item, bool skipSavingInSettings);
  // Nothing is stored or announced when the section is already active or the id is unknown.
  // Otherwise the model and the view's details change first, then the setting, and the sections
  // are told last, so they see the new state. Skipping the save protects the remembered id: with
  // "market" stored but the market flag off, load() finds no such section, shows the loading
  // section unsaved, and "market" stays stored.
  virtual void activeSectionSet(const QString& sectionId, bool skipSavingInSettings);
  // A known id is activated and saved. An unknown one goes to the controller as a community to
  // spectate, so the active section is not changed by this method itself.
  virtual void setActiveSectionById(const QString& sectionId);
  virtual QString getActiveSectionId() const;
  // Only the section with the active id is told; when that id belongs to no chat section, nothing
  // happens.
  virtual void sectionTransitionSettled();
  // Acts on the browser type alone and ignores the others. It flips the stored setting and gives
  // the model the same value, so the two agree afterwards.
  virtual void toggleSection(bridge::SectionType sectionType);
  // Gives the id of the section of type Chat, not of the active section.
  virtual QString getSectionId() const;
  // destroy() drops the view, so this lookup and getSectionId return empty strings from then on,
  // and the calls that activate a section return without effect.
  virtual QString getSectionName(const QString& sectionId) const;
  virtual void onDeactivateChatLoader(const QString& sectionId, const QString& chatId);
  virtual QVariant getChatSectionModuleAsVariant() const;
  virtual QVariant getCommunitySectionModule(const QString& communityId) const;
  // The search module needs the chat, community, contacts and messages services when the main
  // module is constructed. Without all four, or after destroy(), the result is an invalid
  // QVariant.
  virtual QVariant getAppSearchModule() const;
  virtual void switchTo(const QString& sectionId, const QString& chatId, const QString& messageId);

  // Banners and notifications.
  virtual void emitClosePopupsRequested();
  virtual void displayWindowsOsNotification(const QString& title, const QString& message);
  // The banner's id is the clock's reading, by default nanoseconds since the epoch. ephNotifType 1
  // gives Success, 2 gives Danger and other values fall back to Default, but actionType is strict:
  // 0 to 6 pass, while 7 raises ValueError before a banner is added. A sound follows only for a
  // known notification type with sounds enabled in the settings.
  virtual void displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                            const QString& icon, const QString& iconColor, bool loading,
                                            qlonglong ephNotifType, qlonglong actionType,
                                            const QString& actionData, const QString& url,
                                            const notifications::NotificationDetails& details);
  // The short form: the banner of an in-app notification.
  virtual void displayEphemeralNotification(const QString& title, const QString& subTitle,
                                            const notifications::NotificationDetails& details);
  // The id travels as text because it must stay exact: a nanosecond time of about 1.7e18 is far
  // above 2^53 (about 9.0e15), beyond which a JavaScript number cannot hold every integer.
  virtual void removeEphemeralNotification(const QString& id);
  // A banner that is already gone, or whose details have the unknown type, ignores the click.
  // Message kinds go to the controller's switchTo with section, chat and message; the rest take
  // the same path as a click on a system notification.
  virtual void ephemeralNotificationClicked(const QString& id);
  virtual void onPlayNotificationSound();
  virtual void onMyRequestAdded();
  virtual void osNotificationClicked(const notifications::NotificationDetails& details);

  // Links.
  virtual void activateVeltrixDeepLink(const QString& link);
  virtual void onVeltrixUrlRequested(VeltrixUrlAction action, const QString& communityId, const QString& chatId,
                                     const QString& userId);
  // makeSectionChatActive activates the section before calling this, and leaves the call out when
  // the chat id is empty, so a bare section switch never gets here from there.
  virtual bool openSectionChatAndMessage(const QString& sectionId, const QString& chatId, const QString& messageId);

  // App-wide actions.
  virtual void resolveENS(const QString& ensName, const QString& uuid, const QString& reason);
  virtual void resolvedENS(const QString& pubkey, const QString& address, const QString& uuid,
                           const QString& reason);
  virtual bool isEnsVerified(const QString& publicKey) const;
  virtual void setCurrentUserStatus(qlonglong status);
  virtual void windowActivated();
  virtual void windowDeactivated();
  virtual void connectionChange(const QString& connectionType, bool isExpensive, bool isOnline);
  // Called once for each address when a batch is marked as shown.
  virtual void addressWasShown(const QString& address);
  virtual void checkAndPerformProfileMigrationIfNeeded();
  virtual void onProfileMigrationFlowOpened();
  virtual void onProfileMigrationFlowClosed();
  // The request leaves as a view signal carrying the profile's key uid. A signal hands no result
  // back to Module, so the outcome has to come in through this separate call.
  virtual void requestGetCredentialFromKeychainResult(bool success, const QString& secret);
  virtual void credentialStoredToKeychainResult(bool success);
  virtual void signOutAndQuit();

  // Card and signing dialogs.
  virtual void prepareAuthenticationModule();
  // destroy() also resets the authentication, signing and quillet modules, and does so while the
  // view still exists, so a dialog left open at that time needs no separate call.
  virtual void destroyAuthenticationModule();
  virtual QVariant getAuthenticationModule() const;
  virtual void prepareSigningModule();
  virtual void destroySigningModule();
  virtual QVariant getSigningModule() const;
  virtual void prepareQuilletManagementModule();
  virtual void destroyQuilletManagementModule();
  virtual QVariant getQuilletManagementModule() const;

  // Communities.
  // Community tokens.
  virtual void onCommunityTokenDeploymentStored(const community_tokens::CommunityTokenDto& communityToken,
                                               const QString& error);
  virtual void onOwnerTokensDeploymentStored(const community_tokens::CommunityTokenDto& ownerToken,
                                             const community_tokens::CommunityTokenDto& masterToken,
                                             const QString& error);
  virtual void onCommunityTokenDeployStateChanged(const QString& communityId, std::int64_t chainId,
                                                  const QString& contractAddress, std::uint8_t deployState);
  virtual void onOwnerTokenDeployStateChanged(const QString& communityId, std::int64_t chainId,
                                              const QString& ownerContractAddress,
                                              const QString& masterContractAddress, std::uint8_t deployState,
                                              const QString& transactionHash);
  // UInt256 leaves room for amounts counted in base units: with 18 decimals, 20 tokens are 2e19,
  // already more than the 1.8e19 or so that an unsigned 64-bit integer can hold.
  virtual void onCommunityTokenSupplyChanged(const QString& communityId, std::int64_t chainId,
                                             const QString& contractAddress, const UInt256& supply,
                                             const UInt256& remainingSupply, const UInt256& destructedAmount);
  virtual void onCommunityTokenRemoved(const QString& communityId, std::int64_t chainId,
                                       const QString& contractAddress);
  virtual void onBurnStateChanged(const QString& communityId, std::int64_t chainId, const QString& contractAddress,
                                  std::uint8_t burnState);
  virtual void onFinaliseOwnershipStatusChanged(bool isPending, const QString& communityId);
  virtual void onRemoteDestructed(const QString& communityId, std::int64_t chainId, const QString& contractAddress,
                                  const QStringList& addresses);
  // This header sees only nlohmann's forward declarations, so code that reads or builds the items
  // must include the full json header. An ordered_json object keeps its keys in insertion order,
  // unlike the default json type, which sorts them.
  virtual void onCommunityTokensDetailsLoaded(const QString& communityId,
                                              const std::vector<community_tokens::CommunityTokenDto>& communityTokens,
                                              const nlohmann::ordered_json& communityTokenJsonItems);
  virtual void onCommunityTokensDetailsFailed(const QString& communityId);
  virtual void onCommunityTokenOwnersFetched(const QString& communityId, std::int64_t chainId,
                                             const QString& contractAddress,
                                             const std::vector<community_tokens::CommunityCollectibleOwner>& owners);
  virtual void errorLoadingTokenHolders(const QString& communityId, std::int64_t chainId,
                                        const QString& contractAddress);
  virtual void setCommunityIdToSpectate(const QString& communityId, const QString& channelUuid);
  virtual QString getOwnerTokenAsJson(const QString& communityId) const;
  virtual void startTokenHoldersManagement(const QString& communityId, std::int64_t chainId,
                                           const QString& contractAddress);
  virtual void stopTokenHoldersManagement();
  virtual void updateRequestToJoinState(const QString& sectionId, int requestToJoinState);
  virtual void contactUpdated(const QString& publicKey);
  virtual void communityMembershipRequestCanceled(const QString& communityId, const QString& requestId,
                                                  const QString& pubKey);
  virtual void onAcceptRequestToJoinLoading(const QString& communityId, const QString& memberKey);
  virtual void onDeclineRequestToJoinLoading(const QString& communityId, const QString& memberKey);
  virtual void onAcceptRequestToJoinFailed(const QString& communityId, const QString& memberKey);
  virtual void onDeclineRequestToJoinFailed(const QString& communityId, const QString& memberKey);
  virtual void onAcceptRequestToJoinFailedNoPermission(const QString& communityId, const QString& memberKey);
  virtual void onAcceptRequestToJoinSuccess(const QString& communityId, const QString& memberKey);
  virtual void onDeclineRequestToJoinSuccess(const QString& communityId, const QString& memberKey);
  virtual void loadMembersForSectionId(const QString& sectionId);
  virtual void newCommunityMembershipRequestReceived(
      const records::communities::CommunityMembershipRequestDto& request);
  virtual void communityMemberRevealedAccountsAdded(
      const records::communities::CommunityMembershipRequestDto& request);
  virtual void communityMembersRevealedAccountsLoaded(const QString& communityId,
                                                      const RevealedAccountsByMember& membersRevealedAccounts);
  virtual void onMembershipStateUpdated(const QString& communityId, const QString& memberPubkey,
                                        std::uint8_t state);
  virtual void onRequestReevaluateMembersPermissionsIfRequired(const QString& communityId, std::int64_t chainId,
                                                               const QString& contractAddress);
  virtual void createCommunity(const QString& name, const QString& description, const QString& introMessage,
                               const QString& outroMessage, qlonglong access, const QString& color);
  // A transaction toast's amount (base units) in the units of its asset on the chain,
  // with the asset's symbol.
  virtual QString transactionAmountText(qlonglong chainId, const QString& asset, const QString& amount) const;
};

}  // namespace main_module
