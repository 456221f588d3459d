/*
 * Keeps the user's place in the notification list and turns backend replies into events. Pages are
 * read from m_cursor for the active group and read filter, on the pool or on the calling thread,
 * and a page that was read moves the cursor. Incoming notifications meet in
 * handleNewNotifications; user actions call the backend first and emit their events once it has
 * answered, so a failed call is logged and announces nothing. Counts are fetched by one task at a
 * time. Generation numbers tell a stale page or count from a current one. init starts listening
 * and destroy ends it.
 */
#include "services/activity_center/service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/boundary_guard.h"
#include "records/activity_center/activity_center_events.h"
#include "records/activity_center/activity_center_task_args.h"
#include "records/chat/chat_events.h"
#include "records/messages/chat_dto.h"
#include "records/messages/message_events.h"
#include "records/messages/seen_unseen_messages.h"
#include "records/signals/signal_events.h"
#include "services/activity_center/tasks.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/activity_center_counts.h"
#include "services/chat/service.h"

namespace activity_center {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"activity-center-service"};

// The type test guards get_ref, which throws on a value that is no text. A missing, null or
// numeric "error" therefore counts as no error.
bool isNonEmptyText(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() && !found->get_ref<const std::string&>().empty();
}

// A page of the backend, on the calling thread.
ActivityCenterNotificationsResponse fetchPage(const std::string& cursor, std::vector<std::int64_t> types,
                                              ActivityCenterReadType readType) {
  // Touches no member of the service: the caller passes the cursor and has to store the returned
  // one itself to move on. A failure leaves as an exception.
  auto request = std::make_shared<backend_calls::ActivityCenterNotificationsRequest>();
  request->cursor = cursor;
  request->limit = Service::kPageSize;
  request->activityTypes = std::move(types);
  request->readType = static_cast<std::int64_t>(readType);
  return toActivityCenterNotificationsResponse(backend_calls::getActivityCenterNotifications(request).result);
}

// The counts of the All group's types in a counters object ({"<type>": count}).
backend_calls::CountsByType countsByType(const Json& counters) {
  // Walks the known types rather than the object's keys, so unknown keys are ignored. If the group
  // held types 3 and 5, {"3": 2, "5": "x"} would give 2 for type 3 and 0 for type 5; a type
  // without a key gets no entry.
  if (!counters.is_object()) throw ValueError("the counters are not an object");
  backend_calls::CountsByType counts;
  for (const auto type : activityCenterTypesForGroup(ActivityCenterGroup::All)) {
    const auto found = counters.find(std::to_string(type));
    if (found == counters.end()) continue;
    counts[type] = found->is_number_integer() ? found->get<std::int64_t>() : 0;
  }
  return counts;
}

// Returns a reference into `object`, so the object must outlive its use; a temporary would leave
// it dangling. The exception names the missing key for the log.
const Json& requiredMember(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw ValueError(std::string("key not found: ") + key);
  return *found;
}

// An array member of an object result; none for any other result.
const Json* arrayMember(const Json& result, const char* key) {
  // An absent or null member gives a null pointer, which lets callers skip their loop, while a
  // member of another type throws. The pointer leads into `result`, so the callers keep the reply
  // in a local while they iterate.
  if (!result.is_object()) return nullptr;
  const auto found = result.find(key);
  if (found == result.end() || found->is_null()) return nullptr;
  if (!found->is_array()) throw ValueError(std::string(key) + " is not an array");
  return &*found;
}

// The list of ids is a single parameter, hence the array within an array: ids "a" and "b" become
// [["a","b"]].
Json idParams(const std::vector<std::string>& ids) { return Json::array({Json(ids)}); }

// Maps the short name to the messenger's method name in one place, so the methods below pass the
// bare name.
records::rpc::RpcResponse call(const char* method, const Json& params) {
  return callPrivateRPC(messengerMethodName(method), params);
}

}  // namespace

// The subscriptions are built from m_events because `events` has been moved from by then. Members
// are initialised in the order of their declaration, so m_events has to be declared before
// m_subscriptions.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_chatService(std::move(chatService)),
      m_subscriptions(std::make_unique<EventSubscriptions>(m_events)) {}

// Defined here, where EventSubscriptions is a complete type, which deleting the subscriptions
// needs.
Service::~Service() = default;

