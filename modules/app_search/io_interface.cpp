/*
 * Gives each operation of the app search interface a default body that throws. The virtuals are
 * not pure, so a subclass that overrides only some of them still compiles and can be created; the
 * gap shows only when a call lands here. Module overrides the whole set, so calls made on it do
 * not reach these bodies. The parameters are unnamed because nothing reads them.
 */
#include "modules/app_search/io_interface.h"

#include "core/errors.h"

namespace app_search {

using records::messages::ChatDto;
using records::messages::MessageDto;

// The text passed is "delete", not the method's name, so that is the word to look for in an error
// raised from here.
void AccessInterface::destroy() { throwNoImplementation("delete"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// The methods with a result have no return statement: they rely on throwNoImplementation not
// coming back, since running off their end would be undefined behaviour.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
void AccessInterface::onActiveChatChange(const QString&, const QString&) { throwNoImplementation("onActiveChatChange"); }
void AccessInterface::onSearchMessagesDone(const std::vector<MessageDto>&) {
  throwNoImplementation("onSearchMessagesDone");
}
// The interface header only forward-declares SearchMessagesArgs; a reference is enough here
// because the body does not touch its fields.
void AccessInterface::onSearchAnswer(const records::messages::SearchMessagesArgs&) { throwNoImplementation("onSearchAnswer"); }
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::prepareLocationMenuModel() { throwNoImplementation("prepareLocationMenuModel"); }
void AccessInterface::setSearchLocation(const QString&, const QString&) { throwNoImplementation("setSearchLocation"); }
QString AccessInterface::getSearchLocationObject() const { throwNoImplementation("getSearchLocationObject"); }
void AccessInterface::searchMessages(const QString&) { throwNoImplementation("searchMessages"); }
void AccessInterface::resultItemClicked(const QString&) { throwNoImplementation("resultItemClicked"); }
void AccessInterface::updateSearchLocationIfPointToChatWithId(const QString&) {
  throwNoImplementation("updateSearchLocationIfPointToChatWithId");
}
void AccessInterface::buildChatSearchModel() { throwNoImplementation("buildChatSearchModel"); }
void AccessInterface::updateChatItems(const std::vector<ChatDto>&) { throwNoImplementation("updateChatItems"); }
void AccessInterface::contactUpdated(const QString&) { throwNoImplementation("contactUpdated"); }
void AccessInterface::communityEdited(const records::communities::CommunityDto&) {
  throwNoImplementation("communityEdited");
}
void AccessInterface::chatAdded(const ChatDto&) { throwNoImplementation("chatAdded"); }
void AccessInterface::chatRemoved(const QString&) { throwNoImplementation("chatRemoved"); }
void AccessInterface::updateLastMessage(const QString&, const QString&, records::messages::ChatType,
                                        const MessageDto&) {
  throwNoImplementation("updateLastMessage");
}

}  // namespace app_search
