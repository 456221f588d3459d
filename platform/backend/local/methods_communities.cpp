// Communities as a whole: creating one (with its "general" channel, the user as
// owner and only member, its key derived from the profile's seed), the loads the
// client reads at start, spectating, leaving, fetching, editing, sharing and
// exporting, requests to join and their answers, member moderation, the messages of
// one member, metrics over the stored messages, and the peer actions that bring in a
// community, a request to join and a mention.
#include <algorithm>

#include "platform/backend/local/actions_activity_center.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_records.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/message_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/peer_communities.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/common/secret_memory.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/extended_key.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;
using namespace community_records;

// The private key of community key i: m/43'/60'/1581'/2'/i below the profile's seed.
// A profile logged in by key holds no seed; its community keys come from its key UID
// instead, which keeps them stable across logins.
keykit::Bytes communityKey(MethodContext& c, std::int64_t index) {
  if (const keykit::Bytes* seed = c.backend().seed()) {
    const auto master = keykit::ExtendedKey::fromSeed(*seed);
    const auto key = master ? master->derive("m/43'/60'/1581'/2'/" + std::to_string(index)) : std::nullopt;
    if (key && key->hasPrivateKey()) return key->privateKey();
  }
  const auto digest = keykit::keccak256("vx/community" + c.profile().keyUid() + std::to_string(index));
  return keykit::Bytes(digest.begin(), digest.end());
}

// "0x" + the 33-byte compressed public key of a community key.
std::string communityIdOf(const keykit::Bytes& privateKey) {
  const auto point = keykit::publicKeyOf(privateKey, true);
  return point ? "0x" + keykit::toHex(*point) : std::string();
}

ordered_json imagesOf(const ordered_json& request) {
  ordered_json images = ordered_json::object();
  const std::string image = textOf(request, "image");
  if (!image.empty()) {
    images["thumbnail"] = {{"uri", "file://" + image}};
    images["large"] = {{"uri", "file://" + image}};
  }
  const auto banner = request.find("banner");
  if (banner != request.end() && banner->is_object() && !textOf(*banner, "imagePath").empty())
    images["banner"] = {{"uri", "file://" + textOf(*banner, "imagePath")}};
  return images;
}

ordered_json tagsOf(const ordered_json& request) {
  const auto tags = request.find("tags");
  return tags != request.end() && tags->is_array() ? *tags : ordered_json::array();
}

ordered_json generalChannel(const std::string& id) {
  return ordered_json{{"id", id},          {"name", "general"}, {"description", ""},        {"emoji", ""},
                      {"color", ""},       {"categoryId", ""},  {"position", 0},            {"canPost", true},
                      {"canView", true},   {"tokenGated", false}, {"viewersCanPostReactions", true},
                      {"hideIfPermissionsNotMet", false}, {"permissions", {{"access", 1}}}};
}

// The texts a community takes from a create or edit request.
void takeTexts(ordered_json& community, const ordered_json& request) {
  for (const char* key : {"name", "description", "introMessage", "outroMessage", "color"})
    community[key] = textOf(request, key);
}

ordered_json newCommunity(const std::string& id, const ordered_json& request, const std::string& owner) {
  const std::string channel = uuidFor(id, "general", nowMs());
  ordered_json c;
  c["id"] = id;
  takeTexts(c, request);
  c["memberRole"] = 1;
  c["isControlNode"] = true;
  c["verified"] = false;
  c["joined"] = true;
  c["spectated"] = false;
  c["isMember"] = true;
  c["canManageUsers"] = true;
  c["canJoin"] = true;
  c["canRequestAccess"] = false;
  c["requestedAccessAt"] = 0;
  c["requestedToJoinAt"] = 0;
  c["encrypted"] = false;
  c["muted"] = false;
  c["activeMembersCount"] = 1;
  c["tags"] = tagsOf(request);
  c["images"] = imagesOf(request);
  c["permissions"] = {{"access", integerOf(request, "Membership", 1)}, {"ens_only", false}};
  c["adminSettings"] = {{"pinMessageAllMembersEnabled", flagOf(request, "pinMessageAllMembersEnabled", false)}};
  c["tokenPermissions"] = ordered_json::object();
  c["pendingAndBannedMembers"] = ordered_json::object();
  c["communityTokensMetadata"] = ordered_json::array();
  c["categories"] = ordered_json::object();
  c["members"] = {{owner, memberOf(owner, {1})}};
  c["chats"] = {{channel, generalChannel(channel)}};
  return c;
}

