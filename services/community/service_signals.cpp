// The community service's part of the backend's "messages.new" signal: the requests to
// join that it carries. Requests to communities the user manages land in their lists
// and reach the community sections as "newRequestToJoinCommunity",
// "requestToJoinCommunityAccepted" and "communityMemberStatusChanged"; the user's own
// request to rejoin tells that it waits for the new owner.
#include <string>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "records/communities/community_event_args.h"
#include "records/signals/message_signals.h"
#include "services/community/catching.h"
#include "services/community/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace community {
namespace {

using namespace records::communities;

const vlog::Logger kLog{"community-service"};

constexpr std::int64_t kPending = 1;
constexpr std::int64_t kDeclined = 2;
constexpr std::int64_t kAccepted = 3;
constexpr std::int64_t kAwaitingOwner = 7;

CommunityMemberStateArgs memberState(const CommunityMembershipRequestDto& request, std::int64_t state) {
  CommunityMemberStateArgs args;
  args.communityId = request.communityId;
  args.memberPubkey = request.publicKey;
  args.state = static_cast<std::uint8_t>(state);
  return args;
}

CommunityRequestArgs requestArgs(const CommunityMembershipRequestDto& request) {
  CommunityRequestArgs args;
  args.communityRequest = request;
  return args;
}

}  // namespace

void Service::handleMessagesNewSignal(const signal_records::MessageSignal& signal) {
  for (const CommunityMembershipRequestDto& request : signal.requestsToJoinCommunity) handleRequestToJoin(request);
}

void Service::handleRequestToJoin(const CommunityMembershipRequestDto& request) {
  const std::string& communityId = request.communityId;
  if (!m_communities.count(communityId)) {
    kLog.error("Received a membership request for an unknown community", {{"communityId", communityId}});
    return;
  }
  const bool inPending = getPendingRequestIndex(communityId, request.id) != -1;
  const bool inDeclined = getDeclinedRequestIndex(communityId, request.id) != -1;
  const bool inAwaiting = getAwaitingAddressesRequestIndex(communityId, request.id) != -1;
  const bool listed = inPending || inDeclined || inAwaiting;
  const auto appendTo = [&](std::vector<CommunityMembershipRequestDto> CommunityDto::*list) {
    CommunityDto community = *getCommunityById(communityId);
    (community.*list).push_back(request);
    store(std::move(community));
  };

  if (request.state == kAwaitingOwner && !inAwaiting) {
    appendTo(&CommunityDto::awaitingAddressesRequestsToJoin);
    if (request.publicKey == global::getUserProfile()->getPubKey().toStdString()) {
      CommunityIdArgs args;
      args.communityId = communityId;
      m_events->emitEvent("waitingOnNewCommunityOwnerToConfirmRequestToRejoin", args);
    }
  } else if (request.state == kPending) {
    // A request the list holds already is not announced a second time.
    if (!inPending) {
      appendTo(&CommunityDto::pendingRequestsToJoin);
      m_events->emitEvent("newRequestToJoinCommunity", requestArgs(request));
    }
  } else if (request.state == kAccepted) {
    m_events->emitEvent("requestToJoinCommunityAccepted", requestArgs(request));
    if (!listed) {
      m_events->emitEvent("communityMemberStatusChanged", memberState(request, kAccepted));
      return;
    }
  } else if (request.state == kDeclined && !listed) {
    appendTo(&CommunityDto::declinedRequestsToJoin);
    m_events->emitEvent("communityMemberStatusChanged", memberState(request, kDeclined));
    return;
  }

  // Every request known to the community moves to the list of its new state; one it
  // does not know is logged and the signal's other requests still count.
  bool changed = false;
  catching(
      [&] {
        const std::shared_ptr<const CommunityDto> stored = getCommunityById(communityId);
        changed = updateMembershipRequestToNewState(communityId, request.id, *stored, request.state);
      },
      [](const std::string& error) { kLog.error("Unknown request", {{"msg", error}}); });
  if (changed && (request.state == kDeclined || request.state == kAccepted || request.state == 6))
    m_events->emitEvent("communityMemberStatusChanged", memberState(request, request.state));
}

}  // namespace community
