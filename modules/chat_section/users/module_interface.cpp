/*
 * Gives each operation of the interface a body that raises an error naming that operation, so a
 * class that leaves one out still builds and fails only when the call is made. An operation added
 * to the header as a plain virtual function needs a body here too, or the program does not link.
 */
#include "modules/chat_section/users/module_interface.h"

#include "core/errors.h"

namespace users {
// The error names this operation "delete", not "destroy", so look for that word when tracing a
// failure.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// No return follows the call, here or in getModuleAsVariant, so throwNoImplementation must never
// come back; running off the end of a function with a result is undefined behaviour.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::contactNicknameChanged(const std::string&) { throwNoImplementation("contactNicknameChanged"); }
void AccessInterface::contactsStatusUpdated(const std::vector<StatusUpdateDto>&) {
  throwNoImplementation("contactsStatusUpdated");
}
void AccessInterface::contactUpdated(const std::string&) { throwNoImplementation("contactUpdated"); }
void AccessInterface::userProfileUpdated() { throwNoImplementation("userProfileUpdated"); }
void AccessInterface::loggedInUserImageChanged() { throwNoImplementation("loggedInUserImageChanged"); }
void AccessInterface::onMembersChanged(const std::vector<ChatMember>&) { throwNoImplementation("onMembersChanged"); }
void AccessInterface::onChatMembersAdded(const std::vector<std::string>&) {
  throwNoImplementation("onChatMembersAdded");
}
void AccessInterface::onChatMemberRemoved(const std::string&) { throwNoImplementation("onChatMemberRemoved"); }
void AccessInterface::onChatMemberUpdated(const std::string&, MemberRole, bool) {
  throwNoImplementation("onChatMemberUpdated");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::addGroupMembers(const std::vector<std::string>&) { throwNoImplementation("addGroupMembers"); }
void AccessInterface::removeGroupMembers(const std::vector<std::string>&) {
  throwNoImplementation("removeGroupMembers");
}
void AccessInterface::updateMembersList(const std::vector<ChatMember>&) { throwNoImplementation("updateMembersList"); }

}  // namespace users
