// The main module with the services its links, toasts and app-wide actions use, on
// the fake backend, a logged-in user, and a stand-in for the personal chats section
// that records what the window asks of it.
#pragma once

#include <QStringList>

#include <memory>

#include "module_fixture.h"
#include "modules/main_module/chat_section_port.h"

namespace main_module_test {

inline constexpr const char* kUserKey = "0x04aa";

// Records the calls; holds the chats listed in `chats`.
struct RecordingChatSection : main_module::ChatSectionPort {
  QStringList* calls;
  QStringList chats;
  bool loaded = true;
  explicit RecordingChatSection(QStringList* record, QStringList held = {}) : calls(record), chats(std::move(held)) {}
  bool isLoaded() const override { return loaded; }
  QVariant getModuleAsVariant() const override { return {}; }
  void onActiveSectionChange(const QString& id) override { *calls << "active:" + id; }
  void onSectionTransitionSettled() override { *calls << "settled"; }
  void onDeactivateChatLoader(const QString& chatId) override { *calls << "deactivate:" + chatId; }
  void switchToOrCreateOneToOneChat(const QString& chatId) override { *calls << "oneToOne:" + chatId; }
  bool communityContainsChat(const QString& chatId) const override { return chats.contains(chatId); }
  void setActiveItem(const QString& chatId) override { *calls << "chat:" + chatId; }
  bool openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) override {
    if (!chats.contains(chatId)) return false;
    *calls << "message:" + chatId + "/" + messageId;
    return true;
  }
  void updateRequestToJoinState(int state) override { *calls << "requestToJoin:" + QString::number(state); }
};

class WindowTest : public ModuleTest {
 protected:
  void SetUp() override;
  // The window with the services, the personal chats section and the chat data loaded.
  main_module::Module& startLoaded(const QString& stored = QString());
  main_module::Module& startLoaded(const QString& stored, main_module::Services services);
  void emitLoaded();
  main_module::Services services();

  QStringList m_sectionCalls;
};

}  // namespace main_module_test