// Two sources lead to handleNewNotifications: message signals with ready records and raw JSON that
// is converted first. Both handlers capture `this`, so they must be disconnected before the
// service goes away.
void Service::init() {
  m_subscriptions->on(signal_records::kMessagesNewSignal, [this](const signal_records::MessageSignal& signal) {
    // An empty list stops here, because handleNewNotifications announces a possible count change
    // even for a batch with nothing in it.
    if (!signal.activityCenterNotifications.empty()) handleNewNotifications(signal.activityCenterNotifications);
  });
  m_subscriptions->on(backend_calls::kRawActivityCenterNotificationsEvent,
                      [this](const backend_calls::RawActivityCenterNotificationsArgs& args) {
                        // The pointer is tested before it is read. A missing, non-array or empty
                        // list announces nothing, as with the signal above.
                        if (!args.notifications || !args.notifications->is_array() || args.notifications->empty())
                          return;
                        Notifications notifications;
                        for (const auto& raw : *args.notifications)
                          notifications.push_back(toActivityCenterNotificationDto(raw));
                        handleNewNotifications(notifications);
                      });
}

// Ends the event handlers. Answers of pool tasks come in through the slots and do not depend on
// these subscriptions.
void Service::destroy() { m_subscriptions->disconnectAll(); }

void Service::asyncActivityNotificationLoad() {
  auto arg = taskArgFor<AsyncActivityNotificationLoadTaskArg>(this, asyncActivityNotificationLoadTask,
                                                              "asyncActivityNotificationLoaded");
  // The worker gets a copy of the place in the list as it is now. A later change of group, filter
  // or cursor does not reach it; the generation sent along lets the slot notice that change.
  arg.cursor = m_cursor;
  arg.limit = kPageSize;
  arg.group = m_activeGroup;
  arg.readType = m_readType;
  arg.generation = m_pageGeneration;
  m_threadpool->start(arg);
}

void Service::asyncActivityNotificationLoaded(const QString& response) {
  BRIDGE_SLOT {
    try {
      const Json answer = records::treeFromText(response.toStdString());
      if (!answer.is_object()) throw ValueError("the page result is not an object");
      // A page asked before the group or the read filter changed or the cursor was reset
      // follows a cursor that no longer applies: its rows belong to the list the user
      // left, so it moves nothing and announces nothing (also when it failed). An answer
      // without a generation belongs to the list as it is.
      if (const auto found = answer.find("generation"); found != answer.end() && !found->is_null()) {
        // If the page was asked at generation 4 and the list has since moved to 5, 4 != 5 drops
        // the answer. A value that is no integer becomes -1, which fails to match a generation
        // that is not negative.
        const std::int64_t generation = found->is_number_integer() ? found->get<std::int64_t>() : -1;
        if (generation != m_pageGeneration) return;
      }
      // Thrown so that a backend error ends in the same handler as an unreadable page. The cursor
      // has not moved yet, so the same page can be asked again.
      if (isNonEmptyText(answer, "error")) throw VeltrixError(answer.at("error").get<std::string>());
      const Json& page = requiredMember(answer, "activityNotifications");
      // A null page is no failure: the cursor stays and no event goes out.
      if (page.is_null()) return;
      auto read = toActivityCenterNotificationsResponse(page);
      // Moved before the event, so a listener that asks for more at once continues after this page
      // instead of reading it again.
      m_cursor = read.cursor;
      ActivityCenterNotificationsArgs args;
      args.activityCenterNotifications = std::move(read.notifications);
      m_events->emitEvent(kActivityCenterNotificationsLoaded, args);
    } catch (const std::exception& error) {
      kLog.error("Error loading activity notification async", {{"msg", error.what()}});
    }
  };
}

// Blocking counterpart of asyncActivityNotificationLoad, working on the same cursor. After a
// failure the cursor stays, so the next call asks for the same page; the caller sees an empty list
// either way and the log tells the difference.
Notifications Service::getNextNotificationsPage() {
  try {
    auto page = fetchPage(m_cursor, notificationTypesOfGroup(m_activeGroup), m_readType);
    m_cursor = page.cursor;
    // The explicit move is needed: a member of a local is not moved by a plain return, so the list
    // would be copied.
    return std::move(page.notifications);
  } catch (const std::exception& error) {
    kLog.error("Error getting activity center notifications", {{"msg", error.what()}});
    return {};
  }
}

