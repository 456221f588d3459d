/*
 * Turns the text being typed into link previews and passes the finished message on to the
 * services. A text goes out as a plan request; the answering event decides which URLs are shown
 * and fetched, and a second event brings the previews, which go into the cache before the delegate
 * is told. Request ids tie each answer to its question, since the events are not limited to this
 * controller. Sending, or emptying the composer, resets the preview state to the stored setting.
 */
#include "modules/chat_section/chat_content/input_area/controller.h"

#include <cstdlib>
#include <exception>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "modules/chat_section/chat_content/input_area/module_interface.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/messages/message_events.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"

namespace chat_content::input_area {
namespace {

const vlog::Logger kLog{"chat-section-module"};

// substr clamps the length, so a text shorter than the prefix compares unequal instead of
// throwing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Runs a handler's body; an error is logged and goes no further.
template <class F>
void guarded(std::string_view handler, F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", std::string(handler)}, {"errDescription", std::string(error.what())}});
  }
}

}  // namespace

std::string webHost() {
  const char* host = std::getenv("VELTRIX_WEB_HOST");
  return host && *host ? host : "veltrix.invalid";
}

bool isOwnMessageLink(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://"}) {
    if (!startsWith(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    const std::string host = webHost();
    // The host check must come first: it proves that rest is at least as long as the host, without
    // which the second substr could throw.
    return startsWith(rest, host) && startsWith(rest.substr(host.size()), "/m/");
  }
  return startsWith(url, "veltrix-app://m/");
}

// The setting is read through the member m_services, which is declared before it and so already
// set; the parameter has been moved from by then. The services must not be null.
Controller::Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string chatId,
                       std::shared_ptr<InputServices> services)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_chatId(std::move(chatId)),
      m_services(std::move(services)),
      m_linkPreviewPersistentSetting(m_services->urlUnfurlingMode()),
      m_linkPreviewCurrentMessageSetting(m_linkPreviewPersistentSetting) {}

// The handlers capture this as a raw pointer, so they must be gone before the object is.
Controller::~Controller() { disconnect(); }

// Dropping the token expires the weak pointers in the handlers, which silences those that a
// running emission still holds.
void Controller::disconnect() {
  if (m_events) m_events->disconnect(m_handlerId);
  m_subscribed.reset();
}

template <class A, class F>
void Controller::listen(Event<A> event, F body) {
  // An emission runs the handlers it started with, also those removed meanwhile: a
  // controller disconnected or deleted by an earlier handler of the same emission is
  // not reached.
  m_events->addHandler(event.name(), m_handlerId,
                       [event, subscribed = std::weak_ptr<bool>(m_subscribed), body](const Args& args) {
                         if (subscribed.expired()) return;
                         guarded(event.name(), [&] { body(argsAs<A>(args)); });
                       });
}

void Controller::init() {
  // The token must exist before the first listen(): each handler takes a weak pointer to it there,
  // and one taken from an empty pointer counts as expired, so the handler would ignore every
  // event.
  m_subscribed = std::make_shared<bool>(true);
  listen(records::messages::kUrlsUnfurled, [this](const Args& args) {
    if (auto unfurled = m_services->unfurledLinks(args)) onUrlsUnfurled(*unfurled);
  });
  listen(records::settings::kUrlUnfurlingModeUpdated, [this](const records::settings::UrlUnfurlingModeArgs& mode) {
    // Stored before the reload, because the plan that follows is judged by this value.
    m_linkPreviewPersistentSetting = mode.value;
    reloadPlan();
  });
  listen(records::messages::kUrlsUnfurlingPlanReady, [this](const Args& args) {
    if (auto plan = m_services->unfurlingPlan(args)) onUrlsUnfurlingPlanReady(*plan);
  });
  listen(records::chat::kMessageSendingSuccess, [this](const records::chat::MessageSendingSuccessArgs& success) {
    // The event reports sends of other chats too, so the id decides whether this composer is
    // concerned.
    if (success.chat.id == m_chatId) m_delegate->onSendingMessageSuccess();
  });
  listen(records::chat::kMessageSendingFailed, [this](const records::chat::MessageSendingFailureArgs& failure) {
    if (failure.chatId == m_chatId) m_delegate->onSendingMessageFailure(failure.error);
  });
}

