// The community service's synchronous operations: the community as a whole, its
// channels and its categories. Each sends its request on the main thread, applies
// the reply to the table of communities (and the chat service's chats) and
// announces the change; every failure ends in one log line and no event.
#include "services/community/service.h"

#include <QString>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_reader.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/communities/community_operations.h"
#include "records/communities/cropped_image.h"
#include "records/messages/message_event_args.h"
#include "records/messages/message_events.h"
#include "records/signals/message_signals.h"
#include "records/messages/tree_values.h"
#include "records/signals/signal_reading.h"
#include "services/backend_calls/activity_center_calls.h"
#include "services/backend_calls/community_calls.h"
#include "services/chat/service.h"
#include "services/community/catching.h"
#include "services/community/messenger_call.h"
#include "services/global/utils.h"
#include "services/message/error_kind.h"
#include "services/message/service.h"

namespace community {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;
using namespace records::communities;

const vlog::Logger kLog{"community-service"};
// A member's messages are logged as the messages' own operations log their failures.
const vlog::Logger kMessagesLog{"messages-service"};

// A key that is present but null passes and is returned as it is; a missing key fails. The
// reference leads into `object`, so `object` must outlive it.
const Json& required(const Json& object, const char* key) {
  const Json* member = records::tree::memberOf(object, key);
  if (!member) signal_records::failKeyNotFound(key);
  return *member;
}

// Fails on a value that is no list as well as on an empty list, so callers can convert the result
// without a check. They call it before storing that element, and a bad reply then leaves it out of
// the table.
const Json& firstOf(const Json& object, const char* key) {
  const Json& list = required(object, key);
  if (!list.is_array() || list.empty()) throw ValueError(std::string(key) + " holds no element");
  return list.front();
}

// The body cannot return a value to the caller. Methods with a result keep the variable outside
// the body and assign it inside, so a failure before that assignment returns its initial value,
// such as "" or a null pointer.
template <class Body>
void logged(std::string_view message, Body&& body) {
  catchingLogged(kLog, message, std::forward<Body>(body));
}

// A {imagePath, cropRect} text with its path made a local path.
Json imageWithLocalPath(const std::string& text) {
  Json image = records::treeFromText(text);
  if (!image.is_object()) throw ValueError("image: not a JSON object");
  const Json& path = required(image, "imagePath");
  // Just the path is replaced; the crop rectangle and other members stay as they were in the text.
  // A path that is not text is handled as "".
  records::communities::setJsonImagePath(
      image, global::fromPathUri(path.is_string() ? path.get<std::string>() : std::string()));
  return image;
}

// A missing key is an error, but a value of another type counts as 0: {"x":"12"} gives 0.0, while
// {} throws.
double numberOf(const Json& object, const char* key) {
  const Json& value = required(object, key);
  return value.is_number() ? value.get<double>() : 0.0;
}

// Cuts toward zero, so 12.9 gives 12 and -3.7 gives -3. Converting a double outside the 64-bit
// range is undefined behaviour, hence the bounds just inside it; NaN and the infinities fail the
// comparison and give 0.
std::int64_t truncated(double value) {
  return value > -9.2e18 && value < 9.2e18 ? static_cast<std::int64_t>(value) : 0;
}

CommunityArgs communityArgs(const CommunityDto& community) {
  CommunityArgs args;
  args.community = community;
  return args;
}

}  // namespace

// --- the community as a whole ---

std::shared_ptr<const CommunityDto> Service::createCommunity(
    const std::string& name, const std::string& description, const std::string& introMessage,
    const std::string& outroMessage, std::int64_t access, const std::string& color, const std::string& tags,
    const std::string& imageUrl, std::int64_t aX, std::int64_t aY, std::int64_t bX, std::int64_t bY,
    bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled, const std::string& bannerJson) {
  // Stays null when the request fails or the reply has no result, which is how the caller tells
  // that no community was made.
  std::shared_ptr<const CommunityDto> created;
  logged("Error creating community", [&] {
    // Read before the request is sent, so a banner text that does not parse, or has no imagePath,
    // creates nothing in the backend.
    const std::string banner = records::dumpText(imageWithLocalPath(bannerJson));
    // Empty tags are sent as "[]", the text of an empty JSON list, since "" is not valid JSON.
    const RpcResponse response = backend_calls::CommunitiesBackend::createCommunity(
        name, description, introMessage, outroMessage, access, color, tags.empty() ? "[]" : tags,
        global::fromPathUri(imageUrl), aX, aY, bX, bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled,
        banner);
    // A reply without a result made nothing, and says nothing more.
    if (response.result.is_null()) return;
    CommunityDto community = toCommunityDto(firstOf(response.result, "communities"));
    community.settings = toCommunitySettingsDto(firstOf(response.result, "communitiesSettings"));
    keepStored(community, true);
    store(community);
    // Hands out the table's shared record rather than a copy of the local one, so it is read after
    // the store.
    created = getCommunityById(community.id);
    // The chat service gets the channels before the event goes out, so a receiver of
    // kCommunityCreated can already look them up.
    for (const auto& chat : community.chats) m_chatService->updateOrAddChat(chat);
    m_events->emitEvent(kCommunityCreated, communityArgs(community));
  });
  return created;
}

