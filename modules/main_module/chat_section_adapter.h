// A chat section module as the main module keeps it: the section's own module behind
// the port the main module asks of every chat section.
#pragma once

#include <memory>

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
  std::unique_ptr<chat_section::Module> m_module;
};

}  // namespace main_module
