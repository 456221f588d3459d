// The community service's membership work for the community sections: the accounts
// that members revealed, the re-evaluation of their token-gated permissions, and
// spectating a community.
#include <QString>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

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
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/communities/community_task_args.h"
#include "records/communities/revealed_accounts_result.h"
#include "records/messages/tree_values.h"
#include "records/communities/membership_request_dto.h"
#include "records/signals/signal_reading.h"
#include "services/activity_center/service.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/chat/service.h"
#include "services/community/catching.h"
#include "services/community/messenger_call.h"
#include "services/community/service.h"
#include "services/community/task_reply.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace community {
namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::communities;

const vlog::Logger kLog{"community-service"};

// {communityId, response: the backend's whole reply, error}; the error empty on success.
template <class TaskArg>
void answerCommunityTask(std::string_view argText, std::string_view method, bool asObject = false) {
  // The record type decoded here must be the one the starting method packed.
  // asyncReevaluateCommunityMembersPermissions, for example, fills an
  // AsyncReevaluateCommunityMembersPermissionsArg, and its task names the same type.
  const auto arg = decodeTaskArg<TaskArg>(argText);
  // The id goes in before the call, so the answer names its community even when the call fails.
  Json result{{"communityId", arg.communityId}};
  // Both forms end up as a single parameter. For the id 0x02 the request carries ["0x02"], or
  // [{"communityId":"0x02"}] when `asObject` is set.
  const Json param = asObject ? Json{{"communityId", arg.communityId}} : Json(arg.communityId);
  callInto(result, method, Json::array({param}));
  deliverTaskResult(arg, result);
}

void asyncGetRevealedAccountsForMemberTask(std::string_view argText) {
  const auto arg = decodeTaskArg<AsyncGetRevealedAccountsArg>(argText);
  // The slot reads both keys back by these exact names and treats a missing one as an error, so
  // renaming one here means renaming it there.
  Json result{{"communityId", arg.communityId}, {"memberPubkey", arg.memberPubkey}};
  callInto(result, "getRevealedAccounts", Json::array({arg.communityId, arg.memberPubkey}));
  deliverTaskResult(arg, result);
}

// Shares its argument record with the task for one member; memberPubkey stays empty and is not
// sent.
void asyncGetRevealedAccountsForAllMembersTask(std::string_view argText) {
  answerCommunityTask<AsyncGetRevealedAccountsArg>(argText, "getRevealedAccountsForAllMembers");
}

void asyncReevaluateCommunityMembersPermissionsTask(std::string_view argText) {
  // The backend takes the community as a request object.
  answerCommunityTask<AsyncReevaluateCommunityMembersPermissionsArg>(argText, "reevaluateCommunityMembersPermissions",
                                                                     true);
}

// The slot is given by name as text, so the compiler does not notice a misspelled one. The name
// has to match a slot of `receiver` that takes the result text.
template <class TaskArg>
void startOn(ThreadPool* pool, QObject* receiver, TaskArg& arg, TaskProc body, const char* slot) {
  // Without a pool nothing is started: the slot is not called, no event follows, and the caller is
  // not told.
  if (!pool) return;
  pool->start(addressTask(arg, body, receiver, slot));
}

// Returns a reference into `object`, which must outlive it. The dereference at the end relies on
// failKeyNotFound leaving by an exception.
const Json& requiredMember(const Json& object, const char* key) {
  const Json* member = records::tree::memberOf(object, key);
  if (!member) signal_records::failKeyNotFound(key);
  return *member;
}

// A null, a number or an object gives "" where get<std::string>() alone would throw.
std::string textOrEmpty(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// The first element of an array member that holds at least one; none otherwise.
const Json* firstElement(const Json& result, const char* key) {
  // A missing key, a value that is no array and an empty array all give null, so {"communities":
  // []} reads like a reply without the key. The pointer leads into `result` and is valid as long
  // as that is.
  const Json* list = result.is_object() ? records::tree::memberOf(result, key) : nullptr;
  return list && list->is_array() && !list->empty() ? &list->front() : nullptr;
}

}  // namespace

