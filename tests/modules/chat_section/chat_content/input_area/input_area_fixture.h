// A chat's input area over the real chat, contacts and settings services on the fake
// backend and a real event bus. The messages service's link unfurling is stood in for:
// each request is recorded under a fresh identity, and a test answers it by emitting
// the event the service would emit, read back by the stand-in's readers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/args.h"
#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/chat_section/chat_content/input_area/controller.h"
#include "modules/chat_section/chat_content/input_area/input_services.h"
#include "modules/chat_section/chat_content/input_area/module.h"
#include "modules/chat_section/chat_content/input_area/view.h"
#include "records/messages/message_event_args.h"

namespace chat { class Service; }
namespace contacts { class Service; }
namespace settings { class Service; }

namespace input_area_test {

using namespace chat_content::input_area;

// The stand-in services read these facts; the records derive from the events' own, which
// the events are declared with.
struct PlanReadyArgs : records::messages::UrlsUnfurlingPlanReadyArgs {
  UnfurlingPlanFacts facts;
};
struct UnfurledArgs : records::messages::UrlsUnfurledArgs {
  UnfurledFacts facts;
};

struct UnfurlRequest {
  std::vector<std::string> urls;
  std::string requestUuid;
};
struct PlanRequest {
  std::string text;
  std::string requestUuid;
};

class StandInServices : public LiveInputServices {
 public:
  using LiveInputServices::LiveInputServices;

  std::string asyncGetTextURLsToUnfurl(const std::string& text) override;
  std::string asyncUnfurlUrls(const std::vector<std::string>& urls) override;
  std::optional<UnfurlingPlanFacts> unfurlingPlan(const Args& args) const override;
  std::optional<UnfurledFacts> unfurledLinks(const Args& args) const override;
  ContactDetails getContactDetails(const std::string& publicKey) override;
  std::string emojiHashOf(const std::string& publicKey) override { return "[\"" + publicKey + "\"]"; }
  // With failSendsOn set, a send fails at once, as the chat service reports a failure
  // before its task starts.
  void sendChatMessage(const std::string& chatId, const std::string& msg, const std::string& replyTo,
                       std::int64_t contentType, const std::string& preferredName, const LinkPreviews& linkPreviews,
                       const std::vector<PaymentRequest>& paymentRequests) override;
  std::shared_ptr<EventEmitter> failSendsOn;

  std::vector<PlanRequest> planRequests;
  std::vector<UnfurlRequest> unfurlRequests;
  std::map<std::string, ContactDetails> knownContacts;
};

class InputAreaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A module of the chat, loaded unless asked otherwise.
  std::shared_ptr<Module> makeModule(const std::string& chatId, bool load = true);
  View& view() const { return *module->view(); }

  // Sets the stored unfurling mode before the module is made.
  void setStoredMode(UrlUnfurlingMode mode);
  // Answers the latest plan request with these entries.
  void answerPlan(const std::vector<PlanEntry>& entries);
  void answerPlan(const std::string& requestUuid, const std::vector<PlanEntry>& entries);
  // Answers an unfurl request with a standard preview for each of its URLs.
  void answerUnfurl(const UnfurlRequest& request);

  std::vector<std::string> previewUrls() const;
  std::vector<std::string> listedUrls() const;

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<settings::Service> settingsService;
  std::shared_ptr<contacts::Service> contactsService;
  std::shared_ptr<chat::Service> chatService;
  std::shared_ptr<StandInServices> services;
  std::shared_ptr<Module> module;
  int didLoad = 0;
};

// A standard preview of the URL with a host name, so it counts as a preview to send.
std::shared_ptr<LinkPreview> standardPreview(const std::string& url);
// n allowed URLs https://site<i>.example.
std::vector<PlanEntry> allowedUrls(int n);

}  // namespace input_area_test
