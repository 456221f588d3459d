// The main module: the logged-in window with its sections. It puts the fixed sections
// into the sections model, keeps one section active (remembered per profile), builds
// the chat sections once chats, contacts and communities have loaded, follows the
// services' events (badges, banners, toasts) and leads links and notifications to
// their place.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/main_module/io_interface.h"
#include "modules/main_module/services.h"
#include "modules/profile_section/ens_usernames/io_interface.h"

class EventEmitter;
class EventSubscriptions;
class UrlsManager;

namespace records::wallet { struct TransactionArgs; }
namespace ens_usernames { class Module; }
namespace authentication { class Module; }
namespace bridge { class MemberModel; class TokenModel; struct CommunityTokenItem; class MemberItem; }
namespace records::communities { struct CommunityDto; }
namespace signing { class Module; }
namespace chat_section { class FreedHeapReturn; }
namespace quillet_management { class Module; class View; }
namespace main_module {

class ChatSectionPort;
}  // namespace main_module
namespace chat_section { class Module; }
namespace main_module {
class Controller;
class Delegate;
class View;
}  // namespace main_module
namespace profile_section { class Module; }
namespace market_module { class Module; }
namespace activity_center { class Module; }
namespace browser_section { class Module; }
namespace gifs { class Module; }
namespace app_search { class Module; }
namespace network_connection_module { class Module; }
namespace shared_urls_module { class Module; }
namespace stickers_module { class Module; }
namespace wallet_section { class Module; }
namespace main_module {

class Module : public AccessInterface {
 public:
  Module(Delegate& delegate, std::shared_ptr<EventEmitter> events, std::shared_ptr<UrlsManager> urlsManager,
         Services services);
  ~Module() override;

  // Publishes the main view, adds the fixed sections, activates the remembered one (or
  // the loading placeholder, which is never remembered) and loads the section modules;
  // once all of them have loaded, the controller runs the post-onboarding tasks.
  void load();
  // Deletes the section modules and the view.
  void destroy();

  View* view() const { return m_view.get(); }
  const Services& services() const { return m_services; }
  Controller& controller() const { return *m_controller; }

  // The chat section of a section id (the user's public key for the personal chats,
  // a community's id); sections keep the order they were added in.
  void addChatSectionModule(const QString& sectionId, std::unique_ptr<ChatSectionPort> module);
  ChatSectionPort* chatSectionModule(const QString& sectionId) const;
  // The personal chats' section module, once the chat sections are built.
  chat_section::Module* personalChatSection() const;
  // The activity center's module, once loaded.
  activity_center::Module* activityCenter() const { return m_activityCenterModule.get(); }
  // The shared links module ("sharedUrlsModule"), when the program has the service.
  shared_urls_module::Module* sharedUrlsModule() const { return m_sharedUrlsModule.get(); }

  // Loading.
  qlonglong getAppNetwork() const override;
  void onAppNetworkChanged() override;
  // Each report runs the loaded check, which tells the application controller once.
  void appSearchDidLoad() override { checkIfModuleDidLoad(); }
  // The app search's view; none without the chat, community, contacts and messages services.
  QVariant getAppSearchModule() const override;
  app_search::Module* appSearch() const { return m_appSearchModule.get(); }
  browser_section::Module* browserSection() const { return m_browserSectionModule.get(); }
  // The chat input's sticker and GIF pickers; none without their services.
  stickers_module::Module* stickers() const { return m_stickersModule.get(); }
  gifs::Module* gifs() const { return m_gifsModule.get(); }
  void stickersDidLoad() override { checkIfModuleDidLoad(); }
  void gifsDidLoad() override { checkIfModuleDidLoad(); }
  void activityCenterDidLoad() override { checkIfModuleDidLoad(); }
  void profileSectionDidLoad() override { checkIfModuleDidLoad(); }
  void walletSectionDidLoad() override { checkIfModuleDidLoad(); }
  void browserSectionDidLoad() override { checkIfModuleDidLoad(); }
  void networkConnectionModuleDidLoad() override { checkIfModuleDidLoad(); }
  void chatSectionDidLoad() override { checkIfModuleDidLoad(); }
  void communitySectionDidLoad() override { checkIfModuleDidLoad(); }
  // The portal loads before this module: its report counts once this load has begun.
  void communitiesModuleDidLoad() override {
    if (m_loadStarted) checkIfModuleDidLoad();
  }
  void viewDidLoad() override { checkIfModuleDidLoad(); }
  // Builds the chat sections once the chats, the communities and the contacts have
  // all loaded, in any order; later reports build nothing more.
  void onChatsLoaded() override;
  void onCommunityDataLoaded() override;
  void onContactsLoaded() override;
  void onMediaServerStarted(std::int64_t port) override;
  void onActiveChatChange(const QString& sectionId, const QString& chatId) override;
  void onActivityNotificationsUpdated() override;
  void onNotificationsUpdated(const QString& sectionId, bool hasNotification, std::int64_t notificationsCount) override;
  void emitMailserverNotWorking() override;
  void emitMessagingNetworkConnected() override;
  void emitMessagingNetworkDisconnected() override;
  bool isMessagingNetworkConnected() const override;

