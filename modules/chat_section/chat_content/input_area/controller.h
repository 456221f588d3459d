// The input area's side facing the services: its event handlers (unfurling plans and
// unfurled previews, the unfurling mode, send results of its chat), the link-preview
// bookkeeping of the message being typed, and the sends.
//
// Every handler is subscribed under the controller's own identity, so one disconnect
// removes them all; no error of a handler leaves it (it is logged).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/utils/uuid.h"
#include "modules/chat_section/chat_content/input_area/input_services.h"
#include "modules/chat_section/chat_content/input_area/link_preview_cache.h"

namespace chat_content::input_area {

class AccessInterface;

// The program's web host, as the backend's shared links carry it: VELTRIX_WEB_HOST,
// "veltrix.invalid" when unset or empty.
std::string webHost();

// A link to one message of the program's own: its web form on the program's host
// (http or https) or its own scheme. Such links get no preview.
bool isOwnMessageLink(std::string_view url);

class Controller {
 public:
  // At most this many previews of URLs that need no consent of their own.
  static constexpr std::size_t kMaxPreviews = 5;

  Controller(AccessInterface* delegate, std::shared_ptr<EventEmitter> events, std::string chatId,
             std::shared_ptr<InputServices> services);
  ~Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // Subscribes the five handlers, in order.
  void init();
  // Removes every handler of this controller.
  void disconnect();

  const std::string& chatId() const { return m_chatId; }
  const Uuid& handlerId() const { return m_handlerId; }

  // --- sending ---
  void sendChatMessage(const std::string& msg, const std::string& replyTo, std::int64_t contentType,
                       const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests);
  void sendImages(const std::string& imagePathsJson, const std::string& msg, const std::string& replyTo,
                  const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests);

  // --- link previews ---
  void setText(const std::string& text, bool unfurlNewUrls);
  void resetLinkPreviews();
  void clearLinkPreviewCache() { m_linkPreviewCache.clear(); }
  LinkPreviewCache::Previews linkPreviewsFromCache(const std::vector<std::string>& urls) const {
    return m_linkPreviewCache.previewsOf(urls);
  }
  void loadLinkPreviews(const std::vector<std::string>& urls);
  void setLinkPreviewEnabled(bool enabled);
  void setLinkPreviewEnabledForThisMessage(bool enabled);
  ContactDetails getContactDetails(const std::string& contactId) { return m_services->getContactDetails(contactId); }
  std::string emojiHashOf(const std::string& publicKey) { return m_services->emojiHashOf(publicKey); }

  // The state of the message being typed, for the interface's tests and the module.
  UrlUnfurlingMode linkPreviewPersistentSetting() const { return m_linkPreviewPersistentSetting; }
  UrlUnfurlingMode linkPreviewCurrentMessageSetting() const { return m_linkPreviewCurrentMessageSetting; }
  const std::string& textUrlsRequestUuid() const { return m_textUrlsRequestUuid; }
  const std::unordered_set<std::string>& unfurlRequests() const { return m_unfurlRequests; }
  const LinkPreviewCache& linkPreviewCache() const { return m_linkPreviewCache; }

 private:
  // Whether the previews of the message being typed may be fetched: yes ("unfurl" for
  // this message, or stored while this message has no answer of its own), no ("never"
  // likewise), or not before the user answers the question ("ask").
  enum class PreviewConsent { Given, Refused, Ask };
  PreviewConsent previewConsent() const;

  // Subscribes the body under the controller's handler id; the record is read as the
  // event's own inside the guard, so that a record of another type is logged, not raised.
  template <class A, class F>
  void listen(Event<A> event, F body);
  void onUrlsUnfurlingPlanReady(const UnfurlingPlanFacts& plan);
  void onUrlsUnfurled(const UnfurledFacts& unfurled);
  void asyncUnfurlUnknownUrls(const std::vector<std::string>& urls);
  void asyncUnfurlUrls(const std::vector<std::string>& urls);
  void reloadPlan();

  AccessInterface* m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  Uuid m_handlerId = Uuid::random();
  std::string m_chatId;
  std::shared_ptr<InputServices> m_services;
  LinkPreviewCache m_linkPreviewCache;
  UrlUnfurlingMode m_linkPreviewPersistentSetting;
  UrlUnfurlingMode m_linkPreviewCurrentMessageSetting;
  std::unordered_set<std::string> m_unfurlRequests;
  std::string m_textUrlsRequestUuid;
  bool m_unfurlNewUrls = false;
  UnfurlingPlanFacts m_unfurlingPlan;
  // Held while subscribed; the handlers hold it weakly.
  std::shared_ptr<bool> m_subscribed;
};

}  // namespace chat_content::input_area
