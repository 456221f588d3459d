/*
 * Keeps the communities in a table in memory, has pool workers ask the backend about them, and
 * turns the answers into table changes and events. An operation fills a task argument and
 * startTask sends it to a worker function together with the name of a slot; the worker packs reply
 * or failure into one result, and the slot reads it, updates the table and emits. Table entries
 * are shared pointers to const records, so a change is made on a copy that takes the entry's place
 * and holders of the old pointer keep what they had. Answers can arrive after newer changes:
 * loads, directory loads and single fetches each note the communities that store changes
 * meanwhile. Their slots therefore count the answer first, apply it, and only then drop the notes.
 */
#include "services/community/service.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <utility>

#include <QString>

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
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/tasks/typed_task_results.h"
#include "records/communities/communities_reply.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/communities/community_operations.h"
#include "records/communities/community_task_args.h"
#include "records/messages/tree_values.h"
#include "records/signals/message_signals.h"
#include "records/signals/signal_reading.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/community_calls.h"
#include "services/chat/service.h"
#include "services/community/catching.h"
#include "services/community/holds_id.h"
#include "services/community/messenger_call.h"
#include "services/community/task_reply.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"

namespace community {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::communities;

const vlog::Logger kLog{"community-service"};

// --- reading task results ---

std::string textMember(const Json& object, const char* key) { return records::tree::textOf(object, key); }

// The reference points into `object`, so the caller must keep that tree alive. The failure call
// has to throw, because the line after it dereferences the pointer unchecked.
const Json& required(const Json& object, const char* key) {
  const Json* member = records::tree::memberOf(object, key);
  if (!member) signal_records::failKeyNotFound(key);
  return *member;
}

// A member that may be absent: null then.
const Json& optional(const Json& object, const char* key) {
  // One null for the whole process, so the returned reference outlives the call when the member is
  // absent.
  static const Json kNull;
  const Json* member = records::tree::memberOf(object, key);
  return member ? *member : kNull;
}

// The failure text a task posted: a non-empty string under "error".
std::string errorText(const Json& result) { return textMember(result, "error"); }

// The first element of an array member; a key error when absent, a value error when
// the member is no list or an empty one.
const Json& firstOf(const Json& object, const char* key) {
  const Json& list = required(object, key);
  // An empty array is refused together with the wrong type, because front() on an empty array is
  // undefined.
  if (!list.is_array() || list.empty()) throw ValueError(std::string(key) + " holds no element");
  return list.front();
}

Json parseText(const QString& text) { return records::treeFromText(text.toStdString()); }

std::string userPubKey() { return global::getUserProfile()->getPubKey().toStdString(); }

// The event's argument type and the passed type are deduced apart, so a caller may pass whatever
// emitEvent takes for that event without spelling out a conversion.
template <class A, class T>
void emitArgs(EventEmitter& events, Event<A> event, const T& args) {
  events.emitEvent(event, args);
}

// Copies the whole community. The communityId and error fields keep their defaults, so the id
// travels only in community.id with these args.
CommunityArgs communityArgs(const CommunityDto& community) {
  CommunityArgs args;
  args.community = community;
  return args;
}

// The standing a member list shows for a key of a community.
std::uint8_t memberState(const CommunityDto& community, const std::string& key) {
  // The pending and banned entries are asked before the member list: a key that stands in both,
  // such as a member whose kick is still pending, reports KickedPending and not Accepted. The
  // switch has no default, so a state it does not name falls through to the member list below.
  if (auto it = community.pendingAndBannedMembers.find(key); it != community.pendingAndBannedMembers.end()) {
    switch (it->second) {
      case PendingOrBannedState::Banned:
        return static_cast<std::uint8_t>(MembershipRequestState::Banned);
      case PendingOrBannedState::BanPending:
        return static_cast<std::uint8_t>(MembershipRequestState::BannedPending);
      case PendingOrBannedState::UnbanPending:
        return static_cast<std::uint8_t>(MembershipRequestState::UnbannedPending);
      case PendingOrBannedState::KickPending:
        return static_cast<std::uint8_t>(MembershipRequestState::KickedPending);
      case PendingOrBannedState::BannedWithAllMessagesDelete:
        return static_cast<std::uint8_t>(MembershipRequestState::BannedWithAllMessagesDelete);
    }
  }
  for (const auto& member : community.members)
    if (member.id == key) return static_cast<std::uint8_t>(MembershipRequestState::Accepted);
  // Neither in the map nor among the members: None, which stateChange needs to recognise a member
  // who is gone.
  return static_cast<std::uint8_t>(MembershipRequestState::None);
}

// Only a completed ban counts. BannedPending and UnbannedPending are not bans here, so a ban that
// was pending and vanished does not read as an unban.
bool isBanned(std::uint8_t state) {
  return state == static_cast<std::uint8_t>(MembershipRequestState::Banned) ||
         state == static_cast<std::uint8_t>(MembershipRequestState::BannedWithAllMessagesDelete);
}

// The change a member went through from `before` to `after`: a member who is gone
// was kicked, a banned user who is no longer banned was unbanned.
std::uint8_t stateChange(std::uint8_t before, std::uint8_t after) {
  const auto none = static_cast<std::uint8_t>(MembershipRequestState::None);
  // Tested first, because the end of a ban matters more than what follows it: Banned to Accepted
  // gives Unbanned, not Accepted. A step from Banned to BannedWithAllMessagesDelete is still a ban
  // on both sides and falls through to the last line.
  if (isBanned(before) && !isBanned(after)) return static_cast<std::uint8_t>(MembershipRequestState::Unbanned);
  // Only a full member can be kicked: Accepted to None gives Kicked, while KickedPending to None
  // is passed on as None.
  if (before == static_cast<std::uint8_t>(MembershipRequestState::Accepted) && after == none)
    return static_cast<std::uint8_t>(MembershipRequestState::Kicked);
  // Every other change is told as the new state itself, for example None to Accepted gives
  // Accepted.
  return after;
}

// A duration as the log writes it: weeks, days, hours, minutes, seconds and the
// smaller units that are not zero ("1m30s500ms"); "0s" for none, "-" before a
// negative one.
std::string durationText(std::chrono::nanoseconds duration) {
  using namespace std::chrono_literals;
  if (duration == duration.zero()) return "0s";
  std::string text;
  // The sign is written once and the rest works on the positive amount, since the comparisons and
  // remainders below expect that.
  if (duration < duration.zero()) {
    text = "-";
    duration = -duration;
  }
  // The units must stay ordered from largest to smallest: each pass takes out whole units and
  // leaves a remainder smaller than that unit for the next ones.
  static constexpr std::pair<const char*, std::chrono::nanoseconds> kUnits[] = {
      {"w", 168h}, {"d", 24h}, {"h", 1h}, {"m", 1min}, {"s", 1s}, {"ms", 1ms}, {"us", 1us}, {"ns", 1ns}};
  for (const auto& [name, size] : kUnits) {
    // A unit that does not fit is left out altogether. 3725 seconds skip weeks and days, give "1h"
    // with 125 s left, "2m" with 5 s left, then "5s": "1h2m5s".
    if (duration < size) continue;
    text += std::to_string(duration / size) + name;
    duration %= size;
  }
  return text;
}

// --- task bodies (pool workers) ---

// Reads the five loading replies as far as they read; any thread. What follows a
// reply that does not read stays unread, and the error is kept for the slot.
// `readCommunities`, when given, are the communities already read from their reply,
// whose envelope in `result` then has a null result.
CommunitiesData decodeCommunitiesData(const Json& result, std::vector<CommunityDto>* readCommunities = nullptr) {
  // `read` is raised after each part has been read, so together with readError it tells how far
  // the reading came: Communities with a readError means the settings did not read, and the
  // requests were not tried.
  CommunitiesData data;
  // A task that failed has none of the replies to read; `read` keeps its initial value and nothing
  // of the load is applied.
  if (const std::string error = errorText(result); !error.empty()) {
    data.error = error;
    return data;
  }
  try {
    // The tags are kept as JSON text, not as records; a missing envelope or a missing result is a
    // key error and ends the reading here.
    data.tags = records::dumpText(required(required(result, "tags"), "result"));
    data.read = CommunitiesData::Tags;
    // Read before the communities although its reply comes last, because the marks have to be set
    // on the communities' categories as these are built.
    std::vector<Category> collapsed;
    // A null or absent list means no collapsed categories. Any other value that is not an array is
    // an error, and the communities then stay unread too.
    if (const Json& list = optional(required(result, "collapsedCommunityCategories"), "result"); !list.is_null()) {
      if (!list.is_array()) throw ValueError("collapsed categories are not a list");
      for (const auto& element : list) collapsed.push_back(toCollapsedCategory(element));
    }
    // The envelope must be there even when the communities come through `readCommunities`; a
    // result without it is an error in both cases.
    const Json& communities = required(result, "communities");
    if (readCommunities) {
      // The caller's vector is moved from and must not be read afterwards. These records were
      // built without the collapsed list, so the marks are added in a second step.
      data.communities = std::move(*readCommunities);
      markCollapsedCategories(data.communities, collapsed);
    } else {
      data.communities = parseCommunities(communities, collapsed);
    }
    data.read = CommunitiesData::Communities;
    data.settings = parseCommunitiesSettings(required(result, "settings"));
    data.read = CommunitiesData::Settings;
    if (const Json& requests = optional(required(result, "nonAprrovedRequestsToJoin"), "result"); !requests.is_null()) {
      if (!requests.is_array()) throw ValueError("requests to join are not a list");
      for (const auto& element : requests) {
        CommunityMembershipRequestDto request;
        // An inner catch for one element: a request that does not read is logged and skipped.
        // Without it, the outer handler would end the reading and lose the requests after it.
        try {
          request = toCommunityMembershipRequestDto(element);
        } catch (const VeltrixError& error) {
          kLog.warn("community request skipped: it does not read",
                    {{"requestId", textMember(element, "id")}, {"msg", error.what()}});
          continue;
        }
        // Checked here because applyCommunitiesData casts the number to the enum and switches on
        // it without another test.
        if (!isMembershipRequestState(request.state)) {
          kLog.warn("community request skipped: unknown state", {{"requestId", request.id}, {"state", request.state}});
          continue;
        }
        data.requests.push_back(std::move(request));
      }
    }
    data.read = CommunitiesData::Requests;
  } catch (const std::logic_error&) {
    // Programming errors go on, as in catching, instead of being stored as a reply that did not
    // read.
    throw;
  } catch (const std::exception& error) {
    // What was read before the error stays in `data` beside the message; the slot stores those
    // parts and then reports the error.
    data.readError = error.what();
  }
  return data;
}

// Turns a reply back into a JSON tree so that it can travel inside a task result. The response
// comes by value, so a large result is moved and not copied. The envelope's own "error" is the
// backend's error object and is separate from the "error" text that a task writes next to
// "response".
Json takeEnvelope(RpcResponse response) {
  Json tree = Json::object();
  tree["jsonrpc"] = std::move(response.jsonrpc);
  tree["result"] = std::move(response.result);
  tree["id"] = response.id;
  tree["error"] = records::rpc::errorTree(response.error);
  return tree;
}


void asyncLoadCommunitiesDataTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncLoadCommunitiesDataTaskArg>(argText);
  Json result;
  // The communities are the bulk of the loading: they are read from their reply's
  // text one by one, never held as a tree of the whole reply.
  std::vector<CommunityDto> communities;
  // The calls run one after the other and share one handler: a single call that throws fails the
  // whole load.
  try {
    result["tags"] = takeEnvelope(callMessenger("communityTags", Json::array()));
    // The typed reply brings the communities as records already. Only the small rest of the reply
    // goes on as an envelope, which keeps `result` in the same shape as the other replies.
    CommunitiesReply reply = callPrivateRPCAs<CommunitiesReply>(messengerMethodName("communities"), Json::array());
    communities = std::move(reply.result);
    RpcResponse envelope;
    envelope.jsonrpc = std::move(reply.jsonrpc);
    envelope.id = reply.id;
    envelope.error = std::move(reply.error);
    result["communities"] = takeEnvelope(std::move(envelope));
    result["settings"] = takeEnvelope(callMessenger("getCommunitiesSettings", Json::array()));
    result["nonAprrovedRequestsToJoin"] =
        takeEnvelope(callMessenger("allNonApprovedCommunitiesRequestsToJoin", Json::array()));
    result["collapsedCommunityCategories"] = takeEnvelope(callMessenger("collapsedCommunityCategories", Json::array()));
    // An empty text marks success: errorText treats an absent and an empty error alike.
    result["error"] = "";
  } catch (const std::exception& error) {
    // The replies already received are dropped with the assignment. decodeCommunitiesData returns
    // at the error before it touches `communities`, so a partly filled load is not applied.
    result = Json{{"error", error.what()}};
  }
  // The replies are read here, off the main thread, which only stores what came.
  deliverTaskResultByRef(arg, std::make_shared<CommunitiesData>(decodeCommunitiesData(result, &communities)));
}

void asyncRequestCommunityInfoTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncRequestCommunityInfoTaskArg>(argText);
  // The id and the importing flag go into the result before the call, so that the slot knows which
  // fetch was answered, even when the call failed.
  Json result{{"communityId", arg.communityId}, {"importing", arg.importing}};
  callInto(result, "fetchCommunity",
           Json::array(
               {Json{{"communityKey", arg.communityId}, {"tryDatabase", arg.tryDatabase}, {"waitForResponse", true}}}));
  deliverTaskResult(arg, result);
}

void asyncCheckPermissionsToJoinTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncCheckPermissionsToJoinTaskArg>(argText);
  // Set before the call so that a failed check still carries the number that its caller is waiting
  // for.
  Json result{{"communityId", arg.communityId}, {"checkNumber", arg.checkNumber}};
  try {
    // The check itself (its "satisfied", "permissions" and combinations) goes under
    // "response", where the result slot reads it.
    result["response"] =
        callMessenger("checkPermissionsToJoinCommunity",
                      Json::array({Json{{"communityId", arg.communityId}, {"addresses", arg.addresses}}}))
            .result;
    result["error"] = "";
  } catch (const std::exception& error) {
    result["error"] = error.what();
  }
  deliverTaskResult(arg, result);
}

void asyncCollapseCategoryTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncCollapseCategory>(argText);
  Json result;
  try {
    result["response"] = takeEnvelope(callMessenger(
        "toggleCollapsedCommunityCategory",
        Json::array(
            {Json{{"communityId", arg.communityId}, {"categoryId", arg.categoryId}, {"collapsed", arg.collapsed}}})));
    result["error"] = "";
  } catch (const std::exception& error) {
    // The failure replaces the whole result. The slot only looks at the error, so the community
    // and category need not travel back.
    result = Json{{"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

void asyncCollectCommunityMetricsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncCollectCommunityMetricsTaskArg>(argText);
  // The kind goes back to the slot as its text, which the slot parses again, while the backend is
  // sent the number of the same enum value.
  Json result{{"communityId", arg.communityId}, {"metricsType", enumText(arg.metricsType)}};
  callInto(result, "collectCommunityMetrics",
           Json::array({Json{{"communityId", arg.communityId},
                             {"type", static_cast<std::int64_t>(arg.metricsType)},
                             {"intervals", arg.intervals}}}));
  // Copied back from the argument whether the call worked or not; the slot compares it with the
  // last generation asked to drop answers that were overtaken.
  result["generation"] = arg.generation;
  deliverTaskResult(arg, result);
}

void asyncEditSharedAddressesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncEditSharedAddressesTaskArg>(argText);
  // The id stands beside "response" or "error" so that the slot can name the community in its
  // success event and in its failure event.
  Json result{{"communityId", arg.communityId}};
  callInto(result, "editSharedAddressesForCommunity",
           Json::array({Json{{"communityId", arg.communityId},
                             {"addressesToReveal", arg.addressesToShare},
                             {"signatures", arg.signatures},
                             {"airdropAddress", arg.airdropAddress}}}));
  deliverTaskResult(arg, result);
}

void asyncRequestToJoinCommunityTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncRequestToJoinCommunityTaskArg>(argText);
  // Set before the call, since the failure event for the user's own request takes the community id
  // from this result.
  Json result{{"communityId", arg.communityId}};
  callInto(result, "requestToJoinCommunity",
           Json::array({Json{{"communityId", arg.communityId},
                             {"ensName", arg.ensName},
                             {"addressesToReveal", arg.addressesToShare},
                             {"signatures", arg.signatures},
                             {"airdropAddress", arg.airdropAddress}}}));
  deliverTaskResult(arg, result);
}

// The typed result on success; a failure is {"error", then the task's keys}.
template <class TaskArg, class Typed>
void deliverTyped(const TaskArg& arg, std::optional<Typed> typed, Json failure) {
  if (typed)
    deliverTaskResult(arg, *typed);
  else
    deliverTaskResult(arg, failure);
}

// Shared by accepting and declining, which differ only in the argument type and the backend
// method. The argument type matters although the fields are the same, because it decides how the
// text is decoded and which argument the result is delivered for.
template <class TaskArg>
void answerRequestToJoinTask(std::string_view argText, std::string_view method) {
  const auto arg = decodeTaskArg<TaskArg>(argText);
  std::optional<CommunityRequestResult> typed;
  Json failure;
  try {
    // `typed` is filled only when the call returned; a throw leaves it empty, and deliverTyped
    // then picks `failure`. The closing empty text stands for no error.
    typed = CommunityRequestResult{arg.communityId, arg.requestId,
                                   callMessenger(method, Json::array({Json{{"id", arg.requestId}}})), ""};
  } catch (const std::exception& error) {
    failure = Json{{"error", error.what()}, {"communityId", arg.communityId}, {"requestId", arg.requestId}};
  }
  deliverTyped(arg, std::move(typed), std::move(failure));
}

void asyncAcceptRequestToJoinCommunityTask(std::string_view argText) {
  answerRequestToJoinTask<AsyncAcceptRequestToJoinCommunityTaskArg>(argText, "acceptRequestToJoinCommunity");
}

void asyncDeclineRequestToJoinCommunityTask(std::string_view argText) {
  answerRequestToJoinTask<AsyncDeclineRequestToJoinCommunityTaskArg>(argText, "declineRequestToJoinCommunity");
}

void asyncRemoveUserFromCommunityTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncCommunityMemberActionTaskArg>(argText);
  // Both ids go back with the result: the slot uses the pair to find the community as it stood
  // before the action.
  Json result{{"communityId", arg.communityId}, {"pubKey", arg.pubKey}};
  // This method takes its two values by position, the community first, and not as one object with
  // named keys like the ban.
  callInto(result, "removeUserFromCommunity", Json::array({arg.communityId, arg.pubKey}));
  deliverTaskResult(arg, result);
}

// Ban and unban answer with the typed member result; their failures lead with "error".
void typedMemberActionTask(std::string_view argText, std::string_view method, bool ban) {
  const auto arg = decodeTaskArg<AsyncCommunityMemberActionTaskArg>(argText);
  // The backend calls the member "user", whereas the result to the slot calls the same key
  // "pubKey".
  Json request{{"communityId", arg.communityId}, {"user", arg.pubKey}};
  // Only a ban has this choice, so an unban sends no such key; the failure below repeats it for a
  // ban alone.
  if (ban) request["deleteAllMessages"] = arg.deleteAllMessages;
  std::optional<CommunityMemberResult> typed;
  Json failure;
  try {
    typed = CommunityMemberResult{arg.communityId, arg.pubKey, callMessenger(method, Json::array({request})), ""};
  } catch (const std::exception& error) {
    failure = Json{{"error", error.what()}, {"communityId", arg.communityId}, {"pubKey", arg.pubKey}};
    if (ban) failure["deleteAllMessages"] = arg.deleteAllMessages;
  }
  deliverTyped(arg, std::move(typed), std::move(failure));
}

