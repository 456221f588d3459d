/*
 * Serves the composer in QML: it owns the models the composer shows, passes user actions to the
 * delegate and runs sends one after another. Typed text goes to the delegate, whose answers return
 * through the setters for URLs, previews and the consent question. A send captures its text,
 * previews and payment requests, then goes out at once or waits in m_queuedSends until finishSend
 * reports the one before it. Slots test m_delegate because the view can outlive its module for a
 * while, its deletion being deferred.
 */
#include "modules/chat_section/chat_content/input_area/view.h"

#include <cctype>
#include <string_view>

#include "modules/chat_section/chat_content/input_area/composer_draft.h"
#include "modules/chat_section/chat_content/input_area/module_interface.h"
#include "modules/chat_section/chat_content/input_area/preserved_properties.h"
#include "modules/chat_section/chat_content/input_area/urls_model.h"
#include "platform/common/message_text.h"
#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/payment_request_model.h"
#include "qml_bridge/variant_value.h"

namespace chat_content::input_area {
namespace {

// Space, tab, line feed, vertical tab, form feed and carriage return only.
bool isBlank(std::string_view text) {
  // An empty text counts as blank. Other Unicode spaces, such as the no-break space, do not.
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') return false;
  return true;
}

}  // namespace

// The child objects are parented to the view and deleted with it. The draft is given a reference
// to the preserved properties, so those have to be built first.
View::View(AccessInterface* delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_preservedProperties(new PreservedProperties(this)),
      m_composerDraft(new ComposerDraft(*m_preservedProperties, this)),
      m_linkPreviewModel(new bridge::LinkPreviewModel({}, this)),
      m_paymentRequestModel(new bridge::PaymentRequestModel({}, this)),
      m_urlsModel(new UrlsModel(this)) {}

View::~View() = default;

void View::load() {
  if (m_delegate) m_delegate->viewDidLoad();
}

void View::setLinkPreviewUrls(const std::vector<std::string>& urls) {
  m_linkPreviewModel->setUrls(urls);
  updateLinkPreviewsFromCache(urls);
}

void View::updateLinkPreviewsFromCache(const std::vector<std::string>& urls) {
  if (!m_delegate) return;
  m_linkPreviewModel->setLinkPreviews(m_delegate->linkPreviewsFromCache(urls));
  // Read from the model after the cached previews went in, so that contacts named by newly arrived
  // previews are included.
  for (const std::string& id : m_linkPreviewModel->getContactIds()) {
    const ContactDetails details = m_delegate->getContactDetails(id);
    // A contact known only by its key has nothing to add to what the link carried.
    if (details.dto.displayName.empty()) continue;
    m_linkPreviewModel->setContactInfo(details, m_delegate->emojiHashOf(id));
  }
}

void View::setUrls(const std::vector<std::string>& urls) { m_urlsModel->setUrls(urls); }

void View::setSendingInProgress(bool value) {
  m_sendingInProgress = value;
  emit sendingInProgressChanged();
}

// False means nothing was taken: there is no delegate, or the text is blank and no payment request
// goes with it. True means only that the send went out or was queued; its outcome comes later
// through finishSend.
bool View::sendMessage(const QString& msg, const QString& replyTo, qlonglong contentType) {
  BRIDGE_SLOT {
    const std::string text = msg.toStdString();
    if (!m_delegate || (isBlank(text) && m_paymentRequestModel->items().empty())) return false;
    m_delegate->setText(text, false);
    // What goes with the text is taken now: the composer moves on to the next message at once.
    sendOrQueue([this, text, replyTo = replyTo.toStdString(), contentType,
                 previews = m_linkPreviewModel->getUnfurledLinkPreviews(),
                 requests = m_paymentRequestModel->items()] {
      // For a queued send this runs later, from finishSend, which checks m_delegate first. The
      // other values are the copies captured when the user pressed send, so edits made since do
      // not reach it.
      m_delegate->sendChatMessage(text, replyTo, contentType, previews, requests);
    });
    return true;
  };
}

// Unlike sendMessage there is no test for blank text, since images can go without a caption.
void View::sendImages(const QString& imagePathsJson, const QString& msg, const QString& replyTo) {
  BRIDGE_SLOT {
    if (!m_delegate) return;
    const std::string text = msg.toStdString();
    m_delegate->setText(text, false);
    sendOrQueue([this, paths = imagePathsJson.toStdString(), text, replyTo = replyTo.toStdString(),
                 previews = m_linkPreviewModel->getUnfurledLinkPreviews(),
                 requests = m_paymentRequestModel->items()] {
      m_delegate->sendImages(paths, text, replyTo, previews, requests);
    });
  };
}

void View::sendOrQueue(std::function<void()> send) {
  // One send is out at a time, so that the chat's results answer the sends in their
  // order; the others wait here, in the order they were made.
  if (m_sendingInProgress) {
    // With sends A, B and C made in a row, A goes out at once while B and C wait here; A's result
    // starts B, and B's result starts C.
    m_queuedSends.push_back(std::move(send));
    return;
  }
  m_failedSinceIdle = false;
  setSendError(QString());
  // Set before the send runs: should the result come back within the call, finishSend must be the
  // last to write the flag, or it would stay true with nothing out.
  setSendingInProgress(true);
  send();
}

// Called once for the result of each send, success or failure; a failure does not stop the queue.
// If A fails and the waiting B succeeds, A's error stays; if B fails too, its error replaces A's.
void View::finishSend(const QString& error, bool failed) {
  // A failure stays on show until the composer is idle again and the user sends anew; the
  // waiting sends that went out after it do not hide it.
  if (failed) {
    m_failedSinceIdle = true;
    setSendError(error);
  } else if (!m_failedSinceIdle) {
    setSendError(QString());
  }
  // Without a delegate the waiting sends have nowhere to go and are dropped. The flag falls only
  // here, so it stays true without a break while a queue is worked off.
  if (m_queuedSends.empty() || !m_delegate) {
    m_queuedSends.clear();
    setSendingInProgress(false);
    return;
  }
  // Taken off the queue before it runs, so that a result arriving within the call finds the
  // following send at the front and not this one again.
  std::function<void()> next = std::move(m_queuedSends.front());
  m_queuedSends.pop_front();
  next();
}

QVariant View::getPreservedProperties() const {
  BRIDGE_SLOT { return bridge::toQmlValue(m_preservedProperties); };
}

QVariant View::getComposerDraft() const {
  BRIDGE_SLOT { return bridge::toQmlValue(m_composerDraft); };
}
QVariant View::getPaymentRequestModel() const {
  BRIDGE_SLOT { return bridge::toQmlValue(m_paymentRequestModel); };
}
QVariant View::getLinkPreviewModel() const {
  BRIDGE_SLOT { return bridge::toQmlValue(m_linkPreviewModel); };
}
bool View::getAskToEnableLinkPreview() const {
  BRIDGE_SLOT { return m_askToEnableLinkPreview; };
}

// Signals even when the value is unchanged, unlike setSendError.
void View::setAskToEnableLinkPreview(bool value) {
  BRIDGE_SLOT {
    m_askToEnableLinkPreview = value;
    emit askToEnableLinkPreviewChanged();
  };
}

void View::setText(const QString& text) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setText(text.toStdString(), true);
  };
}

