// A community the backend pushes whole (with "messages.new") turned into the client's
// state and into fine-grained events: the new record replaces the stored one, the chat
// service follows the channels, and each kind of difference is announced in a fixed
// order, so that sections, channel lists, member lists and permission views update
// only what changed.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/community_token_calls.h"
#include "services/chat/service.h"
#include "services/community/catching.h"
#include "services/community/holds_id.h"
#include "services/community/messenger_call.h"
#include "services/community/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "records/communities/community_events.h"

namespace community {
namespace {

using Json = nlohmann::ordered_json;
using namespace records::communities;
using records::messages::ChatMember;
using records::messages::MemberRole;

const vlog::Logger kLog{"community-service"};

// Symbols are the whole identity here: an entry whose other fields differ still counts as held
// when its symbol matches.
bool holdsSymbol(const std::vector<CommunityTokensMetadataDto>& list, const std::string& symbol) {
  return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.symbol == symbol; });
}

// The community's first member in the owner's role; none when no member is.
const ChatMember* findOwner(const CommunityDto& community) {
  // The returned pointer refers into the record's own member list, so it is usable only while that
  // record lives. The search stops at the first match, and a record with no members gives null.
  for (const auto& member : community.members)
    if (member.role == MemberRole::Owner) return &member;
  return nullptr;
}

// Every call in this file leaves fromUserAction at false, because these events come from a pushed
// record. The record is copied into the arguments, so later edits to the caller's copy do not
// reach them.
CommunityArgs communityArgs(const CommunityDto& community, bool fromUserAction = false) {
  CommunityArgs args;
  args.community = community;
  args.fromUserAction = fromUserAction;
  return args;
}

// The state travels as a plain number; callers cast it from MembershipRequestState.
CommunityMemberStateArgs memberState(const std::string& communityId, const std::string& key, std::uint8_t state) {
  CommunityMemberStateArgs args;
  args.communityId = communityId;
  args.memberPubkey = key;
  args.state = state;
  return args;
}

// What a channel shows that the comparison follows; counters and the reaction flag
// of the user are left out.
bool channelEdited(const ChatDto& now, const ChatDto& before) {
  // Position and category are left out as well, because reconcileChannels announces each with its
  // own event. Member lists are compared there too, separately from this check.
  return now.name != before.name || now.description != before.description || now.color != before.color ||
         now.emoji != before.emoji || now.viewersCanPostReactions != before.viewersCanPostReactions ||
         now.canPost != before.canPost || now.canView != before.canView ||
         now.hideIfPermissionsNotMet != before.hideIfPermissionsNotMet || now.tokenGated != before.tokenGated ||
         now.missingEncryptionKey != before.missingEncryptionKey;
}

// A permission changed when its kind, privacy or state did, or what it asks for: the
// criteria by symbol (amounts, names, decimals, ENS patterns) and the channels it holds.
bool permissionChanged(const CommunityTokenPermissionDto& now, const CommunityTokenPermissionDto& before) {
  // Comparing the sizes first lets the loops below search in one direction only. With equal counts
  // and distinct entries, anything dropped implies something new: going from {A, B} to {A, C}, the
  // search for C fails and reports the change.
  if (now.type != before.type || now.isPrivate != before.isPrivate || now.state != before.state ||
      now.tokenCriteria.size() != before.tokenCriteria.size() || now.chatIds.size() != before.chatIds.size())
    return true;
  for (const auto& criterion : now.tokenCriteria) {
    // Criteria are paired by symbol rather than by index, so the same criteria in another order
    // are not a change.
    const auto old = std::find_if(before.tokenCriteria.begin(), before.tokenCriteria.end(),
                                  [&](const auto& c) { return c.symbol == criterion.symbol; });
    if (old == before.tokenCriteria.end()) return true;
    if (old->amount != criterion.amount || old->ensPattern != criterion.ensPattern || old->name != criterion.name ||
        old->decimals != criterion.decimals)
      return true;
  }
  // Channel ids are compared as a set: moving an id within the list changes nothing, while an id
  // that was not held before does.
  if (!now.chatIds.empty())
    for (const auto& chatId : now.chatIds)
      if (std::find(before.chatIds.begin(), before.chatIds.end(), chatId) == before.chatIds.end()) return true;
  return false;
}