// Searches a single page requested for the one type. Null means that the page has no match for the
// community, or that the request failed and was logged.
std::shared_ptr<const ActivityCenterNotificationDto> Service::getNotificationForTypeAndCommunityId(
    std::int64_t notificationType, const std::string& communityId) const {
  try {
    // A request of its own: the user's cursor, group and read filter stay as they are.
    const auto page = fetchPage("", {notificationType}, ActivityCenterReadType::All);
    for (const auto& notification : page.notifications)
      if (notification->notificationType == notificationType && notification->communityId == communityId)
        return notification;
  } catch (const std::exception& error) {
    kLog.error("Error getting activity center notifications", {{"msg", error.what()}});
  }
  return nullptr;
}

std::shared_ptr<const ActivityCenterNotificationDto> Service::getNotificationForTypeAndCommunityId(
    const std::string& communityId) const {
  return getNotificationForTypeAndCommunityId(kOwnershipReceivedType, communityId);
}

// Gathers requests made while a count is running. Starting from 0, a first call sets 1 and starts
// a task; two more calls raise the number to 3 and start none. The answer for 1 is then stale and
// starts one task for 3, so three requests cost two tasks.
void Service::requestActivityCenterCounts() {
  ++m_countsRequestedGeneration;
  if (m_countsTaskRunning) return;
  m_countsTaskRunning = true;
  startCountsTask();
}

// Expects m_countsTaskRunning to be set already. Generation and read filter are taken at this
// moment, so a restarted count answers the newest request under the current filter.
void Service::startCountsTask() {
  m_countsTaskGeneration = m_countsRequestedGeneration;
  auto arg = taskArgFor<AsyncActivityCenterCountsTaskArg>(this, asyncActivityCenterCountsTask,
                                                          "asyncActivityCenterCountsLoaded");
  arg.generation = m_countsTaskGeneration;
  arg.readType = m_readType;
  try {
    m_threadpool->start(arg);
  } catch (...) {
    // Nothing runs, so nothing would end the count: the next request starts one.
    m_countsTaskRunning = false;
    throw;
  }
}

// Settles whether the running task is finished before looking at its content. The generation
// starts as that of the running task, so an answer that cannot be read still ends the count or
// starts the awaited one instead of leaving the flag set for good.
void Service::asyncActivityCenterCountsLoaded(const QString& response) {
  BRIDGE_SLOT {
    std::int64_t generation = m_countsTaskGeneration;
    Json answer;
    std::string parseFailure;
    try {
      // A failure is kept as text rather than reported at once, because the staleness check and
      // the running flag have to be dealt with first.
      answer = records::treeFromText(response.toStdString());
      if (!answer.is_object()) throw ValueError("the counts result is not an object");
      if (const auto found = answer.find("generation"); found != answer.end() && !found->is_null())
        generation = found->is_number_integer() ? found->get<std::int64_t>() : 0;
    } catch (const std::exception& error) {
      parseFailure = error.what();
    }
    if (generation < m_countsRequestedGeneration) {
      // Stale: the requests made meanwhile are answered by one new count.
      startCountsTask();
      return;
    }
    m_countsTaskRunning = false;
    if (!parseFailure.empty()) {
      kLog.error("Error decoding activity center notification counts", {{"msg", parseFailure}});
      return;
    }
    try {
      if (isNonEmptyText(answer, "error")) throw VeltrixError(answer.at("error").get<std::string>());
      // Both counter objects are required. If one is missing, the failure is logged and no event
      // goes out, so no half-computed counts are announced.
      const auto current = countsByType(requiredMember(answer, "currentCounters"));
      const auto unread = countsByType(requiredMember(answer, "unreadCounters"));
      const auto counts = backend_calls::computeActivityCenterGroupCounts(current, unread);
      ActivityCenterNotificationCountsArgs args;
      args.groupCounters = counts.countsByGroup;
      args.unreadCount = counts.unreadCount;
      args.unreadNonMessagingCount = counts.unreadNonMessagingCount;
      m_events->emitEvent(kActivityCenterNotificationCountsResolved, args);
    } catch (const std::exception& error) {
      kLog.error("Error loading activity center notification counts", {{"msg", error.what()}});
    }
  };
}

