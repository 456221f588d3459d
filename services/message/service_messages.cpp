// The message service's single messages fetched by id and the links it unfurls.
#include "services/message/service.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/chat_key_checks.h"
#include "records/app_search/app_search_task_args.h"
#include "records/chat/chat_event_args.h"
#include "records/contacts/contact_event_args.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/messages/message_task_args.h"
#include "records/signals/community_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/message_signals.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/network_signals.h"
#include "records/wallet/token_item_obj.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/contacts/service.h"
#include "services/global/key_conversions.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/message/error_kind.h"
#include "services/message/message_tasks.h"
#include "services/message/message_text.h"
#include "services/message/request_uuid.h"

#include "services/message/service_helpers.h"

namespace message {

using namespace service_detail;

// --- single messages ---

void Service::asyncGetMessageById(const std::string& requestId, const std::string& messageId) {
  // The task returns its result to the slot named here as text, so the string has to follow a
  // renamed slot. handleMessageById reads both ids below back out of that result.
  auto arg = taskArgFor<AsyncGetMessageByMessageIdTaskArg>(this, asyncGetMessageByMessageIdTask, "onAsyncGetMessageById");
  arg.requestId = requestId;
  arg.messageId = messageId;
  m_threadpool->start(arg);
}

void Service::onAsyncGetMessageById(const QString& response) {
  // handleMessageById turns its own failures into an event, so the guard is left with what escapes
  // that, such as an exception thrown while the error event goes out.
  BRIDGE_SLOT { guarded("onAsyncGetMessageById", [&] { handleMessageById(response.toStdString()); }); };
}

// Success, a missing message and an unreadable result all end in the same event, which tells them
// apart by its error text.
void Service::handleMessageById(const std::string& text) {
  // What was read before a failure goes out with the error event, so that the
  // requester recognises its request in it.
  Uuid requestId;
  std::string messageId;
  try {
    const Json result = records::treeFromText(text);
    if (!result.is_object()) throw RpcException("getMessageById response is not an json object");
    // A missing key throws here, unlike with textMember, and so ends in the error event. A member
    // that is present but not text reads as empty: "error": null counts as success.
    const auto textAt = [&](const char* key) {
      const Json& value = result.at(key);
      return value.is_string() ? value.get<std::string>() : std::string();
    };
    GetMessageFinishedArgs args;
    requestId = args.requestId = parseRequestUuid(textAt("requestId"));
    messageId = args.messageId = textAt("messageId");
    args.error = textAt("error");
    // The message member is looked up only when there is no error, so a failed result may come
    // without one. Its message id then stays empty, and the next check replaces the task's error
    // text: "timeout" goes out as "message doesn't exist".
    if (args.error.empty()) args.message = toMessageDto(result.at("message"));
    // A failed fetch read no message either: the task's log line keeps its reason.
    if (args.message.id.empty()) args.error = "message doesn't exist";
    m_events->emitEvent(records::messages::kGetMessageFinished, args);
  } catch (const std::exception& error) {
    kLog.error("response processing failed", {{"procName", "asyncGetMessageByMessageId"},
                                              {"errName", errorKindName(error)},
                                              {"errDesription", error.what()}});
    // The args filled in the try block are out of scope here, so a fresh set is built from the two
    // ids kept outside it. Its message stays at its default.
    GetMessageFinishedArgs args;
    args.requestId = requestId;
    args.messageId = messageId;
    args.error = error.what();
    m_events->emitEvent(records::messages::kGetMessageFinished, args);
  }
}

// --- links ---

void Service::asyncGetTextURLsToUnfurl(const std::string& text, const std::string& requestUuid) {
  // The request's uuid travels through the task as plain text and comes back unparsed in the
  // event, unlike the id of a message fetch.
  auto arg = taskArgFor<AsyncGetTextURLsToUnfurlTaskArg>(this, asyncGetTextURLsToUnfurlTask, "onAsyncGetTextURLsToUnfurl");
  arg.text = text;
  arg.requestUuid = requestUuid;
  m_threadpool->start(arg);
}

void Service::asyncUnfurlUrls(const std::vector<std::string>& urls, const std::string& requestUuid) {
  // This slot's name ends in "Finished", unlike that of the other link task, and has to be spelled
  // exactly so.
  auto arg = taskArgFor<AsyncUnfurlUrlsTaskArg>(this, unfurlUrlsTask, "onAsyncUnfurlUrlsFinished");
  arg.urls = urls;
  arg.requestUuid = requestUuid;
  m_threadpool->start(arg);
}

namespace {

// The result object of an unfurling task; none, after a warning, for anything else.
std::optional<Json> unfurlingResult(const std::string& text, const char* slot) {
  Json result = records::treeOrDiscarded(text);
  // A discarded JSON value is no object either, so this one test covers unparsable text as well as
  // arrays, numbers and null.
  if (!result.is_object()) {
    kLog.warn("expected response is not a json object", {{"methodName", slot}});
    return std::nullopt;
  }
  return result;
}

}  // namespace

void Service::onAsyncGetTextURLsToUnfurl(const QString& responseString) {
  BRIDGE_SLOT { guarded("onAsyncGetTextURLsToUnfurl", [&] { handleTextURLsToUnfurl(responseString.toStdString()); }); };
}

// An unusable or failed result is only logged and no event goes out for its request, whereas a
// failed message fetch is answered with an error event.
void Service::handleTextURLsToUnfurl(const std::string& text) {
  const auto result = unfurlingResult(text, "onAsyncGetTextURLsToUnfurl");
  if (!result) return;
  if (const std::string error = errorText(*result); !error.empty()) {
    kLog.error("asyncGetTextURLsToUnfurl failed", {{"errMessage", error}});
    return;
  }
  UrlsUnfurlingPlanReadyArgs args;
  const Json* response = member(*result, "response");
  // Without a response member the plan is read from a null value, and the event still goes out
  // under the request's uuid.
  args.plan = toUrlUnfurlingPlan(response ? *response : Json());
  args.requestUuid = textMember(*result, "requestUuid");
  m_events->emitEvent(records::messages::kUrlsUnfurlingPlanReady, args);
}

void Service::onAsyncUnfurlUrlsFinished(const QString& response) {
  BRIDGE_SLOT { guarded("onAsyncUnfurlUrlsFinished", [&] { handleUnfurledUrls(response.toStdString()); }); };
}

// Merges two preview lists into one map keyed by URL, then fills in the requested URLs that got
// none. Asked for A and B with a preview for A alone, the event carries A's preview and a new,
// unfilled one for B.
void Service::handleUnfurledUrls(const std::string& text) {
  const auto result = unfurlingResult(text, "onAsyncUnfurlUrlsFinished");
  if (!result) return;
  if (const std::string error = errorText(*result); !error.empty()) {
    kLog.error("asyncUnfurlUrls failed", {{"errMessage", error}});
    return;
  }
  std::vector<std::string> requested;
  if (const Json* urls = member(*result, "requestedUrls"); urls && urls->is_array())
    for (const auto& url : *urls) requested.push_back(url.is_string() ? url.get<std::string>() : std::string());
  UrlsUnfurledArgs args;
  // With no response object both lists are skipped, and every requested URL gets a new preview
  // below.
  if (const Json* response = member(*result, "response"); response && response->is_object()) {
    const auto take = [&](const char* key, bool standard) {
      const Json* previews = member(*response, key);
      if (!previews || !previews->is_array()) return;
      for (const auto& element : *previews) {
        auto preview = toLinkPreview(element, standard);
        // A later preview of the same URL replaces the earlier one. Moving the pointer leaves the
        // preview itself in place, so the key taken from it stays readable during the call.
        args.linkPreviews.insert_or_assign(preview->url, std::move(preview));
      }
    };
    take("linkPreviews", true);
    // Taken second, so for a URL found in both lists this preview is the one kept.
    take("veltrixLinkPreviews", false);
  }
  // Previews already taken are left alone, and a URL requested twice is added once, since the
  // second round finds the first one's entry.
  for (const auto& url : requested)
    if (!args.linkPreviews.contains(url)) args.linkPreviews.emplace(url, newLinkPreview(url));
  args.requestUuid = textMember(*result, "requestUuid");
  m_events->emitEvent(records::messages::kUrlsUnfurled, args);
}

}  // namespace message