void asyncBanUserFromCommunityTask(std::string_view argText) {
  typedMemberActionTask(argText, "banUserFromCommunity", true);
}

void asyncUnbanUserFromCommunityTask(std::string_view argText) {
  typedMemberActionTask(argText, "unbanUserFromCommunity", false);
}

// Announces that a member's standing in a community changed to the given state.
void emitMemberStatusChanged(EventEmitter& events, const std::string& communityId, const std::string& memberKey,
                             std::uint8_t state) {
  CommunityMemberStateArgs args;
  args.communityId = communityId;
  args.memberPubkey = memberKey;
  args.state = state;
  emitArgs(events, kCommunityMemberStatusChanged, args);
}

}  // namespace

// Adds "response" on success and "error" in both cases, and leaves the keys that the caller has
// already set. The call is evaluated before the assignment creates its key, so a call that throws
// leaves no "response" behind. Unlike catching, it takes logic errors as well, so the worker still
// has a result to deliver.
void callInto(Json& result, std::string_view method, const Json& params) {
  try {
    result["response"] = takeEnvelope(callMessenger(method, params));
    result["error"] = "";
  } catch (const std::exception& error) {
    result["error"] = error.what();
  }
}

// Text that does not read as an error gives a default error instead of a failure, so the caller
// can use its message without a test.
records::rpc::RpcError decodeRpcError(std::string_view text) {
  auto error = records::rpc::readRpcError(text);
  return error ? *error : records::rpc::RpcError{};
}

records::rpc::RpcResponse decodeRpcResponse(std::string_view text) { return records::rpc::readRpcResponse(text); }

// `events` is copied into m_events and moved into m_subscriptions. Members are initialised in the
// order of their declaration, so m_events must be declared before m_subscriptions or it would copy
// a pointer already moved from.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<activity_center::Service> activityCenterService,
                 std::shared_ptr<message::Service> messageService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)),
      m_activityCenterService(std::move(activityCenterService)),
      m_messageService(std::move(messageService)),
      m_emptyCommunity(std::make_shared<const CommunityDto>()),
      m_subscriptions(std::move(events)) {
  // Room for the usual table up front, so that filling it does not rehash again and again; more
  // entries simply make it grow.
  m_communities.reserve(64);
}

Service::~Service() = default;

// The slot is given as text and looked up by name, so the compiler does not notice a name that no
// longer matches a slot. The result comes back to this object through it.
template <class TaskArg>
void Service::startTask(TaskArg& arg, void (*body)(std::string_view), const char* slot) {
  m_threadpool->start(addressTask(arg, body, this, slot));
}

void Service::init() {
  // Subscribed before the load starts, so that nothing announced while the load is running is
  // missed; the load's answer then gives way to what came meanwhile.
  subscribeSignals();
  startLoadingCommunitiesData();
}

void Service::startLoadingCommunitiesData() {
  catching(
      [&] {
        AsyncLoadCommunitiesDataTaskArg arg;
        startTask(arg, asyncLoadCommunitiesDataTask, "asyncCommunitiesDataLoaded");
        // Counted only after the start has gone through: a start that throws would otherwise leave
        // a load counted that no answer takes off, and the notes of changed communities would be
        // kept for good.
        m_communityLoads.asked();
      },
      [](const std::string& error) { kLog.error("Error requesting communities data", {{"msg", error}}); });
}

// Ends the subscriptions only; the table, the metrics and the counters stay as they are.
void Service::destroy() { m_subscriptions.disconnectAll(); }

// --- the table ---

std::shared_ptr<const CommunityDto> Service::getCommunityById(const std::string& communityId) const {
  // The result is never null: an empty or unknown id gives one shared empty community, and callers
  // recognise it by its empty id. The pointer keeps its record alive even after the table has
  // moved on to a newer one.
  if (communityId.empty()) return m_emptyCommunity;
  auto it = m_communities.find(communityId);
  return it == m_communities.end() ? m_emptyCommunity : it->second;
}

// Copies the pointers, not the records. The list is a snapshot: later changes replace entries in
// the table and do not show in it.
std::vector<std::shared_ptr<const CommunityDto>> Service::getAllCommunities() const {
  std::vector<std::shared_ptr<const CommunityDto>> all;
  all.reserve(m_communities.size());
  for (const auto& [id, community] : m_communities) all.push_back(community);
  return all;
}

CommunityMetricsDto Service::getCommunityMetrics(const std::string& communityId,
                                                 CommunityMetricsType metricsType) const {
  // The metrics are kept per pair of community and kind, so the two kinds of one community do not
  // overwrite each other. A pair never loaded gives default metrics.
  auto it = m_communityMetrics.find({communityId, metricsType});
  return it == m_communityMetrics.end() ? CommunityMetricsDto{} : it->second;
}

// For callers that cannot go on without the community: an unknown id is a key error, not the empty
// community. The reference is into the table's record, which a later store of the same id may
// free, so it must not be held across one.
const CommunityDto& Service::stored(const std::string& communityId) const {
  auto it = m_communities.find(communityId);
  if (it == m_communities.end()) signal_records::failKeyNotFound(communityId);
  return *it->second;
}

// Whoever lists a community's members follows them through "communityMembersChanged":
// it comes after the stored community changed its members, whichever reply brought them.
void Service::store(CommunityDto community) {
  // Copied, because `community` is moved into the table before the id is used for the last time.
  const std::string id = community.id;
  const auto previous = m_communities.find(id);
  // Compared while the old record is still in the table. A community stored for the first time has
  // no earlier list, so it does not count as a change and raises no members event.
  const bool membersChanged =
      previous != m_communities.end() && previous->second->members.list() != community.members.list();
  CommunityMembersArgs changed;
  // The list is copied out only when it will be announced, and before the move below empties
  // `community`.
  if (membersChanged) {
    changed.communityId = id;
    changed.members = community.members.list();
  }
  m_communities.insert_or_assign(id, std::make_shared<const CommunityDto>(std::move(community)));
  // Noted before the event goes out. Every load still under way was asked before this write, so
  // its answer may be older than the record just stored.
  noteChangedCommunity(id);
  if (membersChanged && m_events) emitArgs(*m_events, kCommunityMembersChanged, changed);
}

// A change counts for all three kinds of requests: the full load, the directory load and a fetch
// of this one community. A kind with nothing under way ignores the note, and m_infoRequests has an
// entry only while a fetch of that id is unanswered.
void Service::noteChangedCommunity(const std::string& communityId) {
  m_communityLoads.note(communityId);
  m_curatedLoads.note(communityId);
  if (const auto asked = m_infoRequests.find(communityId); asked != m_infoRequests.end())
    asked->second.note(communityId);
}

// An entry the directory lists but nobody has described yet: a missing name or a missing
// description is enough. communityInfoLoaded lets a fetched record replace such an entry even when
// it changed meanwhile.
bool Service::isCuratedPlaceholder(const CommunityDto& community) {
  return !community.id.empty() && community.listed && (community.name.empty() || community.description.empty());
}

// Fills a record read from the backend with what the stored one has and the reply does not carry;
// an unknown community is left as it came. `marks` is false when the record itself brings the
// directory's marks, which are then the newer ones.
void Service::keepStored(CommunityDto& community, bool marks) const {
  const auto it = m_communities.find(community.id);
  if (it == m_communities.end()) return;
  const CommunityDto& stored = *it->second;
  // The settings are taken over only when the record has none of its own, told by their empty
  // community id. The request lists below are replaced in any case, so requests in the incoming
  // record are lost for a community the table knows.
  if (community.settings.communityId.empty()) community.settings = stored.settings;
  community.pendingRequestsToJoin = stored.pendingRequestsToJoin;
  community.declinedRequestsToJoin = stored.declinedRequestsToJoin;
  community.canceledRequestsToJoin = stored.canceledRequestsToJoin;
  community.awaitingAddressesRequestsToJoin = stored.awaitingAddressesRequestsToJoin;
  if (!marks) return;
  community.listed = stored.listed;
  community.featured = stored.featured;
}

std::vector<ChatDto> Service::getCommunityChatsByIds(const CommunityDto& community,
                                                     const std::vector<std::string>& chatIds) const {
  // The full name selects the free function. Unqualified, the call would find this method first
  // and call itself.
  return records::communities::getCommunityChatsByIds(community, chatIds);
}

std::vector<ChatDto> Service::getChatsInCategory(const std::string& communityId, const std::string& categoryId) const {
  auto it = m_communities.find(communityId);
  if (it == m_communities.end()) {
    kLog.error("trying to get community chats for an unexisting community id");
    return {};
  }
  // An empty category id matches the channels that belong to no category.
  std::vector<ChatDto> chats;
  for (const auto& chat : it->second->chats)
    if (chat.categoryId == categoryId) chats.push_back(chat);
  // Stable, so channels with the same position keep the order they have in the community:
  // positions 2, 0, 2 become 0, 2, 2 with the first 2 still ahead of the second.
  std::stable_sort(chats.begin(), chats.end(),
                   [](const ChatDto& a, const ChatDto& b) { return a.position < b.position; });
  return chats;
}