void refreshMemberCount(ordered_json& community) {
  community["activeMembersCount"] = community["members"].is_object() ? community["members"].size() : 0;
}

ordered_json allOf(const std::vector<ordered_json>& rows) {
  ordered_json out = ordered_json::array();
  for (const auto& row : rows) out.push_back(row);
  return out;
}

ordered_json requestsReply(const ordered_json& community, ordered_json requests) {
  return ordered_json{{"communities", ordered_json::array({community})}, {"requestsToJoinCommunity", std::move(requests)}};
}

// The stored messages of the community's channels, oldest first, those of `from`
// only when it is given.
std::vector<ordered_json> communityMessages(ChatStore& chats, const ordered_json& community, const std::string& from) {
  std::vector<ordered_json> out;
  for (const auto& chatId : CommunityStore::channelChatIds(community))
    for (auto& message : chats.messages(chatId))
      if (from.empty() || textOf(message, "from") == from) out.push_back(std::move(message));
  std::stable_sort(out.begin(), out.end(), [](const ordered_json& a, const ordered_json& b) {
    return integerOf(a, "clock") < integerOf(b, "clock");
  });
  return out;
}

// Removes messages from the store. A chat whose last message went shows its newest
// message left (none when none is left), and every chat that lost messages counts only
// the unseen ones left; a chat whose record so changed is told to the client, whose
// chat list would otherwise go on showing a removed message. The removed ids by chat.
ordered_json removeMessages(MethodContext& c, const std::vector<ordered_json>& messages) {
  MessageStore store(c.profile());
  ordered_json removed = ordered_json::object();
  for (const auto& message : messages) {
    const std::string chatId = textOf(message, "localChatId", textOf(message, "chatId"));
    c.profile().db().run("DELETE FROM messages WHERE id = ?", {textOf(message, "id")});
    removed[chatId].push_back(message["id"]);
  }
  for (const auto& [chatId, ids] : removed.items()) {
    const auto before = store.chats().chat(chatId);
    if (!before) continue;
    ordered_json chat = *before;
    const auto last = chat.find("lastMessage");
    if (last != chat.end() && std::find(ids.begin(), ids.end(), textOf(*last, "id")) != ids.end()) {
      if (auto shown = store.lastMessage(chatId))
        chat["lastMessage"] = std::move(*shown);
      else
        chat.erase("lastMessage");
      store.chats().putChat(chat);
    }
    store.refreshCounts(chatId);
    messaging::announceChangedChat(c, store.chats(), chatId, before);
  }
  return removed;
}

// The user's answer to someone's request: the request takes the state, an accepted
// requester becomes a member.
ordered_json answerRequest(MethodContext& c, const ordered_json& params, int state) {
  CommunityStore store(c.profile());
  const std::string id = textOf(objectParam(params, 0), "id");
  auto request = store.request(id);
  if (!request) throw RpcFailure(kDomainError, "request to join not found: " + id);
  ordered_json community = managed(store, textOf(*request, "communityId"));
  const std::int64_t was = integerOf(*request, "state");
  if (was == 3 || was == 4) throw RpcFailure(kDomainError, "request to join is no longer open: " + id);
  (*request)["state"] = state;
  store.putRequest(*request);
  const std::string requester = textOf(*request, "publicKey");
  if (state == 3 && community["members"].is_object() && !community["members"].contains(requester)) {
    community["members"][requester] = memberOf(requester, ordered_json::array());
    refreshMemberCount(community);
    store.put(community);
  }
  return requestsReply(community, ordered_json::array({*request}));
}