// The previews are reset before the send, so they are cleared even if the service throws.
// linkPreviews is a reference used after that reset, so it must not refer to anything the reset
// clears.
void Controller::sendChatMessage(const std::string& msg, const std::string& replyTo, std::int64_t contentType,
                                 const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) {
  const std::string preferredName = m_services->preferredName();
  resetLinkPreviews();
  m_services->sendChatMessage(m_chatId, msg, replyTo, contentType, preferredName, linkPreviews, paymentRequests);
}

void Controller::sendImages(const std::string& imagePathsJson, const std::string& msg, const std::string& replyTo,
                            const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) {
  const std::string preferredName = m_services->preferredName();
  resetLinkPreviews();
  m_services->sendImages(m_chatId, imagePathsJson, msg, replyTo, preferredName, linkPreviews, paymentRequests);
}

// The answer comes later as an event, so unfurlNewUrls is kept until then. An empty text leaves
// the flag as it was.
void Controller::setText(const std::string& text, bool unfurlNewUrls) {
  if (!text.empty()) {
    m_unfurlNewUrls = unfurlNewUrls;
    // An earlier request is not cancelled: its answer no longer matches and is dropped.
    m_textUrlsRequestUuid = m_services->asyncGetTextURLsToUnfurl(text);
    return;
  }
  // An emptied composer awaits no plan either, so the answer for the text it held (or
  // for the send that emptied it) cannot fill it again.
  m_textUrlsRequestUuid.clear();
  resetLinkPreviews();
  m_delegate->setUrls({});
}

// Also forgets the answer given for the single message: if the user refused previews once while
// the stored setting is Prompt, the next message asks again.
void Controller::resetLinkPreviews() {
  m_delegate->setLinkPreviewUrls({});
  m_linkPreviewCache.clear();
  m_linkPreviewCurrentMessageSetting = m_linkPreviewPersistentSetting;
  m_delegate->setAskToEnableLinkPreview(false);
}

void Controller::onUrlsUnfurlingPlanReady(const UnfurlingPlanFacts& plan) {
  // Only the answer to the latest text counts. Clearing the id below makes a repeated event with
  // the same id fail this check.
  if (plan.requestUuid != m_textUrlsRequestUuid) return;
  m_unfurlingPlan = plan;
  m_textUrlsRequestUuid.clear();

  std::vector<std::string> allUrls, previewUrls, sharedUrls, otherUrls;
  bool askToEnable = false;
  const PreviewConsent consent = previewConsent();
  for (const PlanEntry& entry : m_unfurlingPlan.urls) {
    allUrls.push_back(entry.url);
    // Skipped links are already in allUrls, so they still reach setUrls, but they neither get a
    // preview nor raise the question.
    if (isOwnMessageLink(entry.url)) continue;
    if (entry.permission == 2 || entry.permission == 3) continue;
    // Nothing is fetched without the user's yes: while the answer is open the question
    // shows, and a message whose previews are off gets none.
    if (consent == PreviewConsent::Ask) askToEnable = true;
    if (consent != PreviewConsent::Given) continue;
    if (entry.permission == 1) {
      // A link that needs consent was agreed to in so many words: no limit applies.
      otherUrls.push_back(entry.url);
      previewUrls.push_back(entry.url);
      continue;
    }
    // The limit counts every preview chosen so far, agreed ones included, so order matters: two
    // links with permission 1 first leave room for three others, while five others followed by one
    // with permission 1 give six previews.
    if (previewUrls.size() >= kMaxPreviews) continue;
    (entry.isVeltrixSharedURL ? sharedUrls : otherUrls).push_back(entry.url);
    previewUrls.push_back(entry.url);
  }
  m_delegate->setUrls(allUrls);
  m_delegate->setLinkPreviewUrls(previewUrls);
  m_delegate->setAskToEnableLinkPreview(askToEnable);
  // Without the flag the delegate still gets the lists and the question, but nothing is fetched.
  if (!m_unfurlNewUrls) return;
  asyncUnfurlUnknownUrls(sharedUrls);
  asyncUnfurlUnknownUrls(otherUrls);
}