void Service::checkForMemberStatusUpdates(CommunityDto community) {
  // Holding the pointer keeps the earlier record readable for the comparison, whatever happens to
  // the table entry.
  const auto previous = getCommunityById(community.id);
  std::vector<std::pair<std::string, std::uint8_t>> changes;
  // A community seen for the first time has nothing to compare with: it is stored, and no member
  // is announced.
  if (!previous->id.empty()) {
    // The set removes duplicates and the vector keeps the order, so the changes are announced in a
    // steady order: the earlier record's keys first, then those only the new one has.
    std::unordered_set<std::string> keys;
    std::vector<std::string> ordered;
    const auto collect = [&](const CommunityDto& from) {
      for (const auto& member : from.members)
        if (keys.insert(member.id).second) ordered.push_back(member.id);
      for (const auto& [key, state] : from.pendingAndBannedMembers)
        if (keys.insert(key).second) ordered.push_back(key);
    };
    collect(*previous);
    collect(community);
    for (const auto& key : ordered) {
      const std::uint8_t before = memberState(*previous, key);
      const std::uint8_t after = memberState(community, key);
      // A key in the earlier member list that the new record has nowhere goes from Accepted to
      // None and is told as Kicked; a key with equal standing on both sides is not announced.
      if (before != after) changes.emplace_back(key, stateChange(before, after));
    }
    // Settings, request lists and the directory's marks are carried over before the new record
    // takes the place of the stored one.
    keepStored(community, true);
  }
  // Copied, since the next line moves the community away and the announcements still need its id.
  const std::string communityId = community.id;
  store(std::move(community));
  // Announced after the store, so a listener that asks the table finds the new standing. The
  // members event from store has gone out by then.
  for (const auto& [key, state] : changes) emitMemberStatusChanged(*m_events, communityId, key, state);
}

// Compares categories by id and tells what moved and what was renamed; it writes nothing to the
// table. Because it needs both versions, the caller must still hold the earlier record when it
// calls.
void Service::checkForCategoryPropertyUpdates(const CommunityDto& community, const CommunityDto& stored) {
  for (const auto& category : community.categories) {
    auto old = std::find_if(stored.categories.begin(), stored.categories.end(),
                            [&](const Category& c) { return c.id == category.id; });
    // A category the stored community does not have is new, not changed, and raises neither event.
    if (old == stored.categories.end()) continue;
    if (old->position != category.position) {
      CategoryPositionArgs args;
      args.communityId = community.id;
      args.categoryId = category.id;
      args.position = category.position;
      emitArgs(*m_events, kCommunityCategoryReordered, args);
    }
    // Not an alternative to the move above: a category that was both moved and renamed raises both
    // events, the position first.
    if (old->name != category.name) {
      CategoryChangeArgs args;
      args.communityId = community.id;
      args.category = category;
      emitArgs(*m_events, kCommunityCategoryNameEdited, args);
    }
  }
}

// --- loading ---

void Service::asyncCommunitiesDataLoaded(const QString& response) {
  // Counted whatever the answer holds, failed or unreadable included. The notes of changed
  // communities outlive this call and are dropped by settle, which must therefore come after
  // applyCommunitiesData.
  m_communityLoads.answered();
  BRIDGE_SLOT {
    // The loading task reads the replies on its worker and parks what it read; a
    // result text (a task of another kind, a test) is read here.
    std::shared_ptr<CommunitiesData> data = takeTaskResult<CommunitiesData>(response);
    if (!data) {
      data = std::make_shared<CommunitiesData>();
      // Text that is not JSON ends up as a readError too, so it is reported in the same place as a
      // reply that does not read.
      catching([&] { *data = decodeCommunitiesData(parseText(response)); },
               [&](const std::string& error) { data->readError = error; });
    }
    // A load that failed is not made again: the communities that signals bring come
    // in one by one until the next login loads them all.
    applyCommunitiesData(std::move(*data));
    m_communityLoads.settle();
  };
}

void Service::applyCommunitiesData(CommunitiesData data) {
  // A failed load changes nothing in the table and raises no loaded event.
  if (!data.error.empty()) {
    kLog.error("error loading communities data", {{"msg", data.error}});
    return;
  }
  // The load runs beside the signals and the user's operations, and its answer may come
  // after a community changed: one stored meanwhile stays as the table has it, taking from
  // the load only what no other road brings (the collapsed marks of its categories, its
  // settings when it has none, the requests to join none of its lists holds and the client
  // did not move or withdraw meanwhile), until every load asked before the changes has
  // answered.
  // An id-only entry the directory wrote meanwhile (a community it lists as unknown) holds
  // nothing to keep: the load's record takes its place.
  const auto keptFromMeanwhile = [&](const std::string& id) {
    // True for a community that changed since the load was asked and has a name in the table. The
    // callers below use at() on the id without a test, which holds because this has just found it.
    const auto stored = m_communities.find(id);
    return m_communityLoads.changed(id) && stored != m_communities.end() && !stored->second->name.empty();
  };
  const auto listsRequest = [](const CommunityDto& community, const std::string& requestId) {
    return holdsId(community.pendingRequestsToJoin, requestId) ||
           holdsId(community.declinedRequestsToJoin, requestId) ||
           holdsId(community.canceledRequestsToJoin, requestId) ||
           holdsId(community.awaitingAddressesRequestsToJoin, requestId);
  };
  catching(
      [&] {
        // The levels of `read` rise in the order in which the parts are read, so one comparison
        // tells whether a part arrived.
        if (data.read >= CommunitiesData::Tags) m_communityTags = std::move(data.tags);
        for (auto& community : data.communities) {
          if (keptFromMeanwhile(community.id)) {
            // The marks are set on a copy, because the stored record is const and may be held by
            // others. They are only added: a category collapsed in the table stays so even if the
            // load has it open.
            auto kept = std::make_shared<CommunityDto>(*m_communities.at(community.id));
            for (const Category& read : community.categories)
              if (read.collapsed)
                for (Category& category : kept->categories)
                  if (category.id == read.id) category.collapsed = true;
            m_communities.insert_or_assign(community.id, std::move(kept));
            continue;
          }
          auto record = std::make_shared<const CommunityDto>(std::move(community));
          // Written straight to the table and not through store: the load's own write is no change
          // to note against other loads, and it raises no members event. The loaded event at the
          // end covers all communities at once.
          m_communities.insert_or_assign(record->id, std::move(record));
        }
        // Settings and requests change only the communities they name; each of them is
        // changed on a copy of its own, made once.
        std::unordered_map<std::string, std::shared_ptr<CommunityDto>> changed;
        // Gives a community that may be changed, or null for one the table does not know. The
        // first call per id puts a copy into the table and remembers it; later calls return the
        // same copy, so three requests for one community cost a single copy.
        const auto editable = [&](const std::string& id) -> CommunityDto* {
          if (auto it = changed.find(id); it != changed.end()) return it->second.get();
          auto stored = m_communities.find(id);
          if (stored == m_communities.end()) return nullptr;
          auto copy = std::make_shared<CommunityDto>(*stored->second);
          changed.emplace(id, copy);
          // The table and `changed` share this object, so everything written through the returned
          // pointer shows in the table at once.
          stored->second = copy;
          return copy.get();
        };
        if (data.read >= CommunitiesData::Settings)
          for (auto& settings : data.settings) {
            // A community that changed meanwhile keeps its settings only if it has some; without
            // any, the load's settings are still taken.
            if (keptFromMeanwhile(settings.communityId) &&
                !m_communities.at(settings.communityId)->settings.communityId.empty())
              continue;
            // Settings for a community that is not in the table are dropped.
            if (CommunityDto* community = editable(settings.communityId)) community->settings = std::move(settings);
          }
        if (data.read >= CommunitiesData::Requests) {
          for (auto& request : data.requests) {
            // For a community kept from meanwhile, a request is skipped when a list already holds
            // it, which would file it twice, or when it was moved or withdrawn since the load was
            // asked. A request that was accepted has left every list, so only the note stops it
            // from returning as pending.
            if (keptFromMeanwhile(request.communityId) &&
                (listsRequest(*m_communities.at(request.communityId), request.id) ||
                 m_communityLoads.requestChanged(request.id)))
              continue;
            CommunityDto* community = editable(request.communityId);
            if (!community) {
              kLog.warn("community was not found for community request",
                        {{"communityID", request.communityId}, {"requestId", request.id}});
              continue;
            }
            // The cast relies on decodeCommunitiesData having dropped unknown states.
            switch (static_cast<CommunityMembershipRequestState>(request.state)) {
              // A request whose acceptance or refusal is still pending has no final answer, so it
              // stays in the pending list with its own state.
              case CommunityMembershipRequestState::Pending:
              case CommunityMembershipRequestState::AcceptedPending:
              case CommunityMembershipRequestState::DeclinedPending:
                community->pendingRequestsToJoin.push_back(std::move(request));
                break;
              case CommunityMembershipRequestState::Declined:
                community->declinedRequestsToJoin.push_back(std::move(request));
                break;
              case CommunityMembershipRequestState::Canceled:
                community->canceledRequestsToJoin.push_back(std::move(request));
                break;
              case CommunityMembershipRequestState::AwaitingAddresses:
                community->awaitingAddressesRequestsToJoin.push_back(std::move(request));
                break;
              // An accepted requester is a member, so the request goes into no list.
              case CommunityMembershipRequestState::Accepted:
                break;
            }
          }
        }
        // Thrown only after the parts that were read are in the table: they stay, the error is
        // logged, and the loaded event is not raised.
        if (!data.readError.empty()) throw VeltrixError(data.readError);
        emitArgs(*m_events, kCommunityDataLoaded, Args{});
      },
      [](const std::string& error) {
        kLog.error("error loading all communities: ", {{"errDesription", error}});
      });
}

// --- background results ---

void Service::onAsyncCollapseCategoryDone(const QString& rpcResponse) {
  BRIDGE_SLOT {
    catching(
        [&] {
          const Json result = parseText(rpcResponse);
          // Thrown so that a failed call and an unreadable result end in the same log line.
          // Success changes nothing in the table.
          if (const std::string error = errorText(result); !error.empty()) throw VeltrixError(error);
        },
        [](const std::string& error) {
          kLog.error("Error toggling collapsed community category", {{"msg", error}});
        });
  };
}

