// The main module's chat sections: making them, finding them and following the active one.
#include "modules/main_module/module.h"

#include "modules/app_search/module.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <utility>

#include "core/config/feature_flags.h"
#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/foundation/app_quitting.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/chat_key_checks.h"
#include "modules/authentication/module.h"
#include "modules/chat_section/module.h"
#include "modules/main_module/chat_section_adapter.h"
#include "modules/main_module/chat_section_port.h"
#include "modules/main_module/controller.h"
#include "modules/main_module/deep_link.h"
#include "modules/main_module/delegate.h"
#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/transaction_toast.h"
#include "modules/main_module/view.h"
#include "modules/profile_section/module.h"
#include "modules/quillet_management/view.h"
#include "modules/signing/module.h"
#include "qml_bridge/member_model.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"
#include "records/accounts/keychain_args.h"
#include "records/messages/link_preview.h"
#include "records/wallet/transaction_event_args.h"
#include "records/wallet/wallet_event_args.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/general/service.h"
#include "services/global/global_events.h"
#include "services/global/key_conversions.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/shared_urls/service.h"
#include "services/wallet_account/service.h"

#include "modules/main_module/module_helpers.h"

namespace main_module {

using namespace module_detail;

// --- chat sections -------------------------------------------------------------

void Module::addChatSectionModule(const QString& sectionId, std::unique_ptr<ChatSectionPort> module) {
  // The first module under an id wins. A second one, or a null one, is not stored; a refused
  // module is destroyed with the parameter. So the list holds no null module and no id twice, and
  // chatSectionModule can use null to mean that there is no such section.
  if (!module || chatSectionModule(sectionId)) return;
  m_chatSectionModules.emplace_back(sectionId, std::move(module));
}

// The pointer is borrowed: m_chatSectionModules keeps the ownership, so callers use it at once and
// must not delete it. Personal chats and communities share this one list, the former under the
// user's public key.
ChatSectionPort* Module::chatSectionModule(const QString& sectionId) const {
  for (const auto& [id, section] : m_chatSectionModules)
    if (id == sectionId) return section.get();
  return nullptr;
}

// The personal chats: their section module, loaded with its chat list, behind the
// port every chat section offers the main module.
void Module::buildPersonalChatSection(const QString& publicKey) {
  // A repeated call for the same key changes nothing, because the section is already in the list.
  // The public key serves as the section id, and personalChatSection and
  // getChatSectionModuleAsVariant find the section again by asking the user profile for that key.
  if (publicKey.isEmpty() || !m_services.chat || chatSectionModule(publicKey)) return;
  auto personal = std::make_unique<chat_section::Module>(
      m_events, publicKey, false,
      chat_section::Services{m_services.chat, m_services.contacts, m_services.messages, m_services.community,
                             m_services.settings, m_services.mailservers, m_services.token, m_services.walletAccount});
  // Set ahead of load, so that a load which finishes within the call is still reported. The
  // section joins the list only at the end of this method, so a callback that runs during load
  // does not find it through chatSectionModule yet.
  personal->setLoadedListener([this] { chatSectionDidLoad(); });
  personal->load(true);
  // The section's badge goes to its row in the bar.
  personal->setSectionBadgeListener([this](const QString& sectionId, bool hasNotification, std::int64_t count) {
    // The listeners capture a bare this. That fits the ownership: the section ends up in
    // m_chatSectionModules, a member of the object they call back.
    onNotificationsUpdated(sectionId, hasNotification, count);
  });
  // The app search follows the open chat.
  personal->setActiveChatListener(
      [this](const QString& sectionId, const QString& chatId) { onActiveChatChange(sectionId, chatId); });
  // The chat whose loader goes when one more chat is opened.
  personal->setDeactivateLoaderListener(
      [this](const QString& sectionId, const QString& chatId) { onDeactivateChatLoader(sectionId, chatId); });
  personal->setShowSectionListener([this](const QString& sectionId) { setActiveSectionById(sectionId); });
  // The adapter takes the section over and personal is null afterwards, so anything to be set on
  // the section through that pointer has to come before this line.
  addChatSectionModule(publicKey, std::make_unique<ChatSectionAdapter>(std::move(personal)));
}

chat_section::Module* Module::personalChatSection() const {
  // A dynamic_cast of a null pointer gives null, so a section that is not built yet and a port of
  // another kind both end in the null return below.
  auto* adapter = dynamic_cast<ChatSectionAdapter*>(chatSectionModule(userPublicKey()));
  return adapter ? &adapter->module() : nullptr;
}

QString Module::userPublicKey() const { return global::getUserProfile()->getPubKey(); }

// Before the personal section is built this gives an invalid QVariant and logs nothing, whereas
// getCommunitySectionModule logs a warning for an id it does not find.
QVariant Module::getChatSectionModuleAsVariant() const {
  const ChatSectionPort* section = chatSectionModule(userPublicKey());
  return section ? section->getModuleAsVariant() : QVariant();
}

QVariant Module::getCommunitySectionModule(const QString& communityId) const {
  if (const ChatSectionPort* section = chatSectionModule(communityId)) return section->getModuleAsVariant();
  kLog.warn("main-module, unexisting community key", {{"communityId", communityId}});
  return {};
}

void Module::onDeactivateChatLoader(const QString& sectionId, const QString& chatId) {
  // The personal section's listener leads here with its own section id, and the call then goes
  // back to that section through its port. An id that is not in the list is ignored.
  if (sectionId.isEmpty()) return;
  if (ChatSectionPort* section = chatSectionModule(sectionId)) section->onDeactivateChatLoader(chatId);
}

// The app search follows the active chat once it exists.
void Module::onActiveChatChange(const QString& sectionId, const QString& chatId) {
  // A change that comes before the search module exists is dropped, not replayed later.
  if (m_appSearchModule) m_appSearchModule->onActiveChatChange(sectionId, chatId);
}

void Module::switchTo(const QString& sectionId, const QString& chatId, const QString& messageId) {
  // m_controller is used without a check, so it has to exist before anything switches sections, a
  // clicked notification included. Empty chat and message ids are passed on as they are.
  m_controller->switchTo(sectionId, chatId, messageId);
}

void Module::updateRequestToJoinState(const QString& sectionId, int requestToJoinState) {
  // The state is handed on unchanged, and a section that is not in the list is skipped without a
  // log entry.
  if (ChatSectionPort* section = chatSectionModule(sectionId)) section->updateRequestToJoinState(requestToJoinState);
}

}  // namespace main_module
