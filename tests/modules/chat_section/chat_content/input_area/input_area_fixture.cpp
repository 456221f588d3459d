#include "input_area_fixture.h"

#include "core/utils/uuid.h"
#include "modules/chat_section/chat_content/input_area/urls_model.h"
#include "platform/backend/fake/fake_backend.h"
#include "qml_bridge/link_preview_model.h"
#include "records/chat/chat_event_args.h"
#include "records/messages/link_preview_objects.h"
#include "records/messages/message_events.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/settings/service.h"
#include "records/chat/chat_events.h"

namespace input_area_test {

std::string StandInServices::asyncGetTextURLsToUnfurl(const std::string& text) {
  // Two requests for the same text still get different ids, so an answer belongs to exactly one of
  // them.
  planRequests.push_back({text, Uuid::random().toString()});
  return planRequests.back().requestUuid;
}

std::string StandInServices::asyncUnfurlUrls(const std::vector<std::string>& urls) {
  unfurlRequests.push_back({urls, Uuid::random().toString()});
  return unfurlRequests.back().requestUuid;
}

// Records of another type give nullopt, so an event emitted without these facts is not taken for a
// plan.
std::optional<UnfurlingPlanFacts> StandInServices::unfurlingPlan(const Args& args) const {
  if (const auto* plan = dynamic_cast<const PlanReadyArgs*>(&args)) return plan->facts;
  return std::nullopt;
}

std::optional<UnfurledFacts> StandInServices::unfurledLinks(const Args& args) const {
  if (const auto* unfurled = dynamic_cast<const UnfurledArgs*>(&args)) return unfurled->facts;
  return std::nullopt;
}

void StandInServices::sendChatMessage(const std::string& chatId, const std::string& msg, const std::string& replyTo,
                                      std::int64_t contentType, const std::string& preferredName,
                                      const LinkPreviews& linkPreviews,
                                      const std::vector<PaymentRequest>& paymentRequests) {
  // A null failSendsOn means the real send. Otherwise the chat service isn't called, and the
  // failure is emitted from within this call, before it returns to the sender.
  if (!failSendsOn) {
    LiveInputServices::sendChatMessage(chatId, msg, replyTo, contentType, preferredName, linkPreviews, paymentRequests);
    return;
  }
  records::chat::MessageSendingFailureArgs failed;
  failed.chatId = chatId;
  failed.error = "no task";
  failSendsOn->emitEvent(records::chat::kMessageSendingFailed, failed);
}

ContactDetails StandInServices::getContactDetails(const std::string& publicKey) {
  const auto known = knownContacts.find(publicKey);
  return known != knownContacts.end() ? known->second : ContactDetails{};
}

void InputAreaTest::SetUp() {
  fake_backend::reset();
  global::getUserProfile()->setFixedData("Self Alias", "0xuid", QString::fromStdString("0x04" + std::string(128, 'a')),
                                         false, false);
  // Built here and not in initialisers, so that the backend is reset first. Each service is passed
  // to later ones, which fixes the order.
  settingsService = std::make_shared<settings::Service>(events);
  contactsService = std::make_shared<contacts::Service>(events, pool, nullptr, settingsService);
  chatService = std::make_shared<chat::Service>(events, pool, contactsService);
  services = std::make_shared<StandInServices>(chatService, contactsService, nullptr, settingsService);
}

void InputAreaTest::TearDown() {
  // A test may have made no module. It goes before the services it uses.
  if (module) module->destroy();
  module.reset();
  chatService->destroy();
  contactsService->destroy();
  pool->shutdown();
  fake_backend::reset();
}

std::shared_ptr<Module> InputAreaTest::makeModule(const std::string& chatId, bool load) {
  auto made = newInputAreaModule([this] { ++didLoad; }, events, chatId, services);
  if (load) made->load();
  // Only the first module is kept for view() and TearDown; a test that makes more must destroy
  // those itself. The assignment follows load(), so view() can't be used while the first module
  // loads.
  if (!module) module = made;
  return made;
}

void InputAreaTest::setStoredMode(UrlUnfurlingMode mode) {
  // Works on a copy and stores it whole, so the other settings keep their values.
  auto stored = settingsService->settings();
  stored.urlUnfurlingMode = mode;
  settingsService->setSettings(std::move(stored));
}

void InputAreaTest::answerPlan(const std::vector<PlanEntry>& entries) {
  // Guards back() on an empty vector. A failed ASSERT leaves only this helper; the test itself
  // carries on.
  ASSERT_FALSE(services->planRequests.empty());
  answerPlan(services->planRequests.back().requestUuid, entries);
}

// Takes the id explicitly, so a test can answer an older request or answer out of order.
void InputAreaTest::answerPlan(const std::string& requestUuid, const std::vector<PlanEntry>& entries) {
  PlanReadyArgs args;
  args.facts = {requestUuid, entries};
  events->emitEvent(records::messages::kUrlsUnfurlingPlanReady, args);
}

void InputAreaTest::answerUnfurl(const UnfurlRequest& request) {
  UnfurledArgs args;
  args.facts.requestUuid = request.requestUuid;
  for (const std::string& url : request.urls) args.facts.linkPreviews.emplace_back(url, standardPreview(url));
  events->emitEvent(records::messages::kUrlsUnfurled, args);
}

// Follows row order and dereferences each preview, so every row must have one.
std::vector<std::string> InputAreaTest::previewUrls() const {
  std::vector<std::string> urls;
  for (const auto& item : view().linkPreviewModel().items()) urls.push_back(item.linkPreview->url);
  return urls;
}

std::vector<std::string> InputAreaTest::listedUrls() const {
  std::vector<std::string> urls;
  for (const QString& url : view().urlsModel().urls()) urls.push_back(url.toStdString());
  return urls;
}

std::shared_ptr<LinkPreview> standardPreview(const std::string& url) {
  auto preview = records::messages::newLinkPreview(url);
  preview->previewType = records::messages::PreviewType::StandardPreview;
  preview->standardPreview = std::make_shared<records::messages::StandardLinkPreview>();
  preview->standardPreview->hostname = "host of " + url;
  return preview;
}

// Numbered from 1: n = 2 gives site1 and site2, and n = 0 gives an empty list.
std::vector<PlanEntry> allowedUrls(int n) {
  std::vector<PlanEntry> entries;
  for (int i = 1; i <= n; ++i) entries.push_back({"https://site" + std::to_string(i) + ".example", 0, false});
  return entries;
}

}  // namespace input_area_test