void Service::asyncCommunityMetricsLoaded(const QString& rpcResponse) {
  BRIDGE_SLOT {
    catching(
        [&] {
          const Json result = parseText(rpcResponse);
          // A failure is logged and leaves the metrics loaded earlier in place; no event tells of
          // it.
          if (const std::string error = errorText(result); !error.empty()) {
            kLog.error("Error collecting community metrics", {{"msg", error}});
            return;
          }
          const std::string communityId = textMember(result, "communityId");
          CommunityMetricsDto metrics = toCommunityMetricsDto(optional(optional(result, "response"), "result"));
          // The answer is kept as the kind it was asked for; one that names no kind
          // stands as the kind its record gives.
          const Json& asked = optional(result, "metricsType");
          const CommunityMetricsType type =
              asked.is_string() ? parseEnum<CommunityMetricsType>(asked.get<std::string>()) : metrics.type;
          // Only the answer to the last request of its kind: other intervals asked
          // earlier may be answered later. An answer without a generation is taken.
          if (const Json& generation = optional(result, "generation"); !generation.is_null()) {
            // Example: 30 days are asked with generation 4, then 7 days of the same kind with
            // generation 5. m_metricsAsked holds 5, so the answer carrying 4 is dropped, even when
            // it arrives last. A generation that is not an integer is dropped as well.
            const auto last = m_metricsAsked.find({communityId, type});
            if (last != m_metricsAsked.end() &&
                (!generation.is_number_integer() || generation.get<std::int64_t>() != last->second))
              return;
          }
          // Stored before the event, which carries only the id and the kind, so listeners fetch
          // the metrics through getCommunityMetrics.
          m_communityMetrics.insert_or_assign({communityId, type}, std::move(metrics));
          CommunityMetricsArgs args;
          args.communityId = communityId;
          args.metricsType = type;
          emitArgs(*m_events, kCommunityMetricsUpdated, args);
        },
        [](const std::string& error) {
          kLog.error("Error collecting community metrics", {{"msg", error}});
        });
  };
}

void Service::asyncCommunityInfoLoaded(const QString& communityIdAndRpcResponse) {
  BRIDGE_SLOT {
    Json result;
    catching(
        [&] {
          // Assigned to the variable outside, so that the failure handler can still read the
          // community id when the error comes after the parsing.
          result = parseText(communityIdAndRpcResponse);
          communityInfoLoaded(result);
        },
        [&](const std::string& error) {
          kLog.error("Error requesting community info", {{"msg", error}});
          CommunityArgs args;
          args.communityId = textMember(result, "communityId");
          // The event carries this fixed text; the actual error goes only to the log.
          args.error = "Couldn't find community info";
          emitArgs(*m_events, kCommunityLoadDataFailed, args);
        });
  };
}

void Service::communityInfoLoaded(const Json& result) {
  // The id that was asked for. It is kept apart from the id in the reply, since a failed or empty
  // reply has none.
  const std::string requestedId = textMember(result, "communityId");
  const auto failed = [&](CommunityDto community) {
    CommunityArgs args;
    args.community = std::move(community);
    args.communityId = requestedId;
    args.error = "Couldn't find community info";
    emitArgs(*m_events, kCommunityLoadDataFailed, args);
  };
  // The fetch runs beside the signals and the user's operations: a community that changed
  // in the table while it was under way stays as the table has it (the fetch brings nothing
  // that other roads do not), unless the table holds only the directory's placeholder.
  bool changedMeanwhile = false;
  // The fetch is counted as answered before anything else, so a failed one is taken off too.
  if (const auto asked = m_infoRequests.find(requestedId); asked != m_infoRequests.end()) {
    asked->second.answered();
    // Read before the erase below, which drops the notes together with the entry.
    changedMeanwhile = asked->second.changed(requestedId);
    // The entry goes with the last fetch under way, and `asked` is not valid after this line.
    if (!asked->second.underWay()) m_infoRequests.erase(asked);
  }
  if (const std::string error = errorText(result); !error.empty()) {
    kLog.error("Error requesting community info", {{"msg", error}});
    failed(CommunityDto{});
    return;
  }
  CommunityDto community = toCommunityDto(optional(optional(result, "response"), "result"));
  // A reply without an id means the community was not found. The requested id is filled in so that
  // the event's community can still be identified.
  if (community.id.empty()) {
    community.id = requestedId;
    failed(std::move(community));
    return;
  }
  // Three conditions keep the table's record: it changed while the fetch ran, the reply is for the
  // id that was asked, and the record is more than the directory's placeholder. Otherwise the
  // fetched description is stored.
  if (const auto kept = m_communities.find(community.id); changedMeanwhile && community.id == requestedId &&
                                                           kept != m_communities.end() &&
                                                           !isCuratedPlaceholder(*kept->second)) {
    // The events below then carry the newer record from the table and not the older fetched one.
    community = *kept->second;
  } else {
    // A fetched description carries none of what only the client keeps: the settings, the
    // requests to join (the user's own among them) and the curated and featured marks stay
    // as stored, and the events below carry the community as stored.
    keepStored(community, true);
    // Passes a copy, because the events below still need the community.
    store(community);
    // store has just noted this very write as a change. With two fetches of one community under
    // way, the first answer would otherwise make the second one give way to it. If something else
    // had changed the community before, the note stays.
    if (const auto asked = m_infoRequests.find(requestedId); asked != m_infoRequests.end() && !changedMeanwhile)
      asked->second.forget(requestedId);
  }
  kLog.debug("asyncRequestCommunityInfoTask finished",
             {{"communityId", requestedId}, {"communityName", community.name}});
  // An import raises this event in addition to the two below, and ahead of them.
  if (const Json& importing = optional(result, "importing"); importing.is_boolean() && importing.get<bool>())
    emitArgs(*m_events, kCommunityImported, communityArgs(community));
  emitArgs(*m_events, kCommunityDataImported, communityArgs(community));
  CommunitiesArgs updated;
  // The last use of the community, hence the move; the events above needed it whole.
  updated.communities.push_back(std::move(community));
  emitArgs(*m_events, kCommunityUpdated, updated);
}

void Service::onAsyncCheckPermissionsToJoinDone(const QString& rpcResponse) {
  BRIDGE_SLOT {
    std::string communityId;
    std::int64_t checkNumber = 0;
    catching(
        [&] {
          const Json result = parseText(rpcResponse);
          // The id and the number are read before the error is looked at, so the failure event can
          // name the check it answers.
          communityId = textMember(result, "communityId");
          checkNumber = records::tree::integerOf(result, "checkNumber");
          if (const std::string error = errorText(result); !error.empty()) throw VeltrixError(error);
          CheckPermissionsToJoinResponseArgs args;
          args.communityId = communityId;
          // A result without "response" is a key error and ends as a failed check, so the one who
          // asked hears of it either way.
          args.checkPermissionsToJoinResponse = toCheckPermissionsToJoinResponseDto(required(result, "response"));
          args.checkNumber = checkNumber;
          emitArgs(*m_events, kCheckPermissionsToJoinResponse, args);
        },
        [&](const std::string& error) {
          kLog.error("Error checking permissions to join: ", {{"errMsg", error}});
          CheckPermissionsToJoinFailedArgs args;
          args.communityId = communityId;
          args.error = error;
          args.checkNumber = checkNumber;
          emitArgs(*m_events, kCheckPermissionsToJoinFailed, args);
        });
  };
}

void Service::onAsyncEditSharedAddressesDone(const QString& communityIdAndRpcResponse) {
  BRIDGE_SLOT {
    Json result;
    catching(
        [&] {
          result = parseText(communityIdAndRpcResponse);
          if (const std::string error = errorText(result); !error.empty()) throw VeltrixError(error);
          CommunityIdArgs args;
          args.communityId = textMember(result, "communityId");
          emitArgs(*m_events, kCommunityEditSharedAddressesSucceded, args);
        },
        [&](const std::string& error) {
          kLog.error("Error editing shared addresses", {{"msg", error}});
          CommunityRequestFailedArgs args;
          args.communityId = textMember(result, "communityId");
          // Here the event passes on the text of the error itself.
          args.error = error;
          emitArgs(*m_events, kCommunityEditSharedAddressesFailed, args);
        });
  };
}