// Returns at once. The accounts come back on the thread pool's answer to the named slot, which
// emits kCommunityMembersRevealedAccountsLoaded.
void Service::asyncGetRevealedAccountsForAllMembers(const std::string& communityId) {
  AsyncGetRevealedAccountsArg arg;
  arg.communityId = communityId;
  startOn(m_threadpool.get(), this, arg, asyncGetRevealedAccountsForAllMembersTask,
          "onAsyncGetRevealedAccountsForAllMembersCompleted");
}

void Service::asyncReevaluateCommunityMembersPermissions(const std::string& communityId) {
  AsyncReevaluateCommunityMembersPermissionsArg arg;
  arg.communityId = communityId;
  startOn(m_threadpool.get(), this, arg, asyncReevaluateCommunityMembersPermissionsTask,
          "onAsyncReevaluateCommunityMembersPermissionsCompleted");
}

void Service::asyncGetRevealedAccountsForMember(const std::string& communityId, const std::string& memberPubkey) {
  AsyncGetRevealedAccountsArg arg;
  arg.communityId = communityId;
  arg.memberPubkey = memberPubkey;
  startOn(m_threadpool.get(), this, arg, asyncGetRevealedAccountsForMemberTask,
          "onAsyncGetRevealedAccountsForMemberCompleted");
}

// The member's key is the one the request carried, read back from the result.
void Service::onAsyncGetRevealedAccountsForMemberCompleted(const QString& response) {
  BRIDGE_SLOT {
    catching(
        [&] {
          const Json result = records::treeFromText(response.toStdString());
          const Json& accounts = revealedAccountsReplyResult(result);
          // Anything but a list ends in the log line below, and no event is emitted.
          if (!accounts.is_array()) throw ValueError("the revealed accounts are not a list");
          CommunityMemberRevealedAccountsArgs args;
          // A missing key is an error, while a key holding something other than text is read as
          // "".
          args.communityId = textOrEmpty(requiredMember(result, "communityId"));
          args.memberPubkey = textOrEmpty(requiredMember(result, "memberPubkey"));
          args.memberRevealedAccounts = toRevealedAccounts(accounts);
          m_events->emitEvent(kCommunityMemberRevealedAccountsLoaded, args);
        },
        [](const std::string& error) {
          kLog.error("error while getting the community members' revealed addressesses", {{"msg", error}});
        });
  };
}

void Service::cancelRequestToJoinCommunity(const std::string& communityId) {
  if (!m_communities.count(communityId)) {
    kLog.error("Cancel request to join community failed: unknown community", {{"communityId", communityId}});
    return;
  }
  catching(
      [&] {
        // The table holds shared pointers to const records, so the change is made on a copy that
        // replaces the stored one at the end. Whoever still holds the earlier pointer keeps an
        // unchanged record.
        CommunityDto community = *getCommunityById(communityId);
        const std::string self = global::getUserProfile()->getPubKey().toStdString();
        auto& pending = community.pendingRequestsToJoin;
        const auto mine = std::find_if(pending.begin(), pending.end(),
                                       [&](const CommunityMembershipRequestDto& r) { return r.publicKey == self; });
        // No pending request of the user's own: nothing is sent, logged or announced.
        if (mine == pending.end()) return;
        const RpcResponse response =
            callMessenger("cancelRequestToJoinCommunity", Json::array({Json{{"id", mine->id}}}));
        // The event is filled, emitted and the id noted before the erase below, which invalidates
        // `mine`. Receivers of this event therefore still find the request in the stored
        // community.
        CanceledCommunityRequestArgs canceled;
        canceled.communityId = communityId;
        canceled.requestId = mine->id;
        canceled.pubKey = mine->publicKey;
        m_events->emitEvent(kRequestToJoinCommunityCanceled, canceled);
        // It leaves every list: a load read before must not file it again.
        m_communityLoads.noteRequest(mine->id);
        pending.erase(mine);
        m_communities.insert_or_assign(communityId, std::make_shared<const CommunityDto>(std::move(community)));
        noteChangedCommunity(communityId);
        // The notifications are handed on last, after the table has changed; a reply without them
        // passes a null value.
        const Json* notifications = records::tree::memberOf(response.result, "activityCenterNotifications");
        backend_calls::parseRawActivityCenterNotifications(*m_events, notifications ? *notifications : Json());
      },
      [](const std::string& error) { kLog.error("Error canceled request to join community", {{"msg", error}}); });
}

