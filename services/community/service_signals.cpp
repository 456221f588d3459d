// The community service's part of the backend's "messages.new" signal: the requests to
// join that it carries. Requests to communities the user manages land in their lists
// and reach the community sections as "newRequestToJoinCommunity",
// "requestToJoinCommunityAccepted" and "communityMemberStatusChanged"; the user's own
// request to rejoin tells that it waits for the new owner.
#include <string>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "records/communities/community_event_args.h"
#include "records/activity_center/activity_center_notifications_response.h"
#include "records/communities/community_events.h"
#include "records/signals/community_signals.h"
#include "records/signals/discord_signals.h"
#include "records/signals/message_signals.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/community/catching.h"
#include "services/community/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "records/signals/signal_events.h"

namespace community {
namespace {

using namespace records::communities;

const vlog::Logger kLog{"community-service"};

constexpr std::int64_t kPending = 1;
constexpr std::int64_t kDeclined = 2;
constexpr std::int64_t kAccepted = 3;
constexpr std::int64_t kAwaitingOwner = 7;

// The state is its own argument and is cut to one byte for the event; the values passed to it
// here, 2, 3 and 6, all fit.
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

// Each handler below captures this, so the subscriptions must end before the service does.
void Service::subscribeSignals() {
  m_subscriptions.on(
      signal_records::kCommunityFoundSignal,
      [this](const signal_records::CommunitySignal& signal) { handleCommunityFound(signal.community); });
  // A changed directory reaches the portal as it came; nothing is stored or marked.
  m_subscriptions.on(
      signal_records::kCuratedCommunitiesUpdateSignal, [this](const signal_records::CuratedCommunitiesSignal& signal) {
        CommunitiesArgs args;
        args.communities = signal.communities;
        m_events->emitEvent(kCuratedCommunitiesUpdated, args);
      });
  m_subscriptions.on(
      signal_records::kMessagesNewSignal, [this](const signal_records::MessageSignal& signal) { handleMessagesNewSignal(signal); });
  m_subscriptions.on<backend_calls::RawActivityCenterNotificationsArgs>(
      backend_calls::kRawActivityCenterNotificationsEvent,
      [this](const backend_calls::RawActivityCenterNotificationsArgs& args) {
        // The raw event carries its JSON behind a pointer; a null pointer, or anything but an
        // array, is passed over without a log line.
        if (!args.notifications || !args.notifications->is_array()) return;
        for (const auto& raw : *args.notifications)
          reconcileMembershipRequestFromNotification(*activity_center::toActivityCenterNotificationDto(raw));
      });
  // Notifications that are already converted go through the same reconciliation, so a decline is
  // picked up from either event.
  m_subscriptions.on<activity_center::ActivityCenterNotificationsArgs>(
      activity_center::kActivityCenterNotificationsReceivedEvent,
      [this](const activity_center::ActivityCenterNotificationsArgs& args) {
        for (const auto& notification : args.activityCenterNotifications)
          if (notification) reconcileMembershipRequestFromNotification(*notification);
      });
  subscribeDiscordSignals();
  m_subscriptions.on(
      signal_records::kDiscordCommunityImportCleanedUpSignal,
      [this](const signal_records::DiscordCommunityImportCleanedUpSignal& signal) {
        // A cleaned-up import goes out as the event for a left community, with just the id; the
        // stored communities are not touched here.
        CommunityIdArgs args;
        args.communityId = signal.communityId;
        m_events->emitEvent(kCommunityLeft, args);
      });
  // One "started" per download however many import signals come, and one "finished"
  // when the last download under way ends.
  m_subscriptions.on(
      signal_records::kImportingHistoryArchiveMessagesSignal, [this](const signal_records::HistoryArchivesSignal& signal) {
        // The set insert reports whether the id is new, so a second import signal for the same
        // community ends here.
        if (!m_archiveDownloadCommunityIds.insert(signal.communityId).second) return;
        CommunityIdArgs args;
        args.communityId = signal.communityId;
        m_events->emitEvent(kCommunityHistoryArchivesDownloadStarted, args);
      });
  m_subscriptions.on(
      signal_records::kDownloadingHistoryArchivesFinishedSignal, [this](const signal_records::HistoryArchivesSignal& signal) {
        // The erase has to run before the emptiness test. With A and B under way, A's signal
        // leaves B in the set and stays silent; B's empties it and sends the event, which names B
        // alone. An id that was not in the set returns at once, even when the set is empty.
        if (!m_archiveDownloadCommunityIds.erase(signal.communityId) || !m_archiveDownloadCommunityIds.empty()) return;
        CommunityIdArgs args;
        args.communityId = signal.communityId;
        m_events->emitEvent(kCommunityHistoryArchivesDownloadFinished, args);
      });
  m_subscriptions.on(
      signal_records::kMemberReevaluationStatusSignal,
      [this](const signal_records::CommunityMemberReevaluationStatusSignal& signal) {
        // The status concerns the community as a whole, so memberPubkey stays unset.
        CommunityMemberStateArgs args;
        args.communityId = signal.communityId;
        args.state = signal.status;
        m_events->emitEvent(kCommunityMemberReevaluationStatus, args);
      });
}

// A found community replaces the stored entry but keeps its settings, requests to
// join and curated marks; when that entry was a curated placeholder (an id the
// directory listed before the backend knew it), the portal is told it was found.
void Service::handleCommunityFound(const CommunityDto& found) {
  // The old entry is read, and tested for being a placeholder, before the insert below overwrites
  // it; afterwards the two kinds could not be told apart.
  const auto previous = getCommunityById(found.id);
  const bool placeholder = isCuratedPlaceholder(*previous);
  CommunityDto entry = found;
  keepStored(entry, true);
  // The map gets its own copy because entry is moved into the event arguments afterwards. Stored
  // records are const and shared, so whoever still holds the previous pointer keeps seeing the old
  // record.
  m_communities.insert_or_assign(entry.id, std::make_shared<const CommunityDto>(entry));
  noteChangedCommunity(entry.id);
  CommunityArgs args;
  args.community = std::move(entry);
  m_events->emitEvent(kCommunityDataImported, args);
  if (placeholder) m_events->emitEvent(kCuratedCommunityFound, args);
}

// The order of the parts matters, because each step looks at the stored communities as the steps
// before it left them.
void Service::handleMessagesNewSignal(const signal_records::MessageSignal& signal) {
  for (const CommunityMembershipRequestDto& request : signal.requestsToJoinCommunity) handleRequestToJoin(request);
  // Requests have been filed by now, so a notification can decline a request from the same signal:
  // a request that came with state 1 is in the pending list when its notification looks for it.
  for (const auto& notification : signal.activityCenterNotifications)
    if (notification) reconcileMembershipRequestFromNotification(*notification);
  if (!signal.communities.empty()) handleCommunityUpdates(signal.communities, signal.removedChats);
  // Settings come apart from the community record; joined communities show them at once.
  for (const auto& settings : signal.communitiesSettings) {
    // This lookup runs after the signal's community updates, so it sees what they stored. Settings
    // for a community that is still unknown are dropped silently.
    if (!m_communities.count(settings.communityId)) continue;
    // Stored records are const, so a change means copying the record, editing the copy and storing
    // it. The store call gets a copy as well, since the event takes the original afterwards.
    CommunityDto community = *getCommunityById(settings.communityId);
    community.settings = settings;
    const bool joined = community.joined;
    store(community);
    if (!joined) continue;
    CommunityArgs args;
    args.community = std::move(community);
    m_events->emitEvent(kCommunityEdited, args);
  }
}

void Service::reconcileMembershipRequestFromNotification(const activity_center::ActivityCenterNotificationDto& notification) {
  // Notifications number their states differently from requests: 3 is declined here but accepted
  // in a request, where declined is 2. That is why kDeclined is passed on below and not the
  // notification's own number.
  constexpr std::int64_t kRequestToJoinNotification = 8;
  constexpr std::int64_t kDeclinedStatus = 3;
  if (notification.notificationType != kRequestToJoinNotification || notification.membershipStatus != kDeclinedStatus ||
      notification.communityId.empty() || notification.id.empty() || notification.author.empty() ||
      !m_communities.count(notification.communityId))
    return;
  // The notification's id doubles as the request's id. One found in neither the pending nor the
  // declined list ends here, so it does not reach the update and cause an error line.
  if (getPendingRequestIndex(notification.communityId, notification.id) == -1 &&
      getDeclinedRequestIndex(notification.communityId, notification.id) == -1)
    return;
  catching(
      [&] {
        // Holding the shared pointer keeps this record alive for the whole call, even if the
        // update replaces the map's entry for the community.
        const std::shared_ptr<const CommunityDto> stored = getCommunityById(notification.communityId);
        if (updateMembershipRequestToNewState(notification.communityId, notification.id, *stored, kDeclined)) {
          CommunityMemberStateArgs args;
          args.communityId = notification.communityId;
          args.memberPubkey = notification.author;
          args.state = static_cast<std::uint8_t>(kDeclined);
          m_events->emitEvent(kCommunityMemberStatusChanged, args);
        }
      },
      [](const std::string& error) {
        kLog.error("Error reconciling membership request from activity center notification", {{"msg", error}});
      });
}

// Files one request in two stages: the branches add it to a list when it is missing and announce
// it, then the update at the end moves it to the list of its state. Branches that return early
// have nothing left to move.
void Service::handleRequestToJoin(const CommunityMembershipRequestDto& request) {
  const std::string& communityId = request.communityId;
  if (!m_communities.count(communityId)) {
    kLog.error("Received a membership request for an unknown community", {{"communityId", communityId}});
    return;
  }
  // The three flags describe the lists before this request changes them; the appends below do not
  // refresh them.
  const bool inPending = getPendingRequestIndex(communityId, request.id) != -1;
  const bool inDeclined = getDeclinedRequestIndex(communityId, request.id) != -1;
  const bool inAwaiting = getAwaitingAddressesRequestIndex(communityId, request.id) != -1;
  const bool listed = inPending || inDeclined || inAwaiting;
  // The pointer to member picks which of the community's lists receives the request, so the copy,
  // append and store steps are written once.
  const auto appendTo = [&](std::vector<CommunityMembershipRequestDto> CommunityDto::*list) {
    CommunityDto community = *getCommunityById(communityId);
    (community.*list).push_back(request);
    store(std::move(community));
  };

  if (request.state == kAwaitingOwner && !inAwaiting) {
    appendTo(&CommunityDto::awaitingAddressesRequestsToJoin);
    // Other members' requests are filed in the same way, but the waiting event goes out just for
    // the user's own.
    if (request.publicKey == global::getUserProfile()->getPubKey().toStdString()) {
      CommunityIdArgs args;
      args.communityId = communityId;
      m_events->emitEvent(kWaitingOnNewCommunityOwnerToConfirmRequestToRejoin, args);
    }
  } else if (request.state == kPending) {
    // A request the list holds already is not announced a second time.
    if (!inPending) {
      appendTo(&CommunityDto::pendingRequestsToJoin);
      m_events->emitEvent(kNewRequestToJoinCommunity, requestArgs(request));
    }
  } else if (request.state == kAccepted) {
    // Acceptance is announced whether or not the request was listed, since the request may have
    // been unknown here until now.
    m_events->emitEvent(kRequestToJoinCommunityAccepted, requestArgs(request));
    // With no list to move the request from, the status event is sent directly. Returning keeps
    // the update from treating the request as unknown and the last step from sending the status
    // twice.
    if (!listed) {
      m_events->emitEvent(kCommunityMemberStatusChanged, memberState(request, kAccepted));
      return;
    }
  } else if (request.state == kDeclined && !listed) {
    // An unlisted decline goes straight to its final list, so no move follows. A decline that is
    // already listed skips this branch and is handled by the update.
    appendTo(&CommunityDto::declinedRequestsToJoin);
    m_events->emitEvent(kCommunityMemberStatusChanged, memberState(request, kDeclined));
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
  // States 1 and 7 change lists without a member status event. For example, a pending request
  // arriving with state 3 sends the accepted event above, and then, if the update reports a
  // change, a status event with 3. When the update fails, changed stays false and nothing is sent.
  if (changed && (request.state == kDeclined || request.state == kAccepted || request.state == 6))
    m_events->emitEvent(kCommunityMemberStatusChanged, memberState(request, request.state));
}

}  // namespace community