void Service::onAsyncLoadCuratedCommunitiesDone(const QString& response) {
  // Counted first, for a failed answer as well; settle at the end drops the notes once the
  // directory's answer has been applied.
  m_curatedLoads.answered();
  BRIDGE_SLOT {
    catching(
        [&] {
          const Json result = parseText(response);
          if (const std::string error = errorText(result); !error.empty()) {
            kLog.error("Error loading curated communities", {{"msg", error}});
            emitArgs(*m_events, kCuratedCommunitiesLoadingFailed, Args{});
            return;
          }
          const Json& reply = required(required(result, "response"), "result");
          if (!reply.is_object()) throw ValueError("result: not a JSON object");
          CommunitiesArgs args;
          // The known communities come as an object; its keys are not used, since each record
          // brings its own id.
          if (const Json& known = required(reply, "communities"); known.is_object())
            for (const auto& [key, element] : known.items()) args.communities.push_back(toCommunityDto(element));
          if (const Json& unknown = required(reply, "unknownCommunities"); unknown.is_array())
            for (const auto& id : unknown) {
              // An unknown community becomes an entry with nothing but its id. Once marked as
              // listed it is what isCuratedPlaceholder recognises, and a later fetch can fill it.
              CommunityDto placeholder;
              placeholder.id = id.is_string() ? id.get<std::string>() : std::string();
              args.communities.push_back(std::move(placeholder));
            }
          std::unordered_set<std::string> featured;
          if (const Json& list = required(reply, "contractFeaturedCommunities"); list.is_array())
            for (const auto& id : list) {
              // A null counts as an empty id, and any other non-text fails the whole answer. The
              // table is not touched until this loop is over, so such an answer leaves it as it
              // was.
              if (!id.is_string() && !id.is_null()) throw ValueError("contractFeaturedCommunities: not a text");
              featured.insert(id.is_string() ? id.get<std::string>() : std::string());
            }
          for (auto& community : args.communities) {
            community.listed = true;
            community.featured = featured.contains(community.id);
          }
          // A curated record replaces the stored one but keeps what it cannot carry:
          // the settings and the requests to join; its marks are the directory's. The
          // load runs beside the signals and the user's operations: a community that
          // changed in the table while it was under way stays as the table has it and
          // takes only the directory's marks, and is announced so.
          for (auto& community : args.communities) {
            // Copied, because `community` may be replaced as a whole inside the loop.
            const std::string id = community.id;
            if (const auto stored = m_communities.find(id);
                stored != m_communities.end() && m_curatedLoads.changed(id)) {
              CommunityDto kept = *stored->second;
              kept.listed = community.listed;
              kept.featured = community.featured;
              // Puts the table's version into the event's list. It must be copied before the next
              // line moves `kept` away.
              community = kept;
              m_communities.insert_or_assign(id, std::make_shared<const CommunityDto>(std::move(kept)));
              // The new marks are a change for the other loads under way too, so their answers
              // keep them. The note in m_curatedLoads stays, as the community did change
              // meanwhile.
              noteChangedCommunity(id);
              continue;
            }
            CommunityDto entry = community;
            // Without the marks, since the directory has just set them. The stored settings and
            // requests go into `entry` alone; the event carries the record as the directory
            // described it.
            keepStored(entry, false);
            m_communities.insert_or_assign(id, std::make_shared<const CommunityDto>(std::move(entry)));
            noteChangedCommunity(id);
            // The directory's own write is no change for another directory load under way. The
            // full load and the single fetches keep their notes.
            m_curatedLoads.forget(id);
          }
          emitArgs(*m_events, kCuratedCommunitiesLoaded, args);
        },
        [&](const std::string& error) {
          kLog.error("error loading curated communities: ", {{"errMsg", error}});
          emitArgs(*m_events, kCuratedCommunitiesLoadingFailed, Args{});
        });
    m_curatedLoads.settle();
  };
}

// --- requests to join ---

std::int64_t Service::getPendingRequestIndex(const std::string& communityId, const std::string& requestId) const {
  // The returned pointer is gone after this line; the list stays valid because the table, or the
  // shared empty community, still holds the record. An unknown community therefore gives an empty
  // list and -1. The index holds only until that community is stored again.
  const auto& list = getCommunityById(communityId)->pendingRequestsToJoin;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == requestId) return static_cast<std::int64_t>(i);
  return -1;
}

std::int64_t Service::getDeclinedRequestIndex(const std::string& communityId, const std::string& requestId) const {
  const auto& list = getCommunityById(communityId)->declinedRequestsToJoin;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == requestId) return static_cast<std::int64_t>(i);
  return -1;
}

// The same search in the list of requests that wait for addresses.
std::int64_t Service::getAwaitingAddressesRequestIndex(const std::string& communityId,
                                                       const std::string& requestId) const {
  const auto& list = getCommunityById(communityId)->awaitingAddressesRequestsToJoin;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == requestId) return static_cast<std::int64_t>(i);
  return -1;
}

std::string Service::getUserPubKeyFromPendingRequest(const std::string& communityId,
                                                     const std::string& requestId) const {
  const std::int64_t pending = getPendingRequestIndex(communityId, requestId);
  const std::int64_t declined = getDeclinedRequestIndex(communityId, requestId);
  // A request that waits for addresses is not looked for here and counts as not found. Callers
  // rely on the exception to stop before they announce or send anything.
  if (pending == -1 && declined == -1) throw RpcException("Community request not found: " + requestId);
  const auto community = getCommunityById(communityId);
  // With the request in both lists, the pending entry decides.
  if (pending != -1) return community->pendingRequestsToJoin[static_cast<std::size_t>(pending)].publicKey;
  return community->declinedRequestsToJoin[static_cast<std::size_t>(declined)].publicKey;
}

// Moves a request between the lists as its new state demands and takes the members from the
// community the backend returned. False means that the state brought nothing new, and then nothing
// is stored. The indexes are taken from the table and used on a copy made right after, so nothing
// may change the community in between.
bool Service::updateMembershipRequestToNewState(const std::string& communityId, const std::string& requestId,
                                                const CommunityDto& updatedCommunity, std::int64_t newState) {
  const std::int64_t p = getPendingRequestIndex(communityId, requestId);
  const std::int64_t d = getDeclinedRequestIndex(communityId, requestId);
  const std::int64_t w = getAwaitingAddressesRequestIndex(communityId, requestId);
  // Thrown before any change; from here on at least one of the three indexes is valid.
  if (p == -1 && d == -1 && w == -1) throw RpcException("Community request not found: " + requestId);
  // Accepted or cancelled, it leaves every list: a load read before must not file it again.
  m_communityLoads.noteRequest(requestId);
  // All edits go to this copy, and the table sees them only when it is stored at the end.
  CommunityDto community = *getCommunityById(communityId);
  auto& pending = community.pendingRequestsToJoin;
  auto& declined = community.declinedRequestsToJoin;
  auto& awaiting = community.awaitingAddressesRequestsToJoin;
  const auto at = [](std::int64_t index) { return static_cast<std::size_t>(index); };
  const auto erase = [&](auto& list, std::int64_t index) { list.erase(list.begin() + index); };
  // For a request in the pending list: state 2 moves it to the declined list, 3 and 4 remove it,
  // and 4 is announced too. With any other state it stays pending and only its state changes.
  const auto pendingCase = [&] {
    pending[at(p)].state = newState;
    if (newState == 2) {
      // Copied to the other list before the erase, which destroys the pending entry.
      declined.push_back(pending[at(p)]);
      erase(pending, p);
    } else if (newState == 3) {
      erase(pending, p);
    } else if (newState == 4) {
      CanceledCommunityRequestArgs args;
      args.communityId = communityId;
      args.requestId = requestId;
      args.pubKey = pending[at(p)].publicKey;
      // Raised before the store below, so a listener that asks the table at this moment still
      // finds the request pending.
      emitArgs(*m_events, kRequestToJoinCommunityCanceled, args);
      erase(pending, p);
    }
  };
  if (d != -1 && newState == 2) {
    // Already declined with this state: nothing to store and nothing to announce.
    if (declined[at(d)].state == 2) return false;
    if (p != -1)
      pendingCase();
    else
      declined[at(d)].state = 2;
  } else if (d != -1 && newState == 6) {
    // A request in the declined list is not moved by state 6; the table keeps it as it is.
    return false;
  } else if (d != -1) {
    if (p != -1)
      pendingCase();
    else
      erase(declined, d);
  } else if (p == -1) {
    // Neither pending nor declined, so `w` is valid here. State 7 leaves the request where it is;
    // any other state takes it out of the list.
    if (newState != 7) {
      // A copy, because the erase below removes the entry whose key is compared afterwards.
      const CommunityMembershipRequestDto request = awaiting[at(w)];
      if (newState == 2) declined.push_back(request);
      erase(awaiting, w);
      // Only the user's own request is announced; the requests of others leave the list without
      // this event.
      if (request.publicKey == userPubKey()) {
        CommunityIdArgs args;
        args.communityId = communityId;
        emitArgs(*m_events, kWaitingOnNewCommunityOwnerToConfirmRequestToRejoin, args);
      }
    }
  } else {
    pendingCase();
  }
  // Nothing but the members is taken from the reply. Everything else in the returned community is
  // ignored here, so the request lists edited above are not overwritten.
  community.members = updatedCommunity.members;
  // If the members differ, store raises the members event.
  store(std::move(community));
  return true;
}

// Files the user's own requests from a reply and announces each. False means that the reply has no
// such key or names a community the table does not know; the caller turns both into a failure.
bool Service::addMyRequestsToJoin(const Json& result) {
  const Json& requests = optional(result, "requestsToJoinCommunity");
  if (requests.is_null()) return false;
  if (!requests.is_array()) throw ValueError("requestsToJoinCommunity is not a list");
  for (const auto& element : requests) {
    CommunityMembershipRequestDto request = toCommunityMembershipRequestDto(element);
    auto it = m_communities.find(request.communityId);
    if (it == m_communities.end()) {
      kLog.error("Request to join for an unknown community", {{"communityId", request.communityId}});
      // Requests handled earlier in the loop stay stored and announced.
      return false;
    }
    // The community's answer can reach us (with "messages.new") before this reply: a
    // request a list holds already stays in the list of its answer, a declined one is not
    // taken for pending again, and a requester who is a member already was accepted.
    const bool listed = getPendingRequestIndex(request.communityId, request.id) != -1 ||
                        getDeclinedRequestIndex(request.communityId, request.id) != -1 ||
                        getAwaitingAddressesRequestIndex(request.communityId, request.id) != -1;
    if (!listed && !holdsId(it->second->members, request.publicKey)) {
      // The record is copied to be changed and then stored, so the other loads note it and an
      // older answer does not undo the new request.
      CommunityDto community = *it->second;
      community.pendingRequestsToJoin.push_back(request);
      store(std::move(community));
    }
    // Announced even when nothing was added, so the listener learns that the request went through
    // although its answer came first.
    CommunityRequestArgs args;
    args.communityRequest = std::move(request);
    emitArgs(*m_events, kCommunityMyRequestAdded, args);
  }
  return true;
}

