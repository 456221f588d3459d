#include "modules/chat_section/chat_content/module_interface.h"

#include "core/errors.h"

namespace chat_content {
namespace {
[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}
}  // namespace

void AccessInterface::destroy() { noImplementation("destroy"); }
void AccessInterface::load(const ChatItemFacts&) { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
void AccessInterface::onChatUpdated(const ChatItemFacts&) { noImplementation("onChatUpdated"); }
QVariant AccessInterface::getModuleAsVariant() const { noImplementation("getModuleAsVariant"); }
void AccessInterface::onNotificationsUpdated(bool, std::int64_t) { noImplementation("onNotificationsUpdated"); }
void AccessInterface::newPinnedMessagesLoaded(const std::vector<records::messages::PinnedMessageEntry>&,
                                              const std::vector<ReactionDto>&) {
  noImplementation("newPinnedMessagesLoaded");
}
void AccessInterface::onMediaServerStarted(std::int64_t) { noImplementation("onMediaServerStarted"); }
void AccessInterface::onUnpinMessage(const std::string&) { noImplementation("onUnpinMessage"); }
void AccessInterface::onPinMessage(const std::string&, const std::string&) { noImplementation("onPinMessage"); }
void AccessInterface::onMessageEdited(const MessageDto&) { noImplementation("onMessageEdited"); }
void AccessInterface::onChatMuted() { noImplementation("onChatMuted"); }
void AccessInterface::onChatUnmuted() { noImplementation("onChatUnmuted"); }
void AccessInterface::onReactionAdded(const std::string&, const std::string&, const std::string&) {
  noImplementation("onReactionAdded");
}
void AccessInterface::onReactionRemoved(const std::string&, const std::string&, const std::string&) {
  noImplementation("onReactionRemoved");
}
void AccessInterface::toggleReactionFromOthers(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
  noImplementation("toggleReactionFromOthers");
}
void AccessInterface::onReactionsLoaded(const std::string&, const std::string&, const std::vector<ReactionDto>&) {
  noImplementation("onReactionsLoaded");
}
void AccessInterface::onContactDetailsUpdated(const std::string&) { noImplementation("onContactDetailsUpdated"); }
void AccessInterface::onCommunityChannelEdited(const ChatDto&) { noImplementation("onCommunityChannelEdited"); }
void AccessInterface::onChatRenamed(const std::string&) { noImplementation("onChatRenamed"); }
void AccessInterface::onGroupChatDetailsUpdated(const std::string&, const std::string&, const std::string&) {
  noImplementation("onGroupChatDetailsUpdated");
}
void AccessInterface::inputAreaDidLoad() { noImplementation("inputAreaDidLoad"); }
void AccessInterface::messagesDidLoad() { noImplementation("messagesDidLoad"); }
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
QVariant AccessInterface::getInputAreaModule() const { noImplementation("getInputAreaModule"); }
QVariant AccessInterface::getMessagesModule() const { noImplementation("getMessagesModule"); }
QVariant AccessInterface::getUsersModule() const { noImplementation("getUsersModule"); }
void AccessInterface::unpinMessage(const std::string&) { noImplementation("unpinMessage"); }
std::string AccessInterface::getMyChatId() const { noImplementation("getMyChatId"); }
void AccessInterface::muteChat(std::int64_t) { noImplementation("muteChat"); }
void AccessInterface::unmuteChat() { noImplementation("unmuteChat"); }
std::string AccessInterface::unblockChat() { noImplementation("unblockChat"); }
void AccessInterface::markAllMessagesRead() { noImplementation("markAllMessagesRead"); }
void AccessInterface::markMessageRead(const std::string&) { noImplementation("markMessageRead"); }
void AccessInterface::clearChatHistory() { noImplementation("clearChatHistory"); }
void AccessInterface::leaveChat() { noImplementation("leaveChat"); }
bool AccessInterface::amIChatAdmin() const { noImplementation("amIChatAdmin"); }
void AccessInterface::onMutualContactChanged() { noImplementation("onMutualContactChanged"); }
void AccessInterface::onMadeActive() { noImplementation("onMadeActive"); }
void AccessInterface::onMadeInactive() { noImplementation("onMadeInactive"); }
void AccessInterface::scrollToMessage(const std::string&) { noImplementation("scrollToMessage"); }

}  // namespace chat_content
