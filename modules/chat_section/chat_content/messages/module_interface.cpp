/*
 * Gives the message list's interface a body for its operations, so that one an implementation
 * leaves out fails loudly under its own name instead of quietly doing nothing. Control passes
 * straight from the called method to throwNoImplementation with that name as a literal; arguments
 * are dropped and no state is read or changed. Module overrides these methods, so calls made
 * through the interface on a finished Module go to its versions and not to these. The bodies that
 * owe a value have no return statement and depend on the helper never coming back.
 */
#include "modules/chat_section/chat_content/messages/module_interface.h"

#include "core/errors.h"

namespace chat_content::messages {
// The literal is typed by hand and nothing ties it to the method, so a rename has to change both
// or the failure will name a method that no longer exists. Virtual dispatch also lands here while
// the base part of an object is being constructed or destroyed, since the derived override is not
// in force then.
void AccessInterface::destroy() { throwNoImplementation("destroy"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// Nothing is returned after the call: if throwNoImplementation could return, control would run off
// the end of a bool function, which is undefined behaviour. The same holds for the other bodies
// below that have a result type.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::updateChatIdentifier() { throwNoImplementation("updateChatIdentifier"); }
void AccessInterface::updateChatFetchMoreMessages() { throwNoImplementation("updateChatFetchMoreMessages"); }
// Parameters stay unnamed because they are not used, which avoids unused-parameter warnings. Their
// types must still match the declaration exactly, or this would define a different overload.
void AccessInterface::newMessagesLoaded(const std::vector<MessageDto>&, const std::vector<ReactionDto>&) {
  throwNoImplementation("newMessagesLoaded");
}
void AccessInterface::onReactionAdded(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("onReactionAdded");
}
void AccessInterface::onReactionRemoved(const std::string&, const std::string&, const std::string&) {
  throwNoImplementation("onReactionRemoved");
}
// Only the method name is passed on, so the failure does not tell which message, emoji or error
// text the call carried.
void AccessInterface::onReactionActionFailed(const std::string&, const std::string&, const std::string&, bool,
                                             const std::string&) {
  throwNoImplementation("onReactionActionFailed");
}
void AccessInterface::toggleReactionFromOthers(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
  throwNoImplementation("toggleReactionFromOthers");
}
void AccessInterface::onPinMessage(const std::string&, const std::string&) { throwNoImplementation("onPinMessage"); }
void AccessInterface::onUnpinMessage(const std::string&) { throwNoImplementation("onUnpinMessage"); }
void AccessInterface::markMessageAsUnread(const std::string&) { throwNoImplementation("markMessageAsUnread"); }
// Differs from the method above only by its prefix, so the literal is what tells the two apart in
// a failure; keep the prefix when copying such a line.
void AccessInterface::onMarkMessageAsUnread(const std::string&) { throwNoImplementation("onMarkMessageAsUnread"); }
void AccessInterface::messagesAdded(const std::vector<MessageDto>&) { throwNoImplementation("messagesAdded"); }
void AccessInterface::onSendingMessageSuccess(const MessageDto&) { throwNoImplementation("onSendingMessageSuccess"); }
void AccessInterface::onSendingMessageError(const std::string&) { throwNoImplementation("onSendingMessageError"); }
void AccessInterface::onEnvelopeSent(const std::vector<std::string>&) { throwNoImplementation("onEnvelopeSent"); }
void AccessInterface::onEnvelopeExpired(const std::vector<std::string>&) { throwNoImplementation("onEnvelopeExpired"); }
void AccessInterface::onMessageDelivered(const std::string&) { throwNoImplementation("onMessageDelivered"); }
void AccessInterface::updateContactDetails(const std::string&) { throwNoImplementation("updateContactDetails"); }
void AccessInterface::onMediaServerStarted(std::int64_t) { throwNoImplementation("onMediaServerStarted"); }
void AccessInterface::onMessageEdited(const MessageDto&) { throwNoImplementation("onMessageEdited"); }
void AccessInterface::scrollToMessage(const std::string&) { throwNoImplementation("scrollToMessage"); }
void AccessInterface::onChatMemberUpdated(const std::string&, MemberRole, bool) {
  throwNoImplementation("onChatMemberUpdated");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
bool AccessInterface::loadMoreMessages() { throwNoImplementation("loadMoreMessages"); }
void AccessInterface::toggleReaction(const std::string&, const std::string&) {
  throwNoImplementation("toggleReaction");
}
void AccessInterface::pinUnpinMessage(const std::string&, bool) { throwNoImplementation("pinUnpinMessage"); }
// Failing here keeps a missing override from looking like an empty id, which a caller could go on
// to use as a key.
std::string AccessInterface::getSectionId() const { throwNoImplementation("getSectionId"); }
std::string AccessInterface::getChatId() const { throwNoImplementation("getChatId"); }
bool AccessInterface::amIChatAdmin() const { throwNoImplementation("amIChatAdmin"); }
bool AccessInterface::pinMessageAllowedForMembers() const { throwNoImplementation("pinMessageAllowedForMembers"); }
// A default of 0 would read as a chat without pinned messages, so this fails rather than
// answering.
std::int64_t AccessInterface::getNumberOfPinnedMessages() const { throwNoImplementation("getNumberOfPinnedMessages"); }
void AccessInterface::deleteMessage(const std::string&) { throwNoImplementation("deleteMessage"); }
void AccessInterface::onMessageRemoved(const std::string&, const std::string&) {
  throwNoImplementation("onMessageRemoved");
}
void AccessInterface::onMessagesDeleted(const std::vector<std::string>&) { throwNoImplementation("onMessagesDeleted"); }
void AccessInterface::editMessage(const std::string&, const std::string&) { throwNoImplementation("editMessage"); }
void AccessInterface::onHistoryCleared() { throwNoImplementation("onHistoryCleared"); }
void AccessInterface::fillGaps(const std::string&) { throwNoImplementation("fillGaps"); }
void AccessInterface::leaveChat() { throwNoImplementation("leaveChat"); }
void AccessInterface::onMailserverSynced(std::int64_t) { throwNoImplementation("onMailserverSynced"); }
std::string AccessInterface::resendChatMessage(const std::string&) { throwNoImplementation("resendChatMessage"); }
void AccessInterface::resetNewMessagesMarker() { throwNoImplementation("resetNewMessagesMarker"); }
void AccessInterface::resetKeepUnread() { throwNoImplementation("resetKeepUnread"); }
void AccessInterface::removeNewMessagesMarker() { throwNoImplementation("removeNewMessagesMarker"); }
void AccessInterface::resetAndScrollToNewMessagesMarker() {
  throwNoImplementation("resetAndScrollToNewMessagesMarker");
}
void AccessInterface::markAllMessagesRead() { throwNoImplementation("markAllMessagesRead"); }
void AccessInterface::markMessagesAsRead(const std::vector<std::string>&) {
  throwNoImplementation("markMessagesAsRead");
}
void AccessInterface::updateCommunityDetails(const CommunityFacts&) { throwNoImplementation("updateCommunityDetails"); }
void AccessInterface::onFirstUnseenMessageLoaded(const std::string&) {
  throwNoImplementation("onFirstUnseenMessageLoaded");
}
// Returning false would be indistinguishable from a real "not initialized yet", and a caller
// waiting for true could wait forever; the failure keeps the two cases apart.
bool AccessInterface::isFirstUnseenMessageInitialized() const {
  throwNoImplementation("isFirstUnseenMessageInitialized");
}
void AccessInterface::reevaluateViewLoadingState() { throwNoImplementation("reevaluateViewLoadingState"); }
// The failure is raised in whoever delivers the result, not where the message was asked for, so
// the method name is the main clue to the missing override.
void AccessInterface::onGetMessageById(const Uuid&, const std::string&, const MessageDto&, const std::string&) {
  throwNoImplementation("onGetMessageById");
}
void AccessInterface::forceLinkPreviewsLocalData(const std::string&) {
  throwNoImplementation("forceLinkPreviewsLocalData");
}

}  // namespace chat_content::messages