// Gives a pointer into the record passed in, or null when the id is unknown. reconcilePermissions
// reads null against the old record as created, and null against the new record as deleted.
const CommunityTokenPermissionDto* permissionById(const CommunityDto& community, const std::string& id) {
  for (const auto& [key, permission] : community.tokenPermissions)
    if (key == id) return &permission;
  return nullptr;
}

// The banned user's standing after leaving: banned, banned with every message deleted,
// or removed.
std::uint8_t leftState(const CommunityDto& community, const std::string& myPubKey) {
  // Looked up in the newly pushed record, since that is where a ban issued together with the
  // removal appears. No entry, or an entry in any state other than the two bans, gives Kicked.
  const auto it = community.pendingAndBannedMembers.find(myPubKey);
  if (it == community.pendingAndBannedMembers.end()) return static_cast<std::uint8_t>(MembershipRequestState::Kicked);
  if (it->second == PendingOrBannedState::Banned) return static_cast<std::uint8_t>(MembershipRequestState::Banned);
  if (it->second == PendingOrBannedState::BannedWithAllMessagesDelete)
    return static_cast<std::uint8_t>(MembershipRequestState::BannedWithAllMessagesDelete);
  return static_cast<std::uint8_t>(MembershipRequestState::Kicked);
}

}  // namespace

// reconcileCommunity takes its record by value and edits that copy, so the vector received here
// stays as it was sent.
void Service::handleCommunityUpdates(const std::vector<CommunityDto>& communities,
                                     const std::vector<std::string>& removedChats) {
  // Each community of one signal is reconciled on its own: one that fails does not
  // keep the others of the same signal from being stored and announced.
  for (const auto& community : communities)
    catching([&] { reconcileCommunity(community, removedChats); },
             [](const std::string& error) { kLog.error("Error handling community updates", {{"msg", error}}); });
}

// Membership in the category is decided by the record, but the chats returned are the chat
// service's own copies, looked up by id. The order is that of the record's channels.
std::vector<ChatDto> Service::getCategoryChats(const CommunityDto& community, const std::string& categoryId) const {
  std::vector<ChatDto> chats;
  for (const auto& channel : community.chats)
    if (channel.categoryId == categoryId) chats.push_back(m_chatService->getChatById(channel.id, false));
  return chats;
}

// Covers one member in one chat; a change that concerns the whole community calls this once per
// channel.
void Service::notifyChatMemberUpdated(const std::string& chatId, const ChatMember& member) {
  records::chat::ChatMemberUpdatedArgs args;
  args.chatId = chatId;
  args.memberId = member.id;
  args.role = member.role;
  args.joined = member.joined;
  m_events->emitEvent(records::chat::kChatMemberUpdated, args);
}

