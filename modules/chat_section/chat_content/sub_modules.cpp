#include "modules/chat_section/chat_content/sub_modules.h"

#include <utility>

#include "modules/chat_section/chat_content/input_area/module_interface.h"
#include "modules/chat_section/users/module_interface.h"

namespace chat_content {

StandInSubModule::StandInSubModule(std::function<void()> onLoaded) : m_onLoaded(std::move(onLoaded)) {}

void StandInSubModule::load() {
  if (m_loaded) return;
  // Set before the callback runs, so a callback that asks isLoaded() gets true, and one that calls
  // load() again returns at once instead of recursing.
  m_loaded = true;
  if (m_onLoaded) m_onLoaded();
}
bool StandInSubModule::isLoaded() const { return m_loaded; }
QVariant StandInSubModule::getModuleAsVariant() const { return {}; }
// Leaves m_loaded as it is, so a load() after destroy() does not run the callback again.
void StandInSubModule::destroy() {}
void StandInSubModule::updateMembersList(const std::vector<records::messages::ChatMember>&) {}

InputAreaSubModule::InputAreaSubModule(std::shared_ptr<input_area::AccessInterface> inputArea)
    : m_inputArea(std::move(inputArea)) {}
void InputAreaSubModule::load() { m_inputArea->load(); }
bool InputAreaSubModule::isLoaded() const { return m_inputArea->isLoaded(); }
QVariant InputAreaSubModule::getModuleAsVariant() const { return m_inputArea->getModuleAsVariant(); }
void InputAreaSubModule::destroy() { m_inputArea->destroy(); }
void InputAreaSubModule::onMadeActive() { m_inputArea->onMadeActive(); }

UsersListSubModule::UsersListSubModule(std::unique_ptr<users::AccessInterface> users) : m_users(std::move(users)) {}
// Defined here because the header only forward-declares users::AccessInterface, and unique_ptr
// needs the complete type to delete it.
UsersListSubModule::~UsersListSubModule() = default;
void UsersListSubModule::load() { m_users->load(); }
bool UsersListSubModule::isLoaded() const { return m_users->isLoaded(); }
QVariant UsersListSubModule::getModuleAsVariant() const { return m_users->getModuleAsVariant(); }
void UsersListSubModule::destroy() { m_users->destroy(); }
void UsersListSubModule::updateMembersList(const std::vector<records::messages::ChatMember>& members) {
  m_users->updateMembersList(members);
}

}  // namespace chat_content
