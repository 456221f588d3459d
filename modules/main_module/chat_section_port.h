// What the main module asks of a chat section module (the personal chats or one
// community): its loaded flag, the activation calls and the navigation the window's
// links and notifications lead to. The chat section module answers it; the main
// module keeps one per chat section, keyed by section id.
#pragma once

#include <QString>
#include <QVariant>

namespace main_module {

class ChatSectionPort {
 public:
  virtual ~ChatSectionPort() = default;

  virtual bool isLoaded() const = 0;
  virtual QVariant getModuleAsVariant() const = 0;
  virtual void onActiveSectionChange(const QString& sectionId) = 0;
  virtual void onSectionTransitionSettled() = 0;
  virtual void onDeactivateChatLoader(const QString& chatId) = 0;
  virtual void switchToOrCreateOneToOneChat(const QString& chatId) = 0;
  virtual bool communityContainsChat(const QString& chatId) const = 0;
  virtual void setActiveItem(const QString& chatId) = 0;
  // False when the section does not hold the chat.
  virtual bool openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) = 0;
  virtual void updateRequestToJoinState(int requestToJoinState) = 0;
};

}  // namespace main_module
