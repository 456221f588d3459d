// What a chat section's view asks of its module. Each operation that a module does not
// offer raises ValueError "No implementation available" with the operation's name.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace chat_section {

// No operation is pure virtual, so a class that overrides only some of them still compiles and can
// be created; one it lacks shows up when called, not when built. An override must repeat the
// parameter types and the const exactly, and the override keyword has the compiler check that.
// Many operations take several QString arguments in a row, where two swapped ones compile
// unnoticed, so follow the order of the names at each call.
class AccessInterface {
 public:
  // Lets a module be deleted through an AccessInterface pointer with its own destructor run.
  virtual ~AccessInterface() = default;

  virtual bool isCommunity() const;
  virtual QString getMySectionId() const;
  virtual void setActiveItem(const QString& itemId);
  // Takes a channel's name, where setActiveItem takes an item's id.
  virtual void switchToChannel(const QString& channelName);
  virtual QVariant getChatContentModule(const QString& chatId);
  virtual void createOneToOneChat(const QString& chatId, const QString& ensName);
  virtual void leaveChat(const QString& chatId);
  virtual void muteChat(const QString& chatId, qlonglong interval);
  virtual void unmuteChat(const QString& chatId);
  virtual void muteCategory(const QString& categoryId, qlonglong interval);
  virtual void unmuteCategory(const QString& categoryId);
  virtual void markAllMessagesRead(const QString& chatId);
  // The chat's row follows in Module::onChatHistoryCleared, which notes the last message's id,
  // blanks the row's preview and has the chat marked read.
  virtual void clearChatHistory(const QString& chatId);
  virtual void acceptContactRequest(const QString& publicKey, const QString& contactRequestId);
  // The public key comes first, and it is also what names the contact's row in the request list:
  // Module::onContactRejected removes the row by that key, not by the request's id.
  virtual void dismissContactRequest(const QString& publicKey, const QString& contactRequestId);
  virtual void blockContact(const QString& publicKey);
  virtual void removeCommunityChat(const QString& chatId);
  virtual void addGroupMembers(const QString& chatId, const QString& pubKeys);
  virtual void removeMemberFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKey);
  virtual void removeMembersFromGroupChat(const QString& communityId, const QString& chatId,
                                          const QString& pubKeys);
  virtual void renameGroupChat(const QString& chatId, const QString& newName);
  virtual void updateGroupChatDetails(const QString& chatId, const QString& newGroupName,
                                      const QString& newGroupColor, const QString& newGroupImage);
  virtual void makeAdmin(const QString& communityId, const QString& chatId, const QString& pubKey);
  virtual void createGroupChat(const QString& communityId, const QString& groupName, const QString& pubKeys);
  // The request's id leads and the community's follows, while makeAdmin and createGroupChat put
  // the community first.
  virtual void acceptRequestToJoinCommunity(const QString& requestId, const QString& communityId);
  virtual void declineRequestToJoinCommunity(const QString& requestId, const QString& communityId);
  virtual void createCommunityChannel(const QString& name, const QString& description, const QString& emoji,
                                      const QString& color, const QString& categoryId, bool viewersCanPostReactions,
                                      bool hideIfPermissionsNotMet);
  // An edit can move a channel as well as rename it: Module::onCommunityChannelEdited sets the
  // row's category and position along with its name and permissions.
  virtual void editCommunityChannel(const QString& channelId, const QString& name, const QString& description,
                                    const QString& emoji, const QString& color, const QString& categoryId,
                                    qlonglong position, bool viewersCanPostReactions, bool hideIfPermissionsNotMet);
  virtual void leaveCommunity();
  virtual void removeUserFromCommunity(const QString& pubKey);
  virtual void banUserFromCommunity(const QString& pubKey, bool deleteAllMessages);
  // communitySettings supplies nine of these eleven values, but not in the same form throughout:
  // it reports access as the flag requestToJoin, true for on-request access alone, while this
  // takes a number. The logo and banner data have no key there. Tags travel as text in both, with
  // "[]" standing for none.
  virtual void editCommunity(const QString& name, const QString& description, const QString& introMessage,
                             const QString& outroMessage, qlonglong access, const QString& color,
                             const QString& tags, const QString& logoJsonData, const QString& bannerJsonData,
                             bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled);
  virtual void unbanUserFromCommunity(const QString& pubKey);
  virtual QString exportCommunity();
  virtual void setCommunityMuted(qlonglong mutedType);
  virtual QString shareCommunityToUsers(const QString& pubKeysJson, const QString& inviteMessage);
  virtual void createCommunityCategory(const QString& name, const QString& channels);
  virtual void editCommunityCategory(const QString& categoryId, const QString& name, const QString& channels);
  virtual void deleteCommunityCategory(const QString& categoryId);
  virtual void prepareEditCategoryModel(const QString& categoryId);
  virtual void reorderCommunityCategories(const QString& categoryId, qlonglong categoryPosition);
  // The flag is the opposite of the one a category's row keeps: collapsed true corresponds to
  // categoryOpened false, as Module::buildCategoryItem sets it.
  virtual void toggleCollapsedCommunityCategoryAsync(const QString& categoryId, bool collapsed);
  // The category's id comes before the chat's; both are strings, so the compiler cannot tell them
  // apart.
  virtual void reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position);
  virtual void createOrEditCommunityTokenPermission(const QString& permissionId, qlonglong permissionType,
                                                    const QString& tokenCriteriaJson, const QString& channelIds,
                                                    bool isPrivate);
  virtual void deleteCommunityTokenPermission(const QString& permissionId);
  virtual void collectCommunityMetricsMessagesTimestamps(const QString& intervals);
  virtual void collectCommunityMetricsMessagesCount(const QString& intervals);
  virtual void loadCommunityMemberMessages(const QString& communityId, const QString& memberPubKey);
  // The member's key leads here, whereas loadCommunityMemberMessages takes it second, after the
  // community's id.
  virtual void deleteCommunityMemberMessages(const QString& memberPubKey, const QString& messageId,
                                             const QString& chatId);
  virtual bool openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId);
  // Module answers an invalid QVariant outside a community section, or when it has no events or
  // contacts service, so a caller must allow for having no list.
  virtual QVariant getSectionMemberList();
  // The user's standing in the section's community, for the section's own screens.
  virtual QVariantMap getCommunityStanding() const;
  // What the community's settings dialog edits, as the community holds it now.
  virtual QVariantMap communitySettings() const;
  // Takes no id, since Module sends its own section's id, and does nothing when it has no
  // community service.
  virtual void requestToJoinCommunity();
  virtual void markAllReadInCommunity();
  virtual void viewDidLoad();
};

}  // namespace chat_section
