/*
 * Gives the operations a chat section's view can call their default body: each one hands its own
 * name to throwNoImplementation and does nothing else. A module offers an operation by overriding
 * it, so a call lands here when the concrete class has left that operation alone. The bodies keep
 * no state and read no argument, so the order of calls makes no difference to them. The string is
 * what tells a reader of the error which operation was asked for, so a method that is renamed
 * needs its string renamed with it.
 */
#include "modules/chat_section/module_interface.h"

#include "core/errors.h"

namespace chat_section {
// The bodies that should yield a value have no return statement: they rely on
// throwNoImplementation never coming back. Were it changed to log and return, these functions
// would run off their end, which is undefined behaviour in C++, while the void ones would quietly
// do nothing.
bool AccessInterface::isCommunity() const { throwNoImplementation("isCommunity"); }
QString AccessInterface::getMySectionId() const { throwNoImplementation("getMySectionId"); }
// Parameters stay unnamed because no body reads them, which avoids unused-parameter warnings; the
// header's declarations carry their names and order.
void AccessInterface::setActiveItem(const QString&) { throwNoImplementation("setActiveItem"); }
void AccessInterface::switchToChannel(const QString&) { throwNoImplementation("switchToChannel"); }
QVariant AccessInterface::getChatContentModule(const QString&) { throwNoImplementation("getChatContentModule"); }
void AccessInterface::createOneToOneChat(const QString&, const QString&) {
  throwNoImplementation("createOneToOneChat");
}
void AccessInterface::leaveChat(const QString&) { throwNoImplementation("leaveChat"); }
void AccessInterface::muteChat(const QString&, qlonglong) { throwNoImplementation("muteChat"); }
void AccessInterface::unmuteChat(const QString&) { throwNoImplementation("unmuteChat"); }
void AccessInterface::muteCategory(const QString&, qlonglong) { throwNoImplementation("muteCategory"); }
void AccessInterface::unmuteCategory(const QString&) { throwNoImplementation("unmuteCategory"); }
void AccessInterface::markAllMessagesRead(const QString&) { throwNoImplementation("markAllMessagesRead"); }
void AccessInterface::clearChatHistory(const QString&) { throwNoImplementation("clearChatHistory"); }
void AccessInterface::acceptContactRequest(const QString&, const QString&) {
  throwNoImplementation("acceptContactRequest");
}
void AccessInterface::dismissContactRequest(const QString&, const QString&) {
  throwNoImplementation("dismissContactRequest");
}
void AccessInterface::blockContact(const QString&) { throwNoImplementation("blockContact"); }
void AccessInterface::removeCommunityChat(const QString&) { throwNoImplementation("removeCommunityChat"); }
void AccessInterface::addGroupMembers(const QString&, const QString&) { throwNoImplementation("addGroupMembers"); }
void AccessInterface::removeMemberFromGroupChat(const QString&, const QString&, const QString&) {
  throwNoImplementation("removeMemberFromGroupChat");
}
// Both removals share one parameter list, three strings, so in an error the string alone tells
// them apart: singular for one key, plural for several.
void AccessInterface::removeMembersFromGroupChat(const QString&, const QString&, const QString&) {
  throwNoImplementation("removeMembersFromGroupChat");
}
void AccessInterface::renameGroupChat(const QString&, const QString&) { throwNoImplementation("renameGroupChat"); }
void AccessInterface::updateGroupChatDetails(const QString&, const QString&, const QString&, const QString&) {
  throwNoImplementation("updateGroupChatDetails");
}
void AccessInterface::makeAdmin(const QString&, const QString&, const QString&) { throwNoImplementation("makeAdmin"); }
void AccessInterface::createGroupChat(const QString&, const QString&, const QString&) {
  throwNoImplementation("createGroupChat");
}
void AccessInterface::acceptRequestToJoinCommunity(const QString&, const QString&) {
  throwNoImplementation("acceptRequestToJoinCommunity");
}
void AccessInterface::declineRequestToJoinCommunity(const QString&, const QString&) {
  throwNoImplementation("declineRequestToJoinCommunity");
}
void AccessInterface::createCommunityChannel(const QString&, const QString&, const QString&, const QString&,
                                             const QString&, bool, bool) {
  throwNoImplementation("createCommunityChannel");
}
void AccessInterface::editCommunityChannel(const QString&, const QString&, const QString&, const QString&,
                                           const QString&, const QString&, qlonglong, bool, bool) {
  throwNoImplementation("editCommunityChannel");
}
void AccessInterface::leaveCommunity() { throwNoImplementation("leaveCommunity"); }
void AccessInterface::removeUserFromCommunity(const QString&) { throwNoImplementation("removeUserFromCommunity"); }
void AccessInterface::banUserFromCommunity(const QString&, bool) { throwNoImplementation("banUserFromCommunity"); }
// The types must match the header one for one: four strings, the access number, four more strings,
// then two flags. A definition that differs from its declaration does not become an overload, it
// fails to compile, so both files change together.
void AccessInterface::editCommunity(const QString&, const QString&, const QString&, const QString&, qlonglong,
                                    const QString&, const QString&, const QString&, const QString&, bool, bool) {
  throwNoImplementation("editCommunity");
}
void AccessInterface::unbanUserFromCommunity(const QString&) { throwNoImplementation("unbanUserFromCommunity"); }
QString AccessInterface::exportCommunity() { throwNoImplementation("exportCommunity"); }
void AccessInterface::setCommunityMuted(qlonglong) { throwNoImplementation("setCommunityMuted"); }
// A caller that reaches this default gets no string at all, not an empty one: the error leaves
// before a value exists. An empty result can therefore come only from an override.
QString AccessInterface::shareCommunityToUsers(const QString&, const QString&) {
  throwNoImplementation("shareCommunityToUsers");
}
void AccessInterface::createCommunityCategory(const QString&, const QString&) {
  throwNoImplementation("createCommunityCategory");
}
void AccessInterface::editCommunityCategory(const QString&, const QString&, const QString&) {
  throwNoImplementation("editCommunityCategory");
}
void AccessInterface::deleteCommunityCategory(const QString&) { throwNoImplementation("deleteCommunityCategory"); }
void AccessInterface::prepareEditCategoryModel(const QString&) { throwNoImplementation("prepareEditCategoryModel"); }
void AccessInterface::reorderCommunityCategories(const QString&, qlonglong) {
  throwNoImplementation("reorderCommunityCategories");
}
void AccessInterface::toggleCollapsedCommunityCategoryAsync(const QString&, bool) {
  throwNoImplementation("toggleCollapsedCommunityCategoryAsync");
}
void AccessInterface::reorderCommunityChat(const QString&, const QString&, qlonglong) {
  throwNoImplementation("reorderCommunityChat");
}
void AccessInterface::createOrEditCommunityTokenPermission(const QString&, qlonglong, const QString&, const QString&,
                                                           bool) {
  throwNoImplementation("createOrEditCommunityTokenPermission");
}
void AccessInterface::deleteCommunityTokenPermission(const QString&) {
  throwNoImplementation("deleteCommunityTokenPermission");
}
void AccessInterface::collectCommunityMetricsMessagesTimestamps(const QString&) {
  throwNoImplementation("collectCommunityMetricsMessagesTimestamps");
}
void AccessInterface::collectCommunityMetricsMessagesCount(const QString&) {
  throwNoImplementation("collectCommunityMetricsMessagesCount");
}
void AccessInterface::loadCommunityMemberMessages(const QString&, const QString&) {
  throwNoImplementation("loadCommunityMemberMessages");
}
void AccessInterface::deleteCommunityMemberMessages(const QString&, const QString&, const QString&) {
  throwNoImplementation("deleteCommunityMemberMessages");
}
// The default raises instead of answering false, so a false result is an override's own answer and
// does not mean that the operation is not offered.
bool AccessInterface::openCommunityChatAndScrollToMessage(const QString&, const QString&) {
  throwNoImplementation("openCommunityChatAndScrollToMessage");
}
// Module's version answers an empty map when it has no community service or finds no community
// under the section's id; this default raises instead. The const is part of the signature: a
// version without it would be a separate function, and calls through the interface would still end
// here.
QVariantMap AccessInterface::getCommunityStanding() const { throwNoImplementation("getCommunityStanding"); }
QVariantMap AccessInterface::communitySettings() const { throwNoImplementation("communitySettings"); }
void AccessInterface::requestToJoinCommunity() { throwNoImplementation("requestToJoinCommunity"); }
// Not const, unlike getCommunityStanding, because Module's version makes its member list at the
// first successful call and keeps it for later ones.
QVariant AccessInterface::getSectionMemberList() { throwNoImplementation("getSectionMemberList"); }
void AccessInterface::markAllReadInCommunity() { throwNoImplementation("markAllReadInCommunity"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }

}  // namespace chat_section
