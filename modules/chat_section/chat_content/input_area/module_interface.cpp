#include "modules/chat_section/chat_content/input_area/module_interface.h"

#include "core/errors.h"

namespace chat_content::input_area {
namespace {

[[noreturn]] void noImplementation(const char* operation) {
  throw ValueError(std::string("No implementation available: ") + operation);
}

}  // namespace

void AccessInterface::destroy() { noImplementation("destroy"); }
void AccessInterface::load() { noImplementation("load"); }
bool AccessInterface::isLoaded() const { noImplementation("isLoaded"); }
QVariant AccessInterface::getModuleAsVariant() const { noImplementation("getModuleAsVariant"); }
void AccessInterface::sendChatMessage(const std::string&, const std::string&, std::int64_t, const LinkPreviews&,
                                      const std::vector<PaymentRequest>&) {
  noImplementation("sendChatMessage");
}
void AccessInterface::sendImages(const std::string&, const std::string&, const std::string&, const LinkPreviews&,
                                 const std::vector<PaymentRequest>&) {
  noImplementation("sendImages");
}
void AccessInterface::viewDidLoad() { noImplementation("viewDidLoad"); }
void AccessInterface::setText(const std::string&, bool) { noImplementation("setText"); }
std::string AccessInterface::getPlainText() const { noImplementation("getPlainText"); }
void AccessInterface::setLinkPreviewUrls(const std::vector<std::string>&) { noImplementation("setLinkPreviewUrls"); }
void AccessInterface::updateLinkPreviewsFromCache(const std::vector<std::string>&) {
  noImplementation("updateLinkPreviewsFromCache");
}
void AccessInterface::clearLinkPreviewCache() { noImplementation("clearLinkPreviewCache"); }
PreviewsByUrl AccessInterface::linkPreviewsFromCache(const std::vector<std::string>&) const {
  noImplementation("linkPreviewsFromCache");
}
void AccessInterface::reloadUnfurlingPlan() { noImplementation("reloadUnfurlingPlan"); }
void AccessInterface::loadLinkPreviews(const std::vector<std::string>&) { noImplementation("loadLinkPreviews"); }
void AccessInterface::setLinkPreviewEnabled(bool) { noImplementation("setLinkPreviewEnabled"); }
void AccessInterface::setAskToEnableLinkPreview(bool) { noImplementation("setAskToEnableLinkPreview"); }
void AccessInterface::setLinkPreviewEnabledForThisMessage(bool) {
  noImplementation("setLinkPreviewEnabledForThisMessage");
}
void AccessInterface::setUrls(const std::vector<std::string>&) { noImplementation("setUrls"); }
ContactDetails AccessInterface::getContactDetails(const std::string&) { noImplementation("getContactDetails"); }
void AccessInterface::onSendingMessageSuccess() { noImplementation("onSendingMessageSuccess"); }
void AccessInterface::onSendingMessageFailure(const std::string&) { noImplementation("onSendingMessageFailure"); }
void AccessInterface::onMadeActive() { noImplementation("onMadeActive"); }
std::string AccessInterface::emojiHashOf(const std::string&) { noImplementation("emojiHashOf"); }

}  // namespace chat_content::input_area