void Service::editCommunity(const std::string& communityId, const std::string& name, const std::string& description,
                            const std::string& introMessage, const std::string& outroMessage, std::int64_t access,
                            const std::string& color, const std::string& tags, const std::string& logoJsonData,
                            const std::string& bannerJsonData, bool historyArchiveSupportEnabled,
                            bool pinMessageAllMembersEnabled) {
  logged("Error editing community", [&] {
    // The logo is taken apart, not passed on as text like the banner: the request wants its path
    // and the two crop corners as separate arguments. This happens before the request, so a
    // malformed logo or banner changes nothing in the backend.
    const Json logo = records::treeFromText(logoJsonData);
    if (!logo.is_object()) throw ValueError("logo: not a JSON object");
    const Json& crop = required(logo, "cropRect");
    const std::string banner = records::dumpText(imageWithLocalPath(bannerJsonData));
    const std::string logoPath = global::fromPathUri(records::tree::textOf(logo, "imagePath"));
    (void)required(logo, "imagePath");
    const double x = numberOf(crop, "x");
    const double y = numberOf(crop, "y");
    const double width = numberOf(crop, "width");
    const double height = numberOf(crop, "height");
    // The crop rectangle becomes two corners, and the sums are made before the cut. With x 10.6
    // and width 100.6 the right edge is truncated(111.2) = 111; cutting each part first would give
    // 110.
    const RpcResponse response = backend_calls::CommunitiesBackend::editCommunity(
        communityId, name, description, introMessage, outroMessage, access, color, tags.empty() ? "[]" : tags, logoPath,
        truncated(x), truncated(y), truncated(x + width), truncated(y + height), banner, historyArchiveSupportEnabled,
        pinMessageAllMembersEnabled);
    if (response.result.is_null()) return;
    CommunityDto community = toCommunityDto(firstOf(response.result, "communities"));
    community.settings = toCommunitySettingsDto(firstOf(response.result, "communitiesSettings"));
    checkForMemberStatusUpdates(community);
    // Announces the record the table holds once checkForMemberStatusUpdates has run, not the one
    // read from the reply, so these two lines cannot change places.
    m_events->emitEvent(kCommunityEdited, communityArgs(*getCommunityById(community.id)));
  });
}

// Returns "" when the request fails and also when the result is not text; a caller has to test for
// the empty string.
std::string Service::exportCommunity(const std::string& communityId) {
  std::string key;
  logged("Error exporting community", [&] {
    const RpcResponse response = callMessenger("exportCommunity", Json::array({communityId}));
    if (response.result.is_string()) key = response.result.get<std::string>();
  });
  return key;
}

std::string Service::shareCommunityToUsers(const std::string& communityId, const std::string& pubKeysJson,
                                           const std::string& inviteMessage) {
  // An empty text means success. The messages of the reply go through the chat service, which
  // takes it from there.
  std::string failure;
  try {
    const Json keys = records::treeFromText(pubKeysJson);
    if (!keys.is_array()) throw ValueError("the public keys are not a JSON array");
    std::vector<std::string> users;
    for (const auto& key : keys) users.push_back(key.is_string() ? key.get<std::string>() : std::string());
    m_chatService->processMessengerResponse(
        backend_calls::CommunitiesBackend::shareCommunity(communityId, users, inviteMessage));
  } catch (const std::logic_error&) {
    // A std::logic_error goes on to the caller instead of becoming the returned text. This clause
    // must stand before the next one, which would catch it too, as logic_error derives from
    // std::exception.
    throw;
  } catch (const std::exception& error) {
    kLog.error("Error sharing community", {{"msg", error.what()}});
    failure = std::string("Error sharing community: ") + error.what();
  }
  return failure;
}