  // Activates an item of the sections model; an item without id is refused.
  void setActiveSection(const bridge::SectionItem& item, bool skipSavingInSettings) override;
  // Activates the section of that id, if there is one: the model's active row, the
  // view's active section, the stored last section and activeSectionId move together.
  void activeSectionSet(const QString& sectionId, bool skipSavingInSettings) override;
  // An id that names no section is taken as a community to spectate.
  void setActiveSectionById(const QString& sectionId) override;
  QString getActiveSectionId() const override { return m_activeSectionId; }
  void sectionTransitionSettled() override;
  QString getSectionId() const override;
  QString getSectionName(const QString& sectionId) const override;
  void onDeactivateChatLoader(const QString& sectionId, const QString& chatId) override;
  QVariant getChatSectionModuleAsVariant() const override;
  QVariant getCommunitySectionModule(const QString& communityId) const override;
  void switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) override;
  // The handler of makeSectionChatActive: activates the section, then opens the chat
  // at the message when the event names a chat.
  void makeSectionChatActive(const QString& sectionId, const QString& chatId, const QString& messageId);
  // The handler of toggleSection: only the browser section is switched on and off.
  void toggleSection(bridge::SectionType sectionType) override;

  // Banners. actionType must lie in 0..6; a banner with details of a known kind asks
  // for the notification sound when sounds are on.
  void displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                    const QString& icon, const QString& iconColor, bool loading,
                                    qlonglong ephNotifType, qlonglong actionType, const QString& actionData,
                                    const QString& url, const notifications::NotificationDetails& details) override;
  // The banner of an in-app notification, its look chosen by the notification's kind;
  // a message for a chat whose banner is still shown joins that banner.
  void displayEphemeralNotification(const QString& title, const QString& subTitle,
                                    const notifications::NotificationDetails& details) override;
  void removeEphemeralNotification(const QString& id) override;
  void ephemeralNotificationClicked(const QString& id) override;
  void emitClosePopupsRequested() override;
  void displayWindowsOsNotification(const QString& title, const QString& message) override;
  void onPlayNotificationSound() override;
  void onMyRequestAdded() override;
  void osNotificationClicked(const notifications::NotificationDetails& details) override;
  // The banner clock, nanoseconds since the epoch; the system clock unless set.
  void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }
  // Gives the heap's freed pages back once no banner has closed for a while.
  const chat_section::FreedHeapReturn& freedHeapReturn() const { return *m_freedHeap; }
  // Who fetches a community a link names that the client does not hold (the portal).
  void setPendingCommunityFetch(std::function<void(const QString&, const QString&)> start) {
    m_startPendingCommunityFetch = std::move(start);
  }
  // Who is told that the communities portal became the active section (the portal).
  void setCommunitiesPortalActivated(std::function<void()> activated) {
    m_communitiesPortalActivated = std::move(activated);
  }

  // Links. Before the chats have loaded a link is kept (the last one) and opened
  // when they have.
  void activateVeltrixDeepLink(const QString& link) override;
  void onVeltrixUrlRequested(VeltrixUrlAction action, const QString& communityId, const QString& chatId,
                             const QString& userId) override;
  bool openSectionChatAndMessage(const QString& sectionId, const QString& chatId, const QString& messageId) override;
  // A mutual contact in good standing gets the one-to-one chat, anyone else the
  // profile popup.
  void displayUserProfile(const QString& publicKey);

  // App-wide actions.
  void resolveENS(const QString& ensName, const QString& uuid, const QString& reason) override;
  void resolvedENS(const QString& pubkey, const QString& address, const QString& uuid,
                   const QString& reason) override;
  bool isEnsVerified(const QString& publicKey) const override;
  void setCurrentUserStatus(qlonglong status) override;
  void windowActivated() override;
  void windowDeactivated() override;
  void connectionChange(const QString& connectionType, bool isExpensive, bool isOnline) override;
  void addressWasShown(const QString& address) override;
  // Asks QML for the migration flow a paired device's move of the profile keypair
  // calls for; without a profile keypair the program cannot go on and quits as a
  // failure.
  void checkAndPerformProfileMigrationIfNeeded() override;
  void onProfileMigrationFlowOpened() override { m_profileMigrationFlowOpen = true; }
  void onProfileMigrationFlowClosed() override { m_profileMigrationFlowOpen = false; }
  void requestGetCredentialFromKeychainResult(bool success, const QString& secret) override;
  void credentialStoredToKeychainResult(bool success) override;
  void signOutAndQuit() override;

  // The shared dialogs' modules: prepared on demand, one of each at most; a second
  // prepare keeps the module (and the open dialog's state).
  void prepareAuthenticationModule() override;
  void destroyAuthenticationModule() override;
  QVariant getAuthenticationModule() const override;
  void prepareSigningModule() override;
  void destroySigningModule() override;
  QVariant getSigningModule() const override;
  void prepareQuilletManagementModule() override;
  void destroyQuilletManagementModule() override;
  QVariant getQuilletManagementModule() const override;

  // Community sections: one per joined or spectated community, added, refreshed and
  // removed as the community service reports; the first goes right after Messages.
  void communityJoined(const records::communities::CommunityDto& community, bool setActive);
  void communityEdited(const records::communities::CommunityDto& community);
  void communityLeft(const QString& communityId);
  void communitySpectated(const QString& communityId);
  void communityDataImported(const records::communities::CommunityDto& community);
  void communityInfoRequestFailed(const QString& communityId, const QString& error);
  void setCommunityIdToSpectate(const QString& communityId, const QString& channelUuid) override;
  void onCommunityMuted(const QString& communityId, bool muted);
  void onChatLeft(const QString& chatId);
  void createCommunity(const QString& name, const QString& description, const QString& introMessage,
                       const QString& outroMessage, qlonglong access, const QString& color) override;
  // A community's row of the sections bar, with its members when the user manages it.
  bridge::SectionItem createCommunitySectionItem(const records::communities::CommunityDto& community) const;
  std::vector<std::shared_ptr<bridge::MemberItem>> buildCommunityMemberList(
      const records::communities::CommunityDto& community) const;
  std::shared_ptr<bridge::MemberItem> createMemberItem(const QString& publicKey, const QString& requestToJoinId,
                                                       std::uint8_t membershipRequestState,
                                                       bridge::MemberRole memberRole) const;
  const QString& communityIdToSpectate() const { return m_communityIdToSpectate; }
  const QString& channelUuidToSpectate() const { return m_channelUuidToSpectate; }

  // Rebuilds a section's member list from its record; for an owner or token master
  // it also asks for the members' revealed accounts and the section's token details.
  void loadMembersForSectionId(const QString& sectionId) override;
  void onMembershipStateUpdated(const QString& communityId, const QString& memberPubkey,
                                std::uint8_t state) override;
  // Another user's request to join: a notification, and the requester in the section's
  // member list while the request is pending.
  void newCommunityMembershipRequestReceived(
      const records::communities::CommunityMembershipRequestDto& request) override;
  // An accepted request gives its member the airdrop address the request revealed.
  void communityMemberRevealedAccountsAdded(
      const records::communities::CommunityMembershipRequestDto& request) override;
  // The airdrop addresses of a section's members; a member without a flagged account
  // keeps the address it had.
  void communityMembersRevealedAccountsLoaded(const QString& communityId,
                                              const RevealedAccountsByMember& membersRevealedAccounts) override;
  // A finished airdrop or remote destruction of a token that a permission of the
  // community names asks the backend to evaluate the members' permissions again.
  void onRequestReevaluateMembersPermissionsIfRequired(const QString& communityId, std::int64_t chainId,
                                                       const QString& contractAddress) override;

  // Communities.
  void contactUpdated(const QString& publicKey) override;
  void updateRequestToJoinState(const QString& sectionId, int requestToJoinState) override;
  // The member list of a community section follows the requests to join: a cancelled
  // request takes its member out, and the manager's accept or decline shows as loading
  // until its outcome arrives. A section or member the window does not have changes
  // nothing.
  void communityMembershipRequestCanceled(const QString& communityId, const QString& requestId,
                                          const QString& pubKey) override;
  void onAcceptRequestToJoinLoading(const QString& communityId, const QString& memberKey) override;
  void onDeclineRequestToJoinLoading(const QString& communityId, const QString& memberKey) override;
  void onAcceptRequestToJoinFailed(const QString& communityId, const QString& memberKey) override;
  void onDeclineRequestToJoinFailed(const QString& communityId, const QString& memberKey) override;
  void onAcceptRequestToJoinFailedNoPermission(const QString& communityId, const QString& memberKey) override;
  void onAcceptRequestToJoinSuccess(const QString& communityId, const QString& memberKey) override;
  void onDeclineRequestToJoinSuccess(const QString& communityId, const QString& memberKey) override;

  // A community section's tokens follow the community tokens service: stored
  // deployments add rows, statuses edit them in place, a removal takes the first
  // matching row. Events about a section or token the window does not have change
  // nothing.
  void onCommunityTokenDeploymentStored(const community_tokens::CommunityTokenDto& communityToken,
                                               const QString& error) override;
  void onOwnerTokensDeploymentStored(const community_tokens::CommunityTokenDto& ownerToken,
                                             const community_tokens::CommunityTokenDto& masterToken,
                                             const QString& error) override;
  void onCommunityTokenDeployStateChanged(const QString& communityId, std::int64_t chainId,
                                                  const QString& contractAddress, std::uint8_t deployState) override;
  void onOwnerTokenDeployStateChanged(const QString& communityId, std::int64_t chainId,
                                              const QString& ownerContractAddress,
                                              const QString& masterContractAddress, std::uint8_t deployState,
                                              const QString& transactionHash) override;
  void onCommunityTokenSupplyChanged(const QString& communityId, std::int64_t chainId,
                                             const QString& contractAddress, const UInt256& supply,
                                             const UInt256& remainingSupply, const UInt256& destructedAmount) override;
  void onCommunityTokenRemoved(const QString& communityId, std::int64_t chainId,
                                       const QString& contractAddress) override;
  void onBurnStateChanged(const QString& communityId, std::int64_t chainId, const QString& contractAddress,
                                  std::uint8_t burnState) override;
  void onFinaliseOwnershipStatusChanged(bool isPending, const QString& communityId) override;
  void onRemoteDestructed(const QString& communityId, std::int64_t chainId, const QString& contractAddress,
                                  const QStringList& addresses) override;

  // A section's whole token list from the service's details; malformed details end
  // the call with an error before anything changes.
  void onCommunityTokensDetailsLoaded(const QString& communityId,
                                              const std::vector<community_tokens::CommunityTokenDto>& communityTokens,
                                              const nlohmann::ordered_json& communityTokenJsonItems) override;
  // Details that could not be read end the section's tokens loading; its token list
  // stays as it was.
  void onCommunityTokensDetailsFailed(const QString& communityId) override;
  void onCommunityTokenOwnersFetched(const QString& communityId, std::int64_t chainId,
                                             const QString& contractAddress,
                                             const std::vector<community_tokens::CommunityCollectibleOwner>& owners) override;
  void errorLoadingTokenHolders(const QString& communityId, std::int64_t chainId,
                                        const QString& contractAddress) override;
  // The owner token's symbol, chain, account and key as compact JSON; empty without
  // the section.
  QString getOwnerTokenAsJson(const QString& communityId) const override;
  // The holders of a token are fetched while QML shows them; the token shows as loading
  // only when the service took the request and the token shows no holders yet.
  void startTokenHoldersManagement(const QString& communityId, std::int64_t chainId,
                                   const QString& contractAddress) override;
  void stopTokenHoldersManagement() override;

  // The transaction toast of a send report.
  void showTransactionToast(const records::wallet::TransactionArgs& args);
  // The asset is a token key or a token's symbol on the chain; one the token service
  // does not know keeps the amount in base units beside the asset's text.
  QString transactionAmountText(qlonglong chainId, const QString& asset, const QString& amount) const override;

  bool chatsLoaded() const { return m_chatsLoaded; }
  // The view is in the window's context ("mainModule"): from then on the chat sections
  // are built once their data sets are in.
  bool viewPublished() const { return m_viewPublished; }
  const QString& pendingDeepLink() const { return m_pendingDeepLink; }
  bool profileMigrationFlowOpen() const { return m_profileMigrationFlowOpen; }

 private:
  void playBannerSound(const notifications::NotificationDetails& details);
  void addFixedSections(const QString& rememberedId, bridge::SectionItem& candidate);
  void buildChatSections();
  // Hands the view to the window, a turn after load.
  void publishView();
  void buildPersonalChatSection(const QString& publicKey);
  void addCommunitySectionModule(const QString& communityId);
  std::vector<QString> joinedAndSpectatedCommunityIds() const;
  void subscribeToCommunityEvents();
  void checkIfModuleDidLoad();
  void updateNotificationAvailable();
  void updateTotalNotificationsCount();
  void subscribeToEvents();
  bool resolvePrivateChatDeepLink(const QString& link);
  QString userPublicKey() const;
  // The member list of a section; none without the section or its list.
  bridge::MemberModel* sectionMembers(const QString& sectionId) const;
  // The token list of a section; none without the section or its list.
  bridge::TokenModel* sectionTokens(const QString& sectionId) const;
  bridge::CommunityTokenItem createCommunityTokenItem(const community_tokens::CommunityTokenDto& token) const;
  // The accept (or else the decline) flag of a member's request to join.
  void setRequestToJoinLoading(const QString& communityId, const QString& memberKey, bool accept, bool loading);

  Delegate& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<UrlsManager> m_urlsManager;
  Services m_services;
  QString m_activeSectionId;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  std::function<void(const QString&, const QString&)> m_startPendingCommunityFetch;
  std::function<void()> m_communitiesPortalActivated;
  bool m_loadStarted = false;
  std::vector<std::pair<QString, std::unique_ptr<ChatSectionPort>>> m_chatSectionModules;
  std::unique_ptr<authentication::Module> m_authenticationModule;
  std::unique_ptr<signing::Module> m_signingModule;
  std::unique_ptr<quillet_management::Module> m_quilletManagementModule;
  std::unique_ptr<profile_section::Module> m_profileSectionModule;
  // The activity center, published to QML when the main module loads.
  std::unique_ptr<activity_center::Module> m_activityCenterModule;
  // The market section's module, the last section module made.
  std::unique_ptr<market_module::Module> m_marketModule;
  std::unique_ptr<gifs::Module> m_gifsModule;
  std::unique_ptr<app_search::Module> m_appSearchModule;
  // The wallet data sources' connection state, loaded after the wallet section.
  std::unique_ptr<network_connection_module::Module> m_networkConnectionModule;
  // The wallet section's module, made after the market's.
  std::unique_ptr<wallet_section::Module> m_walletSectionModule;
  // The chat input's sticker picker ("stickersModule").
  std::unique_ptr<stickers_module::Module> m_stickersModule;
  // The browser section ("browserSection"), told each time it becomes the active section.
  std::unique_ptr<browser_section::Module> m_browserSectionModule;
  // Reads the links the window opens ("sharedUrlsModule"); made with the module.
  std::unique_ptr<shared_urls_module::Module> m_sharedUrlsModule;
  std::function<std::int64_t()> m_clock;
  // Banners closed after a burst of messages give their freed heap back once quiet.
  std::unique_ptr<chat_section::FreedHeapReturn> m_freedHeap;
  bool m_moduleLoaded = false;
  bool m_chatsArrived = false;
  // The chat sections are built: links and the migration check run at once.
  bool m_chatsLoaded = false;
  bool m_communityDataLoaded = false;
  bool m_contactsLoaded = false;
  bool m_viewPublished = false;
  QString m_pendingDeepLink;
  QString m_communityIdToSpectate;
  QString m_channelUuidToSpectate;
  bool m_profileMigrationCheckPending = false;
  bool m_profileMigrationFlowOpen = false;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace main_module
