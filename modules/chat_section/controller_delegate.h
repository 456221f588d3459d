// What a chat section's controller tells its module: the services' events about the
// section's chats, contacts, community and permissions, each as the module's handler
// of it. The controller holds only this face of its module.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

namespace records::messages {
struct Category;
struct ChatDto;
struct ChatMember;
struct MessageDto;
// Giving the underlying type makes this opaque declaration a complete type, so
// onNewMessagesReceived can take a ChatType by value without the records' headers. The definition
// must name the same underlying type; the structs above stay incomplete and can only be passed by
// reference or held in containers here.
enum class ChatType : std::uint8_t;
}  // namespace records::messages
namespace records::communities {
struct CheckChannelPermissionsResponse;
struct CheckPermissionsToJoinResponseDto;
struct CommunityTokenPermissionDto;
}  // namespace records::communities
enum class CommunityMetricsType : std::uint8_t;

namespace chat_section {

class ChatItem;

// Module hands itself to its Controller as this interface from its own constructor's initialiser
// list, so no handler may run until construction is over; events start with Controller::init(),
// which Module::load() calls. On the way out Module::destroy() disconnects the controller first,
// before it takes down the chat contents that handlers may reach.
class ControllerDelegate {
 public:
  virtual ~ControllerDelegate() = default;

  // --- chats ---
  virtual std::shared_ptr<ChatItem> addOrUpdateChat(const records::messages::ChatDto& chat, bool belongsToCommunity,
                                                    bool setChatAsActive, bool insertIntoModel,
                                                    bool skipBadgeUpdate) = 0;
  // Does nothing in a community section. A chat already listed is just made active; otherwise the
  // chat service is asked for one, and the record it returns goes through addOrUpdateChat as
  // active, listed and with its badge updated. If the service is absent or returns no chat,
  // nothing opens.
  virtual void switchToOrCreateOneToOneChat(const QString& chatId) = 0;
  virtual void createOneToOneChat(const QString& chatId, const QString& ensName) = 0;
  // Load(false) subscribes to events without building the list, so chat events can arrive before
  // any row exists. In that state addOrUpdateChat still updates the badge but returns null and
  // adds no row, because the later build reads the chats afresh.
  virtual void onChatAddedOrUpdated(const std::string& chatId) = 0;
  virtual void onChatUpdated(const records::messages::ChatDto& chat) = 0;
  virtual void onCommunityChannelDeletedOrChatLeft(const std::string& chatId) = 0;
  // Also called by Module::updateChatItem for a listed chat whenever its record is applied,
  // whether or not the mute changed, so it has to accept the value the row already has.
  virtual void changeMutedOnChat(const std::string& chatId, bool muted) = 0;
  virtual void onChatHistoryCleared(const std::string& chatId) = 0;
  virtual void onChatRenamed(const std::string& chatId, const std::string& newName) = 0;
  // For a listed private group chat, updateChatItem calls this instead of onChatRenamed, passing
  // the fresh row's name, colour and icon together even if just one of them differs.
  virtual void onGroupChatDetailsUpdated(const std::string& chatId, const std::string& newName,
                                         const std::string& newColor, const std::string& newImage) = 0;
  // The position in the chat's own record is not always the row's: Module::rowPlace prefers the
  // place in the community's record and falls back to the chat's when that record does not list
  // the channel.
  virtual void onReorderChat(const records::messages::ChatDto& chat) = 0;
  virtual void onReorderChats(const std::vector<records::messages::ChatDto>& chats) = 0;
  virtual void setLoadingHistoryMessagesInProgress(bool value) = 0;

  // --- messages and badges ---
  virtual void updateLastMessage(const std::string& chatId, std::int64_t timestamp,
                                 const records::messages::MessageDto& message) = 0;
  virtual void onNewMessagesReceived(const std::string& sectionId, const std::string& chatId,
                                     records::messages::ChatType chatType, std::int64_t lastMessageTimestamp,
                                     const records::messages::MessageDto& message) = 0;
  virtual void onMarkAllMessagesRead(const records::messages::ChatDto& chat) = 0;
  virtual void onMarkMessageAsUnread(const records::messages::ChatDto& chat) = 0;
  virtual void updateSectionBadge() = 0;