// Sorts a batch into rows for the visible list and ids to remove, then announces both. The cursor
// is not touched: these notifications arrive outside the paging.
void Service::handleNewNotifications(const Notifications& notifications) {
  const auto types = activityCenterTypesForGroup(m_activeGroup);
  const auto fitsReadFilter = [this](const ActivityCenterNotificationDto& n) {
    // Under Unread, a notification with read = true is held back from the list; values other than
    // Read and Unread let everything through.
    switch (m_readType) {
      case ActivityCenterReadType::Read: return n.read;
      case ActivityCenterReadType::Unread: return !n.read;
      default: return true;
    }
  };
  ActivityCenterNotificationsArgs kept;
  ActivityCenterNotificationIdsArgs removed;
  for (const auto& notification : notifications) {
    if (!notification) continue;
    const bool inGroup =
        std::find(types.begin(), types.end(), std::int64_t{notification->notificationType}) != types.end();
    if (inGroup && fitsReadFilter(*notification)) kept.activityCenterNotifications.push_back(notification);
    // Independent of the group and the filter, and no else branch: a deleted notification that
    // fits the list is in both batches, and its removal is emitted second.
    if (notification->deleted) removed.notificationIds.push_back(notification->id);
  }
  if (!kept.activityCenterNotifications.empty()) m_events->emitEvent(kActivityCenterNotificationsReceivedEvent, kept);
  if (!removed.notificationIds.empty()) m_events->emitEvent(kActivityCenterNotificationsRemoved, removed);
  // Sent even when nothing passed the filter, since the counts also cover types outside the active
  // group.
  m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
}

// A reply without a state object says nothing about seen notifications, so no event goes out. A
// state without "hasSeen" throws, and the callers' handlers then skip the events they would emit
// after this call.
void Service::parseActivityCenterState(const records::rpc::RpcResponse& reply) {
  if (!reply.result.is_object()) return;
  const auto state = reply.result.find("activityCenterState");
  if (state == reply.result.end()) return;
  if (!state->is_object() || !state->contains("hasSeen")) throw ValueError("key not found: hasSeen");
  const Json& hasSeen = state->at("hasSeen");
  ActivityCenterNotificationHasUnseenArgs args;
  // The backend says "seen" and the event says "unseen", hence the negation: true gives false,
  // while false or a value that is no boolean gives true.
  args.hasUnseenNotifications = !(hasSeen.is_boolean() && hasSeen.get<bool>());
  m_events->emitEvent(kActivityCenterNotificationsHasUnseenUpdated, args);
}

// The chats' message counters are announced first, then the seen state, the marked notification
// and the possible count change. The backend call stands before them, so its failure emits none of
// these.
void Service::markActivityCenterNotificationRead(const std::string& notificationId) {
  try {
    const auto reply = call("markActivityCenterNotificationsRead", idParams({notificationId}));
    if (const Json* chats = arrayMember(reply.result, "seenAndUnseenMessages")) {
      for (const auto& element : *chats) {
        const auto seen = records::messages::toSeenUnseenMessagesDto(element);
        records::messages::MessagesMarkedAsReadArgs args;
        args.chatId = seen.chatId;
        args.allMessagesMarked = false;
        // The notification's id is passed on as the message id; the counts come from the reply for
        // the chat.
        args.messagesIds = {notificationId};
        args.messagesCount = seen.count;
        args.messagesWithMentionsCount = seen.countWithMentions;
        m_events->emitEvent(records::messages::kMessagesMarkedAsRead, args);
      }
    }
    parseActivityCenterState(reply);
    ActivityCenterNotificationIdsArgs marked;
    marked.notificationIds = {notificationId};
    m_events->emitEvent(kActivityCenterMarkNotificationsAsRead, marked);
    m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
  } catch (const std::exception& error) {
    kLog.error("Error marking as read", {{"msg", error.what()}});
  }
}

// Unlike marking as read, this takes no message counts from the reply, so chats hear nothing of
// it.
void Service::markActivityCenterNotificationUnread(const std::string& notificationId) {
  try {
    const auto reply = call("markActivityCenterNotificationsUnread", idParams({notificationId}));
    parseActivityCenterState(reply);
    ActivityCenterNotificationIdsArgs marked;
    marked.notificationIds = {notificationId};
    m_events->emitEvent(kActivityCenterMarkNotificationsAsUnread, marked);
    m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
  } catch (const std::exception& error) {
    kLog.error("Error marking as unread", {{"msg", error.what()}});
  }
}

