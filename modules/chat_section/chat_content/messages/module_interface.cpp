#include "modules/chat_section/chat_content/messages/module_interface.h"

#include "core/errors.h"

namespace chat_content::messages {
namespace {
[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

void AccessInterface::destroy() { noImplementation("destroy"); }
void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { noImplementation("getModuleAsVariant"); }
void AccessInterface::updateChatIdentifier() { noImplementation("updateChatIdentifier"); }
void AccessInterface::updateChatFetchMoreMessages() { noImplementation("updateChatFetchMoreMessages"); }
void AccessInterface::newMessagesLoaded(const std::vector<MessageDto>&, const std::vector<ReactionDto>&) {
  noImplementation("newMessagesLoaded");
}
void AccessInterface::onReactionAdded(const std::string&, const std::string&, const std::string&) {
  noImplementation("onReactionAdded");
}
void AccessInterface::onReactionRemoved(const std::string&, const std::string&, const std::string&) {
  noImplementation("onReactionRemoved");
}
void AccessInterface::onReactionActionFailed(const std::string&, const std::string&, const std::string&, bool,
                                             const std::string&) {
  noImplementation("onReactionActionFailed");
}
void AccessInterface::toggleReactionFromOthers(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
  noImplementation("toggleReactionFromOthers");
}
void AccessInterface::onPinMessage(const std::string&, const std::string&) { noImplementation("onPinMessage"); }
void AccessInterface::onUnpinMessage(const std::string&) { noImplementation("onUnpinMessage"); }
void AccessInterface::markMessageAsUnread(const std::string&) { noImplementation("markMessageAsUnread"); }
void AccessInterface::onMarkMessageAsUnread(const std::string&) { noImplementation("onMarkMessageAsUnread"); }
void AccessInterface::messagesAdded(const std::vector<MessageDto>&) { noImplementation("messagesAdded"); }
void AccessInterface::onSendingMessageSuccess(const MessageDto&) { noImplementation("onSendingMessageSuccess"); }
void AccessInterface::onSendingMessageError(const std::string&) { noImplementation("onSendingMessageError"); }
void AccessInterface::onEnvelopeSent(const std::vector<std::string>&) { noImplementation("onEnvelopeSent"); }
void AccessInterface::onEnvelopeExpired(const std::vector<std::string>&) { noImplementation("onEnvelopeExpired"); }
void AccessInterface::onMessageDelivered(const std::string&) { noImplementation("onMessageDelivered"); }
void AccessInterface::updateContactDetails(const std::string&) { noImplementation("updateContactDetails"); }
void AccessInterface::onMediaServerStarted(std::int64_t) { noImplementation("onMediaServerStarted"); }
void AccessInterface::onMessageEdited(const MessageDto&) { noImplementation("onMessageEdited"); }
void AccessInterface::scrollToMessage(const std::string&) { noImplementation("scrollToMessage"); }
void AccessInterface::onChatMemberUpdated(const std::string&, MemberRole, bool) {
  noImplementation("onChatMemberUpdated");
}
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
bool AccessInterface::loadMoreMessages() { noImplementation("loadMoreMessages"); }
void AccessInterface::toggleReaction(const std::string&, const std::string&) { noImplementation("toggleReaction"); }
void AccessInterface::pinUnpinMessage(const std::string&, bool) { noImplementation("pinUnpinMessage"); }
std::string AccessInterface::getSectionId() const { noImplementation("getSectionId"); }
std::string AccessInterface::getChatId() const { noImplementation("getChatId"); }
bool AccessInterface::amIChatAdmin() const { noImplementation("amIChatAdmin"); }
bool AccessInterface::pinMessageAllowedForMembers() const { noImplementation("pinMessageAllowedForMembers"); }
std::int64_t AccessInterface::getNumberOfPinnedMessages() const { noImplementation("getNumberOfPinnedMessages"); }
void AccessInterface::deleteMessage(const std::string&) { noImplementation("deleteMessage"); }
void AccessInterface::onMessageRemoved(const std::string&, const std::string&) { noImplementation("onMessageRemoved"); }
void AccessInterface::onMessagesDeleted(const std::vector<std::string>&) { noImplementation("onMessagesDeleted"); }
void AccessInterface::editMessage(const std::string&, const std::string&) { noImplementation("editMessage"); }
void AccessInterface::onHistoryCleared() { noImplementation("onHistoryCleared"); }
void AccessInterface::fillGaps(const std::string&) { noImplementation("fillGaps"); }
void AccessInterface::leaveChat() { noImplementation("leaveChat"); }
void AccessInterface::onMailserverSynced(std::int64_t) { noImplementation("onMailserverSynced"); }
std::string AccessInterface::resendChatMessage(const std::string&) { noImplementation("resendChatMessage"); }
void AccessInterface::resetNewMessagesMarker() { noImplementation("resetNewMessagesMarker"); }
void AccessInterface::resetKeepUnread() { noImplementation("resetKeepUnread"); }
void AccessInterface::removeNewMessagesMarker() { noImplementation("removeNewMessagesMarker"); }
void AccessInterface::resetAndScrollToNewMessagesMarker() { noImplementation("resetAndScrollToNewMessagesMarker"); }
void AccessInterface::markAllMessagesRead() { noImplementation("markAllMessagesRead"); }
void AccessInterface::markMessagesAsRead(const std::vector<std::string>&) { noImplementation("markMessagesAsRead"); }
void AccessInterface::updateCommunityDetails(const CommunityFacts&) { noImplementation("updateCommunityDetails"); }
void AccessInterface::onFirstUnseenMessageLoaded(const std::string&) { noImplementation("onFirstUnseenMessageLoaded"); }
bool AccessInterface::isFirstUnseenMessageInitialized() const { noImplementation("isFirstUnseenMessageInitialized"); }
void AccessInterface::reevaluateViewLoadingState() { noImplementation("reevaluateViewLoadingState"); }
void AccessInterface::onGetMessageById(const Uuid&, const std::string&, const MessageDto&, const std::string&) {
  noImplementation("onGetMessageById");
}
void AccessInterface::forceLinkPreviewsLocalData(const std::string&) { noImplementation("forceLinkPreviewsLocalData"); }

}  // namespace chat_content::messages