void Service::leaveCommunity(const std::string& communityId) {
  catching(
      [&] {
        const RpcResponse response = callMessenger("leaveCommunity", Json::array({communityId}));
        // Without a result there is no community to store, so the table stays as it is and
        // kCommunityLeft is not emitted.
        if (!response.hasResult || response.result.is_null()) {
          kLog.error("error: ", {{"procName", "leaveCommunity"}, {"errDesription", "result is nil"}});
          return;
        }
        CommunityDto community = toCommunityDto(firstOf(response.result, "communities"));
        keepStored(community, true);
        store(community);
        // The table is changed first, then come the update, the left event and the notifications,
        // in that order. Receivers of either event already see the reply's record of the community
        // in the table.
        CommunitiesArgs updated;
        updated.communities.push_back(community);
        m_events->emitEvent(kCommunityUpdated, updated);
        // The channels of a left community load from their first page if it is opened again.
        if (m_messageService)
          for (const auto& chat : community.chats) m_messageService->resetMessageCursor(chat.id);
        CommunityIdArgs left;
        left.communityId = communityId;
        m_events->emitEvent(kCommunityLeft, left);
        backend_calls::parseRawActivityCenterNotifications(
            *m_events, response.result.is_object() && response.result.contains("activityCenterNotifications")
                           ? response.result.at("activityCenterNotifications")
                           : Json());
      },
      [&](const std::string& error) {
        kLog.error("Error leaving community", {{"msg", error}, {"communityId", communityId}});
      });
}

// A failed request also gives false, so false means "no duplicate known", not "the name is free".
bool Service::isDisplayNameDupeOfCommunityMember(const std::string& displayName) {
  bool dupe = false;
  catching(
      [&] {
        const RpcResponse response = callMessenger("isDisplayNameDupeOfCommunityMember", Json::array({displayName}));
        dupe = response.result.is_boolean() && response.result.get<bool>();
      },
      [](const std::string& error) {
        kLog.error("error scanning communities for member name: ", {{"errMsg", error}});
      });
  return dupe;
}

void Service::promoteSelfToControlNode(const std::string& communityId) {
  logged("error promoting self to control node", [&] {
    const RpcResponse response = callMessenger("promoteSelfToControlNode", Json::array({communityId}));
    // A null result has no members to look up, so it is turned into a null pointer here and takes
    // the logged exit below. A result that is there but lacks the key makes `required` fail
    // instead.
    const Json* communities = response.result.is_null() ? nullptr : &required(response.result, "communities");
    // empty() is true for null, [] and {}, but false for a plain value such as a number or a text.
    // Those pass this test and are stopped by the list check that follows.
    if (!communities || communities->is_null() || communities->empty()) {
      kLog.error("error: ", {{"procName", "promoteSelfToControlNode"}, {"errDesription", "result is nil"}});
      return;
    }
    if (!communities->is_array()) throw ValueError("communities is not a list");
    CommunityDto community = toCommunityDto(communities->front());
    // A reply about another community would put that record under this id.
    if (community.id != communityId)
      throw ValueError("the reply holds community " + community.id + ", not " + communityId);
    keepStored(community, true);
    store(community);
    CommunitiesArgs updated;
    // The community may be moved out here because the table has already taken its own copy on the
    // line before.
    updated.communities.push_back(std::move(community));
    m_events->emitEvent(kCommunityUpdated, updated);
  });
}

void Service::setCommunityMuted(const std::string& communityId, std::int64_t mutedType) {
  // Mute types 1 to 6 mute for a while or for good, 7 unmutes. The backend hears of
  // every type; a type outside them or a community the table does not hold changes
  // nothing here.
  constexpr std::int64_t kUnmuted = 7;
  logged("Error setting community un/muted", [&] {
    callMessenger("setCommunityMuted", Json::array({Json{{"communityId", communityId}, {"mutedType", mutedType}}}));
    if (mutedType < 1 || mutedType > kUnmuted) throw ValueError("mutedType must lie in 1 to 7");
    // Changes its own copy and puts it back with `store`, so an error on the way leaves the stored
    // record whole.
    CommunityDto community = stored(communityId);
    // Types 1 to 6 give true and 7 gives false; how long a mute lasts is not kept in this record.
    community.muted = mutedType != kUnmuted;
    store(community);
    CommunityMutedArgs args;
    args.communityId = communityId;
    args.muted = community.muted;
    m_events->emitEvent(kCommunityMuted, args);
  });
}

