// The module of one chat section (the personal chats, or one community): it builds the
// section's chat list from the chat service, keeps it current from the services' events,
// makes a chat active, and carries the view's operations to the services through its
// controller.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "modules/chat_section/chat_content/module_interface.h"
#include "modules/chat_section/chat_item.h"
#include "modules/chat_section/controller.h"
#include "modules/chat_section/controller_delegate.h"
#include "modules/chat_section/module_interface.h"
#include "records/communities/channel_permissions.h"
#include "records/communities/permission_check_dto.h"

class EventEmitter;
namespace community { class Service; }
namespace records::wallet { class TokenItemObj; }
namespace chat_content {
class ContentServices;
class Module;
namespace input_area { class InputServices; }
}  // namespace chat_content
namespace users {
class Module;
class UsersServices;
}  // namespace users

namespace chat_section {

class FreedHeapReturn;
class View;

class Module : public AccessInterface, public ControllerDelegate, public chat_content::Delegate {
 public:
  // sectionId: the community's id, or the user's public key for the personal chats.
  Module(std::shared_ptr<EventEmitter> events, const QString& sectionId, bool isCommunity, Services services);
  ~Module() override;

  View* view() const { return m_view.get(); }
  Controller& controller() { return *m_controller; }
  // The view as QML receives it (the same variant every time).
  QVariant getModuleAsVariant() const { return m_viewVariant; }
  bool isLoaded() const { return m_loaded; }
  // The build of the chat list has begun (and is not run again).
  bool chatsLoaded() const { return m_chatsLoaded; }

  // Subscribes the handlers; with buildChats first builds the chat list.
  void load(bool buildChats);
  // Drops the handlers, the chat contents and the view.
  void destroy();

  // Adds (insertIntoModel) or updates the item of a chat of this section; answers the
  // item, or none for a chat of another section or before the build of the list. The
  // chat's counters reach its row and the section's badge unless skipBadgeUpdate (the
  // build of the list).
  ChatItemPtr addOrUpdateChat(const records::messages::ChatDto& chat, bool belongsToCommunity, bool setChatAsActive,
                              bool insertIntoModel, bool skipBadgeUpdate) override;
  // The personal chats: opens the one-to-one chat with chatId, creating it first.
  void switchToOrCreateOneToOneChat(const QString& chatId) override;

  // The section's build (the main module's, or the section's first showing): rows for
  // the chats not shown yet, fresh names for the others.
  void onChatsLoaded();

  // --- event handlers ---
  void onChatAddedOrUpdated(const std::string& chatId) override;
  void onChatUpdated(const records::messages::ChatDto& chat) override;
  // The chat leaves the section: its row and content go, the first chat opens when it
  // was the open one, and the section's badge no longer counts it.
  void onCommunityChannelDeletedOrChatLeft(const std::string& chatId) override;
  // The row's mute mark (and whether it is hidden); the section's badge is counted again
  // whether or not a row changed.
  void changeMutedOnChat(const std::string& chatId, bool muted) override;
  void onChatHistoryCleared(const std::string& chatId) override;
  void onContactRejected(const std::string& publicKey) override;
  void onContactDetailsUpdated(const std::string& publicKey) override;
  void onCommunityChannelEdited(const records::messages::ChatDto& chat) override;
  void onCommunityCategoryCreated(const records::messages::Category& category,
                                  const std::vector<records::messages::ChatDto>& chats) override;
  void onCommunityCategoryEdited(const records::messages::Category& category,
                                 const std::vector<records::messages::ChatDto>& chats) override;
  void onCommunityCategoryDeleted(const records::messages::Category& category,
                                  const std::vector<records::messages::ChatDto>& chats) override;
  void onReorderCategory(const QString& categoryId, std::int64_t position) override;
  void onCategoryNameChanged(const records::messages::Category& category) override;
  // Rebuilds the contact requests list; with announceNew each request new to it raises
  // the "New Contact Request" notification.
  // The pending requests as the section's build finds them: one row each, told nowhere.
  void buildContactRequests();

