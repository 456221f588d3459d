#include "modules/chat_section/chat_content/sub_modules.h"

#include <utility>

namespace chat_content {

StandInSubModule::StandInSubModule(std::function<void()> onLoaded) : m_onLoaded(std::move(onLoaded)) {}

void StandInSubModule::load() {
  if (m_loaded) return;
  m_loaded = true;
  if (m_onLoaded) m_onLoaded();
}
bool StandInSubModule::isLoaded() const { return m_loaded; }
QVariant StandInSubModule::getModuleAsVariant() const { return {}; }
void StandInSubModule::destroy() {}
void StandInSubModule::updateMembersList(const std::vector<records::messages::ChatMember>&) {}

}  // namespace chat_content