// Leaves the table alone: the category's new state is made known through the event, which carries
// the two ids but not the duration. `interval` is sent under the name mutedType and is not
// range-checked here.
void Service::muteCategory(const std::string& communityId, const std::string& categoryId, std::int64_t interval) {
  logged("Error muting category", [&] {
    callMessenger(
        "muteCommunityCategory",
        Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}, {"mutedType", interval}}}));
    CategoryMutedArgs args;
    args.communityId = communityId;
    args.categoryId = categoryId;
    m_events->emitEvent(kCategoryMuted, args);
  });
}

void Service::unmuteCategory(const std::string& communityId, const std::string& categoryId) {
  logged("Error unmuting category", [&] {
    // This call takes the two ids by position, community first, whereas muting takes one object
    // with named fields.
    callMessenger("unmuteCommunityCategory", Json::array({communityId, categoryId}));
    CategoryMutedArgs args;
    args.communityId = communityId;
    args.categoryId = categoryId;
    m_events->emitEvent(kCategoryUnmuted, args);
  });
}

// The reply's chats, now without unread messages, reach the chat service and the
// sections through "chatUpdate".
void Service::markAllReadInCommunity(const std::string& communityId) {
  logged("error marking all read in community", [&] {
    m_chatService->emitChatUpdate(callMessenger("markAllReadInCommunity", Json::array({communityId})));
  });
}

// --- channels ---

void Service::createCommunityChannel(const std::string& communityId, const std::string& name,
                                     const std::string& description, const std::string& emoji, const std::string& color,
                                     const std::string& categoryId, bool viewersCanPostReactions,
                                     bool hideIfPermissionsNotMet) {
  catching(
      [&] {
        // The same settings are built in editCommunityChannel, which adds a position. A new
        // channel setting has to go into both.
        Json settings = Json::object();
        settings["permissions"] = Json{{"access", 1}};
        settings["identity"] =
            Json{{"display_name", name}, {"description", description}, {"emoji", emoji}, {"color", color}};
        settings["category_id"] = categoryId;
        settings["viewers_can_post_reactions"] = viewersCanPostReactions;
        settings["hide_if_permissions_not_met"] = hideIfPermissionsNotMet;
        const RpcResponse response = callMessenger("createCommunityChat", Json::array({communityId, settings}));
        // A null result is logged here and then also fails the test below, since null is no
        // object, and so ends in the error handler without an event.
        if (response.result.is_null()) kLog.error("response is invalid", {{"procName", "createCommunityChannel"}});
        if (!response.result.is_object() || !response.result.contains("chats"))
          throw RpcException("createCommunityChannel; there is no `chats` key in the response for community id: " +
                             communityId);
        // A new channel goes to the end of its category: after a last sibling at position 4 it
        // gets 5, and in an empty category 0. This needs the siblings in order of position and
        // must be read before the channel itself is stored.
        const auto siblings = getChatsInCategory(communityId, categoryId);
        const std::int64_t position = siblings.empty() ? 0 : siblings.back().position + 1;
        const Json& chats = response.result.at("chats");
        if (!chats.is_array()) throw ValueError("chats is not a list");
        for (const auto& element : chats) {
          ChatDto chat = records::messages::toCommunityChatDto(element, communityId, stored(communityId).members);
          // The position worked out above replaces the one in the reply, in the chat service, the
          // table and the event alike.
          chat.position = position;
          m_chatService->updateOrAddChat(chat);
          // Read again for each channel because the store below replaces the record. A copy taken
          // once before the loop would, at its next store, drop the channel added in the round
          // before.
          CommunityDto community = stored(communityId);
          community.chats.push_back(chat);
          store(std::move(community));
          CommunityChannelArgs args;
          args.chat = chat;
          m_events->emitEvent(kCommunityChannelCreated, args);
        }
      },
      [&](const std::string& error) {
        kLog.error("Error creating community channel", {{"msg", error},
                                                        {"communityId", communityId},
                                                        {"name", name},
                                                        {"description", description},
                                                        {"procName", "createCommunityChannel"}});
      });
}