void Service::markAllActivityCenterNotificationsRead() {
  try {
    // The method takes no ids: an empty array is an empty parameter list.
    const auto reply = call("markAllActivityCenterNotificationsRead", Json::array());
    if (const Json* chats = arrayMember(reply.result, "seenAndUnseenMessages")) {
      for (const auto& element : *chats) {
        records::messages::MessagesMarkedAsReadArgs args;
        args.chatId = records::messages::toSeenUnseenMessagesDto(element).chatId;
        // The flag stands for the whole chat, so ids and counts are left at their defaults.
        args.allMessagesMarked = true;
        m_events->emitEvent(records::messages::kMessagesMarkedAsRead, args);
      }
    }
    parseActivityCenterState(reply);
    m_events->emitEvent(kActivityCenterMarkAllNotificationsAsRead, Args());
    m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
  } catch (const std::exception& error) {
    kLog.error("Error marking all as read", {{"msg", error.what()}});
  }
}

void Service::markAsSeenActivityCenterNotifications() {
  try {
    const auto reply = call("markAsSeenActivityCenterNotifications", Json::array());
    // The backend confirmed: everything is seen, whether or not its reply says so.
    const bool hasState = reply.result.is_object() && reply.result.contains("activityCenterState");
    // {"activityCenterState":{"hasSeen":true}} and a null result both end in
    // hasUnseenNotifications = false. Seen is not read: no mark or count event follows.
    if (hasState) {
      parseActivityCenterState(reply);
    } else {
      ActivityCenterNotificationHasUnseenArgs args;
      args.hasUnseenNotifications = false;
      m_events->emitEvent(kActivityCenterNotificationsHasUnseenUpdated, args);
    }
  } catch (const std::exception& error) {
    kLog.error("Error marking as seen", {{"msg", error.what()}});
  }
}

// Accepting can bring chats along; they are stored and announced before the notification itself is
// reported as accepted.
void Service::acceptActivityCenterNotification(const std::string& notificationId) {
  try {
    const auto reply = call("acceptActivityCenterNotifications", idParams({notificationId}));
    if (const Json* chats = arrayMember(reply.result, "chats")) {
      for (const auto& element : *chats) {
        const auto chat = records::messages::toChatDto(element);
        // A chat that takesChat turns down is skipped, and the remaining ones are still handled.
        if (!records::messages::takesChat(chat, "accepted notification")) continue;
        // Stored before the event, so a listener that asks the chat service finds the chat up to
        // date.
        m_chatService->updateOrAddChat(chat);
        records::chat::ChatUpdateArgs args;
        args.chats = {chat};
        m_events->emitEvent(records::chat::kChatUpdate, args);
      }
    }
    parseActivityCenterState(reply);
    ActivityCenterNotificationIdArgs accepted;
    accepted.notificationId = notificationId;
    m_events->emitEvent(kActivityCenterNotificationsAccepted, accepted);
    m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
  } catch (const std::exception& error) {
    kLog.error("Error accepting activity center notification", {{"msg", error.what()}});
  }
}

// Same order as accepting, without chats: the seen state first, then the dismissed id, then the
// possible count change.
void Service::dismissActivityCenterNotification(const std::string& notificationId) {
  try {
    const auto reply = call("dismissActivityCenterNotifications", idParams({notificationId}));
    parseActivityCenterState(reply);
    ActivityCenterNotificationIdArgs dismissed;
    dismissed.notificationId = notificationId;
    m_events->emitEvent(kActivityCenterNotificationsDismissed, dismissed);
    m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
  } catch (const std::exception& error) {
    kLog.error("Error dismissing activity center notification", {{"msg", error.what()}});
  }
}

// Sends the ids in one request and announces them in one event, the same one
// handleNewNotifications uses for notifications deleted by the backend.
void Service::deleteActivityCenterNotifications(const std::vector<std::string>& notificationIds) {
  try {
    const auto reply = call("deleteActivityCenterNotifications", idParams(notificationIds));
    parseActivityCenterState(reply);
    ActivityCenterNotificationIdsArgs removed;
    removed.notificationIds = notificationIds;
    m_events->emitEvent(kActivityCenterNotificationsRemoved, removed);
    m_events->emitEvent(kActivityCenterNotificationsCountMayChanged, Args());
  } catch (const std::exception& error) {
    kLog.error("Error deleting notifications", {{"msg", error.what()}});
  }
}

// Answers the caller directly and emits no event. The result is already "unseen", so it is not
// negated as "hasSeen" is; a failed request or a result that is no boolean answers false.
bool Service::hasUnseenActivityCenterNotifications() {
  try {
    const auto reply = call("hasUnseenActivityCenterNotifications", Json::array());
    return reply.result.is_boolean() && reply.result.get<bool>();
  } catch (const std::exception& error) {
    kLog.error("Error getting unseen activity center notifications", {{"msg", error.what()}});
    return false;
  }
}

}  // namespace activity_center