QString View::getPlainText() const {
  BRIDGE_SLOT { return m_delegate ? QString::fromStdString(m_delegate->getPlainText()) : QString(); };
}

void View::clearLinkPreviewCache() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->clearLinkPreviewCache();
  };
}

void View::reloadLinkPreview(const QString& link) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->loadLinkPreviews({link.toStdString()});
  };
}

void View::enableLinkPreview() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setLinkPreviewEnabled(true);
  };
}

void View::disableLinkPreview() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setLinkPreviewEnabled(false);
  };
}

// The choice has to be in place before the plan is reloaded, because the reload passes the text
// through the controller again.
void View::setLinkPreviewEnabledForCurrentMessage(bool enabled) {
  BRIDGE_SLOT {
    if (!m_delegate) return;
    m_delegate->setLinkPreviewEnabledForThisMessage(enabled);
    m_delegate->reloadUnfurlingPlan();
  };
}

void View::removeLinkPreviewData(qlonglong index) {
  BRIDGE_SLOT { m_linkPreviewModel->removePreviewData(index); };
}

void View::addPaymentRequest(const QString& receiver, const QString& amount, const QString& tokenKey,
                             const QString& symbol, const QString& logoUri) {
  BRIDGE_SLOT { m_paymentRequestModel->addPaymentRequest(receiver, amount, tokenKey, symbol, logoUri); };
}

void View::removePaymentRequestPreviewData(qlonglong index) {
  BRIDGE_SLOT { m_paymentRequestModel->removeItemWithIndex(index); };
}

void View::removeAllPaymentRequestPreviewData() {
  BRIDGE_SLOT { m_paymentRequestModel->clearItems(); };
}

QVariant View::getUrlsModel() const {
  BRIDGE_SLOT { return bridge::toQmlValue(m_urlsModel); };
}

bool View::getSendingInProgress() const {
  BRIDGE_SLOT { return m_sendingInProgress; };
}

// An equal error gives no new signal, so the same failure twice in a row is announced once unless
// the error was cleared in between.
void View::setSendError(const QString& error) {
  if (m_sendError == error) return;
  m_sendError = error;
  emit sendErrorChanged();
}

QString View::getSendError() const {
  BRIDGE_SLOT { return m_sendError; };
}

int View::getMaxTextLength() const {
  BRIDGE_SLOT { return static_cast<int>(platform::kMaxMessageText); };
}

}  // namespace chat_content::input_area
