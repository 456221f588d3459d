/*
 * Stands between the composer's view, which it creates, and the controller that reaches the
 * services. Requests from the view are mostly handed on to the controller, and results from the
 * controller go back to the view. Calls to the view are guarded because it is gone after destroy,
 * while the controller lives as long as the module. Loading publishes the view, starts the
 * controller and then lets the view report back through viewDidLoad.
 */
#include "modules/chat_section/chat_content/input_area/module.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>

#include <utility>

#include "modules/chat_section/chat_content/input_area/controller.h"
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/chat_section/chat_content/input_area/view.h"
#include "qml_bridge/variant_value.h"
#include "services/global/html_text.h"
#include "services/global/qml_engine.h"

namespace chat_content::input_area {

// m_viewVariant is made from m_view, so the two must stay declared in that order. A QPointer does
// not own its object, which is why destroy has to delete the view.
Module::Module(std::function<void()> didLoad, std::shared_ptr<EventEmitter> events, const std::string& chatId,
               std::shared_ptr<InputServices> services)
    : m_didLoad(std::move(didLoad)),
      m_view(new View(this)),
      m_viewVariant(bridge::toQmlValue(m_view.data())),
      m_controller(std::make_unique<Controller>(this, std::move(events), chatId, std::move(services))) {}

// Inside the destructor the virtual call reaches this class's destroy, not the throwing base one.
// After an explicit destroy it runs a second time and skips the view part.
Module::~Module() { destroy(); }

void Module::destroy() {
  if (m_view) {
    // Only the engine this view was published to, and only while it still shows this view.
    const QString name = QString::fromLatin1(kInputAreaContextProperty);
    // Another input area may have put its own view under the shared name since; clearing it
    // blindly would take away the active chat's composer. m_publishedTo becomes null by itself if
    // the context is destroyed first.
    if (m_publishedTo && m_publishedTo->contextProperty(name).value<QObject*>() == m_view.data())
      m_publishedTo->setContextProperty(name, QVariant());
    m_view->detach();
    // A view may still be unwinding a QML call that led here; it goes once that is done.
    m_view->deleteLater();
    // The object lives on until the event loop deletes it, so the pointer is dropped by hand to
    // make every later view check fail at once.
    m_view = nullptr;
  }
  m_viewVariant = QVariant();
  if (m_controller) m_controller->disconnect();
}

void Module::publishView() {
  if (!m_view) return;
  m_publishedTo = global::getEngine().rootContext();
  m_publishedTo->setContextProperty(QString::fromLatin1(kInputAreaContextProperty), m_viewVariant);
}

void Module::load() {
  if (m_moduleLoaded || !m_view) return;
  // The property is set before the view's load runs the didLoad callback, so whatever that
  // callback starts already finds this composer.
  publishView();
  m_controller->init();
  m_view->load();
}

bool Module::isLoaded() const { return m_moduleLoaded; }

QVariant Module::getModuleAsVariant() const { return m_viewVariant; }

void Module::sendChatMessage(const std::string& msg, const std::string& replyTo, std::int64_t contentType,
                             const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) {
  m_controller->sendChatMessage(msg, replyTo, contentType, linkPreviews, paymentRequests);
}

void Module::sendImages(const std::string& imagePathsJson, const std::string& msg, const std::string& replyTo,
                        const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) {
  m_controller->sendImages(imagePathsJson, msg, replyTo, linkPreviews, paymentRequests);
}

void Module::viewDidLoad() {
  // Set before the callback, so that a didLoad handler asking isLoaded gets true.
  m_moduleLoaded = true;
  if (m_didLoad) m_didLoad();
}

void Module::setText(const std::string& text, bool unfurlNewUrls) { m_controller->setText(text, unfurlNewUrls); }

std::string Module::getPlainText() const {
  if (!m_view) return {};
  return global::htmlToPlainText(m_view->preservedProperties().getText().toStdString());
}

void Module::setLinkPreviewUrls(const std::vector<std::string>& urls) {
  if (m_view) m_view->setLinkPreviewUrls(urls);
}

void Module::updateLinkPreviewsFromCache(const std::vector<std::string>& urls) {
  if (m_view) m_view->updateLinkPreviewsFromCache(urls);
}

void Module::clearLinkPreviewCache() { m_controller->clearLinkPreviewCache(); }

PreviewsByUrl Module::linkPreviewsFromCache(const std::vector<std::string>& urls) const {
  return m_controller->linkPreviewsFromCache(urls);
}

// Feeds the composer's current text through setText as if it had just been typed, so a changed
// unfurling choice takes effect without another keystroke. After destroy the text is empty.
void Module::reloadUnfurlingPlan() { setText(getPlainText(), true); }

void Module::loadLinkPreviews(const std::vector<std::string>& urls) { m_controller->loadLinkPreviews(urls); }

void Module::setLinkPreviewEnabled(bool enabled) { m_controller->setLinkPreviewEnabled(enabled); }

void Module::setAskToEnableLinkPreview(bool value) {
  if (m_view) m_view->setAskToEnableLinkPreview(value);
}

void Module::setLinkPreviewEnabledForThisMessage(bool enabled) {
  m_controller->setLinkPreviewEnabledForThisMessage(enabled);
}

void Module::setUrls(const std::vector<std::string>& urls) {
  if (m_view) m_view->setUrls(urls);
}

ContactDetails Module::getContactDetails(const std::string& contactId) {
  return m_controller->getContactDetails(contactId);
}

void Module::onSendingMessageSuccess() {
  if (m_view) m_view->finishSend(QString(), false);
}

// The error is trimmed for display, so "timeout\n" shows as "timeout". One of blanks only becomes
// empty but still counts as a failure through the true flag.
void Module::onSendingMessageFailure(const std::string& error) {
  if (m_view) m_view->finishSend(QString::fromStdString(error).trimmed(), true);
}

void Module::onMadeActive() { publishView(); }

std::string Module::emojiHashOf(const std::string& publicKey) { return m_controller->emojiHashOf(publicKey); }

std::shared_ptr<Module> newInputAreaModule(std::function<void()> didLoad, std::shared_ptr<EventEmitter> events,
                                           const std::string& chatId, std::shared_ptr<InputServices> services) {
  return std::make_shared<Module>(std::move(didLoad), std::move(events), chatId, std::move(services));
}

}  // namespace chat_content::input_area
