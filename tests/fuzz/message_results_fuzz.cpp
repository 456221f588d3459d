// The messages service's readers of task results and backend replies: the link
// unfurling plan, the read counters of a chat and the request UUID read any value
// or fail with their own errors, and every result slot takes any text without an
// error leaving it.
#include <QGuiApplication>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log_outputs.h"
#include "core/tasks/thread_pool.h"
#include "records/messages/seen_unseen_messages.h"
#include "records/messages/url_unfurling_plan.h"
#include "services/message/request_uuid.h"
#include "services/message/service.h"


namespace {

message::Service& service() {
  static auto events = std::make_shared<EventEmitter>();
  static auto pool = std::make_shared<ThreadPool>(1);
  static message::Service instance(events, pool, nullptr, nullptr, nullptr, nullptr, nullptr);
  return instance;
}

template <class F>
void readsOrFails(F&& read) {
  try {
    read();
  } catch (const VeltrixError&) {
  } catch (const nlohmann::ordered_json::exception&) {
  }
}

}  // namespace

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// Each wide result goes to the slot and the readers it is meant for alone.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kWideCount;
  return {
      {"plan-wide-urls",
       R"({"error":"","response":{"urls":)" +
           fuzz::wideArray(kWideCount, R"({"url":"https://a.b","permission":1})") + "}}",
       [](std::string_view text) {
         const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
         if (tree.is_object() && tree.contains("response"))
           readsOrFails([&] { records::messages::toUrlUnfurlingPlan(tree["response"]); });
         service().onAsyncGetTextURLsToUnfurl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
       }},
      {"unfurl-wide-previews",
       R"({"error":"","response":{"linkPreviews":)" +
           fuzz::wideArray(kWideCount, R"({"url":"https://a.b","type":1})") +
           R"(},"requestedUrls":)" + fuzz::wideArray(kWideCount, R"("u")") + "}",
       [](std::string_view text) {
         service().onAsyncUnfurlUrlsFinished(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
       }},
      {"counters-wide",
       R"({"chatId":"c","seenAndUnseenMessages":)" + fuzz::wideArray(kWideCount, R"({"chatId":"d","count":1})") + "}",
       [](std::string_view text) {
         const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
         if (tree.is_object() && tree.contains("seenAndUnseenMessages"))
           readsOrFails([&] { records::messages::seenUnseenCountsForChat("c", tree["seenAndUnseenMessages"]); });
         if (!tree.is_discarded()) records::messages::toSeenUnseenMessagesDto(tree);
         const QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
         service().onMarkAllMessagesRead(result);
         service().onMarkCertainMessagesRead(result);
       }},
  };
}
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vlog::setRuntimeLevels(vlog::Level::Fatal);
  // A message's text is read as HTML through Qt's text document, whose code blocks
  // ask for the system's fixed font: that needs a GUI application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  static char name[] = "message_results_fuzz";
  static char* appArgv[] = {name, nullptr};
  static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  readsOrFails([&] { message::parseRequestUuid(text); });
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (!tree.is_discarded()) {
    readsOrFails([&] { records::messages::toUrlUnfurlingPlan(tree); });
    readsOrFails([&] { records::messages::seenUnseenCountsForChat("c", tree); });
    records::messages::toSeenUnseenMessagesDto(tree);
  }
  // The slots catch and log what they cannot read; none raises.
  const QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  auto& receiver = service();
  receiver.onAsyncLoadReactionsForMessage(result);
  receiver.onAsyncLoadPinnedMessagesForChat(result);
  receiver.onAsyncLoadMoreMessagesForChat(result);
  receiver.onAsyncLoadCommunityMemberAllMessages(result);
  receiver.onAsyncAddReaction(result);
  receiver.onAsyncRemoveReaction(result);
  receiver.onAsyncGetMessageById(result);
  receiver.onAsyncSearchMessages(result);
  receiver.onMarkAllMessagesRead(result);
  receiver.onAsyncMarkMessageAsUnread(result);
  receiver.onMarkCertainMessagesRead(result);
  receiver.onGetFirstUnseenMessageIdFor(result);
  receiver.onAsyncGetTextURLsToUnfurl(result);
  receiver.onAsyncUnfurlUrlsFinished(result);
  return 0;
}