// Takes a member out of the community; a ban also lists the key as banned (state 0,
// or 4 when all the member's messages go too) and, when asked, removes the member's
// messages. Half a second later the community goes out as "messages.new", as the
// other members' devices would see the change.
ordered_json moderate(MethodContext& c, const std::string& communityId, const std::string& member, bool ban,
                      bool unban, bool deleteAllMessages) {
  CommunityStore store(c.profile());
  ordered_json community = managed(store, communityId);
  if (member == ownKey(c)) throw RpcFailure(kDomainError, "cannot remove yourself from the community");
  if (!unban && community["members"].is_object()) community["members"].erase(member);
  if (!community["pendingAndBannedMembers"].is_object()) community["pendingAndBannedMembers"] = ordered_json::object();
  if (ban) community["pendingAndBannedMembers"][member] = deleteAllMessages ? 4 : 0;
  if (unban) community["pendingAndBannedMembers"].erase(member);
  refreshMemberCount(community);
  store.put(community);
  if (deleteAllMessages) {
    ChatStore chats(c.profile());
    removeMessages(c, communityMessages(chats, community, member));
  }
  c.signal("messages.new", communitiesOf(community), std::chrono::milliseconds(500));
  return requestsReply(community, ordered_json::array());
}

// One interval of the metrics: the timestamps (for type 0) and the count of the
// stored messages whose timestamp lies within it, both ends included.
ordered_json metricsInterval(const ordered_json& interval, const std::vector<ordered_json>& messages, std::int64_t type) {
  const std::int64_t start = integerOf(interval, "startTimestamp");
  const std::int64_t end = integerOf(interval, "endTimestamp");
  ordered_json timestamps = ordered_json::array();
  std::int64_t count = 0;
  if (type == 0 || type == 1) {
    for (const auto& message : messages) {
      const std::int64_t at = integerOf(message, "timestamp");
      if (at < start || at > end) continue;
      ++count;
      if (type == 0) timestamps.push_back(at);
    }
  }
  return ordered_json{{"startTimestamp", start}, {"endTimestamp", end}, {"timestamps", timestamps}, {"count", count}};
}

ordered_json createCommunity(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  CommunityStore store(c.profile());
  std::int64_t index = store.nextKeyIndex();
  std::string id = communityIdOf(communityKey(c, index));
  while (store.community(id)) id = communityIdOf(communityKey(c, ++index));
  const ordered_json community = newCommunity(id, request, ownKey(c));
  store.put(community, index);
  store.putSettings(
      {{"communityId", id}, {"historyArchiveSupportEnabled", flagOf(request, "historyArchiveSupportEnabled", false)}});
  return withSettings(store, community);
}

ordered_json editCommunity(MethodContext& c, const ordered_json& params) {
  const ordered_json& request = objectParam(params, 0);
  CommunityStore store(c.profile());
  ordered_json community = managed(store, textOf(request, "CommunityID"));
  takeTexts(community, request);
  community["tags"] = tagsOf(request);
  const ordered_json images = imagesOf(request);
  if (!images.empty()) community["images"] = images;
  community["permissions"] = {{"access", integerOf(request, "membership", 1)}, {"ens_only", false}};
  community["adminSettings"] = {{"pinMessageAllMembersEnabled", flagOf(request, "pinMessageAllMembersEnabled", false)}};
  store.put(community);
  const std::string id = community["id"];
  store.putSettings(
      {{"communityId", id}, {"historyArchiveSupportEnabled", flagOf(request, "historyArchiveSupportEnabled", false)}});
  return withSettings(store, community);
}

ordered_json spectateCommunity(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  ordered_json community = known(store, stringParam(params, 0));
  if (!flagOf(community, "joined", false)) community["spectated"] = true;
  store.put(community);
  return withSettings(store, community);
}

