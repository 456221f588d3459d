#include "modules/chat_section/chat_content/input_area/input_services.h"

#include <utility>

#include "core/events/args.h"
#include "core/log/log.h"
#include "core/utils/uuid.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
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

std::string LiveInputServices::preferredName() const {
  global::UserProfile* profile = global::getUserProfile();
  return profile ? profile->getPreferredName().toStdString() : std::string();
}

UrlUnfurlingMode LiveInputServices::urlUnfurlingMode() const {
  if (!m_settingsService) return UrlUnfurlingMode::Prompt;
  const UrlUnfurlingMode mode = m_settingsService->settings().urlUnfurlingMode;
  const auto value = static_cast<std::int64_t>(mode);
  return value >= 1 && value <= 3 ? mode : UrlUnfurlingMode::Prompt;
}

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

std::string LiveInputServices::emojiHashOf(const std::string& publicKey) {
  global::Utils* utils = global::getUtils();
  const QString key = QString::fromStdString(publicKey);
  if (!utils || publicKey.empty() || !utils->isChatKey(key)) return {};
  return utils->getEmojiHashAsJson(key).toStdString();
}

// The messages service's asyncGetTextURLsToUnfurl (text, requestUuid) and asyncUnfurlUrls
// (urls, requestUuid) and its event records UrlsUnfurlingPlanReadyArgs and UrlsUnfurledArgs
// come with the service's own change; until then nothing is unfurled.
std::string LiveInputServices::asyncGetTextURLsToUnfurl(const std::string&) {
  notOffered("asyncGetTextURLsToUnfurl");
  return Uuid::random().toString();
}

std::string LiveInputServices::asyncUnfurlUrls(const std::vector<std::string>&) {
  notOffered("asyncUnfurlUrls");
  return Uuid::random().toString();
}

std::optional<UnfurlingPlanFacts> LiveInputServices::unfurlingPlan(const Args&) const { return std::nullopt; }

std::optional<UnfurledFacts> LiveInputServices::unfurledLinks(const Args&) const { return std::nullopt; }

}  // namespace chat_content::input_area