// Works on its own copy because stored values are merged into it before it replaces the old
// record. The sequence is merge, store, then compare against the previous record and announce.
void Service::reconcileCommunity(CommunityDto community, const std::vector<std::string>& removedChats) {
  const auto found = m_communities.find(community.id);
  if (found == m_communities.end()) {
    // With nothing stored there is nothing to compare or keep, so the record goes in whole and
    // only events about the community itself follow. At most one of joined and spectated is sent:
    // a record with joined set but isMember unset still counts as spectated if that flag is set.
    m_communities.insert_or_assign(community.id, std::make_shared<const CommunityDto>(community));
    noteChangedCommunity(community.id);
    m_events->emitEvent(kCommunityAdded, communityArgs(community));
    if (community.joined && community.isMember)
      m_events->emitEvent(kCommunityJoined, communityArgs(community));
    else if (community.spectated)
      m_events->emitEvent(kCommunitySpectated, communityArgs(community));
    return;
  }
  // This copy of the shared pointer keeps the old record alive. The insert further down replaces
  // the pointer held in the map, and without a second owner prev would refer to a destroyed record
  // for all the comparisons that follow.
  const std::shared_ptr<const CommunityDto> previous = found->second;
  const CommunityDto& prev = *previous;
  const std::string myPubKey = global::getUserProfile()->getPubKey().toStdString();

  // What a pushed record does not carry stays as stored: the settings unless sent, the
  // requests to join, the curated and featured marks.
  keepStored(community, true);

  // A pending requester who is a member now was accepted; the other lists stay.
  community.pendingRequestsToJoin.clear();
  // Rebuilt from the stored list, in its order. If A, B and C were waiting and B is now among the
  // members, B is announced as accepted and the list becomes A, C.
  for (const auto& request : prev.pendingRequestsToJoin) {
    // An empty member list accepts nobody, so every stored request is carried over.
    if (!community.members.empty() && holdsId(community.members, request.publicKey)) {
      // Sent before the new record is stored, so a handler that looks up the community during this
      // event still finds the previous one.
      m_events->emitEvent(kCommunityMemberStatusChanged,
                          memberState(community.id, request.publicKey,
                                      static_cast<std::uint8_t>(MembershipRequestState::Accepted)));
      continue;
    }
    community.pendingRequestsToJoin.push_back(request);
  }
  // Stored before any change is announced: every handler below sees the new record.
  m_communities.insert_or_assign(community.id, std::make_shared<const CommunityDto>(community));
  noteChangedCommunity(community.id);

  // A new owner is every channel's member update; a record without an owner skips it.
  const ChatMember* newOwner = findOwner(community);
  const ChatMember* prevOwner = findOwner(prev);
  // Owners are compared by id alone. Both pointers stay valid here, one into the local copy and
  // the other into the previous record held above.
  if (newOwner && prevOwner && newOwner->id != prevOwner->id)
    for (const auto& channel : community.chats) notifyChatMemberUpdated(channel.id, *newOwner);

  // Events follow the change from unset to set, not the flag itself, so repeated pushes of a
  // joined community stay silent here. Joining wins when both flags turn on at once.
  if (!prev.joined && community.joined)
    m_events->emitEvent(kCommunityJoined, communityArgs(community));
  else if (!prev.spectated && community.spectated)
    m_events->emitEvent(kCommunitySpectated, communityArgs(community));

  // Decided by the record's memberRole, not by the owner search above, so it works even when the
  // member list names no owner.
  if (prev.memberRole == MemberRole::Owner && community.memberRole != MemberRole::Owner) {
    CommunityIdArgs args;
    args.communityId = community.id;
    m_events->emitEvent(kCommunityLostOwnership, args);
    const auto reply = backend_calls::registerLostOwnershipNotification(community.id);
    // Points into the reply, which must outlive the parse call. It stays null when the result is
    // not an object or lacks the key, and the parser then receives a JSON null.
    const Json* notifications = nullptr;
    if (reply.result.is_object())
      if (auto it = reply.result.find("activityCenterNotifications"); it != reply.result.end()) notifications = &*it;
    backend_calls::parseRawActivityCenterNotifications(*m_events, notifications ? *notifications : Json());
  }

  if (prev.communityTokensMetadata.size() != community.communityTokensMetadata.size())
    m_events->emitEvent(kCommunityTokensChanged, Args{});

  reconcileCategories(community, prev);
  // Compared once: a community's channels mostly share its member list.
  const bool membersChanged = community.members.list() != prev.members.list();
  reconcileChannels(community, prev, removedChats, membersChanged);

  // Handlers receive the complete new list, not the difference.
  if (membersChanged) {
    CommunityMembersArgs args;
    args.communityId = community.id;
    args.members = community.members.list();
    m_events->emitEvent(kCommunityMembersChanged, args);
  }

  if (community.communityTokensMetadata.size() > prev.communityTokensMetadata.size())
    for (const auto& token : community.communityTokensMetadata) {
      // Going from symbols {A, B} to {A, B, C} sends one event, for C.
      if (holdsSymbol(prev.communityTokensMetadata, token.symbol)) continue;
      CommunityTokenMetadataArgs args;
      args.communityId = community.id;
      args.tokenMetadata = token;
      m_events->emitEvent(kCommunityTokenMetadataAdded, args);
    }

  reconcilePermissions(community, prev);

  if (!prev.joined && community.joined && community.isMember)
    m_events->emitEvent(kCommunityJoined, communityArgs(community));

  // Sent for every update that gets this far, even when no difference was found. It follows the
  // detailed events and precedes those about the user leaving.
  CommunitiesArgs updated;
  updated.communities.push_back(community);
  m_events->emitEvent(kCommunityUpdated, updated);

  // Leaving needs joined to go from set to unset with isMember unset too. A community still
  // spectated is reported as kicked; otherwise the left event goes first, then the user's own
  // status, for example Banned when the new record lists that ban.
  if (prev.joined && !community.joined && !community.isMember) {
    if (community.spectated) {
      m_events->emitEvent(kCommunityKicked, communityArgs(community));
    } else {
      CommunityIdArgs left;
      left.communityId = community.id;
      m_events->emitEvent(kCommunityLeft, left);
      m_events->emitEvent(kCommunityMemberStatusChanged,
                          memberState(community.id, myPubKey, leftState(community, myPubKey)));
    }
  } else if (!prev.joined && !community.joined && prev.pendingAndBannedMembers.count(myPubKey) &&
             !community.pendingAndBannedMembers.count(myPubKey)) {
    m_events->emitEvent(kCommunityMemberStatusChanged,
                        memberState(community.id, myPubKey, static_cast<std::uint8_t>(MembershipRequestState::Unbanned)));
  }
}