void Service::editCommunityChannel(const std::string& communityId, const std::string& channelId,
                                   const std::string& name, const std::string& description, const std::string& emoji,
                                   const std::string& color, const std::string& categoryId, std::int64_t position,
                                   bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  catching(
      [&] {
        Json settings = Json::object();
        settings["permissions"] = Json{{"access", 1}};
        settings["identity"] =
            Json{{"display_name", name}, {"description", description}, {"emoji", emoji}, {"color", color}};
        settings["category_id"] = categoryId;
        // The position is sent as the caller gave it; it is not worked out from the siblings as it
        // is for a new channel.
        settings["position"] = position;
        settings["viewers_can_post_reactions"] = viewersCanPostReactions;
        settings["hide_if_permissions_not_met"] = hideIfPermissionsNotMet;
        // The request wants the channel's id without the community's part: with community 0x02ab,
        // channel 0x02abc1 goes out as c1. An id without that part is sent unchanged.
        std::string bareId = channelId;
        // The guard keeps the loop finite: an empty text is found at each position and erasing it
        // removes nothing, so the search would not end.
        if (!communityId.empty())
          for (auto at = bareId.find(communityId); at != std::string::npos; at = bareId.find(communityId, at))
            bareId.erase(at, communityId.size());
        const RpcResponse response = callMessenger("editCommunityChat", Json::array({communityId, bareId, settings}));
        if (response.result.is_null()) kLog.error("response is invalid", {{"procName", "editCommunityChannel"}});
        if (!response.result.is_object() || !response.result.contains("chats"))
          throw RpcException("editCommunityChannel; there is no `chats` key in the response for community id: " +
                             communityId);
        const Json& chats = response.result.at("chats");
        if (!chats.is_array()) throw ValueError("chats is not a list");
        for (const auto& element : chats) {
          const ChatDto chat = records::messages::toCommunityChatDto(element, communityId, stored(communityId).members);
          CommunityDto community = stored(communityId);
          // findChatIndex gives a negative index for a channel the table does not hold. Such a
          // channel is not added to the table, yet the chat service and the event still receive
          // it.
          if (const std::int64_t index = findChatIndex(community, chat.id); index >= 0) {
            community.chats[static_cast<std::size_t>(index)] = chat;
            store(std::move(community));
          }
          m_chatService->updateOrAddChat(chat);
          CommunityChannelArgs args;
          args.chat = chat;
          m_events->emitEvent(kCommunityChannelEdited, args);
        }
      },
      [&](const std::string& error) {
        kLog.error("Error editing community channel", {{"msg", error},
                                                       {"communityId", communityId},
                                                       {"channelId", channelId},
                                                       {"procName", "editCommunityChannel"}});
      });
}

void Service::deleteCommunityChat(const std::string& communityId, const std::string& chatId) {
  catching(
      [&] {
        const RpcResponse response = callMessenger("deleteCommunityChat", Json::array({communityId, chatId}));
        // An empty answer still removes the channel here: the backend took the call.
        if (response.result.is_null()) kLog.error("response is invalid", {{"procName", "deleteCommunityChat"}});
        CommunityDto community = stored(communityId);
        const std::int64_t index = findChatIndex(community, chatId);
        // Starts out blank: if the table does not hold the channel, the event still goes out, with
        // just the two ids filled in below.
        ChatDto chat;
        if (index >= 0) {
          // Copied before the erase so that the event can still carry the channel's name and other
          // fields.
          chat = community.chats[static_cast<std::size_t>(index)];
          community.chats.erase(community.chats.begin() + index);
          store(std::move(community));
        }
        chat.id = chatId;
        chat.communityId = communityId;
        CommunityChannelArgs args;
        args.chat = chat;
        m_events->emitEvent(kCommunityChannelDeleted, args);
      },
      [&](const std::string& error) {
        kLog.error(
            "Error deleting community channel",
            {{"msg", error}, {"communityId", communityId}, {"chatId", chatId}, {"procName", "deleteCommunityChat"}});
      });
}