void Service::onAsyncGetRevealedAccountsForAllMembersCompleted(const QString& response) {
  BRIDGE_SLOT {
    catching(
        [&] {
          const CommunityMembersRevealedAccountsArgs args = readRevealedAccountsResult(response.toStdString());
          m_events->emitEvent(kCommunityMembersRevealedAccountsLoaded, args);
        },
        [](const std::string& error) {
          kLog.error("error while getting the community members' revealed addressesses", {{"msg", error}});
        });
  };
}

// Returns "" on success, also when there was nothing to do, and otherwise a text that begins with
// "Error joining the community: ".
std::string Service::spectateCommunity(const std::string& communityId) {
  if (const auto it = m_communities.find(communityId); it != m_communities.end()) {
    const CommunityDto& stored = *it->second;
    // Already open to the user, so no request is made. The two flags count together: joined
    // without isMember still goes to the backend.
    if (stored.spectated || (stored.joined && stored.isMember)) return {};
  }
  std::string failure;
  // A reply the spectating cannot use is a failure the caller is told of, like an
  // error of the backend: the community is not open to the user.
  const auto unusable = [&](const char* reason) {
    kLog.error("error: ", {{"procName", "spectateCommunity"}, {"errDesription", reason}});
    failure = std::string("Error joining the community: ") + reason;
  };
  catching(
      [&] {
        const RpcResponse response = callMessenger("spectateCommunity", Json::array({communityId}));
        // `unusable` sets the returned text and yields void, so this return leaves just the inner
        // body. The checks stand before the first change: a reply lacking the community or its
        // settings leaves the table as it was.
        if (!response.hasResult || response.result.is_null()) return unusable("result is nil");
        const Json* communityNode = firstElement(response.result, "communities");
        if (!communityNode) return unusable("no 'communities' key in response");
        const Json* settingsNode = firstElement(response.result, "communitiesSettings");
        if (!settingsNode) return unusable("no 'communitiesSettings' key in response");
        CommunityDto community = toCommunityDto(*communityNode);
        community.settings = toCommunitySettingsDto(*settingsNode);
        // Runs while the table still holds the earlier record of this community; the insert below
        // replaces it.
        keepStored(community, true);
        m_communities.insert_or_assign(communityId, std::make_shared<const CommunityDto>(community));
        noteChangedCommunity(communityId);
        // The ownership handed to the user waits in the activity center as a type-13
        // notification of this community.
        const bool isPendingOwnershipRequest =
            m_activityCenterService && m_activityCenterService->getNotificationForTypeAndCommunityId(communityId);
        if (m_chatService) {
          // Taken by value because the id may be rewritten below, while the community's own list,
          // which goes into the events, stays as received.
          for (ChatDto chat : community.chats) {
            // The chat service is asked by the full id. With community 0x02ab, a chat "c1" becomes
            // "0x02abc1", and one that already begins with 0x02ab is left alone, so the prefix is
            // not doubled.
            if (!std::string_view(chat.id).starts_with(communityId)) chat.id = communityId + chat.id;
            // An empty id in the answer means that the service does not know the chat. A known
            // chat is skipped and keeps the record it has.
            if (!m_chatService->getChatById(chat.id, false).id.empty()) continue;
            m_chatService->updateOrAddChat(chat);
          }
        }
        // This event takes a copy because the spectated event after it takes the community by
        // move; swapping the two blocks would announce an emptied record here.
        CommunitiesArgs updated;
        updated.communities.push_back(community);
        m_events->emitEvent(kCommunityUpdated, updated);
        CommunityArgs spectated;
        spectated.community = std::move(community);
        spectated.fromUserAction = true;
        spectated.isPendingOwnershipRequest = isPendingOwnershipRequest;
        m_events->emitEvent(kCommunitySpectated, spectated);
      },
      [&](const std::string& error) {
        kLog.error("Error joining the community", {{"msg", error}});
        failure = "Error joining the community: " + error;
      });
  return failure;
}

}  // namespace community
