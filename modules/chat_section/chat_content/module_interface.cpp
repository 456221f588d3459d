/*
 * Gives each operation of AccessInterface a body that throws, with the operation's name passed
 * along for the message. The functions are virtual, so a call lands here just when the object's
 * class has not overridden that operation; otherwise it goes to the override. Nothing here holds
 * state, so the order of calls does not matter and each one fails the same way.
 */
#include "modules/chat_section/chat_content/module_interface.h"

#include "core/errors.h"

namespace chat_content {
// The name is a hand-written literal that the compiler does not compare with the function, so
// renaming an operation means changing its string too.
void AccessInterface::destroy() { throwNoImplementation("destroy"); }
// Parameters stay unnamed in these bodies because nothing reads them, which avoids
// unused-parameter warnings.
void AccessInterface::load(const ChatItemFacts&) { throwNoImplementation("load"); }
// The bodies with a return type have no return statement, because throwNoImplementation leaves by
// exception and control does not reach the closing brace. Were it changed to return, running off
// the end here would be undefined behaviour.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
void AccessInterface::onChatUpdated(const ChatItemFacts&) { throwNoImplementation("onChatUpdated"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::onNotificationsUpdated(bool, std::int64_t) { throwNoImplementation("onNotificationsUpdated"); }
void AccessInterface::newPinnedMessagesLoaded(const std::vector<records::messages::PinnedMessageEntry>&,
                                              const std::vector<ReactionDto>&) {
  throwNoImplementation("newPinnedMessagesLoaded");
}
void AccessInterface::onMediaServerStarted(std::int64_t) { throwNoImplementation("onMediaServerStarted"); }
void AccessInterface::onUnpinMessage(const std::string&) { throwNoImplementation("onUnpinMessage"); }
void AccessInterface::onPinMessage(const std::string&, const std::string&) { throwNoImplementation("onPinMessage"); }
void AccessInterface::onMessageEdited(const MessageDto&) { throwNoImplementation("onMessageEdited"); }
void AccessInterface::onChatMuted() { throwNoImplementation("onChatMuted"); }
void AccessInterface::onChatUnmuted() { throwNoImplementation("onChatUnmuted"); }
void AccessInterface::onReactionAdded(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("onReactionAdded");
}
void AccessInterface::onReactionRemoved(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("onReactionRemoved");
}
void AccessInterface::toggleReactionFromOthers(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
  throwNoImplementation("toggleReactionFromOthers");
}
void AccessInterface::onReactionsLoaded(const std::string&, const std::string&, const std::vector<ReactionDto>&) {
  throwNoImplementation("onReactionsLoaded");
}
void AccessInterface::onContactDetailsUpdated(const std::string&) { throwNoImplementation("onContactDetailsUpdated"); }
void AccessInterface::onCommunityChannelEdited(const ChatDto&) { throwNoImplementation("onCommunityChannelEdited"); }
void AccessInterface::onChatRenamed(const std::string&) { throwNoImplementation("onChatRenamed"); }
void AccessInterface::onGroupChatDetailsUpdated(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("onGroupChatDetailsUpdated");
}
// If a sub-module's loaded callback ends up here, the exception passes out through the load() that
// ran it. A StandInSubModule has marked itself loaded by then, so a second load() returns early
// and does not report again.
void AccessInterface::inputAreaDidLoad() { throwNoImplementation("inputAreaDidLoad"); }
void AccessInterface::messagesDidLoad() { throwNoImplementation("messagesDidLoad"); }
// View::load calls this directly and catches nothing, so without an override the exception comes
// out of View::load.
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
QVariant AccessInterface::getInputAreaModule() const { throwNoImplementation("getInputAreaModule"); }
QVariant AccessInterface::getMessagesModule() const { throwNoImplementation("getMessagesModule"); }
QVariant AccessInterface::getUsersModule() const { throwNoImplementation("getUsersModule"); }
void AccessInterface::unpinMessage(const std::string&) { throwNoImplementation("unpinMessage"); }
// Throwing, rather than returning an empty string, keeps a missing override from being taken for a
// chat with an empty id.
std::string AccessInterface::getMyChatId() const { throwNoImplementation("getMyChatId"); }
void AccessInterface::muteChat(std::int64_t) { throwNoImplementation("muteChat"); }
void AccessInterface::unmuteChat() { throwNoImplementation("unmuteChat"); }
std::string AccessInterface::unblockChat() { throwNoImplementation("unblockChat"); }
void AccessInterface::markAllMessagesRead() { throwNoImplementation("markAllMessagesRead"); }
void AccessInterface::markMessageRead(const std::string&) { throwNoImplementation("markMessageRead"); }
void AccessInterface::clearChatHistory() { throwNoImplementation("clearChatHistory"); }
void AccessInterface::leaveChat() { throwNoImplementation("leaveChat"); }
// Likewise, a missing override does not read as the answer "not an admin".
bool AccessInterface::amIChatAdmin() const { throwNoImplementation("amIChatAdmin"); }
void AccessInterface::onMutualContactChanged() { throwNoImplementation("onMutualContactChanged"); }
void AccessInterface::onMadeActive() { throwNoImplementation("onMadeActive"); }
void AccessInterface::onMadeInactive() { throwNoImplementation("onMadeInactive"); }
void AccessInterface::scrollToMessage(const std::string&) { throwNoImplementation("scrollToMessage"); }

}  // namespace chat_content