void Service::onAsyncRequestToJoinCommunityDone(const QString& communityIdAndRpcResponse) {
  BRIDGE_SLOT {
    Json result;
    catching(
        [&] {
          // Kept outside the guarded body so that the failure event can name the community.
          result = parseText(communityIdAndRpcResponse);
          if (const std::string error = errorText(result); !error.empty()) throw VeltrixError(error);
          const RpcResponse reply = decodeRpcResponse(records::dumpText(required(result, "response")));
          // The notifications are handled before the requests, so they are processed even if the
          // requests then fail to read.
          backend_calls::parseRawActivityCenterNotifications(*m_events,
                                                             optional(reply.result, "activityCenterNotifications"));
          // A missing key and an unknown community both end in the failure event below.
          if (!addMyRequestsToJoin(reply.result)) throw VeltrixError("no 'requestsToJoinCommunity' key in response");
        },
        [&](const std::string& error) {
          kLog.error("Error requesting to join the community", {{"msg", error}});
          CommunityRequestFailedArgs args;
          args.communityId = textMember(result, "communityId");
          args.error = error;
          emitArgs(*m_events, kCommunityMyRequestFailed, args);
        });
  };
}

void Service::onAsyncAcceptRequestToJoinCommunityDone(const QString& response) {
  BRIDGE_SLOT {
    // The request and who sent it, read first so that a failure further on still names them.
    CommunityMemberArgs answered;
    catching(
        [&] {
          const Json result = parseText(response);
          answered.communityId = textMember(result, "communityId");
          answered.requestId = textMember(result, "requestId");
          // Throws when the request is neither pending nor declined any more. The failure event
          // then still carries the community and the request, with an empty key.
          answered.pubKey = getUserPubKeyFromPendingRequest(answered.communityId, answered.requestId);
          const std::string& communityId = answered.communityId;
          const std::string& requestId = answered.requestId;
          if (const std::string error = errorText(result); !error.empty()) {
            // The refusal for a missing permission is known only by this part of the error text; a
            // different wording would be told as a general failure.
            const bool noPermission = error.find("has no permission to join") != std::string::npos;
            emitArgs(*m_events, noPermission ? kAcceptRequestToJoinFailedNoPermission : kAcceptRequestToJoinFailed,
                     answered);
            return;
          }
          const Json& reply = required(required(result, "response"), "result");
          const CommunityDto updated = toCommunityDto(firstOf(reply, "communities"));
          const CommunityMembershipRequestDto request =
              toCommunityMembershipRequestDto(firstOf(reply, "requestsToJoinCommunity"));
          // Tested before the table is touched, and before the state is narrowed to eight bits for
          // the event.
          if (!isMembershipRequestState(request.state))
            throw ValueError("unknown request state " + std::to_string(request.state));
          const bool changed = updateMembershipRequestToNewState(communityId, requestId, updated, request.state);
          // Reached after the table has taken the new state: an empty key stops the events and the
          // notifications, not the update.
          if (answered.pubKey.empty()) {
            kLog.error("Did not find pubkey in the pending request");
            return;
          }
          // Reads the community from the table again, so that the event carries it as just
          // updated. It is raised even when the request's state brought nothing new.
          emitArgs(*m_events, kCommunityEdited, communityArgs(*getCommunityById(communityId)));
          // Only a real change is told as an approval, so a repeated answer does not announce the
          // member twice.
          if (changed) {
            emitMemberStatusChanged(*m_events, communityId, answered.pubKey, static_cast<std::uint8_t>(request.state));
            emitArgs(*m_events, kCommunityMemberApproved, answered);
          }
          const RpcResponse decoded = decodeRpcResponse(records::dumpText(required(result, "response")));
          backend_calls::parseRawActivityCenterNotifications(*m_events,
                                                             optional(decoded.result, "activityCenterNotifications"));
        },
        [&](const std::string& error) {
          kLog.error("error accepting request to join: ", {{"errMsg", error}});
          emitArgs(*m_events, kAcceptRequestToJoinFailed, answered);
        });
  };
}

void Service::onAsyncDeclineRequestToJoinCommunityDone(const QString& response) {
  BRIDGE_SLOT {
    // The request and who sent it, read first so that a failure further on still names them.
    CommunityMemberArgs answered;
    catching(
        [&] {
          const Json result = parseText(response);
          answered.communityId = textMember(result, "communityId");
          answered.requestId = textMember(result, "requestId");
          // Looked up before the update, which may take the request out of both lists.
          answered.pubKey = getUserPubKeyFromPendingRequest(answered.communityId, answered.requestId);
          const std::string& communityId = answered.communityId;
          const std::string& requestId = answered.requestId;
          // A failed call is the backend's answer, not a fault here: reported, not logged.
          if (const std::string error = errorText(result); !error.empty()) {
            emitArgs(*m_events, kDeclineRequestToJoinFailed, answered);
            return;
          }
          const Json& reply = required(required(result, "response"), "result");
          const CommunityDto updated = toCommunityDto(firstOf(reply, "communities"));
          // The backend says which state the request took; it need not be "declined".
          const CommunityMembershipRequestDto request =
              toCommunityMembershipRequestDto(firstOf(reply, "requestsToJoinCommunity"));
          // Tested here for the same reason as when accepting: the number is switched on and
          // narrowed further down.
          if (!isMembershipRequestState(request.state))
            throw ValueError("unknown request state " + std::to_string(request.state));
          const bool changed = updateMembershipRequestToNewState(communityId, requestId, updated, request.state);
          emitArgs(*m_events, kCommunityEdited, communityArgs(*getCommunityById(communityId)));
          // The key comes from the request the backend returned, not from the one looked up at the
          // start.
          if (changed)
            emitMemberStatusChanged(*m_events, communityId, request.publicKey, static_cast<std::uint8_t>(request.state));
          // Raised whether or not the state changed, since the call itself succeeded.
          emitArgs(*m_events, kDeclineRequestToJoinSuccess, answered);
          backend_calls::parseRawActivityCenterNotifications(*m_events, optional(reply, "activityCenterNotifications"));
        },
        [&](const std::string& error) {
          kLog.error("error declining request to join: ", {{"msg", error}});
          emitArgs(*m_events, kDeclineRequestToJoinFailed, answered);
        });
  };
}

// The member's new standing as the returned community shows it, else against the
// community as it stood when the action started.
void Service::onAsyncCommunityMemberActionCompleted(const QString& response) {
  BRIDGE_SLOT {
    catching(
        [&] {
          const Json result = parseText(response);
          std::shared_ptr<const CommunityDto> before;
          // The note is taken out before the error check, so a failed action removes it too. Left
          // behind, it would be taken for the state before the next action on this member, because
          // noting does not replace an existing entry.
          if (auto noted = m_communitiesBeforeAction.find({textMember(result, "communityId"), textMember(result, "pubKey")});
              noted != m_communitiesBeforeAction.end()) {
            before = noted->second;
            m_communitiesBeforeAction.erase(noted);
          }
          if (const std::string error = errorText(result); !error.empty()) throw VeltrixError(error);
          const Json& envelope = required(result, "response");
          // The call can come back and still carry an error of the backend inside its envelope;
          // this is separate from the task's own error tested above.
          if (const Json& error = optional(envelope, "error"); !error.is_null())
            throw VeltrixError(decodeRpcError(records::dumpText(error)).message);
          const std::string memberPubkey = textMember(result, "pubKey");
          const Json& reply = optional(envelope, "result");
          const Json* communities = reply.is_object() ? records::tree::memberOf(reply, "communities") : nullptr;
          if (!communities) throw ValueError("there is no `communities` key in the response");
          if (!communities->is_array() || communities->empty())
            throw ValueError("`communities` array is empty in the response");
          const CommunityDto community = toCommunityDto(communities->front());
          std::uint8_t status = static_cast<std::uint8_t>(MembershipRequestState::None);
          if (community.pendingAndBannedMembers.count(memberPubkey)) {
            // The key is in the map of pending and banned members, so the new standing can be read
            // from the returned community directly.
            status = memberState(community, memberPubkey);
          } else {
            // The noted community is preferred because a signal may have updated the table
            // already, and a comparison with that would show no change. Without a fitting note the
            // table's record serves, and an unknown community is a key error. A member in the
            // earlier map who is no longer in the new one is Unbanned; otherwise fewer members,
            // say 11 after 12, mean Kicked, and anything else leaves None.
            const CommunityDto& earlier = before && before->id == community.id ? *before : stored(community.id);
            if (earlier.pendingAndBannedMembers.count(memberPubkey))
              status = static_cast<std::uint8_t>(MembershipRequestState::Unbanned);
            else if (community.members.size() < earlier.members.size())
              status = static_cast<std::uint8_t>(MembershipRequestState::Kicked);
          }
          // Only the standing is announced here; the returned community is not written to the
          // table.
          emitMemberStatusChanged(*m_events, community.id, memberPubkey, status);
        },
        [](const std::string& error) {
          kLog.error("error while performing a community member action", {{"msg", error}});
        });
  };
}

// Looks through the pending list, which also holds requests whose acceptance or refusal is still
// pending, so it is true for those as well. An unknown community is logged and gives false.
bool Service::isMyCommunityRequestPending(const QString& communityId) {
  BRIDGE_SLOT {
    const auto community = getCommunityById(communityId.toStdString());
    if (community->id.empty()) {
      kLog.error("IsMyCommunityRequestPending failed: unknown community",
                 {{"communityId", communityId.toStdString()}});
      return false;
    }
    const std::string self = userPubKey();
    for (const auto& request : community->pendingRequestsToJoin)
      if (request.publicKey == self) return true;
    return false;
  };
}

// Same check on the list of requests that wait for addresses, the ones an earlier answer did not
// settle.
bool Service::waitingOnNewCommunityOwnerToConfirmRequestToRejoin(const QString& communityId) {
  BRIDGE_SLOT {
    const auto community = getCommunityById(communityId.toStdString());
    if (community->id.empty()) {
      kLog.error("waitingOnNewCommunityOwnerToConfirmRequestToRejoin failed: unknown community",
                 {{"communityId", communityId}});
      return false;
    }
    const std::string self = userPubKey();
    for (const auto& request : community->awaitingAddressesRequestsToJoin)
      if (request.publicKey == self) return true;
    return false;
  };
}