void Service::reconcileCategories(const CommunityDto& community, const CommunityDto& prev) {
  // The counts choose one branch per push: more categories announces the new ones, fewer announces
  // the missing ones, and equal counts compares properties.
  if (community.categories.size() > prev.categories.size()) {
    for (const auto& category : community.categories) {
      if (holdsId(prev.categories, category.id)) continue;
      CategoryChangeArgs args;
      args.communityId = community.id;
      args.category = category;
      args.chats = getCategoryChats(community, category.id);
      m_events->emitEvent(kCommunityCategoryCreated, args);
    }
  } else if (community.categories.size() < prev.categories.size()) {
    for (const auto& category : prev.categories) {
      if (holdsId(community.categories, category.id)) continue;
      CategoryChangeArgs args;
      args.communityId = community.id;
      // Only the id is filled in; the other category fields keep their defaults.
      args.category.id = category.id;
      m_events->emitEvent(kCommunityCategoryDeleted, args);
    }
  } else {
    checkForCategoryPropertyUpdates(community, prev);
  }
}

// Only the size of removedChats is used here; which channels went is worked out by comparing the
// two records.
void Service::reconcileChannels(const CommunityDto& community, const CommunityDto& prev,
                                const std::vector<std::string>& removedChats, bool membersChanged) {
  const std::size_t now = community.chats.size();
  const std::size_t before = prev.chats.size();
  const auto orderArgs = [&](const ChatDto& channel) {
    CommunityChatOrderArgs args;
    args.communityId = community.id;
    args.chat = channel;
    return args;
  };
  // With 5 channels before, 6 now takes this branch. 4 now takes the deletion branch, and so does
  // 5 now with one removed chat, since 5 < 5 + 1. 5 now with none removed reaches the
  // field-by-field comparison.
  if (now > before) {
    for (const auto& channel : community.chats) {
      if (holdsId(prev.chats, channel.id)) continue;
      // The chat service gets the channel before the events go out, so a handler that asks it for
      // the new channel can find it.
      m_chatService->updateOrAddChat(channel);
      CommunityChannelArgs created;
      created.chat = channel;
      m_events->emitEvent(kCommunityChannelCreated, created);
      m_events->emitEvent(kCommunityChannelReordered, orderArgs(channel));
    }
  } else if (now < before + removedChats.size()) {
    // As many channels as before while the signal removed some: one went, one came.
    for (const auto& channel : prev.chats) {
      if (holdsId(community.chats, channel.id)) continue;
      CommunityChannelArgs deleted;
      deleted.chat.id = channel.id;
      deleted.chat.communityId = community.id;
      m_events->emitEvent(kCommunityChannelDeleted, deleted);
    }
  } else {
    // Keys view the id strings inside prev and values point at its channels, so prev must stay
    // unchanged while the map is in use. The map saves a scan of the old channels for each new
    // one.
    std::unordered_map<std::string_view, const ChatDto*> previous;
    previous.reserve(prev.chats.size());
    for (const auto& channel : prev.chats) previous.emplace(channel.id, &channel);
    for (const auto& channel : community.chats) {
      const auto found = previous.find(channel.id);
      // A channel with no earlier counterpart has nothing to be compared with.
      if (found == previous.end()) continue;
      const ChatDto* old = found->second;
      // The checks are independent: a channel that is moved, put in another category and renamed
      // sends three events, in that order.
      if (old->position != channel.position) m_events->emitEvent(kCommunityChannelReordered, orderArgs(channel));
      if (old->categoryId != channel.categoryId)
        m_events->emitEvent(kCommunityChannelCategoryChanged, orderArgs(channel));
      if (channelEdited(channel, *old)) {
        m_chatService->updateOrAddChat(channel);
        CommunityChannelArgs edited;
        edited.chat = channel;
        m_events->emitEvent(kCommunityChannelEdited, edited);
      }
      // When the channel used the community's list both before and now, the comparison already
      // made for the community answers for it. If either side has its own list, the two are
      // compared directly. With 50 channels all sharing, that is one list comparison instead of
      // 51.
      const bool shared = channel.members.sharesWith(community.members) && old->members.sharesWith(prev.members);
      if (shared ? membersChanged : channel.members.list() != old->members.list())
        m_chatService->updateChannelMembers(channel);
    }
  }
}