  // --- contacts ---
  virtual void onContactAdded(const std::string& publicKey, bool flag) = 0;
  virtual void onContactRejected(const std::string& publicKey) = 0;
  // A one-to-one chat's id is its contact's public key: buildChatItem looks the contact up by chat
  // id, so this key also names the row.
  virtual void onContactDetailsUpdated(const std::string& publicKey) = 0;
  virtual void onContactBlocked(const std::string& publicKey) = 0;
  virtual void onContactUnblocked(const std::string& publicKey) = 0;
  virtual void contactsStatusUpdated(const std::vector<std::pair<std::string, std::int64_t>>& statusUpdates) = 0;

  // --- the community: channels, categories, metrics ---
  virtual void onCommunityChannelEdited(const records::messages::ChatDto& chat) = 0;
  virtual void onCommunityCategoryCreated(const records::messages::Category& category,
                                          const std::vector<records::messages::ChatDto>& chats) = 0;
  virtual void onCommunityCategoryEdited(const records::messages::Category& category,
                                         const std::vector<records::messages::ChatDto>& chats) = 0;
  virtual void onCommunityCategoryDeleted(const records::messages::Category& category,
                                          const std::vector<records::messages::ChatDto>& chats) = 0;
  virtual void onReorderCategory(const QString& categoryId, std::int64_t position) = 0;
  virtual void onCategoryNameChanged(const records::messages::Category& category) = 0;
  // At the build, markMutedCategories derives a category's mark from its channels: with two of
  // three muted it reads unmuted, with all three muted it reads muted, and with no channels it
  // reads unmuted.
  virtual void onCategoryMuted(const std::string& categoryId) = 0;
  virtual void onCategoryUnmuted(const std::string& categoryId) = 0;
  virtual void onSectionMutedChanged() = 0;
  virtual void setCommunityMetrics(const std::string& communityId, CommunityMetricsType metricsType) = 0;

  // --- token permissions ---
  virtual void onCommunityTokenPermissionCreationOrUpdateSucceeded() = 0;
  virtual void onCommunityTokenPermissionCreationFailed(const std::string& communityId) = 0;
  virtual void onCommunityTokenPermissionUpdateFailed(const std::string& communityId) = 0;
  virtual void onCommunityTokenPermissionDeletionFailed(const std::string& communityId) = 0;
  virtual void onCommunityTokenPermissionCreated(
      const std::string& communityId, const records::communities::CommunityTokenPermissionDto& permission) = 0;
  virtual void onCommunityTokenPermissionUpdated(
      const std::string& communityId, const records::communities::CommunityTokenPermissionDto& permission) = 0;
  virtual void onCommunityTokenPermissionDeleted(
      const std::string& communityId, const records::communities::CommunityTokenPermissionDto& permission) = 0;
  virtual void onCommunityCheckPermissionsToJoinResponse(
      const records::communities::CheckPermissionsToJoinResponseDto& response) = 0;
  virtual void onCommunityCheckChannelPermissionsResponse(
      const std::string& chatId, const records::communities::CheckChannelPermissionsResponse& response) = 0;
  virtual void setPermissionsToJoinCheckOngoing(bool value) = 0;

  // --- membership ---
  virtual void onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() = 0;
  virtual void onKickedFromCommunity() = 0;
  virtual void onJoinedCommunity() = 0;
  virtual void onAcceptRequestToJoinFailedNoPermission(const std::string& communityId, const std::string& pubKey,
                                                       const std::string& requestId) = 0;
  virtual void communityMemberReevaluationStatusUpdated(std::int64_t status) = 0;
  // The build sets the view's starting state itself, Pending if the community service reports the
  // user's request as pending and None otherwise.
  virtual void updateRequestToJoinState(std::int64_t state) = 0;
  virtual void updateCommunityMemberList(const std::vector<records::messages::ChatMember>& members) = 0;
  virtual void onCommunityMemberMessagesLoaded(const std::vector<records::messages::MessageDto>& messages) = 0;
  virtual void onCommunityMemberMessagesDeleted(const std::vector<std::string>& messageIds) = 0;
  virtual bool communityContainsChat(const std::string& chatId) const = 0;
};

}  // namespace chat_section
