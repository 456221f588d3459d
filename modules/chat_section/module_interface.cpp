#include "modules/chat_section/module_interface.h"

#include "core/errors.h"

namespace chat_section {
namespace {

[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

}  // namespace

bool AccessInterface::isCommunity() const { noImplementation("isCommunity"); }
QString AccessInterface::getMySectionId() const { noImplementation("getMySectionId"); }
void AccessInterface::setActiveItem(const QString&) { noImplementation("setActiveItem"); }
void AccessInterface::switchToChannel(const QString&) { noImplementation("switchToChannel"); }
QVariant AccessInterface::getChatContentModule(const QString&) { noImplementation("getChatContentModule"); }
void AccessInterface::createOneToOneChat(const QString&, const QString&) { noImplementation("createOneToOneChat"); }
void AccessInterface::leaveChat(const QString&) { noImplementation("leaveChat"); }
void AccessInterface::muteChat(const QString&, qlonglong) { noImplementation("muteChat"); }
void AccessInterface::unmuteChat(const QString&) { noImplementation("unmuteChat"); }
void AccessInterface::muteCategory(const QString&, qlonglong) { noImplementation("muteCategory"); }
void AccessInterface::unmuteCategory(const QString&) { noImplementation("unmuteCategory"); }
void AccessInterface::markAllMessagesRead(const QString&) { noImplementation("markAllMessagesRead"); }
void AccessInterface::clearChatHistory(const QString&) { noImplementation("clearChatHistory"); }
void AccessInterface::acceptContactRequest(const QString&, const QString&) { noImplementation("acceptContactRequest"); }
void AccessInterface::dismissContactRequest(const QString&, const QString&) { noImplementation("dismissContactRequest"); }
void AccessInterface::blockContact(const QString&) { noImplementation("blockContact"); }
void AccessInterface::removeCommunityChat(const QString&) { noImplementation("removeCommunityChat"); }
void AccessInterface::addGroupMembers(const QString&, const QString&) { noImplementation("addGroupMembers"); }
void AccessInterface::removeMemberFromGroupChat(const QString&, const QString&, const QString&) { noImplementation("removeMemberFromGroupChat"); }
void AccessInterface::removeMembersFromGroupChat(const QString&, const QString&, const QString&) { noImplementation("removeMembersFromGroupChat"); }
void AccessInterface::renameGroupChat(const QString&, const QString&) { noImplementation("renameGroupChat"); }
void AccessInterface::updateGroupChatDetails(const QString&, const QString&, const QString&, const QString&) { noImplementation("updateGroupChatDetails"); }
void AccessInterface::makeAdmin(const QString&, const QString&, const QString&) { noImplementation("makeAdmin"); }
void AccessInterface::createGroupChat(const QString&, const QString&, const QString&) { noImplementation("createGroupChat"); }
void AccessInterface::acceptRequestToJoinCommunity(const QString&, const QString&) { noImplementation("acceptRequestToJoinCommunity"); }
void AccessInterface::declineRequestToJoinCommunity(const QString&, const QString&) { noImplementation("declineRequestToJoinCommunity"); }
void AccessInterface::createCommunityChannel(const QString&, const QString&, const QString&, const QString&, const QString&, bool, bool) { noImplementation("createCommunityChannel"); }
void AccessInterface::editCommunityChannel(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&, qlonglong, bool, bool) { noImplementation("editCommunityChannel"); }
void AccessInterface::leaveCommunity() { noImplementation("leaveCommunity"); }
void AccessInterface::removeUserFromCommunity(const QString&) { noImplementation("removeUserFromCommunity"); }
void AccessInterface::banUserFromCommunity(const QString&, bool) { noImplementation("banUserFromCommunity"); }
void AccessInterface::editCommunity(const QString&, const QString&, const QString&, const QString&, qlonglong, const QString&, const QString&, const QString&, const QString&, bool, bool) { noImplementation("editCommunity"); }
void AccessInterface::unbanUserFromCommunity(const QString&) { noImplementation("unbanUserFromCommunity"); }
QString AccessInterface::exportCommunity() { noImplementation("exportCommunity"); }
void AccessInterface::setCommunityMuted(qlonglong) { noImplementation("setCommunityMuted"); }
QString AccessInterface::shareCommunityToUsers(const QString&, const QString&) { noImplementation("shareCommunityToUsers"); }
void AccessInterface::createCommunityCategory(const QString&, const QString&) { noImplementation("createCommunityCategory"); }
void AccessInterface::editCommunityCategory(const QString&, const QString&, const QString&) { noImplementation("editCommunityCategory"); }
void AccessInterface::deleteCommunityCategory(const QString&) { noImplementation("deleteCommunityCategory"); }
void AccessInterface::prepareEditCategoryModel(const QString&) { noImplementation("prepareEditCategoryModel"); }
void AccessInterface::reorderCommunityCategories(const QString&, qlonglong) { noImplementation("reorderCommunityCategories"); }
void AccessInterface::toggleCollapsedCommunityCategoryAsync(const QString&, bool) { noImplementation("toggleCollapsedCommunityCategoryAsync"); }
void AccessInterface::reorderCommunityChat(const QString&, const QString&, qlonglong) { noImplementation("reorderCommunityChat"); }
void AccessInterface::createOrEditCommunityTokenPermission(const QString&, qlonglong, const QString&, const QString&, bool) { noImplementation("createOrEditCommunityTokenPermission"); }
void AccessInterface::deleteCommunityTokenPermission(const QString&) { noImplementation("deleteCommunityTokenPermission"); }
void AccessInterface::collectCommunityMetricsMessagesTimestamps(const QString&) { noImplementation("collectCommunityMetricsMessagesTimestamps"); }
void AccessInterface::collectCommunityMetricsMessagesCount(const QString&) { noImplementation("collectCommunityMetricsMessagesCount"); }
void AccessInterface::loadCommunityMemberMessages(const QString&, const QString&) { noImplementation("loadCommunityMemberMessages"); }
void AccessInterface::deleteCommunityMemberMessages(const QString&, const QString&, const QString&) { noImplementation("deleteCommunityMemberMessages"); }
bool AccessInterface::openCommunityChatAndScrollToMessage(const QString&, const QString&) { noImplementation("openCommunityChatAndScrollToMessage"); }
QVariantMap AccessInterface::getCommunityStanding() const { noImplementation("getCommunityStanding"); }
void AccessInterface::requestToJoinCommunity() { noImplementation("requestToJoinCommunity"); }
QVariant AccessInterface::getSectionMemberList() { noImplementation("getSectionMemberList"); }
void AccessInterface::markAllReadInCommunity() { noImplementation("markAllReadInCommunity"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }

}  // namespace chat_section