void Service::reconcilePermissions(const CommunityDto& community, const CommunityDto& prev) {
  // Takes the event as a parameter so all three outcomes fill their arguments alike.
  const auto announce = [&](Event<CommunityTokenPermissionArgs> event, const CommunityTokenPermissionDto& permission) {
    CommunityTokenPermissionArgs args;
    args.communityId = community.id;
    args.tokenPermission = permission;
    m_events->emitEvent(event, args);
  };
  if (community.tokenPermissions.size() > prev.tokenPermissions.size()) {
    for (const auto& [id, permission] : community.tokenPermissions)
      if (!permissionById(prev, id)) announce(kCommunityTokenPermissionCreated, permission);
  } else if (community.tokenPermissions.size() < prev.tokenPermissions.size()) {
    // The deleted permission is sent as last stored, because the new record no longer holds it.
    for (const auto& [id, permission] : prev.tokenPermissions)
      if (!permissionById(community, id)) announce(kCommunityTokenPermissionDeleted, permission);
  } else {
    // The null check comes first because permissionChanged needs both sides; an id absent from the
    // old record is passed over.
    for (const auto& [id, permission] : community.tokenPermissions)
      if (const auto* old = permissionById(prev, id); old && permissionChanged(permission, *old))
        announce(kCommunityTokenPermissionUpdated, permission);
  }
}

}  // namespace community