// A re-evaluation reports its progress by signals later; its result only tells a
// failure.
void Service::onAsyncReevaluateCommunityMembersPermissionsCompleted(const QString& response) {
  BRIDGE_SLOT {
    catching(
        [&] {
          if (const std::string error = errorText(parseText(response)); !error.empty()) throw VeltrixError(error);
        },
        [](const std::string& error) {
          kLog.error("error while reevaluating community members permissions", {{"msg", error}});
        });
  };
}

// --- starting background requests ---

void Service::requestCommunityInfo(const std::string& communityId, bool importing, bool tryDatabase,
                                   std::chrono::milliseconds minimumInterval) {
  const auto now = m_clock();
  // An explicit request (interval zero) always goes out, whatever the clock says.
  if (auto it = m_requestedCommunityInfo.find(communityId);
      minimumInterval > std::chrono::milliseconds::zero() && it != m_requestedCommunityInfo.end()) {
    // With a minimum of 10 minutes and the last request 90 seconds ago, the request is skipped and
    // the log shows "1m30s" against "10m".
    const std::chrono::nanoseconds elapsed = now - it->second;
    if (elapsed < minimumInterval) {
      kLog.debug("requestCommunityInfo: skipping as required time has not passed yet since last request",
                 {{"communityId", communityId},
                  {"actualTimeSincLastRequest", durationText(elapsed)},
                  {"requiredTimeSinceLastRequest", durationText(minimumInterval)}});
      return;
    }
  }
  // The time is noted when the request is made, not when it is answered, so a fetch that fails
  // also holds back the next one. Explicit requests set it as well.
  m_requestedCommunityInfo.insert_or_assign(communityId, now);
  AsyncRequestCommunityInfoTaskArg arg;
  arg.communityId = communityId;
  arg.importing = importing;
  arg.tryDatabase = tryDatabase;
  startTask(arg, asyncRequestCommunityInfoTask, "asyncCommunityInfoLoaded");
  // Creates the entry for the first fetch of this id. It comes after the start, so that a start
  // that throws leaves nothing counted.
  m_infoRequests[communityId].asked();
}

std::int64_t Service::asyncCheckPermissionsToJoin(const std::string& communityId,
                                                  const std::vector<std::string>& addresses) {
  AsyncCheckPermissionsToJoinTaskArg arg;
  arg.communityId = communityId;
  arg.addresses = addresses;
  // Each check gets a higher number, which comes back with its answer.
  arg.checkNumber = ++m_lastJoinCheckNumber;
  startTask(arg, asyncCheckPermissionsToJoinTask, "onAsyncCheckPermissionsToJoinDone");
  // The caller compares this with the number in the result events and can so ignore the answer to
  // an earlier check.
  return arg.checkNumber;
}

void Service::asyncRequestToJoinCommunity(const std::string& communityId, const std::string& ensName,
                                          const std::vector<std::string>& addressesToShare,
                                          const std::vector<std::string>& signatures,
                                          const std::string& airdropAddress) {
  // Everything is copied into the argument, since the worker runs after this call has returned.
  // The outcome comes only through the events of the slot.
  AsyncRequestToJoinCommunityTaskArg arg;
  arg.communityId = communityId;
  arg.ensName = ensName;
  arg.addressesToShare = addressesToShare;
  arg.signatures = signatures;
  arg.airdropAddress = airdropAddress;
  startTask(arg, asyncRequestToJoinCommunityTask, "onAsyncRequestToJoinCommunityDone");
}

void Service::asyncEditSharedAddresses(const std::string& communityId, const std::vector<std::string>& addressesToShare,
                                       const std::vector<std::string>& signatures, const std::string& airdropAddress) {
  AsyncEditSharedAddressesTaskArg arg;
  arg.communityId = communityId;
  arg.addressesToShare = addressesToShare;
  arg.signatures = signatures;
  arg.airdropAddress = airdropAddress;
  startTask(arg, asyncEditSharedAddressesTask, "onAsyncEditSharedAddressesDone");
}

// Accepting or declining a request to join: the member's row hears that the answer is
// under way, then the task sends it.
template <class TaskArg>
void Service::answerRequestToJoin(const std::string& communityId, const std::string& requestId, bool accepting,
                                  void (*body)(std::string_view), const char* slot) {
  catching(
      [&] {
        CommunityMemberArgs loading;
        loading.communityId = communityId;
        // A request that is neither pending nor declined throws here: the error is logged, and
        // neither the loading event nor the task goes out.
        loading.pubKey = getUserPubKeyFromPendingRequest(communityId, requestId);
        // Raised before the task starts, so the loading state cannot arrive after the result. It
        // carries no request id.
        emitArgs(*m_events, accepting ? kAcceptRequestToJoinLoading : kDeclineRequestToJoinLoading, loading);
        TaskArg arg;
        arg.communityId = communityId;
        arg.requestId = requestId;
        startTask(arg, body, slot);
      },
      [accepting](const std::string& error) {
        kLog.error(accepting ? "Error accepting request to join community" : "Error declining request to join community",
                   {{"msg", error}});
      });
}

void Service::asyncAcceptRequestToJoinCommunity(const std::string& communityId, const std::string& requestId) {
  // The argument type, the worker function and the slot name belong together: the worker decodes
  // exactly this type, and the slot reads exactly its result.
  answerRequestToJoin<AsyncAcceptRequestToJoinCommunityTaskArg>(
      communityId, requestId, true, asyncAcceptRequestToJoinCommunityTask, "onAsyncAcceptRequestToJoinCommunityDone");
}

void Service::asyncDeclineRequestToJoinCommunity(const std::string& communityId, const std::string& requestId) {
  answerRequestToJoin<AsyncDeclineRequestToJoinCommunityTaskArg>(
      communityId, requestId, false, asyncDeclineRequestToJoinCommunityTask, "onAsyncDeclineRequestToJoinCommunityDone");
}

// Keeps the community as it stands before a kick, ban or unban, so that the slot can tell what the
// action changed. Only the pointer is kept, which is enough because stored records are replaced
// and not edited. An unknown community is not noted.
void Service::noteCommunityBeforeAction(const std::string& communityId, const std::string& pubKey) {
  const auto found = m_communities.find(communityId);
  if (found == m_communities.end()) return;
  // emplace does not overwrite: with two actions on one member under way, the first note stands.
  // The first answer uses it up, and the second compares with the table.
  m_communitiesBeforeAction.emplace(std::pair(communityId, pubKey), found->second);
}

void Service::asyncRemoveUserFromCommunity(const std::string& communityId, const std::string& pubKey) {
  AsyncCommunityMemberActionTaskArg arg;
  arg.communityId = communityId;
  arg.pubKey = pubKey;
  // Noted before the start, while the table cannot yet show the effect of the action.
  noteCommunityBeforeAction(communityId, pubKey);
  startTask(arg, asyncRemoveUserFromCommunityTask, "onAsyncCommunityMemberActionCompleted");
}

void Service::asyncBanUserFromCommunity(const std::string& communityId, const std::string& pubKey,
                                        bool deleteAllMessages) {
  AsyncCommunityMemberActionTaskArg arg;
  arg.communityId = communityId;
  arg.pubKey = pubKey;
  // Goes to the backend with the ban and comes back in the result of a failed one.
  arg.deleteAllMessages = deleteAllMessages;
  noteCommunityBeforeAction(communityId, pubKey);
  startTask(arg, asyncBanUserFromCommunityTask, "onAsyncCommunityMemberActionCompleted");
}

void Service::asyncUnbanUserFromCommunity(const std::string& communityId, const std::string& pubKey) {
  AsyncCommunityMemberActionTaskArg arg;
  arg.communityId = communityId;
  // deleteAllMessages keeps its default here; the worker does not send it for an unban.
  arg.pubKey = pubKey;
  noteCommunityBeforeAction(communityId, pubKey);
  startTask(arg, asyncUnbanUserFromCommunityTask, "onAsyncCommunityMemberActionCompleted");
}

void Service::toggleCollapsedCommunityCategoryAsync(const std::string& communityId, const std::string& categoryId,
                                                    bool collapsed) {
  AsyncCollapseCategory arg;
  arg.communityId = communityId;
  arg.categoryId = categoryId;
  arg.collapsed = collapsed;
  // The category's mark in the table is not changed by this call or by its slot.
  startTask(arg, asyncCollapseCategoryTask, "onAsyncCollapseCategoryDone");
}

void Service::asyncCollectCommunityMetrics(const std::string& communityId, CommunityMetricsType metricsType,
                                           const std::string& intervals) {
  catching(
      [&] {
        AsyncCollectCommunityMetricsTaskArg arg;
        arg.communityId = communityId;
        arg.metricsType = metricsType;
        // The intervals come as JSON text. Text that does not parse throws here, before a
        // generation is used up, so an earlier request of this kind stays the one whose answer
        // counts.
        arg.intervals = records::treeFromText(intervals);
        arg.generation = ++m_metricsGeneration;
        // From here on the answers to earlier requests for this community and kind are dropped.
        // The other kind has its own entry and is not affected.
        m_metricsAsked.insert_or_assign(std::pair{communityId, metricsType}, arg.generation);
        startTask(arg, asyncCollectCommunityMetricsTask, "asyncCommunityMetricsLoaded");
      },
      [](const std::string& error) {
        kLog.error("Error collecting community metrics", {{"msg", error}});
      });
}

void Service::collectCommunityMetricsMessagesTimestamps(const std::string& communityId, const std::string& intervals) {
  asyncCollectCommunityMetrics(communityId, CommunityMetricsType::MessagesTimestamps, intervals);
}

void Service::collectCommunityMetricsMessagesCount(const std::string& communityId, const std::string& intervals) {
  asyncCollectCommunityMetrics(communityId, CommunityMetricsType::MessagesCount, intervals);
}

}  // namespace community