ordered_json leaveCommunity(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  ordered_json community = known(store, stringParam(params, 0));
  community["joined"] = false;
  community["spectated"] = false;
  community["isMember"] = false;
  community["memberRole"] = 0;
  community["canManageUsers"] = false;
  if (community["members"].is_object()) community["members"].erase(ownKey(c));
  refreshMemberCount(community);
  store.put(community);
  ordered_json reply = communitiesOf(community);
  reply["activityCenterNotifications"] = ordered_json::array();
  return reply;
}

ordered_json requestToJoin(MethodContext& c, const ordered_json& params) {
  const ordered_json& asked = objectParam(params, 0);
  CommunityStore store(c.profile());
  ordered_json community = known(store, textOf(asked, "communityId"));
  if (flagOf(community, "joined", false) && flagOf(community, "isMember", false))
    throw RpcFailure(kDomainError, "already a member of the community");
  const std::string me = ownKey(c);
  const std::int64_t clock = nowMs();
  const std::string communityId = community["id"];
  // Asking again while a request is pending answers that request.
  ordered_json request;
  for (const auto& open : store.openRequests())
    if (textOf(open, "communityId") == communityId && textOf(open, "publicKey") == me && integerOf(open, "state") == 1)
      request = open;
  if (request.is_null()) {
    const auto digest = keykit::keccak256(communityId + me + std::to_string(clock));
    request = {{"id", "0x" + keykit::toHex(digest)}, {"publicKey", me}, {"chatId", ""}, {"communityId", communityId},
               {"state", 1}, {"clock", clock}, {"our", true}, {"revealedAccounts", revealedAccounts(asked)}};
    store.putRequest(request);
    community["requestedToJoinAt"] = clock;
    store.put(community);
    // A community a simulated peer owns is answered by its owner a little later.
    peer_communities::answerRequest(c, community, request);
  }
  return ordered_json{{"requestsToJoinCommunity", ordered_json::array({request})},
                      {"communities", ordered_json::array({community})},
                      {"activityCenterNotifications", ordered_json::array()}};
}

ordered_json cancelRequest(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  const std::string id = textOf(objectParam(params, 0), "id");
  auto request = store.request(id);
  if (!request || textOf(*request, "publicKey") != ownKey(c))
    throw RpcFailure(kDomainError, "request to join not found: " + id);
  if (integerOf(*request, "state") != 1) throw RpcFailure(kDomainError, "request to join is not pending: " + id);
  (*request)["state"] = 4;
  store.putRequest(*request);
  return ordered_json::object();
}

ordered_json markAllRead(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  const ordered_json community = known(store, stringParam(params, 0));
  ChatStore chats(c.profile());
  ordered_json changed = ordered_json::array();
  for (const auto& chatId : CommunityStore::channelChatIds(community)) {
    auto chat = chats.chat(chatId);
    if (!chat) continue;
    for (auto& message : chats.messages(chatId)) {
      if (flagOf(message, "seen", false)) continue;
      message["seen"] = true;
      chats.putMessage(message);
    }
    (*chat)["unviewedMessagesCount"] = 0;
    (*chat)["unviewedMentionsCount"] = 0;
    chats.putChat(*chat);
    changed.push_back(*chat);
  }
  return ordered_json{{"chats", changed}, {"messages", ordered_json::array()}};
}

ordered_json collectMetrics(MethodContext& c, const ordered_json& params) {
  const CommunityCall call(c, params, CommunityCall::Known);
  const auto& [asked, store, community] = call;
  const std::int64_t type = integerOf(asked, "type");
  ChatStore chats(c.profile());
  const auto messages = communityMessages(chats, community, "");
  ordered_json intervals = ordered_json::array();
  if (asked.contains("intervals") && asked["intervals"].is_array())
    for (const auto& interval : asked["intervals"]) intervals.push_back(metricsInterval(interval, messages, type));
  return ordered_json{{"communityId", community["id"]}, {"type", type}, {"intervals", intervals}};
}

