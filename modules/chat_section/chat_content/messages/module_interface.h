// What the message list of one chat offers to its chat content module, its view and its
// controller's handlers, in slot order. Every operation's base body raises ValueError
// "No implementation available" naming it; the messages module implements them all.
#pragma once

#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "core/utils/uuid.h"
#include "modules/chat_section/chat_content/content_services.h"

namespace chat_content::messages {

// None of the methods is pure virtual, so an implementing class that leaves one out still compiles
// and fails only when that slot is called. Marking each override with the keyword override makes a
// changed signature fail at compile time instead.
class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  // The chat content module calls this while it tears itself down, after its controller has been
  // disconnected and its own view has been given up for deletion.
  virtual void destroy();                       // 1
  virtual void load();                          // 2
  // Module::checkIfModuleDidLoad asks this together with the same question to the input area and
  // users modules. It asks again at every report of a finished load, so the answer has to be true
  // by the time the last report comes in.
  virtual bool isLoaded() const;                // 3
  virtual QVariant getModuleAsVariant() const;  // 4
  // The chat content module calls this after it has written a new name, icon or colour into the
  // chat details: on a rename, a group change, a channel edit or a general chat update.
  virtual void updateChatIdentifier();          // 5
  virtual void updateChatFetchMoreMessages();   // 6
  // The reactions come as one flat list beside the messages, not nested inside them.
  virtual void newMessagesLoaded(const std::vector<MessageDto>& messages,
                                 const std::vector<ReactionDto>& reactions);  // 7
  virtual void onReactionAdded(const std::string& messageId, const std::string& emoji,
                               const std::string& reactionId);  // 8
  virtual void onReactionRemoved(const std::string& messageId, const std::string& emoji,
                                 const std::string& reactionId);  // 9
  // wasAddAction tells a failed add from a failed removal. The view's reactionActionFailed signal
  // carries the same pair of flag and error text to QML.
  virtual void onReactionActionFailed(const std::string& messageId, const std::string& emoji,
                                      const std::string& reactionId, bool wasAddAction,
                                      const std::string& error);  // 10
  // One event serves both directions, so whether it adds or removes depends on what the row
  // already shows for that person and emoji. The chat content module does the same for its pinned
  // rows.
  virtual void toggleReactionFromOthers(const std::string& messageId, const std::string& emoji,
                                        const std::string& reactionId, const std::string& from);  // 11
  virtual void onPinMessage(const std::string& messageId, const std::string& pinnedBy);           // 12
  virtual void onUnpinMessage(const std::string& messageId);                                      // 13
  // The user's request, sent by the view's slot of the same name, which raises the keep unread
  // flag once this returns.
  virtual void markMessageAsUnread(const std::string& messageId);                                 // 14
  virtual void onMarkMessageAsUnread(const std::string& messageId);                               // 15
  virtual void messagesAdded(const std::vector<MessageDto>& messages);                            // 16
  virtual void onSendingMessageSuccess(const MessageDto& message);                                // 17
  virtual void onSendingMessageError(const std::string& error);                                   // 18
  virtual void onEnvelopeSent(const std::vector<std::string>& messagesIds);                       // 19
  virtual void onEnvelopeExpired(const std::vector<std::string>& messagesIds);                    // 20
  virtual void onMessageDelivered(const std::string& messageId);                                  // 21
  virtual void updateContactDetails(const std::string& contactId);                                // 22
  virtual void onMediaServerStarted(std::int64_t port);                                           // 23
  virtual void onMessageEdited(const MessageDto& message);                                        // 24
  // Takes a message id, while the view's scroll signal takes a list position. Calls come from the
  // view's jumpToMessage, from its edit-last-message slot and from the chat content module.
  virtual void scrollToMessage(const std::string& messageId);                                     // 25
  virtual void onChatMemberUpdated(const std::string& id, MemberRole role, bool joined);          // 26
  // Called from within View::load, so it runs before that call returns.
  virtual void viewDidLoad();                                                                     // 27
  // The view's slot drops the returned value, so QML can't learn from the call whether anything
  // was started. It has the loading and historyEnded properties for that.
  virtual bool loadMoreMessages();                                                                // 28
  virtual void toggleReaction(const std::string& messageId, const std::string& emoji);            // 29
  // Serves both view slots: pinMessage passes true and unpinMessage passes false.
  virtual void pinUnpinMessage(const std::string& messageId, bool pin);                           // 30
  virtual std::string getSectionId() const;                                                       // 31
  virtual std::string getChatId() const;                                                          // 32
  virtual bool amIChatAdmin() const;                                                              // 33
  virtual bool pinMessageAllowedForMembers() const;                                               // 34
  virtual std::int64_t getNumberOfPinnedMessages() const;                                         // 35
  virtual void deleteMessage(const std::string& messageId);                                       // 36
  virtual void onMessageRemoved(const std::string& messageId, const std::string& deletedBy);      // 37
  virtual void onMessagesDeleted(const std::vector<std::string>& messageIds);                     // 38
  virtual void editMessage(const std::string& messageId, const std::string& updatedMsg);          // 39
  virtual void onHistoryCleared();                                                                // 40
  virtual void fillGaps(const std::string& messageId);                                            // 41
  virtual void leaveChat();                                                                       // 42
  virtual void onMailserverSynced(std::int64_t syncedFrom);                                       // 43
  virtual std::string resendChatMessage(const std::string& messageId);                            // 44
  // Called when a chat with unviewed messages is opened again, and by the view's
  // addNewMessagesMarker, which asks only while the model has no marker.
  virtual void resetNewMessagesMarker();                                                          // 45
  // Called each time the chat is made active, after the marker has been dealt with.
  virtual void resetKeepUnread();                                                                 // 46
  // Called when the chat is left with no unviewed messages; with some left, the marker stays.
  virtual void removeNewMessagesMarker();                                                         // 47
  // The variant for opening a chat whose first unseen message is not yet initialized, where the
  // marker has to be placed and brought into sight.
  virtual void resetAndScrollToNewMessagesMarker();                                               // 48
  virtual void markAllMessagesRead();                                                             // 49
  virtual void markMessagesAsRead(const std::vector<std::string>& messagesIds);                   // 50
  virtual void updateCommunityDetails(const CommunityFacts& community);                           // 51
  virtual void onFirstUnseenMessageLoaded(const std::string& messageId);                          // 52
  // Decides which marker call Module::onMadeActive makes: false leads to
  // resetAndScrollToNewMessagesMarker, true to resetNewMessagesMarker, and that only if there are
  // unviewed messages.
  virtual bool isFirstUnseenMessageInitialized() const;                                           // 53
  // Called on activation, once the messages module has been told that it is shown.
  virtual void reevaluateViewLoadingState();                                                      // 54
  // requestId ties the answer to its request. The message id travels apart from the message, so it
  // is known even when the error text is set.
  virtual void onGetMessageById(const Uuid& requestId, const std::string& messageId, const MessageDto& message,
                                const std::string& error);                // 55
  virtual void forceLinkPreviewsLocalData(const std::string& messageId);  // 56
};

}  // namespace chat_content::messages
