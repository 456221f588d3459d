/*
 * Gives each input area operation a default body that throws with the operation's name, so a
 * partial implementation can override just what it uses and fails loudly on the rest. The
 * functions are defined rather than pure, so the compiler does not report an operation that a
 * derived class leaves out. Nothing here keeps state or depends on the order of calls.
 */
#include "modules/chat_section/chat_content/input_area/module_interface.h"

#include "core/errors.h"

namespace chat_content::input_area {
// A derived class that calls destroy from its destructor needs its own override, since an
// exception leaving a destructor normally ends the program.
void AccessInterface::destroy() { throwNoImplementation("destroy"); }
void AccessInterface::load() { throwNoImplementation("load"); }
// The functions with a result have no return statement and rely on throwNoImplementation never
// coming back; if it did, control would run off the end, which is undefined behaviour.
bool AccessInterface::isLoaded() const { throwNoImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { throwNoImplementation("getModuleAsVariant"); }
// Parameters stay unnamed because no body reads them. The name in the string is not checked by the
// compiler and has to be changed by hand along with the function.
void AccessInterface::sendChatMessage(const std::string&, const std::string&, std::int64_t, const LinkPreviews&,
                                      const std::vector<PaymentRequest>&) {
  throwNoImplementation("sendChatMessage");
}
void AccessInterface::sendImages(const std::string&, const std::string&, const std::string&, const LinkPreviews&,
                                 const std::vector<PaymentRequest>&) {
  throwNoImplementation("sendImages");
}
void AccessInterface::viewDidLoad() { throwNoImplementation("viewDidLoad"); }
void AccessInterface::setText(const std::string&, bool) { throwNoImplementation("setText"); }
std::string AccessInterface::getPlainText() const { throwNoImplementation("getPlainText"); }
void AccessInterface::setLinkPreviewUrls(const std::vector<std::string>&) {
  throwNoImplementation("setLinkPreviewUrls");
}
void AccessInterface::updateLinkPreviewsFromCache(const std::vector<std::string>&) {
  throwNoImplementation("updateLinkPreviewsFromCache");
}
void AccessInterface::clearLinkPreviewCache() { throwNoImplementation("clearLinkPreviewCache"); }
PreviewsByUrl AccessInterface::linkPreviewsFromCache(const std::vector<std::string>&) const {
  throwNoImplementation("linkPreviewsFromCache");
}
void AccessInterface::reloadUnfurlingPlan() { throwNoImplementation("reloadUnfurlingPlan"); }
void AccessInterface::loadLinkPreviews(const std::vector<std::string>&) { throwNoImplementation("loadLinkPreviews"); }
void AccessInterface::setLinkPreviewEnabled(bool) { throwNoImplementation("setLinkPreviewEnabled"); }
void AccessInterface::setAskToEnableLinkPreview(bool) { throwNoImplementation("setAskToEnableLinkPreview"); }
void AccessInterface::setLinkPreviewEnabledForThisMessage(bool) {
  throwNoImplementation("setLinkPreviewEnabledForThisMessage");
}
void AccessInterface::setUrls(const std::vector<std::string>&) { throwNoImplementation("setUrls"); }
ContactDetails AccessInterface::getContactDetails(const std::string&) { throwNoImplementation("getContactDetails"); }
void AccessInterface::onSendingMessageSuccess() { throwNoImplementation("onSendingMessageSuccess"); }
void AccessInterface::onSendingMessageFailure(const std::string&) { throwNoImplementation("onSendingMessageFailure"); }
void AccessInterface::onMadeActive() { throwNoImplementation("onMadeActive"); }
std::string AccessInterface::emojiHashOf(const std::string&) { throwNoImplementation("emojiHashOf"); }

}  // namespace chat_content::input_area