ordered_json deleteMemberMessages(MethodContext& c, const ordered_json& params) {
  const CommunityCall call(c, params, CommunityCall::Managed);
  const auto& [asked, store, community] = call;
  const std::string member = textOf(asked, "memberPubKey");
  ChatStore chats(c.profile());
  std::vector<ordered_json> doomed = communityMessages(chats, community, member);
  if (!flagOf(asked, "deleteAll", false)) {
    std::vector<ordered_json> chosen;
    const auto listed = asked.find("messages");
    for (const auto& message : doomed) {
      if (listed == asked.end() || !listed->is_array()) break;
      for (const auto& pick : *listed)
        if (textOf(pick, "id") == textOf(message, "id") &&
            textOf(pick, "chat_id") == textOf(message, "localChatId", textOf(message, "chatId")))
          chosen.push_back(message);
    }
    doomed = std::move(chosen);
  }
  return ordered_json{{"deletedMessages", removeMessages(c, doomed)}};
}

const MethodRegistration kCommunities{
    {"zephelext_createCommunity", createCommunity},
    {"zephelext_communityTags", [](MethodContext&, const ordered_json&) { return ordered_json::object(); }},
    {"zephelext_communities",
     [](MethodContext& c, const ordered_json&) { return allOf(CommunityStore(c.profile()).communities()); }},
    {"zephelext_getCommunitiesSettings",
     [](MethodContext& c, const ordered_json&) { return allOf(CommunityStore(c.profile()).allSettings()); }},
    {"zephelext_allNonApprovedCommunitiesRequestsToJoin",
     [](MethodContext& c, const ordered_json&) { return allOf(CommunityStore(c.profile()).openRequests()); }},
    {"zephelext_collapsedCommunityCategories",
     [](MethodContext& c, const ordered_json&) { return allOf(CommunityStore(c.profile()).collapsed()); }},
    {"zephelext_spectateCommunity", spectateCommunity},
    {"zephelext_leaveCommunity", leaveCommunity},
    {"zephelext_fetchCommunity",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& asked = param(params, 0);
       const std::string id = asked.is_string() ? asked.get<std::string>() : textOf(asked, "communityKey");
       return CommunityStore(c.profile()).community(id).value_or(ordered_json());
     }},
    {"zephelext_editCommunity", editCommunity},
    {"zephelext_shareCommunity",
     [](MethodContext& c, const ordered_json& params) {
       CommunityStore store(c.profile());
       known(store, textOf(objectParam(params, 0), "communityId"));
       return ordered_json();
     }},
    // The community's private key, which only the profile that made the community holds.
    {"zephelext_exportCommunity",
     [](MethodContext& c, const ordered_json& params) {
       CommunityStore store(c.profile());
       const std::string id = stringParam(params, 0);
       known(store, id);
       const auto index = store.keyIndex(id);
       if (!index) throw RpcFailure(kDomainError, "no key held for community: " + id);
       keykit::Bytes key = communityKey(c, *index);
       ordered_json out = "0x" + keykit::toHex(key);
       platform::wipeSecret(key);
       return out;
     }},
    {"zephelext_requestToJoinCommunity", requestToJoin},
    {"zephelext_cancelRequestToJoinCommunity", cancelRequest},
    {"zephelext_acceptRequestToJoinCommunity",
     [](MethodContext& c, const ordered_json& params) { return answerRequest(c, params, 3); }},
    {"zephelext_declineRequestToJoinCommunity",
     [](MethodContext& c, const ordered_json& params) { return answerRequest(c, params, 2); }},
    {"zephelext_removeUserFromCommunity",
     [](MethodContext& c, const ordered_json& params) {
       return moderate(c, stringParam(params, 0), stringParam(params, 1), false, false, false);
     }},
    {"zephelext_banUserFromCommunity",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& asked = objectParam(params, 0);
       return moderate(c, textOf(asked, "communityId"), textOf(asked, "user"), true, false,
                       flagOf(asked, "deleteAllMessages", false));
     }},
    {"zephelext_unbanUserFromCommunity",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& asked = objectParam(params, 0);
       return moderate(c, textOf(asked, "communityId"), textOf(asked, "user"), false, true, false);
     }},
    // No token gates any community here: every check is met.
    {"zephelext_checkPermissionsToJoinCommunity",
     [](MethodContext&, const ordered_json&) {
       return ordered_json{
           {"satisfied", true}, {"permissions", ordered_json::object()}, {"validCombinations", ordered_json::array()}};
     }},
    {"zephelext_markAllReadInCommunity", markAllRead},
    {"zephelext_getCommunityMemberAllMessages",
     [](MethodContext& c, const ordered_json& params) {
       const CommunityCall call(c, params, CommunityCall::Known);
       ChatStore chats(c.profile());
       return allOf(communityMessages(chats, call.community, textOf(call.asked, "memberPublicKey")));
     }},
    {"zephelext_deleteCommunityMemberMessages", deleteMemberMessages},
    {"zephelext_collectCommunityMetrics", collectMetrics},
};