  // --- message, badge, channel and permission events ---
  // The main window's active section, for the message notification's "section active".
  // Shown again with its list built, the section opens its remembered chat, checks its
  // community's join requirements and tells the main module its open chat.
  void onActiveSectionChange(const QString& sectionId);
  // The first build of a section shown for the first time: its chats, its first chat
  // when none was opened, and its join requirements. A build that fails is logged and
  // leaves the section usable.
  void runInitialBuild();
  // Opens the first chat of the list (categories skipped); an empty list opens none.
  void setFirstChannelAsActive();
  // A community section the user may join has its join requirements checked (met for a
  // member; none for its owner, admins and token masters); the main module learns the
  // section's open chat.
  void updatePermissionsAndNotifyActiveChat();
  // Tells the main module a section's badge: (section id, has unread messages, mentions).
  void setSectionBadgeListener(std::function<void(const QString&, bool, std::int64_t)> listener);
  // Tells the main module the active chat of this section while it is the one shown:
  // (section id, chat id), when a chat becomes active and when the section is shown again.
  void setActiveChatListener(std::function<void(const QString&, const QString&)> listener);
  // Asks the main module to show this section (by its id): opening a one-to-one chat
  // brings the personal section forward when another one is shown.
  void setShowSectionListener(std::function<void(const QString&)> listener);
  // Tells the main module the chat whose loader is to be switched off: (section id, chat
  // id) as the loader deactivator answered it, empty texts when none, after each chat
  // made active.
  void setDeactivateLoaderListener(std::function<void(const QString&, const QString&)> listener);
  // Tells the main module once that the section has loaded: its view, and every chat
  // content whose loading began.
  void setLoadedListener(std::function<void()> listener);
  // Switches the chat's loader off in this section's list (and its active mark).
  void onDeactivateChatLoader(const QString& chatId);
  void updateLastMessage(const std::string& chatId, std::int64_t timestamp,
                         const records::messages::MessageDto& message) override;
  void onNewMessagesReceived(const std::string& sectionId, const std::string& chatId,
                             records::messages::ChatType chatType, std::int64_t lastMessageTimestamp,
                             const records::messages::MessageDto& message) override;
  void onMarkAllMessagesRead(const records::messages::ChatDto& chat) override;
  void onMarkMessageAsUnread(const records::messages::ChatDto& chat) override;
  void updateChatBadge(const std::string& chatId, bool hasUnreadMessages, std::int64_t notificationsCount);
  void updateSectionBadge() override;
  // The section's community was muted or unmuted: the badge and the standing follow.
  void onSectionMutedChanged() override;
  void onCategoryMuted(const std::string& categoryId) override;
  void onCategoryUnmuted(const std::string& categoryId) override;
  // A channel's row follows its category and position.
  void onReorderChat(const records::messages::ChatDto& chat) override;
  void onReorderChats(const std::vector<records::messages::ChatDto>& chats) override;
  // Shows the community's stored metrics of that kind as the overview chart's text.
  void setCommunityMetrics(const std::string& communityId, CommunityMetricsType metricsType) override;
  void onCommunityTokenPermissionCreationOrUpdateSucceeded() override;
  void onCommunityTokenPermissionCreationFailed(const std::string& communityId) override;
  void onCommunityTokenPermissionUpdateFailed(const std::string& communityId) override;
  void onCommunityTokenPermissionDeletionFailed(const std::string& communityId) override;
  void onChatRenamed(const std::string& chatId, const std::string& newName) override;
  // A group chat's row takes the new name, colour and picture.
  void onGroupChatDetailsUpdated(const std::string& chatId, const std::string& newName, const std::string& newColor,
                                 const std::string& newImage) override;
  // (public key, status type) pairs; types 1 and 3 are online.
  void contactsStatusUpdated(const std::vector<std::pair<std::string, std::int64_t>>& statusUpdates) override;
  void setLoadingHistoryMessagesInProgress(bool value) override;
  // A mutual contact opens its one-to-one chat in the personal section; flag set, it
  // opens none.
  void onContactAdded(const std::string& publicKey, bool flag) override;
  // A blocked contact's request and one-to-one chat leave the section.
  void onContactBlocked(const std::string& publicKey) override;
  void onContactUnblocked(const std::string& publicKey) override;

  // --- token permissions ---
  void rebuildTokenPermissionsModel();
  void updateRequiresTokenPermissionToJoin();
  // Applies check results by permission id; true when a row was replaced.
  bool updateTokenPermissionModel(const std::map<std::string, records::communities::CheckPermissionsResult>& permissions);
  void onCommunityTokenPermissionCreated(const std::string& communityId,
                                         const records::communities::CommunityTokenPermissionDto& permission) override;
  void onCommunityTokenPermissionUpdated(const std::string& communityId,
                                         const records::communities::CommunityTokenPermissionDto& permission) override;
  void onCommunityTokenPermissionDeleted(const std::string& communityId,
                                         const records::communities::CommunityTokenPermissionDto& permission) override;
  void onCommunityCheckPermissionsToJoinResponse(const records::communities::CheckPermissionsToJoinResponseDto& response) override;
  void onCommunityCheckChannelPermissionsResponse(const std::string& chatId,
                                                  const records::communities::CheckChannelPermissionsResponse& response) override;
  void setPermissionsToJoinCheckOngoing(bool value) override;

