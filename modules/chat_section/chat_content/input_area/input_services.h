// What a chat's input area asks of the services, in one place: sending through the chat
// service, the contacts it completes previews with, the user's URL-unfurling mode, and
// the messages service's link unfurling (the plan of a typed text and the unfurling of
// its URLs), whose answers come back as events read by the two readers at the end. The
// module holds it by reference count and calls nothing else, so a test can stand in for
// any part of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/contacts/contact_details.h"
#include "records/messages/link_preview.h"
#include "records/messages/payment_request.h"
#include "records/settings/settings_dto.h"

struct Args;
namespace chat { class Service; }
namespace contacts { class Service; }
namespace message { class Service; }
namespace settings { class Service; }

namespace chat_content::input_area {

using records::contacts::ContactDetails;
using records::messages::LinkPreview;
using records::messages::PaymentRequest;
using records::settings::UrlUnfurlingMode;
using LinkPreviews = std::vector<std::shared_ptr<LinkPreview>>;

// One URL of a typed text as the backend rates it: 0 may be unfurled, 1 only with the
// user's consent, 2 and 3 never.
struct PlanEntry {
  std::string url;
  int permission = 0;
  bool isVeltrixSharedURL = false;
};

// urlsUnfurlingPlanReady: the plan of the text asked for under requestUuid.
struct UnfurlingPlanFacts {
  std::string requestUuid;
  std::vector<PlanEntry> urls;
};

// urlsUnfurled: a preview for every URL asked for under requestUuid (an empty one when
// the URL gave none).
struct UnfurledFacts {
  std::string requestUuid;
  std::vector<std::pair<std::string, std::shared_ptr<LinkPreview>>> linkPreviews;
};

class InputServices {
 public:
  virtual ~InputServices() = default;

  // --- the logged-in user and the settings ---
  virtual std::string preferredName() const = 0;
  // The stored mode; a missing or unknown value reads as 1 (ask first).
  virtual UrlUnfurlingMode urlUnfurlingMode() const = 0;
  // Stores the mode; the settings service announces it ("urlUnfurlingModeUpdated").
  virtual void setUrlUnfurlingMode(UrlUnfurlingMode mode) = 0;

  // --- chat service: the answer comes as messageSendingSuccess or messageSendingFailed ---
  virtual void sendChatMessage(const std::string& chatId, const std::string& msg, const std::string& replyTo,
                               std::int64_t contentType, const std::string& preferredName,
                               const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) = 0;
  virtual void sendImages(const std::string& chatId, const std::string& imagePathsJson, const std::string& msg,
                          const std::string& replyTo, const std::string& preferredName,
                          const LinkPreviews& linkPreviews, const std::vector<PaymentRequest>& paymentRequests) = 0;

  // --- contacts ---
  virtual ContactDetails getContactDetails(const std::string& publicKey) = 0;
  // The emoji hash of a chat key as a JSON array text; empty for any other text.
  virtual std::string emojiHashOf(const std::string& publicKey) = 0;

  // --- messages service: each starts a task under a new request identity and returns it ---
  virtual std::string asyncGetTextURLsToUnfurl(const std::string& text) = 0;
  virtual std::string asyncUnfurlUrls(const std::vector<std::string>& urls) = 0;

  // --- readers of the messages service's event records; none for a record they cannot read ---
  virtual std::optional<UnfurlingPlanFacts> unfurlingPlan(const Args& args) const = 0;
  virtual std::optional<UnfurledFacts> unfurledLinks(const Args& args) const = 0;
};

// The services of the running program.
class LiveInputServices : public InputServices {
 public:
  LiveInputServices(std::shared_ptr<chat::Service> chatService, std::shared_ptr<contacts::Service> contactsService,
                    std::shared_ptr<message::Service> messageService,
                    std::shared_ptr<settings::Service> settingsService);
  ~LiveInputServices() override;

  std::string preferredName() const override;
  UrlUnfurlingMode urlUnfurlingMode() const override;
  void setUrlUnfurlingMode(UrlUnfurlingMode mode) override;
  void sendChatMessage(const std::string& chatId, const std::string& msg, const std::string& replyTo,
                       std::int64_t contentType, const std::string& preferredName, const LinkPreviews& linkPreviews,
                       const std::vector<PaymentRequest>& paymentRequests) override;
  void sendImages(const std::string& chatId, const std::string& imagePathsJson, const std::string& msg,
                  const std::string& replyTo, const std::string& preferredName, const LinkPreviews& linkPreviews,
                  const std::vector<PaymentRequest>& paymentRequests) override;
  ContactDetails getContactDetails(const std::string& publicKey) override;
  std::string emojiHashOf(const std::string& publicKey) override;
  std::string asyncGetTextURLsToUnfurl(const std::string& text) override;
  std::string asyncUnfurlUrls(const std::vector<std::string>& urls) override;
  std::optional<UnfurlingPlanFacts> unfurlingPlan(const Args& args) const override;
  std::optional<UnfurledFacts> unfurledLinks(const Args& args) const override;

 private:
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<contacts::Service> m_contactsService;
  std::shared_ptr<message::Service> m_messageService;
  std::shared_ptr<settings::Service> m_settingsService;
};

}  // namespace chat_content::input_area