// --- peer actions ----------------------------------------------------------------------

// A community from elsewhere, stored as given; the user is one of its members.
void communityAction(MethodContext& c, const ordered_json& args) {
  const auto given = args.find("community");
  if (given == args.end() || !given->is_object() || textOf(*given, "id").empty())
    throw RpcFailure(kInvalidParams, "community needs an object with an id");
  ordered_json community = *given;
  const std::string me = ownKey(c);
  if (!community.contains("members")) community["members"] = ordered_json::object();
  if (community["members"].is_object() && !community["members"].contains(me))
    community["members"][me] = memberOf(me, ordered_json::array());
  if (!community.contains("joined")) community["joined"] = true;
  if (!community.contains("isMember")) community["isMember"] = true;
  CommunityStore store(c.profile());
  store.put(community);
  ChatStore chats(c.profile());
  ordered_json channels = ordered_json::array();
  for (const auto& chatId : CommunityStore::channelChatIds(community))
    if (auto chat = chats.chat(chatId)) channels.push_back(*chat);
  const std::string id = community["id"];
  c.signal("messages.new", ordered_json{{"chats", channels},
                                        {"communities", ordered_json::array({community})},
                                        {"communitiesSettings", ordered_json::array({store.settings(id)})}});
}

// The community an action names by "communityId"; without one (as from Echo's slash
// commands), the first community the user has joined.
ordered_json actionCommunity(CommunityStore& store, const ordered_json& args) {
  const std::string id = textOf(args, "communityId");
  if (!id.empty()) return known(store, id);
  for (auto& community : store.communities())
    if (flagOf(community, "joined", false)) return community;
  throw RpcFailure(kDomainError, "no joined community");
}

// A peer asks to join a community of the user's: a pending request and its
// activity-center entry (type 8).
void joinRequestAction(MethodContext& c, const ordered_json& args) {
  CommunityStore store(c.profile());
  const ordered_json community = actionCommunity(store, args);
  ChatStore chats(c.profile());
  const std::string peer = chats.peer(textOf(args, "peer", "Nova"))["id"];
  const std::int64_t clock = nowMs();
  const std::string communityId = community["id"];
  const std::string id = "0x" + keykit::toHex(keykit::keccak256(communityId + peer + std::to_string(clock)));
  const ordered_json request{{"id", id},   {"publicKey", peer}, {"chatId", ""},   {"communityId", communityId},
                             {"state", 1}, {"clock", clock},    {"our", false}};
  store.putRequest(request);
  const ordered_json notification = peers::keepNotification(
      c, {{"id", id},     {"chatId", ""},   {"communityId", communityId}, {"membershipStatus", 1},
          {"author", peer}, {"type", 8},    {"read", false},             {"timestamp", clock}});
  c.signal("messages.new", ordered_json{{"requestsToJoinCommunity", ordered_json::array({request})},
                                        {"activityCenterNotifications", ordered_json::array({notification})}});
}

