/*
 * Connects the input area to the live services: calls are forwarded, and event records are turned
 * into the plain facts the controller works with. Requests for plans and previews return an id at
 * once, while their results come back through events that unfurlingPlan() and unfurledLinks()
 * read. The message and settings services may be null, in which case defaults or a logged warning
 * stand in; the chat and contacts services are used unchecked and must be set.
 */
#include "modules/chat_section/chat_content/input_area/input_services.h"

#include <utility>

#include "core/events/args.h"
#include "core/log/log.h"
#include "core/utils/uuid.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "records/messages/message_event_args.h"
#include "records/messages/url_unfurling_plan.h"
#include "services/chat/service.h"
#include "services/message/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"

namespace chat_content::input_area {
namespace {

const vlog::Logger kLog{"chat-section-module"};

// The services of this build do not offer the operation yet: say so and answer its
// empty value.
void notOffered(const char* operation) {
  kLog.warn("service operation not offered", {{"operation", std::string(operation)}});
}

}  // namespace

LiveInputServices::LiveInputServices(std::shared_ptr<chat::Service> chatService,
                                     std::shared_ptr<contacts::Service> contactsService,
                                     std::shared_ptr<message::Service> messageService,
                                     std::shared_ptr<settings::Service> settingsService)
    : m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_messageService(std::move(messageService)),
      m_settingsService(std::move(settingsService)) {}

LiveInputServices::~LiveInputServices() = default;

// Without a user profile the name is empty, and the message is sent with that.
std::string LiveInputServices::preferredName() const {
  global::UserProfile* profile = global::getUserProfile();
  return profile ? profile->getPreferredName().toStdString() : std::string();
}

UrlUnfurlingMode LiveInputServices::urlUnfurlingMode() const {
  if (!m_settingsService) return UrlUnfurlingMode::Prompt;
  const UrlUnfurlingMode mode = m_settingsService->settings().urlUnfurlingMode;
  const auto value = static_cast<std::int64_t>(mode);
  // The stored number may lie outside the enum, so it is checked as an integer: 1 to 3 pass
  // unchanged, while 0 or 4 falls back to Prompt, which fetches nothing until the user agrees.
  return value >= 1 && value <= 3 ? mode : UrlUnfurlingMode::Prompt;
}

// Without a settings service the choice is dropped silently.
void LiveInputServices::setUrlUnfurlingMode(UrlUnfurlingMode mode) {
  if (m_settingsService) m_settingsService->setUrlUnfurlingMode(mode);
}

void LiveInputServices::sendChatMessage(const std::string& chatId, const std::string& msg,
                                        const std::string& replyTo, std::int64_t contentType,
                                        const std::string& preferredName, const LinkPreviews& linkPreviews,
                                        const std::vector<PaymentRequest>& paymentRequests) {
  m_chatService->sendChatMessage(chatId, msg, replyTo, contentType, preferredName, linkPreviews, paymentRequests);
}

void LiveInputServices::sendImages(const std::string& chatId, const std::string& imagePathsJson,
                                   const std::string& msg, const std::string& replyTo,
                                   const std::string& preferredName, const LinkPreviews& linkPreviews,
                                   const std::vector<PaymentRequest>& paymentRequests) {
  m_chatService->sendImages(chatId, imagePathsJson, msg, replyTo, preferredName, linkPreviews, paymentRequests);
}

ContactDetails LiveInputServices::getContactDetails(const std::string& publicKey) {
  return m_contactsService->getContactDetails(publicKey);
}

// Computed from the key alone, so this works without any of the services.
std::string LiveInputServices::emojiHashOf(const std::string& publicKey) { return chatKeyEmojiHash(publicKey); }

// The plan and the unfurling each run under a new request id, which their event carries
// back, so that an answer to an older text is told apart.
std::string LiveInputServices::asyncGetTextURLsToUnfurl(const std::string& text) {
  const std::string requestUuid = Uuid::random().toString();
  if (m_messageService) m_messageService->asyncGetTextURLsToUnfurl(text, requestUuid);
  else notOffered("asyncGetTextURLsToUnfurl");
  // The id is returned even when no service took the request. The caller then waits under an id
  // that no answer will carry, and its lists stay as they are.
  return requestUuid;
}

// Takes the whole list under one id, so the caller has a single answer to match for all its URLs.
std::string LiveInputServices::asyncUnfurlUrls(const std::vector<std::string>& urls) {
  const std::string requestUuid = Uuid::random().toString();
  if (m_messageService) m_messageService->asyncUnfurlUrls(urls, requestUuid);
  else notOffered("asyncUnfurlUrls");
  return requestUuid;
}

// The controller subscribes with the plain Args, so the record's real type is first read here,
// still inside the handler's guard. This implementation never returns an empty optional.
std::optional<UnfurlingPlanFacts> LiveInputServices::unfurlingPlan(const Args& args) const {
  const auto& ready = argsAs<records::messages::UrlsUnfurlingPlanReadyArgs>(args);
  UnfurlingPlanFacts facts;
  facts.requestUuid = ready.requestUuid;
  // An event without a plan still yields its request id with no URLs. The controller therefore
  // accepts it as the answer and clears its lists, instead of waiting on.
  if (ready.plan) {
    facts.urls.reserve(ready.plan->urls.size());
    for (const auto& entry : ready.plan->urls) {
      // The plan's entries are pointers and may be null; such an entry is left out and the rest
      // keep their order.
      if (!entry) continue;
      // The permission travels as a plain integer, which the controller compares with 1, 2 and 3,
      // so renumbering the record's enum would change which links get previews.
      facts.urls.push_back({entry->url, static_cast<int>(entry->permission), entry->isVeltrixSharedURL});
    }
  }
  return facts;
}

std::optional<UnfurledFacts> LiveInputServices::unfurledLinks(const Args& args) const {
  const auto& unfurled = argsAs<records::messages::UrlsUnfurledArgs>(args);
  UnfurledFacts facts;
  facts.requestUuid = unfurled.requestUuid;
  // Copies the pairs out of the record, so the facts keep their own list once the event is over.
  facts.linkPreviews.assign(unfurled.linkPreviews.begin(), unfurled.linkPreviews.end());
  return facts;
}

}  // namespace chat_content::input_area
