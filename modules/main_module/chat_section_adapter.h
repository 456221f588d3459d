// A chat section module as the main module keeps it: the section's own module behind
// the port the main module asks of every chat section.
#pragma once

#include <memory>

class QTimer;

#include "modules/main_module/chat_section_port.h"

namespace chat_section { class Module; }

namespace main_module {

class ChatSectionAdapter : public ChatSectionPort {
 public:
  explicit ChatSectionAdapter(std::unique_ptr<chat_section::Module> module);
  ~ChatSectionAdapter() override;

  chat_section::Module& module() const { return *m_module; }

  bool isLoaded() const override;
  QVariant getModuleAsVariant() const override;
  void onActiveSectionChange(const QString& sectionId) override;
  void onSectionTransitionSettled() override;
  void onDeactivateChatLoader(const QString& chatId) override;
  void switchToOrCreateOneToOneChat(const QString& chatId) override;
  bool communityContainsChat(const QString& chatId) const override;
  void setActiveItem(const QString& chatId) override;
  bool openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) override;
  void updateRequestToJoinState(int requestToJoinState) override;

 private:
  // Builds the chat list once, when it is not built yet.
  void buildChats();
  bool chatsBuilt() const;

  std::unique_ptr<chat_section::Module> m_module;
  // A section's chat list is built a moment after the section is first shown, or at
  // once when the switch has settled.
  std::unique_ptr<QTimer> m_buildTimer;
  bool m_active = false;
};

}  // namespace main_module
