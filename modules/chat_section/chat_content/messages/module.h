// The message list of one chat: builds its rows from pages, new, sent and edited
// messages, follows delivery, pins, reactions, removals and read state from the event
// bus, keeps the new-messages marker and the view's loading state, and runs a jump to a
// message that may need older pages first. Owned by the chat's content module; owns its
// view (and so the list model) and its controller.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/chat_section/chat_content/message_items.h"
#include "modules/chat_section/chat_content/messages/module_interface.h"

class EventEmitter;

namespace bridge {
class LinkPreviewCompletion;
class LinkPreviewModel;
class MessageListItem;
class MessagesModel;
}

namespace chat_content {
class AccessInterface;
}

namespace chat_content::messages {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(chat_content::AccessInterface* delegate, std::shared_ptr<EventEmitter> events, const std::string& sectionId,
         const std::string& chatId, bool belongsToCommunity, std::shared_ptr<ContentServices> services);
  ~Module() override;

  View& view() const { return *m_view; }
  bridge::MessagesModel& model() const;
  Controller& controller() const { return *m_controller; }
  const Uuid& getMessageRequestId() const { return m_getMessageRequestId; }

  void destroy() override;
  void load() override;
  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void updateChatIdentifier() override;
  void updateChatFetchMoreMessages() override;
  void newMessagesLoaded(const std::vector<MessageDto>& messages, const std::vector<ReactionDto>& reactions) override;
  void onReactionAdded(const std::string& messageId, const std::string& emoji, const std::string& reactionId) override;
  void onReactionRemoved(const std::string& messageId, const std::string& emoji,
                         const std::string& reactionId) override;
  void onReactionActionFailed(const std::string& messageId, const std::string& emoji, const std::string& reactionId,
                              bool wasAddAction, const std::string& error) override;
  void toggleReactionFromOthers(const std::string& messageId, const std::string& emoji, const std::string& reactionId,
                                const std::string& from) override;
  void onPinMessage(const std::string& messageId, const std::string& pinnedBy) override;
  void onUnpinMessage(const std::string& messageId) override;
  void markMessageAsUnread(const std::string& messageId) override;
  void onMarkMessageAsUnread(const std::string& messageId) override;
  void messagesAdded(const std::vector<MessageDto>& messages) override;
  void onSendingMessageSuccess(const MessageDto& message) override;
  void onSendingMessageError(const std::string& error) override;
  void onEnvelopeSent(const std::vector<std::string>& messagesIds) override;
  void onEnvelopeExpired(const std::vector<std::string>& messagesIds) override;
  void onMessageDelivered(const std::string& messageId) override;
  void updateContactDetails(const std::string& contactId) override;
  void onMediaServerStarted(std::int64_t port) override;
  void onMessageEdited(const MessageDto& message) override;
  void scrollToMessage(const std::string& messageId) override;
  void onChatMemberUpdated(const std::string& id, MemberRole role, bool joined) override;
  void viewDidLoad() override;
  bool loadMoreMessages() override;
  void toggleReaction(const std::string& messageId, const std::string& emoji) override;
  void pinUnpinMessage(const std::string& messageId, bool pin) override;
  std::string getSectionId() const override;
  std::string getChatId() const override;
  bool amIChatAdmin() const override;
  bool pinMessageAllowedForMembers() const override;
  std::int64_t getNumberOfPinnedMessages() const override;
  void deleteMessage(const std::string& messageId) override;
  void onMessageRemoved(const std::string& messageId, const std::string& deletedBy) override;
  void onMessagesDeleted(const std::vector<std::string>& messageIds) override;
  void editMessage(const std::string& messageId, const std::string& updatedMsg) override;
  void onHistoryCleared() override;
  void fillGaps(const std::string& messageId) override;
  void leaveChat() override;
  void onMailserverSynced(std::int64_t syncedFrom) override;
  std::string resendChatMessage(const std::string& messageId) override;
  void resetNewMessagesMarker() override;
  void resetKeepUnread() override;
  void removeNewMessagesMarker() override;
  void resetAndScrollToNewMessagesMarker() override;
  void markAllMessagesRead() override;
  void markMessagesAsRead(const std::vector<std::string>& messagesIds) override;
  void updateCommunityDetails(const CommunityFacts& community) override;
  void onFirstUnseenMessageLoaded(const std::string& messageId) override;
  bool isFirstUnseenMessageInitialized() const override;
  void reevaluateViewLoadingState() override;
  void onGetMessageById(const Uuid& requestId, const std::string& messageId, const MessageDto& message,
                        const std::string& error) override;
  void forceLinkPreviewsLocalData(const std::string& messageId) override;

  // Whether the chat is the open one. A chat not open keeps no more of its newest
  // messages than it had when it was left, or kRowsOfChatNotOpen if that is more; the
  // older ones come back as pages when the list pages back to them.
  void setShown(bool shown);
  static constexpr std::size_t kRowsOfChatNotOpen = 100;

 private:
  // A reaction of the user shown before the backend has given its id.
  struct TemporaryReaction {
    std::string messageId;
    std::string emoji;
    bool removalWanted = false;  // toggled off again meanwhile
  };

  std::vector<MessageItems::Item> createMessageItemsFromMessages(const std::vector<MessageDto>& messages,
                                                                 const std::vector<ReactionDto>& reactions);
  // A new row's link previews take what is known of their contacts and communities; a
  // seen row also asks the network for them.
  void completeLinkPreviews(bridge::MessageListItem& row);
  void forEachRowsPreviews(const std::function<void(bridge::LinkPreviewModel&)>& update);
  // Whether the chat's whole history is here: only a community chat can say so.
  static bool historyFullyFetched(const ChatDto& chat, std::int64_t syncedFrom);
  // Whether "Load more" is offered: always, except for a community chat whose history
  // is here (a one-to-one or group chat never knows that its history has ended).
  static bool hasOlderMessages(const ChatDto& chat);
  void checkIfSearchedMessageLoaded();
  // Drops the messages of a chat not open beyond what it may keep.
  void keepRowsOfChatNotOpen();
  // Tells the view whether the chat's pages have reached its first message, after each
  // page and each arrival (a message older than the loaded ones opens the history again).
  void updateHistoryEnded();
  // A jump whose message the backend could not give (or cannot be shown) ends without
  // scrolling; the message stays the one looked for.
  void endSearch();
  std::map<QString, TemporaryReaction>::iterator findTemporaryReaction(const std::string& messageId,
                                                                       const std::string& emoji);

  chat_content::AccessInterface* m_delegate;
  std::shared_ptr<ContentServices> m_services;
  MessageItems m_items;
  std::unique_ptr<bridge::LinkPreviewCompletion> m_linkPreviews;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
  bool m_initialMessagesLoaded = false;
  bool m_firstUnseenMessageInitialized = false;
  bool m_firstUnseenMessageLoading = false;
  bool m_scrollToFirstUnseenMessage = false;
  bool m_shown = false;
  std::size_t m_rowsWhileNotOpen = kRowsOfChatNotOpen;
  Uuid m_getMessageRequestId;
  std::map<QString, TemporaryReaction> m_temporaryReactions;  // by the stand-in id
};

}  // namespace chat_content::messages