// A message set to DisableAll is refused even when EnableAll is stored; a message on Prompt with
// EnableAll stored is given; Prompt in both asks.
Controller::PreviewConsent Controller::previewConsent() const {
  const UrlUnfurlingMode message = m_linkPreviewCurrentMessageSetting;
  const UrlUnfurlingMode stored = m_linkPreviewPersistentSetting;
  // The answer for this message wins; without one, the stored setting as it is now
  // (changed on the settings page while the text was typed, say).
  if (message == UrlUnfurlingMode::EnableAll) return PreviewConsent::Given;
  if (message == UrlUnfurlingMode::DisableAll) return PreviewConsent::Refused;
  if (stored == UrlUnfurlingMode::EnableAll) return PreviewConsent::Given;
  if (stored == UrlUnfurlingMode::DisableAll) return PreviewConsent::Refused;
  return PreviewConsent::Ask;
}

// Each edit of the text can bring a new plan with the same links, so the cache first picks out
// those it does not know.
void Controller::asyncUnfurlUnknownUrls(const std::vector<std::string>& urls) {
  asyncUnfurlUrls(m_linkPreviewCache.unknownUrls(urls));
}

// An empty list makes no request. URLs are marked only after the service has accepted the call, so
// one that throws leaves them unmarked.
void Controller::asyncUnfurlUrls(const std::vector<std::string>& urls) {
  if (urls.empty()) return;
  m_unfurlRequests.insert(m_services->asyncUnfurlUrls(urls));
  for (const std::string& url : urls) m_linkPreviewCache.markRequested(url);
}

void Controller::onUrlsUnfurled(const UnfurledFacts& unfurled) {
  // Several requests may be open at once, hence a set of ids. Erasing tests and closes one in a
  // single step: an id this controller did not request, or one already answered, gives 0.
  if (m_unfurlRequests.erase(unfurled.requestUuid) == 0) return;
  std::vector<std::string> urls;
  urls.reserve(unfurled.linkPreviews.size());
  for (const auto& [url, preview] : unfurled.linkPreviews) {
    urls.push_back(url);
    m_linkPreviewCache.put(url, preview);
  }
  // The delegate receives only URLs, so the previews must be in the cache by now.
  m_delegate->updateLinkPreviewsFromCache(urls);
}

// Requests the URLs without asking the cache, so those already known are fetched again.
void Controller::loadLinkPreviews(const std::vector<std::string>& urls) {
  if (m_linkPreviewPersistentSetting == UrlUnfurlingMode::EnableAll ||
      m_linkPreviewCurrentMessageSetting == UrlUnfurlingMode::EnableAll)
    asyncUnfurlUrls(urls);
}

// Changes only the stored setting; the member here follows when the settings event arrives.
void Controller::setLinkPreviewEnabled(bool enabled) {
  m_services->setUrlUnfurlingMode(enabled ? UrlUnfurlingMode::EnableAll : UrlUnfurlingMode::DisableAll);
}

// Fetches nothing itself: the answer takes effect with the next plan or loadLinkPreviews() call,
// and lasts until the previews are reset.
void Controller::setLinkPreviewEnabledForThisMessage(bool enabled) {
  m_linkPreviewCurrentMessageSetting = enabled ? UrlUnfurlingMode::EnableAll : UrlUnfurlingMode::DisableAll;
  m_delegate->setAskToEnableLinkPreview(false);
}

void Controller::reloadPlan() { m_delegate->reloadUnfurlingPlan(); }

}  // namespace chat_content::input_area
