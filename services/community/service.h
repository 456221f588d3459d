// The community service: the client's picture of every community the user knows
// (the table of communities by id, the tags, each community's metrics by kind and its
// requests to join), loaded after login and kept current from backend replies; the
// operations on a community, its members, channels and categories.
// Every change is announced on the event bus. Its QObject face ("Service") takes
// the results of its background tasks on the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/event_subscriptions.h"
#include "core/tasks/task_arg_enums.h"
#include "core/tasks/task_result.h"
#include "qml_bridge/bridge_object.h"
#include "records/communities/community_dto.h"
#include "services/community/changed_while_asked.h"
#include "records/communities/permission_check_dto.h"

class EventEmitter;
class ThreadPool;
namespace activity_center {
class Service;
struct ActivityCenterNotificationDto;
}
namespace chat {
class Service;
}
namespace message {
class Service;
}
namespace signal_records {
struct MessageSignal;
}
namespace records::rpc {
struct RpcError;
struct RpcResponse;
}  // namespace records::rpc

namespace community {

using records::communities::Category;
using records::communities::ChatDto;
using records::communities::CommunityDto;
using records::communities::CommunityMembershipRequestDto;
using records::communities::CommunityMetricsDto;

// An RpcError read from its JSON text; the reader's error when it does not read.
records::rpc::RpcError decodeRpcError(std::string_view text);
// An RpcResponse ({"jsonrpc","result","id","error"}) read from its JSON text.
records::rpc::RpcResponse decodeRpcResponse(std::string_view text);

// The loading replies as read: the tags, the communities, their settings and the
// requests to join that read, in reply order; `read` tells how far the reading got.
struct CommunitiesData : TaskResultObject {
  enum Stage { None, Tags, Communities, Settings, Requests };
  std::string error;      // the task's own failure: nothing was read
  std::string readError;  // the reading stopped at `read`; what came before applies
  Stage read = None;
  std::string tags;
  std::vector<CommunityDto> communities;
  std::vector<records::communities::CommunitySettingsDto> settings;
  std::vector<CommunityMembershipRequestDto> requests;
};

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService, std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<message::Service> messageService);
  ~Service() override;

  // Starts loading every community (tags, communities, settings, requests to join,
  // collapsed categories); "communityDataLoaded" follows.
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // --- the table ---
  // The stored community, or the empty community (empty id) for an empty or unknown
  // id. Never fails, never adds an entry. The record stays as it is while held.
  std::shared_ptr<const CommunityDto> getCommunityById(const std::string& communityId) const;
  std::vector<std::shared_ptr<const CommunityDto>> getAllCommunities() const;
  const std::string& getCommunityTags() const { return m_communityTags; }
  // The metrics of that kind of a community, as the last request of that kind asked;
  // empty metrics when none came.
  CommunityMetricsDto getCommunityMetrics(const std::string& communityId, CommunityMetricsType metricsType) const;
  // Copies of the community's channels of that category ("" for those without one),
  // by ascending position; none (and an error line) for an unknown community.
  std::vector<ChatDto> getChatsInCategory(const std::string& communityId, const std::string& categoryId) const;
  // Copies of the community's channels with those ids, in the ids' order; unknown ids
  // are passed over.
  std::vector<ChatDto> getCommunityChatsByIds(const CommunityDto& community, const std::vector<std::string>& chatIds) const;
  // Stores a community read from a reply (with the stored one's requests to join),
  // announcing each member whose standing changed.
  void checkForMemberStatusUpdates(CommunityDto community);
  // Announces categories of `community` whose position or name differ from `stored`.
  void checkForCategoryPropertyUpdates(const CommunityDto& community, const CommunityDto& stored);

  // --- background requests, answered by events ---
  // Asks the backend for a community, unless the same one was asked for less than
  // `minimumInterval` ago (a DBG line then); an interval of zero always asks.
  void requestCommunityInfo(const std::string& communityId, bool importing = false, bool tryDatabase = true,
                            std::chrono::milliseconds minimumInterval = std::chrono::minutes(10));
  // The curated directory's load was started, its answer to come to
  // onAsyncLoadCuratedCommunitiesDone: a community that changes in the table meanwhile
  // keeps the change.
  void curatedCommunitiesLoadStarted() { m_curatedLoads.asked(); }
  // Returns the number the service gave the check (from 1 on, a new one each call); its
  // answer or failure carries it back, so that each asker can tell its own check's from
  // those of the others, and its latest from earlier ones.
  std::int64_t asyncCheckPermissionsToJoin(const std::string& communityId, const std::vector<std::string>& addresses);
  void asyncRequestToJoinCommunity(const std::string& communityId, const std::string& ensName,
                                   const std::vector<std::string>& addressesToShare,
                                   const std::vector<std::string>& signatures, const std::string& airdropAddress);
  void asyncEditSharedAddresses(const std::string& communityId, const std::vector<std::string>& addressesToShare,
                                const std::vector<std::string>& signatures, const std::string& airdropAddress);
  void asyncAcceptRequestToJoinCommunity(const std::string& communityId, const std::string& requestId);
  void asyncDeclineRequestToJoinCommunity(const std::string& communityId, const std::string& requestId);
  void asyncRemoveUserFromCommunity(const std::string& communityId, const std::string& pubKey);
  void asyncBanUserFromCommunity(const std::string& communityId, const std::string& pubKey, bool deleteAllMessages);
  void asyncUnbanUserFromCommunity(const std::string& communityId, const std::string& pubKey);
  void toggleCollapsedCommunityCategoryAsync(const std::string& communityId, const std::string& categoryId,
                                             bool collapsed);
  void asyncCollectCommunityMetrics(const std::string& communityId, CommunityMetricsType metricsType,
                                    const std::string& intervals);
  void collectCommunityMetricsMessagesTimestamps(const std::string& communityId, const std::string& intervals);
  void collectCommunityMetricsMessagesCount(const std::string& communityId, const std::string& intervals);

  // --- membership: revealed accounts, permission checks, spectating (service_membership.cpp) ---
  // Loads the accounts every member of the community revealed, in the background; they
  // arrive as "communityMembersRevealedAccountsLoaded".
  void asyncGetRevealedAccountsForAllMembers(const std::string& communityId);
  // Asks the backend to evaluate the members' token-gated permissions again.
  void asyncReevaluateCommunityMembersPermissions(const std::string& communityId);
  // Loads the accounts one member revealed; "communityMemberRevealedAccountsLoaded".
  void asyncGetRevealedAccountsForMember(const std::string& communityId, const std::string& memberPubkey);
  // Withdraws the user's first pending request to join the community.
  void cancelRequestToJoinCommunity(const std::string& communityId);
  // Looks into the community without joining it: stored as the backend returns it, its
  // channels known to the chat service, then "communityUpdated" and "communitySpectated".
  // Empty on success and when the community is spectated or joined already, else
  // "Error joining the community: " and the reason.
  std::string spectateCommunity(const std::string& communityId);

  // --- the community as a whole (main thread, errors logged) ---
  // The created community, or none when the backend's reply holds none.
  std::shared_ptr<const CommunityDto> createCommunity(const std::string& name, const std::string& description,
                                                      const std::string& introMessage, const std::string& outroMessage,
                                                      std::int64_t access, const std::string& color,
                                                      const std::string& tags, const std::string& imageUrl,
                                                      std::int64_t aX, std::int64_t aY, std::int64_t bX,
                                                      std::int64_t bY, bool historyArchiveSupportEnabled,
                                                      bool pinMessageAllMembersEnabled, const std::string& bannerJson);
  // Logo and banner are {imagePath, cropRect} texts; tags a JSON array text ("" is "[]").
  void editCommunity(const std::string& communityId, const std::string& name, const std::string& description,
                     const std::string& introMessage, const std::string& outroMessage, std::int64_t access,
                     const std::string& color, const std::string& tags, const std::string& logoJsonData,
                     const std::string& bannerJsonData, bool historyArchiveSupportEnabled,
                     bool pinMessageAllMembersEnabled);
  // The community's key text, "" on failure. Never logged.
  std::string exportCommunity(const std::string& communityId);
  // "" on success, else "Error sharing community: " and the reason.
  std::string shareCommunityToUsers(const std::string& communityId, const std::string& pubKeysJson,
                                    const std::string& inviteMessage);
  void leaveCommunity(const std::string& communityId);
  // Whether a member of one of the user's communities goes by that name; false on failure.
  bool isDisplayNameDupeOfCommunityMember(const std::string& displayName);
  // Makes this device the community's control node: "communityUpdated" with it.
  void promoteSelfToControlNode(const std::string& communityId);
  void setCommunityMuted(const std::string& communityId, std::int64_t mutedType);
  void muteCategory(const std::string& communityId, const std::string& categoryId, std::int64_t interval);
  void unmuteCategory(const std::string& communityId, const std::string& categoryId);
  void markAllReadInCommunity(const std::string& communityId);
  // The names the chat section's forwards use for the category mutes and channels.
  void muteCommunityCategory(const std::string& communityId, const std::string& categoryId, std::int64_t interval) {
    muteCategory(communityId, categoryId, interval);
  }
  void unmuteCommunityCategory(const std::string& communityId, const std::string& categoryId) {
    unmuteCategory(communityId, categoryId);
  }

  // --- channels and categories (main thread, errors logged) ---
  void createCommunityChannel(const std::string& communityId, const std::string& name, const std::string& description,
                              const std::string& emoji, const std::string& color, const std::string& categoryId,
                              bool viewersCanPostReactions, bool hideIfPermissionsNotMet);
  void editCommunityChannel(const std::string& communityId, const std::string& channelId, const std::string& name,
                            const std::string& description, const std::string& emoji, const std::string& color,
                            const std::string& categoryId, std::int64_t position, bool viewersCanPostReactions,
                            bool hideIfPermissionsNotMet);
  void createCommunityChat(const std::string& communityId, const std::string& name, const std::string& description,
                           const std::string& emoji, const std::string& color, const std::string& categoryId,
                           bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
    createCommunityChannel(communityId, name, description, emoji, color, categoryId, viewersCanPostReactions,
                           hideIfPermissionsNotMet);
  }
  void editCommunityChat(const std::string& communityId, const std::string& channelId, const std::string& name,
                         const std::string& description, const std::string& emoji, const std::string& color,
                         const std::string& categoryId, std::int64_t position, bool viewersCanPostReactions,
                         bool hideIfPermissionsNotMet) {
    editCommunityChannel(communityId, channelId, name, description, emoji, color, categoryId, position,
                         viewersCanPostReactions, hideIfPermissionsNotMet);
  }
  void deleteCommunityChat(const std::string& communityId, const std::string& chatId);
  void reorderCommunityChat(const std::string& communityId, const std::string& categoryId, const std::string& chatId,
                            std::int64_t position);
  void createCommunityCategory(const std::string& communityId, const std::string& name,
                               const std::vector<std::string>& chatIds);
  void editCommunityCategory(const std::string& communityId, const std::string& categoryId, const std::string& name,
                             const std::vector<std::string>& chatIds);
  void deleteCommunityCategory(const std::string& communityId, const std::string& categoryId);
  void reorderCommunityCategories(const std::string& communityId, const std::string& categoryId, std::int64_t position);
  // Creates the permission (empty id) or edits it; the outcome comes as an event.
  void createOrEditCommunityTokenPermission(const std::string& communityId,
                                            const records::communities::CommunityTokenPermissionDto& permission);
  void deleteCommunityTokenPermission(const std::string& communityId, const std::string& permissionId);
  // Deletes one member's message (messageId in chatId), or all of them when either is
  // empty; the deleted ones are announced as "messagesDeleted".
  void deleteCommunityMemberMessages(const std::string& communityId, const std::string& memberPubKey,
                                     const std::string& messageId, const std::string& chatId);

  // --- Discord import (service_discord.cpp); the backend answers with signals ---
  // The three requests answer whether the backend took them (a failure is logged), so
  // that a view waiting for the signals can stop waiting.
  bool requestExtractDiscordChannelsAndCategories(const std::vector<std::string>& filesToImport);
  bool requestImportDiscordCommunity(const std::string& name, const std::string& description,
                                     const std::string& introMessage, const std::string& outroMessage,
                                     std::int64_t access, const std::string& color, const std::string& tags,
                                     const std::string& imagePath, std::int64_t aX, std::int64_t aY, std::int64_t bX,
                                     std::int64_t bY, bool historyArchiveSupportEnabled,
                                     bool pinMessageAllMembersEnabled, std::int64_t fromTimestamp,
                                     const std::vector<std::string>& filesToImport);
  bool requestImportDiscordChannel(const std::string& name, const std::string& discordChannelId,
                                   const std::string& communityId, const std::string& description,
                                   const std::string& color, const std::string& emoji, std::int64_t fromTimestamp,
                                   const std::vector<std::string>& filesToImport);
  void requestCancelDiscordCommunityImport(const std::string& id);
  void requestCancelDiscordChannelImport(const std::string& discordChannelId);

  // --- links and keys (service_links.cpp): the backend's text, "" on failure ---
  std::string shareCommunityUrlWithChatKey(const std::string& communityId);
  std::string shareCommunityUrlWithData(const std::string& communityId);
  std::string shareCommunityChannelUrlWithChatKey(const std::string& communityId, const std::string& chatId);
  std::string shareCommunityChannelUrlWithData(const std::string& communityId, const std::string& chatId);
  // The key is sent and otherwise never logged or kept; a failure echoing it logs "<redacted>".
  std::string getCommunityPublicKeyFromPrivateKey(const std::string& communityPrivateKey);

  // The clock of the community-info rate limit; steady by default (tests step it).
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  void setClock(Clock clock) { m_clock = std::move(clock); }

  // --- requests to join ---
  std::int64_t getPendingRequestIndex(const std::string& communityId, const std::string& requestId) const;
  std::int64_t getDeclinedRequestIndex(const std::string& communityId, const std::string& requestId) const;
  std::int64_t getAwaitingAddressesRequestIndex(const std::string& communityId, const std::string& requestId) const;
  // The requester's key of a pending (else declined) request; RpcException
  // "Community request not found: <id>" otherwise.
  std::string getUserPubKeyFromPendingRequest(const std::string& communityId, const std::string& requestId) const;
  // Moves the request to the list of its new state and stores the community with
  // updatedCommunity's members; false when nothing changed.
  bool updateMembershipRequestToNewState(const std::string& communityId, const std::string& requestId,
                                         const CommunityDto& updatedCommunity, std::int64_t newState);
  // Applies a request-to-join reply's "requestsToJoinCommunity"; false without one.
  bool addMyRequestsToJoin(const nlohmann::ordered_json& result);
  // The handler of "signal:messages.new", subscribed by `init`: the requests to join
  // it carries, in order (service_signals.cpp).
  void handleMessagesNewSignal(const signal_records::MessageSignal& signal);
  // Stores each pushed community and announces what changed against the stored record
  // (service_reconcile.cpp). `removedChats` are the chats the same signal removed.
  void handleCommunityUpdates(const std::vector<CommunityDto>& communities,
                              const std::vector<std::string>& removedChats);
  // The chat service's copies of the community's channels in that category, in list order.
  std::vector<ChatDto> getCategoryChats(const CommunityDto& community, const std::string& categoryId) const;
  void notifyChatMemberUpdated(const std::string& chatId, const records::messages::ChatMember& member);

 public slots:
  void asyncCommunitiesDataLoaded(const QString& response);
  void onAsyncCollapseCategoryDone(const QString& rpcResponse);
  void asyncCommunityMetricsLoaded(const QString& rpcResponse);
  void asyncCommunityInfoLoaded(const QString& communityIdAndRpcResponse);
  void onAsyncCheckPermissionsToJoinDone(const QString& rpcResponse);
  void onAsyncRequestToJoinCommunityDone(const QString& communityIdAndRpcResponse);
  void onAsyncEditSharedAddressesDone(const QString& communityIdAndRpcResponse);
  void onAsyncAcceptRequestToJoinCommunityDone(const QString& response);
  void onAsyncLoadCuratedCommunitiesDone(const QString& response);
  void onAsyncDeclineRequestToJoinCommunityDone(const QString& response);
  void onAsyncCommunityMemberActionCompleted(const QString& response);
  bool isMyCommunityRequestPending(const QString& communityId);
  bool waitingOnNewCommunityOwnerToConfirmRequestToRejoin(const QString& communityId);
  void onAsyncGetRevealedAccountsForMemberCompleted(const QString& response);
  void onAsyncGetRevealedAccountsForAllMembersCompleted(const QString& response);
  void onAsyncReevaluateCommunityMembersPermissionsCompleted(const QString& response);

 private:
  // Stores what read, and announces the load when everything did.
  void applyCommunitiesData(CommunitiesData data);
  // The community of that id changed in the table: the answers of the requests under way
  // were read before.
  void noteChangedCommunity(const std::string& communityId);
  // A community the curated directory listed before the backend knew it: an id and the
  // marks, without its name or description.
  static bool isCuratedPlaceholder(const CommunityDto& community);
  void startLoadingCommunitiesData();
  void communityInfoLoaded(const nlohmann::ordered_json& result);
  void store(CommunityDto community);
  // A community from a reply or a signal keeps what its reader cannot fill from the
  // stored one: the settings unless it brings its own, the requests to join and,
  // with `marks`, the curated and featured marks.
  void keepStored(CommunityDto& community, bool marks) const;
  // "signal:community.found": stored and announced (service_signals.cpp).
  void handleCommunityFound(const CommunityDto& found);
  void subscribeDiscordSignals();
  // One request to join of a "messages.new" signal.
  void handleRequestToJoin(const CommunityMembershipRequestDto& request);
  // The backend signals and activity-center events the service follows (service_signals.cpp).
  void subscribeSignals();
  // A declined request to join that an activity-center notification reveals.
  void reconcileMembershipRequestFromNotification(const activity_center::ActivityCenterNotificationDto& notification);
  void reconcileCommunity(CommunityDto community, const std::vector<std::string>& removedChats);
  void reconcileCategories(const CommunityDto& community, const CommunityDto& prev);
  // `membersChanged`: the community's own member list changed, which tells it for every
  // channel that shares that list.
  void reconcileChannels(const CommunityDto& community, const CommunityDto& prev,
                         const std::vector<std::string>& removedChats, bool membersChanged);
  void reconcilePermissions(const CommunityDto& community, const CommunityDto& prev);
  // The stored community; a key error "key not found: <id>" when there is none.
  const CommunityDto& stored(const std::string& communityId) const;
  std::vector<ChatDto> regroupChannels(const std::string& communityId, const nlohmann::ordered_json& changes,
                                       bool refreshAll);
  template <class TaskArg>
  void startTask(TaskArg& arg, void (*body)(std::string_view), const char* slot);
  template <class TaskArg>
  void answerRequestToJoin(const std::string& communityId, const std::string& requestId, bool accepting,
                           void (*body)(std::string_view), const char* slot);
  // Notes the stored community as a moderation action on one of its members starts; an
  // action already under way on that member keeps the community from before it.
  void noteCommunityBeforeAction(const std::string& communityId, const std::string& pubKey);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<activity_center::Service> m_activityCenterService;
  std::shared_ptr<message::Service> m_messageService;
  std::unordered_map<std::string, std::shared_ptr<const CommunityDto>> m_communities;
  std::string m_communityTags;
  // By community and kind: an answer of one kind never stands for another's.
  std::map<std::pair<std::string, CommunityMetricsType>, CommunityMetricsDto> m_communityMetrics;
  std::shared_ptr<const CommunityDto> m_emptyCommunity;
  std::unordered_map<std::string, std::chrono::steady_clock::time_point> m_requestedCommunityInfo;
  Clock m_clock = [] { return std::chrono::steady_clock::now(); };
  // Communities whose history archives are being downloaded.
  std::unordered_set<std::string> m_archiveDownloadCommunityIds;
  // The stored community when a moderation action on one of its members started, by
  // community and member key. The action's answer is judged against it: the
  // community's own update ("messages.new") can reach the table before the answer does.
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const CommunityDto>> m_communitiesBeforeAction;
  // The generation of the last metrics request of each community and kind: an answer
  // to an earlier request (other intervals) that comes after a later one's is dropped.
  std::map<std::pair<std::string, CommunityMetricsType>, std::int64_t> m_metricsAsked;
  std::int64_t m_metricsGeneration = 0;
  // The requests whose answers replace communities, by kind, each with the communities
  // that changed in the table while they were under way: the loads of every community,
  // the loads of the curated directory, and the fetches of one community by its id.
  ChangedWhileAsked m_communityLoads;
  ChangedWhileAsked m_curatedLoads;
  std::unordered_map<std::string, ChangedWhileAsked> m_infoRequests;
  // The number of the latest join check started.
  std::int64_t m_lastJoinCheckNumber = 0;
  EventSubscriptions m_subscriptions;
};

}  // namespace community
