// The content of one chat of a chat section: its header facts, its pinned messages and
// three sub-modules (the input area, the messages list and the members list). The chat
// section makes one per chat of its list and loads it when the chat first becomes
// active; it then follows the chat's events and reports itself loaded once its view
// and its sub-modules have.
#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <string>

#include "modules/chat_section/chat_content/message_items.h"
#include "modules/chat_section/chat_content/module_interface.h"
#include "modules/chat_section/chat_content/sub_modules.h"

class EventEmitter;

namespace chat_content {

namespace messages {
class Module;
}
class Controller;
class View;

// How the input area and the members list are made; a missing factory gives a
// stand-in (sub_modules.h).
struct SubModuleFactories {
  // Given the content module, which the input area tells when it has loaded.
  std::function<std::unique_ptr<SubModule>(AccessInterface& content)> inputArea;
  std::function<std::unique_ptr<UsersSubModule>()> users;
};

class Module : public AccessInterface {
 public:
  Module(Delegate* delegate, std::shared_ptr<EventEmitter> events, const std::string& sectionId, const ChatDto& chat,
         bool belongsToCommunity, std::shared_ptr<ContentServices> services, SubModuleFactories factories = {});
  ~Module() override;

  View& view() const { return *m_view; }
  Controller& controller() const { return *m_controller; }
  messages::Module& messagesModule() const { return *m_messagesModule; }
  SubModule& inputAreaModule() const { return *m_inputAreaModule; }
  UsersSubModule& usersModule() const { return *m_usersModule; }

  void destroy() override;
  void load(const ChatItemFacts& item) override;
  bool isLoaded() const override;
  void onChatUpdated(const ChatItemFacts& item) override;
  QVariant getModuleAsVariant() const override;
  void onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationCount) override;
  void newPinnedMessagesLoaded(const std::vector<records::messages::PinnedMessageEntry>& pinnedMessages,
                               const std::vector<ReactionDto>& reactions) override;
  void onMediaServerStarted(std::int64_t port) override;
  void onUnpinMessage(const std::string& messageId) override;
  void onPinMessage(const std::string& messageId, const std::string& actionInitiatedBy) override;
  void onMessageEdited(const MessageDto& message) override;
  void onChatMuted() override;
  void onChatUnmuted() override;
  void onReactionAdded(const std::string& messageId, const std::string& emoji, const std::string& reactionId) override;
  void onReactionRemoved(const std::string& messageId, const std::string& emoji,
                         const std::string& reactionId) override;
  void toggleReactionFromOthers(const std::string& messageId, const std::string& emoji, const std::string& reactionId,
                                const std::string& reactorId) override;
  void onReactionsLoaded(const std::string& chatId, const std::string& messageId,
                         const std::vector<ReactionDto>& reactions) override;
  void onContactDetailsUpdated(const std::string& contactId) override;
  void onCommunityChannelEdited(const ChatDto& chat) override;
  void onChatRenamed(const std::string& newName) override;
  void onGroupChatDetailsUpdated(const std::string& newName, const std::string& newColor,
                                 const std::string& newImage) override;
  void inputAreaDidLoad() override;
  void messagesDidLoad() override;
  void viewDidLoad() override;
  QVariant getInputAreaModule() const override;
  QVariant getMessagesModule() const override;
  QVariant getUsersModule() const override;
  void unpinMessage(const std::string& messageId) override;
  std::string getMyChatId() const override;
  void muteChat(std::int64_t interval) override;
  void unmuteChat() override;
  std::string unblockChat() override;
  void markAllMessagesRead() override;
  void markMessageRead(const std::string& msgID) override;
  void clearChatHistory() override;
  void leaveChat() override;
  bool amIChatAdmin() const override;
  void onMutualContactChanged() override;
  void onMadeActive() override;
  void onMadeInactive() override;
  void scrollToMessage(const std::string& messageId) override;

 private:
  MessageItems::Item buildPinnedMessageItem(const MessageDto& message, const std::string& pinnedBy,
                                            const std::vector<ReactionDto>& reactions) const;
  void checkIfModuleDidLoad();

  Delegate* m_delegate;
  std::shared_ptr<ContentServices> m_services;
  MessageItems m_items;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  std::unique_ptr<SubModule> m_inputAreaModule;
  std::unique_ptr<messages::Module> m_messagesModule;
  std::unique_ptr<UsersSubModule> m_usersModule;
  bool m_moduleLoaded = false;
};

}  // namespace chat_content
