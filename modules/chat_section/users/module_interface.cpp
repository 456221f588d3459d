#include "modules/chat_section/users/module_interface.h"

#include "core/errors.h"

namespace users {
namespace {
[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

void AccessInterface::destroy() { noImplementation("delete"); }
void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { noImplementation("getModuleAsVariant"); }
void AccessInterface::contactNicknameChanged(const std::string&) { noImplementation("contactNicknameChanged"); }
void AccessInterface::contactsStatusUpdated(const std::vector<StatusUpdateDto>&) {
  noImplementation("contactsStatusUpdated");
}
void AccessInterface::contactUpdated(const std::string&) { noImplementation("contactUpdated"); }
void AccessInterface::userProfileUpdated() { noImplementation("userProfileUpdated"); }
void AccessInterface::loggedInUserImageChanged() { noImplementation("loggedInUserImageChanged"); }
void AccessInterface::onMembersChanged(const std::vector<ChatMember>&) { noImplementation("onMembersChanged"); }
void AccessInterface::onChatMembersAdded(const std::vector<std::string>&) { noImplementation("onChatMembersAdded"); }
void AccessInterface::onChatMemberRemoved(const std::string&) { noImplementation("onChatMemberRemoved"); }
void AccessInterface::onChatMemberUpdated(const std::string&, MemberRole, bool) {
  noImplementation("onChatMemberUpdated");
}
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::addGroupMembers(const std::vector<std::string>&) { noImplementation("addGroupMembers"); }
void AccessInterface::removeGroupMembers(const std::vector<std::string>&) { noImplementation("removeGroupMembers"); }
void AccessInterface::updateMembersList(const std::vector<ChatMember>&) { noImplementation("updateMembersList"); }

}  // namespace users
