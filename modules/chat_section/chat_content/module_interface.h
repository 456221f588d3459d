// What the content of one chat offers to its chat section, its view and its sub-modules,
// in slot order. Every operation's base body raises ValueError "No implementation
// available" naming it; the chat content module implements them all.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/chat_section/chat_content/content_services.h"
#include "records/messages/message_event_args.h"

namespace chat_content {

// What a chat content module reads of its chat's row in the section's chat list.
struct ChatItemFacts {
  // A plain aggregate: code that fills it by position depends on the field order, so a field added
  // in the middle shifts the values after it.
  std::string id;
  std::string name;
  std::int64_t type = 0;  // the ChatType number; 1 is a one-to-one chat
  std::string icon;
  std::string color;
  std::string emoji;
  std::string description;
  // Travels with notificationsCount below; onNotificationsUpdated later delivers the same pair
  // without the rest of the row.
  bool hasUnreadMessages = false;
  std::int64_t notificationsCount = 0;
  bool muted = false;
  bool blocked = false;
  std::int64_t position = 0;
  bool highlight = false;
  bool requiresPermissions = false;
  // The permission flags start out false, so facts that were never filled in deny posting,
  // reacting and viewing rather than granting them.
  bool canPostReactions = false;
  bool canPost = false;
  bool canView = false;
  bool hideIfPermissionsNotMet = false;
  bool missingEncryptionKey = false;
};

// The owner of chat content modules (the chat section module): told once when a chat's
// content has loaded.
class Delegate {
 public:
  virtual ~Delegate() = default;
  // Pure virtual, unlike the operations of AccessInterface, so an owner that lacks it cannot be
  // instantiated. The call carries no chat id: an owner of several contents cannot tell from it
  // alone which one has loaded.
  virtual void chatContentDidLoad() = 0;
};

// The operations are virtual but not pure, so a class that overrides just some of them still
// compiles, and a gap shows up as an exception when the operation is called. Marking overrides
// with `override` lets the compiler catch a signature that has drifted. The trailing numbers leave
// out the destructor; an operation inserted in the middle renumbers those after it.
class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  // Separate from the destructor, which does not call it at this level.
  virtual void destroy();                                                                       // 1
  virtual void load(const ChatItemFacts& item);                                                 // 2
  virtual bool isLoaded() const;                                                                // 3
  virtual void onChatUpdated(const ChatItemFacts& item);                                        // 4
  virtual QVariant getModuleAsVariant() const;                                                  // 5
  virtual void onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationCount);  // 6
  virtual void newPinnedMessagesLoaded(const std::vector<records::messages::PinnedMessageEntry>& pinnedMessages,
                                       const std::vector<ReactionDto>& reactions);                // 7
  virtual void onMediaServerStarted(std::int64_t port);                                           // 8
  // The event side of unpinning: it tells the content that a message was unpinned. The request
  // made from QML is unpinMessage (28).
  virtual void onUnpinMessage(const std::string& messageId);                                      // 9
  virtual void onPinMessage(const std::string& messageId, const std::string& actionInitiatedBy);  // 10
  virtual void onMessageEdited(const MessageDto& message);                                        // 11
  // Carries no interval, unlike the request muteChat (30).
  virtual void onChatMuted();                                                                     // 12
  virtual void onChatUnmuted();                                                                   // 13
  virtual void onReactionAdded(const std::string& messageId, const std::string& emoji,
                               const std::string& reactionId);  // 14
  virtual void onReactionRemoved(const std::string& messageId, const std::string& emoji,
                                 const std::string& reactionId);  // 15
  // Names the reactor, which onReactionAdded and onReactionRemoved do not, and has no flag for
  // adding or removing, so the implementation has to work out the direction itself.
  virtual void toggleReactionFromOthers(const std::string& messageId, const std::string& emoji,
                                        const std::string& reactionId, const std::string& reactorId);  // 16
  // Takes the chat id as well as the message id, where the other reaction operations take just the
  // message id.
  virtual void onReactionsLoaded(const std::string& chatId, const std::string& messageId,
                                 const std::vector<ReactionDto>& reactions);  // 17
  virtual void onContactDetailsUpdated(const std::string& contactId);         // 18
  virtual void onCommunityChannelEdited(const ChatDto& chat);                 // 19
  virtual void onChatRenamed(const std::string& newName);                     // 20
  virtual void onGroupChatDetailsUpdated(const std::string& newName, const std::string& newColor,
                                         const std::string& newImage);  // 21
  // The input area, the messages list and the view each have a report of their own; the members
  // list has none here, so its state is read through SubModule::isLoaded. A report can arrive
  // before the load() that caused it returns, as with View::load, which calls viewDidLoad
  // directly.
  virtual void inputAreaDidLoad();                                      // 22
  virtual void messagesDidLoad();                                       // 23
  virtual void viewDidLoad();                                           // 24
  // View offers these three as CONSTANT properties without a change signal, so QML bindings are
  // not told if a later call returns a different variant.
  virtual QVariant getInputAreaModule() const;                          // 25
  virtual QVariant getMessagesModule() const;                           // 26
  virtual QVariant getUsersModule() const;                              // 27
  virtual void unpinMessage(const std::string& messageId);              // 28
  virtual std::string getMyChatId() const;                              // 29
  virtual void muteChat(std::int64_t interval);                         // 30
  virtual void unmuteChat();                                            // 31
  // View::unblockChat hands the returned text to QML as a QString, with no other change.
  virtual std::string unblockChat();                                    // 32
  virtual void markAllMessagesRead();                                   // 33
  virtual void markMessageRead(const std::string& msgID);               // 34
  virtual void clearChatHistory();                                      // 35
  virtual void leaveChat();                                             // 36
  virtual bool amIChatAdmin() const;                                    // 37
  virtual void onMutualContactChanged();                                // 38
  virtual void onMadeActive();                                          // 39
  virtual void onMadeInactive();                                        // 40
  virtual void scrollToMessage(const std::string& messageId);           // 41
};

}  // namespace chat_content