void Service::reorderCommunityChat(const std::string& communityId, const std::string& categoryId,
                                   const std::string& chatId, std::int64_t position) {
  catching(
      [&] {
        const RpcResponse response = callMessenger(
            "reorderCommunityChat",
            Json::array({Json{
                {"communityId", communityId}, {"categoryId", categoryId}, {"chatId", chatId}, {"position", position}}}));
        // A reply without the moved community changes nothing here.
        const Json* communities = records::tree::memberOf(response.result, "communities");
        if (!communities || !communities->is_array() || communities->empty() || !communities->front().is_object()) {
          kLog.error("response is invalid", {{"procName", "reorderCommunityChat"}});
          return;
        }
        // The reply describes the whole community, and the loop looks for the channels whose place
        // differs from the table's.
        const CommunityDto updated = toCommunityDto(communities->front());
        std::vector<ChatDto> reordered;
        for (const ChatDto& chat : updated.chats) {
          // A fresh copy in each round, as the one before was moved into the table. A channel the
          // table does not hold is passed over.
          CommunityDto community = stored(communityId);
          const std::int64_t index = findChatIndex(community, chat.id);
          if (index < 0) continue;
          // Say the target category A is reordered: a channel of A going from 2 to 0 and its
          // neighbour going from 0 to 1 are both taken. A channel of category B that differs in
          // position alone is left as it was.
          ChatDto& channel = community.chats[static_cast<std::size_t>(index)];
          // Within the target category a channel takes its new place; elsewhere only a
          // change of category counts.
          if (chat.position != channel.position && chat.categoryId == categoryId)
            channel.position = chat.position;
          else if (chat.categoryId != channel.categoryId)
            channel.categoryId = chat.categoryId;
          else
            continue;
          // The chat service's record is the base and receives just the community channel fields,
          // so whatever else it holds on the chat is kept.
          ChatDto full = m_chatService->getChatById(chat.id);
          // `channel` is a reference into `community`, so it has to be read before the next line
          // moves the community away.
          records::messages::copyCommunityChannelFields(full, channel);
          store(std::move(community));
          m_chatService->updateOrAddChat(full);
          reordered.push_back(chat);
        }
        // The event goes out even when no channel changed; the list is then empty.
        CommunityChatsOrderArgs args;
        args.communityId = updated.id;
        args.chats = std::move(reordered);
        m_events->emitEvent(kCommunityChannelsReordered, args);
        checkForMemberStatusUpdates(updated);
      },
      [&](const std::string& error) {
        kLog.error("Error reordering community channel", {{"msg", error},
                                                          {"communityId", communityId},
                                                          {"chatId", chatId},
                                                          {"position", position},
                                                          {"procName", "reorderCommunityChat"}});
      });
}

// The messages of one member: the one named (messageId in chatId), or all of them when
// either is empty. The backend's table of deleted messages goes to the chats' lists.
void Service::deleteCommunityMemberMessages(const std::string& communityId, const std::string& memberPubKey,
                                            const std::string& messageId, const std::string& chatId) {
  try {
    Json messages = Json::array();
    // Both ids are needed to name a message: m1 with an empty chat id leaves the list empty.
    // Callers must therefore not pass half a pair when they mean a single message.
    if (!messageId.empty() && !chatId.empty()) messages.push_back(Json{{"id", messageId}, {"chat_id", chatId}});
    // Worked out before the list is moved into the request below, after which its content can no
    // longer be relied on.
    const bool deleteAll = messages.empty();
    const RpcResponse response = callMessenger("deleteCommunityMemberMessages",
                                               Json::array({Json{{"communityId", communityId},
                                                                 {"memberPubKey", memberPubKey},
                                                                 {"messages", std::move(messages)},
                                                                 {"deleteAll", deleteAll}}}));
    // A call can succeed and still carry an error text inside its result. It is thrown so that it
    // takes the same path to the log as a failed call.
    if (const std::string error = records::tree::textOf(response.result, "error"); !error.empty())
      throw RpcException(error);
    const Json* deleted = records::tree::memberOf(response.result, "deletedMessages");
    if (!deleted) return;
    // Read whole before anything is announced: a table that does not read removes no row.
    records::messages::MessagesDeletedArgs args;
    args.communityId = communityId;
    // The codec reads from a JSON reader, not from a tree, so the table is written back to text
    // first. The text is a named local so that it outlives the reader made from it.
    const std::string text = records::dumpText(*deleted);
    records::JsonReader in(text, records::Mode::Lenient);
    signal_records::DeletedMessagesCodec::read(in, args.deletedMessages);
    m_events->emitEvent(records::messages::kMessagesDeleted, args);
  } catch (const VeltrixError& error) {
    // Just errors of the VeltrixError family end here; an exception of another type goes on to the
    // caller.
    kMessagesLog.error("error: ", {{"procName", "deleteCommunityMemberMessages"},
                                   {"errName", message::errorKindName(error)},
                                   {"errDesription", error.what()}});
  }
}