// The channel of a community named by its own id, its chat id or its name; without a
// name, its first channel.
std::string channelChatOf(const ordered_json& community, const std::string& channel) {
  const std::string communityId = community["id"];
  const auto chats = community.find("chats");
  if (chats != community.end() && chats->is_object()) {
    for (const auto& [id, record] : chats->items())
      if (channel.empty() || id == channel || channelChatId(communityId, id) == channel || textOf(record, "name") == channel)
        return channelChatId(communityId, id);
  }
  throw RpcFailure(kDomainError, "channel not found: " + channel);
}

// A peer's message in a community channel that mentions the user, with its
// activity-center entry (type 3).
void mentionAction(MethodContext& c, const ordered_json& args) {
  // Asked for in the peer's own chat (Echo's "/mention"): no community involved.
  if (args.value("direct", false)) return peers::directMentionAction(c, args);
  CommunityStore store(c.profile());
  const ordered_json community = actionCommunity(store, args);
  const std::string chatId = channelChatOf(community, textOf(args, "channel"));
  ChatStore chats(c.profile());
  const ordered_json peer = chats.peer(textOf(args, "peer", "Nova"));
  const std::string from = peer["id"];
  const std::string me = ownKey(c);
  const std::string said = textOf(args, "text", "hello");
  const std::string text = "@" + me + " " + said;
  messaging::refuseLongText(text);
  const std::int64_t clock = chats.nextClock(chatId, nowMs());
  std::string idInput = chatId + from;
  for (int shift = 56; shift >= 0; shift -= 8) idInput.push_back(static_cast<char>((clock >> shift) & 0xff));
  const std::string id = "0x" + keykit::toHex(keykit::keccak256(idInput + text));
  const ordered_json children = ordered_json::array({{{"type", "mention"}, {"literal", me}}, {{"type", ""}, {"literal", " " + said}}});
  const ordered_json message{
      {"id", id},           {"chatId", chatId},     {"localChatId", chatId},   {"from", from},
      {"alias", peer["alias"]}, {"text", text},
      {"parsedText", ordered_json::array({{{"type", "paragraph"}, {"children", children}}})},
      {"contentType", 1},   {"messageType", 1},     {"timestamp", nowMs()},    {"clock", clock},
      {"seen", false},      {"outgoingStatus", ""}, {"responseTo", ""},        {"ensName", ""},
      {"editedAt", 0},      {"mentioned", true},    {"communityId", community["id"]},
      {"links", ordered_json::array()},            {"linkPreviews", ordered_json::array()},
      {"veltrixLinkPreviews", ordered_json::array()}, {"paymentRequests", ordered_json::array()}};
  chats.putMessage(message);
  ordered_json chat = *chats.chat(chatId);
  chat["lastMessage"] = message;
  chat["lastClockValue"] = clock;
  chat["unviewedMessagesCount"] = integerOf(chat, "unviewedMessagesCount") + 1;
  chat["unviewedMentionsCount"] = integerOf(chat, "unviewedMentionsCount") + 1;
  chats.putChat(chat);
  const ordered_json notification = peers::keepNotification(
      c, {{"id", id},     {"chatId", chatId}, {"communityId", community["id"]}, {"author", from},
          {"type", 3},    {"read", false},   {"timestamp", nowMs()},           {"message", message}});
  c.signal("messages.new", ordered_json{{"chats", ordered_json::array({chat})},
                                        {"messages", ordered_json::array({message})},
                                        {"activityCenterNotifications", ordered_json::array({notification})}});
}

const ActionRegistration kCommunityActions{
    {"community", communityAction},
    {"joinRequest", joinRequestAction},
    {"mention", mentionAction},
};

}  // namespace
}  // namespace local_backend