  // --- membership ---
  void onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() override;
  void onKickedFromCommunity() override;
  void onJoinedCommunity() override;
  void onAcceptRequestToJoinFailedNoPermission(const std::string& communityId, const std::string& pubKey,
                                               const std::string& requestId) override;
  void communityMemberReevaluationStatusUpdated(std::int64_t status) override;
  void updateRequestToJoinState(std::int64_t state) override;
  // The community's members changed: they become known contacts, then the section's
  // member list is rebuilt from them.
  void updateCommunityMemberList(const std::vector<records::messages::ChatMember>& members) override;
  // One member's messages join the member messages model, newest first.
  void onCommunityMemberMessagesLoaded(const std::vector<records::messages::MessageDto>& messages) override;
  void onCommunityMemberMessagesDeleted(const std::vector<std::string>& messageIds) override;
  bool communityContainsChat(const std::string& chatId) const override;

  // --- AccessInterface ---
  bool isCommunity() const override;
  QString getMySectionId() const override;
  void setActiveItem(const QString& itemId) override;
  void switchToChannel(const QString& channelName) override;
  QVariant getChatContentModule(const QString& chatId) override;
  void createOneToOneChat(const QString& chatId, const QString& ensName) override;
  void leaveChat(const QString& chatId) override;
  void muteChat(const QString& chatId, qlonglong interval) override;
  void unmuteChat(const QString& chatId) override;
  void markAllMessagesRead(const QString& chatId) override;
  void clearChatHistory(const QString& chatId) override;
  void acceptContactRequest(const QString& publicKey, const QString& contactRequestId) override;
  void dismissContactRequest(const QString& publicKey, const QString& contactRequestId) override;
  void blockContact(const QString& publicKey) override;
  void removeCommunityChat(const QString& chatId) override;
  void addGroupMembers(const QString& chatId, const QString& pubKeys) override;
  void removeMemberFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKey) override;
  void removeMembersFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKeys) override;
  void renameGroupChat(const QString& chatId, const QString& newName) override;
  void updateGroupChatDetails(const QString& chatId, const QString& newGroupName, const QString& newGroupColor,
                              const QString& newGroupImage) override;
  void makeAdmin(const QString& communityId, const QString& chatId, const QString& pubKey) override;
  void createGroupChat(const QString& communityId, const QString& groupName, const QString& pubKeys) override;
  void muteCategory(const QString& categoryId, qlonglong interval) override;
  void unmuteCategory(const QString& categoryId) override;
  void acceptRequestToJoinCommunity(const QString& requestId, const QString& communityId) override;
  void declineRequestToJoinCommunity(const QString& requestId, const QString& communityId) override;
  void createCommunityChannel(const QString& name, const QString& description, const QString& emoji,
                              const QString& color, const QString& categoryId, bool viewersCanPostReactions,
                              bool hideIfPermissionsNotMet) override;
  void editCommunityChannel(const QString& channelId, const QString& name, const QString& description,
                            const QString& emoji, const QString& color, const QString& categoryId, qlonglong position,
                            bool viewersCanPostReactions, bool hideIfPermissionsNotMet) override;
  void leaveCommunity() override;
  void removeUserFromCommunity(const QString& pubKey) override;
  void banUserFromCommunity(const QString& pubKey, bool deleteAllMessages) override;
  void editCommunity(const QString& name, const QString& description, const QString& introMessage,
                     const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                     const QString& logoJsonData, const QString& bannerJsonData, bool historyArchiveSupportEnabled,
                     bool pinMessageAllMembersEnabled) override;
  void unbanUserFromCommunity(const QString& pubKey) override;
  QString exportCommunity() override;
  void setCommunityMuted(qlonglong mutedType) override;
  QString shareCommunityToUsers(const QString& pubKeysJson, const QString& inviteMessage) override;
  void createCommunityCategory(const QString& name, const QString& channels) override;
  void editCommunityCategory(const QString& categoryId, const QString& name, const QString& channels) override;
  void deleteCommunityCategory(const QString& categoryId) override;
  void prepareEditCategoryModel(const QString& categoryId) override;
  void reorderCommunityCategories(const QString& categoryId, qlonglong categoryPosition) override;
  void toggleCollapsedCommunityCategoryAsync(const QString& categoryId, bool collapsed) override;
  void reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position) override;
  void createOrEditCommunityTokenPermission(const QString& permissionId, qlonglong permissionType,
                                            const QString& tokenCriteriaJson, const QString& channelIds,
                                            bool isPrivate) override;
  void deleteCommunityTokenPermission(const QString& permissionId) override;
  void collectCommunityMetricsMessagesTimestamps(const QString& intervals) override;
  void collectCommunityMetricsMessagesCount(const QString& intervals) override;
  void loadCommunityMemberMessages(const QString& communityId, const QString& memberPubKey) override;
  void deleteCommunityMemberMessages(const QString& memberPubKey, const QString& messageId,
                                     const QString& chatId) override;
  bool openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) override;
  // The community's whole member list (made and loaded on first use); empty in the
  // personal chats.
  QVariant getSectionMemberList() override;
  QVariantMap getCommunityStanding() const override;
  QVariantMap communitySettings() const override;
  void requestToJoinCommunity() override;
  void markAllReadInCommunity() override;
  void viewDidLoad() override;

  // --- chat_content::Delegate ---
  void chatContentDidLoad() override;

  // The content module of a chat of this section, made when first asked for; none for
  // another id.
  chat_content::Module* chatContentModule(const QString& chatId);
  // The content of a chat if it was made already; none for a chat not opened yet.
  chat_content::Module* madeChatContent(const QString& chatId) const;

  // Gives the heap's freed pages back once no chat has opened for a while.
  const FreedHeapReturn& freedHeapReturn() const { return *m_freedHeap; }

 private:
  // The active chat goes to the active chat listener.
  void reportActiveChat();
  // Marks a category's channels muted or not, in the list and in their made contents.
  void setCategoryMuted(const QString& categoryId, bool muted);
  // Whether every channel is hidden for lack of permissions; an open channel hidden so
  // gives way to the first channel shown, or to none.
  void checkAllChannelsHidden();
  // A member without a privileged role has the backend check the channel just opened;
  // meanwhile the row's own flags apply.
  void checkActiveChannelPermissions(const ChatItem& item);
  // The tokens a token criterion's key stands for; none for a key no token answers.
  std::vector<std::shared_ptr<const records::wallet::TokenItemObj>> criteriaTokens(const std::string& key) const;
  struct ChatContentEntry {
    QString chatId;
    std::unique_ptr<chat_content::Module> module;
    bool loadBegun = false;
  };
  // The section has loaded once its view has and every chat content whose load began.
  void checkIfModuleDidLoad();
  void addChatContentModule(const records::messages::ChatDto& chat);
  void removeChatContentModule(const QString& chatId);
  ChatContentEntry* chatContentEntry(const QString& chatId);
  chat_content::ChatItemFacts chatItemFacts(const ChatItem& item) const;
  void buildChatSectionUI();
  // Appends the row of one of the community's categories.
  void addCategoryItem(const records::messages::Category& category);
  // The row of one of the community's categories, not yet in the list.
  ChatItemPtr buildCategoryItem(const records::messages::Category& category) const;
  ChatItemPtr buildChatItem(const records::messages::ChatDto& chat) const;
  // An existing row takes from `fresh`, the row built anew from the chat's record, what
  // a change of the chat can change.
  void updateChatItem(const ChatItemPtr& item, const ChatItem& fresh);
  // The category and position of a chat's row: for a channel of the section's
  // community, those its record gives (Controller::channelPlace), else the chat's own.
  std::pair<QString, std::int64_t> rowPlace(const records::messages::ChatDto& chat) const;
  // The community id the group operations of this section pass: its own in a community.
  std::string sectionCommunityId() const;
  // The community service of a community section; none in the personal chats.
  community::Service* communityOfSection() const;
  // The open chat, when it is a group chat, sets the view's membership flag.
  void updateAmIMember();
  // The community service whatever the section: the operations on the community as a
  // whole, its channels and its categories act on the section's own id.
  community::Service* sectionCommunity() const;

  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  // One per chat of the list that was opened (or asked for), by chat id: a section of
  // thousands of chats finds one chat's content at once.
  std::unordered_map<QString, ChatContentEntry> m_chatContents;
  bool m_viewLoaded = false;
  bool m_loaded = false;
  // Set as the build of the chat list begins, and for good: the chat operations work from
  // then on, and a build that failed on its way is not run again. The view's flag, which
  // the window waits for, turns true only once the build is done.
  bool m_chatsLoaded = false;
  std::unique_ptr<Controller> m_controller;
  QString m_mainActiveSectionId;
  // By chat id, the last message the chat's record held when its history was cleared:
  // the record keeps it, the row shows none until another one comes.
  std::unordered_map<std::string, std::string> m_clearedLastMessages;
  // The member whose messages the list was last asked to show: the answers carry no
  // member, and one asked for an earlier member may come after it.
  std::string m_memberMessagesOf;
  std::function<void(const QString&, bool, std::int64_t)> m_sectionBadgeListener;
  std::function<void(const QString&, const QString&)> m_activeChatListener;
  std::function<void(const QString&)> m_showSectionListener;
  std::function<void(const QString&, const QString&)> m_deactivateLoaderListener;
  std::function<void()> m_loadedListener;
  // The services every chat content of the section shares.
  std::shared_ptr<chat_content::ContentServices> m_contentServices;
  std::shared_ptr<chat_content::input_area::InputServices> m_inputServices;
  std::shared_ptr<users::UsersServices> m_usersServices;
  // A community section's list of all its members.
  std::unique_ptr<users::Module> m_membersModule;
  std::unique_ptr<FreedHeapReturn> m_freedHeap;
};

}  // namespace chat_section