void Service::createOrEditCommunityTokenPermission(const std::string& communityId,
                                                   const CommunityTokenPermissionDto& permission) {
  // The id decides between the two requests: empty creates a permission, anything else edits the
  // one with that id. The same flag picks the method name, the permissionId field and the failure
  // event.
  const bool editing = !permission.id.empty();
  // Filled before the try block because the success and the failure event both carry it. It holds
  // the permission as requested, not the backend's answer, so after a creation the id in the event
  // is still empty.
  CommunityTokenPermissionArgs args;
  args.communityId = communityId;
  args.tokenPermission = permission;
  try {
    Json criteria = Json::array();
    for (const auto& criterion : permission.tokenCriteria) criteria.push_back(writeTokenCriteriaDto(criterion));
    Json request = Json::object();
    request["communityId"] = communityId;
    if (editing) request["permissionId"] = permission.id;
    request["type"] = permission.type;
    request["tokenCriteria"] = std::move(criteria);
    request["chat_ids"] = permission.chatIds;
    request["isPrivate"] = permission.isPrivate;
    const RpcResponse response = callMessenger(
        editing ? "editCommunityTokenPermission" : "createCommunityTokenPermission", Json::array({std::move(request)}));
    // Turned into an exception so that a missing result is logged and announced exactly like a
    // failed call.
    if (response.result.is_null()) throw RpcException("No result returned from create/edit community token permission");
    m_events->emitEvent(kCommunityTokenPermissionCreationOrUpdateSucceeded, args);
  } catch (const VeltrixError& error) {
    kLog.error("Error creating/editing community token permission", {{"msg", error.what()}});
    m_events->emitEvent(editing ? kCommunityTokenPermissionUpdateFailed : kCommunityTokenPermissionCreationFailed,
                        args);
  }
}

void Service::deleteCommunityTokenPermission(const std::string& communityId, const std::string& permissionId) {
  try {
    const RpcResponse reply = callMessenger(
        "deleteCommunityTokenPermission", Json::array({Json{{"communityId", communityId}, {"permissionId", permissionId}}}));
    // A result means the backend took the request, and nothing is announced or removed from the
    // table here.
    if (!reply.result.is_null()) return;
    // No result: the backend did not delete it, and the section shows the failure.
    CommunityTokenPermissionArgs args;
    args.communityId = communityId;
    args.tokenPermission.id = permissionId;
    m_events->emitEvent(kCommunityTokenPermissionDeletionFailed, args);
  } catch (const VeltrixError& error) {
    kLog.error("Error deleting community token permission", {{"msg", error.what()}});
  }
}

// --- categories ---

// The channels a create or edit reply moved: each stored channel takes its new
// category and position, and the chat service's record of it is refreshed (on
// create only for channels that went into a category).
std::vector<ChatDto> Service::regroupChannels(const std::string& communityId, const Json& change, bool refreshAll) {
  std::vector<ChatDto> changed;
  // A change without this object moved no channel; the empty list returned is a normal outcome and
  // not an error.
  const Json* modified = records::tree::memberOf(change, "chatsModified");
  if (!modified || !modified->is_object()) return changed;
  for (const auto& [key, move] : modified->items()) {
    CommunityDto community = stored(communityId);
    // The change names channels by their bare id and the table by the full one, so with community
    // 0x02ab the key c1 is looked up as 0x02abc1. A channel the table does not hold is skipped.
    const std::int64_t index = findChatIndex(community, communityId + key);
    if (index < 0) continue;
    ChatDto& channel = community.chats[static_cast<std::size_t>(index)];
    // Both fields are looked up before the channel is touched, so an entry that lacks one stops
    // here with its channel unchanged. Channels from earlier rounds stay stored.
    const Json& category = required(move, "CategoryModified");
    const Json& position = required(move, "PositionModified");
    channel.categoryId = category.is_string() ? category.get<std::string>() : std::string();
    channel.position = records::tree::integerValue(position);
    // A copy is needed because `channel` refers into `community`, which the next line moves into
    // the table.
    const ChatDto moved = channel;
    store(std::move(community));
    // On create, a channel left without a category is updated in the table but neither refreshed
    // in the chat service nor returned, so the created event does not list it.
    if (!refreshAll && moved.categoryId.empty()) continue;
    // Starts from the chat service's own record and overwrites just the community channel fields,
    // which keeps the rest of what it knows about the chat.
    ChatDto refreshed = m_chatService->getChatById(moved.id);
    records::messages::copyCommunityChannelFields(refreshed, moved);
    m_chatService->updateOrAddChat(refreshed);
    changed.push_back(std::move(refreshed));
  }
  return changed;
}

void Service::createCommunityCategory(const std::string& communityId, const std::string& name,
                                      const std::vector<std::string>& chatIds) {
  catching(
      [&] {
        const RpcResponse response = callMessenger(
            "createCommunityCategory",
            Json::array({Json{{"communityId", communityId}, {"categoryName", name}, {"chatIds", chatIds}}}));
        if (response.result.is_null()) return;
        const Json& change = firstOf(response.result, "communityChanges");
        // Compares the reply with the table as it still stands, so it has to come before
        // regroupChannels and before the new category is stored.
        checkForCategoryPropertyUpdates(toCommunityDto(required(change, "community")), stored(communityId));
        // The regrouped channels are the same for each added category: a reply with two categories
        // emits two events that carry the same list.
        const std::vector<ChatDto> chats = regroupChannels(communityId, change, false);
        if (const Json* added = records::tree::memberOf(change, "categoriesAdded"); added && added->is_object()) {
          for (const auto& [key, value] : added->items()) {
            const Category category = records::messages::toCategory(value);
            // Read anew here, since regroupChannels and earlier rounds have replaced the stored
            // record; an older copy would undo their changes.
            CommunityDto community = stored(communityId);
            community.categories.push_back(category);
            store(std::move(community));
            CategoryChangeArgs args;
            args.communityId = communityId;
            args.category = category;
            args.chats = chats;
            // Emitted after the store, so a receiver finds the new category in the table.
            m_events->emitEvent(kCommunityCategoryCreated, args);
          }
        }
      },
      [&](const std::string& error) {
        kLog.error("Error creating community category", {{"msg", error}, {"communityId", communityId}, {"name", name}});
      });
}

void Service::editCommunityCategory(const std::string& communityId, const std::string& categoryId,
                                    const std::string& name, const std::vector<std::string>& chatIds) {
  catching(
      [&] {
        const RpcResponse response =
            callMessenger("editCommunityCategory", Json::array({Json{{"communityId", communityId},
                                                                     {"categoryId", categoryId},
                                                                     {"categoryName", name},
                                                                     {"chatIds", chatIds}}}));
        if (response.result.is_null()) return;
        const Json& change = firstOf(response.result, "communityChanges");
        // With `true`, the channels that were taken out of the category are refreshed and returned
        // too, so receivers of the edited event learn of those that left as well as those that
        // joined.
        const std::vector<ChatDto> chats = regroupChannels(communityId, change, true);
        const CommunityDto community = toCommunityDto(firstOf(response.result, "communities"));
        checkForCategoryPropertyUpdates(community, stored(communityId));
        checkForMemberStatusUpdates(community);
        if (const Json* edited = records::tree::memberOf(change, "categoriesModified"); edited && edited->is_object()) {
          // The events come after the channels have been regrouped and both checks have run, so
          // receivers see the table in its final state for this edit.
          for (const auto& [key, value] : edited->items()) {
            CategoryChangeArgs args;
            args.communityId = communityId;
            args.category = records::messages::toCategory(value);
            args.chats = chats;
            m_events->emitEvent(kCommunityCategoryEdited, args);
          }
        }
      },
      [&](const std::string& error) {
        kLog.error("Error editing community category", {{"msg", error}, {"communityId", communityId}, {"name", name}});
      });
}

void Service::deleteCommunityCategory(const std::string& communityId, const std::string& categoryId) {
  catching(
      [&] {
        const RpcResponse response = callMessenger(
            "deleteCommunityCategory", Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}}}));
        // The rest depends on the reply's community: without one firstOf throws, and the category
        // is neither dropped here nor announced as deleted.
        const CommunityDto community = toCommunityDto(firstOf(response.result, "communities"));
        checkForCategoryPropertyUpdates(community, stored(communityId));
        checkForMemberStatusUpdates(community);
        CategoryChangeArgs args;
        args.communityId = communityId;
        // Just the id is filled in; a receiver that needs the category's name has to have kept it.
        args.category.id = categoryId;
        // These are the channels of the whole community as the reply gives them, not just those of
        // the deleted category, so receivers can place the ones that lost it.
        args.chats = community.chats;
        m_events->emitEvent(kCommunityCategoryDeleted, args);
      },
      [&](const std::string& error) {
        kLog.error("Error deleting community category",
                   {{"msg", error}, {"communityId", communityId}, {"categoryId", categoryId}});
      });
}

void Service::reorderCommunityCategories(const std::string& communityId, const std::string& categoryId,
                                         std::int64_t position) {
  catching(
      [&] {
        const RpcResponse response = callMessenger(
            "reorderCommunityCategories",
            Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}, {"position", position}}}));
        const CommunityDto community = toCommunityDto(firstOf(response.result, "communities"));
        // Has to run before the store below: once the table holds the new order, a comparison with
        // it would find no difference to report.
        checkForCategoryPropertyUpdates(community, stored(communityId));
        // Takes nothing but the category list from the reply; channels, members, settings and the
        // muted flag stay as the table has them.
        CommunityDto updated = stored(communityId);
        updated.categories = community.categories;
        store(std::move(updated));
      },
      [&](const std::string& error) {
        kLog.error("Error reordering category channel",
                   {{"msg", error}, {"communityId", communityId}, {"categoryId", categoryId}, {"position", position}});
      });
}

}  // namespace community
