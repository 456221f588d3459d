// The activity center: notifications kept per profile, paged newest first by type
// and read state with a "<20-digit timestamp>:<id>" cursor, counted per type, marked
// read, unread, accepted, dismissed and deleted, and whether the user has seen them.
// Accepting a contact request makes the contact mutual and answers with their chat.
#include "platform/backend/local/activity_center_store.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// Each handler here opens an ActivityCenterStore on the logged-in profile, reads or changes
// notifications through it, and builds a JSON reply. Handlers hold no state between calls, so
// whatever must last is in the stores. Request members are checked by the small readers below,
// which throw RpcFailure when the outer shape is wrong. Most replies that follow a change carry
// the seen state, read from the same store once the change is made. Accepting also goes through
// ChatStore and raises a signal for the changed contact.
constexpr std::int64_t kContactRequestType = 5;
constexpr std::int64_t kMaxPage = 1000;

// The request's "activityTypes" (integers) and "readType".
std::vector<std::int64_t> typesOf(const ordered_json& request) {
  std::vector<std::int64_t> types;
  // Only an object is searched; anything else takes end() and is refused by the check below, so
  // found is not dereferenced unless it points at a real member.
  const auto found = request.is_object() ? request.find("activityTypes") : request.end();
  if (!request.is_object() || found == request.end() || !found->is_array())
    throw RpcFailure(kInvalidParams, "expected {\"activityTypes\": [...], \"readType\": n}");
  // Elements that are not integers are skipped without an error: [5, "x", 2.5] gives [5], and an
  // empty array gives an empty list.
  for (const auto& type : *found)
    if (type.is_number_integer()) types.push_back(type.get<std::int64_t>());
  return types;
}

std::int64_t readTypeOf(const ordered_json& request) {
  // A missing or non-integer readType falls back to 3 instead of failing, whereas a missing
  // activityTypes is refused.
  const auto found = request.find("readType");
  return found != request.end() && found->is_number_integer() ? found->get<std::int64_t>() : 3;
}

// [[id, ...]]: the ids, texts only.
std::vector<std::string> idsOf(const ordered_json& params) {
  const ordered_json& list = param(params, 0);
  if (!list.is_array()) throw RpcFailure(kInvalidParams, "expected [[notification ids]]");
  std::vector<std::string> ids;
  for (const auto& id : list)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

// Reads the flag at the moment of the call, so call it after any change the reply should show.
ordered_json stateOf(ActivityCenterStore& store) { return ordered_json{{"hasSeen", store.hasSeen()}}; }

ordered_json readReply(ActivityCenterStore& store) {
  return ordered_json{{"seenAndUnseenMessages", ordered_json::array()}, {"activityCenterState", stateOf(store)}};
}

// The contact of an accepted request turns mutual; its chat is made active.
ordered_json acceptContactRequest(MethodContext& c, const ordered_json& notification) {
  // The contact is looked up by the author, or by chatId when the author is missing or empty.
  ChatStore chats(c.profile());
  std::string key = notification.value("author", std::string());
  if (key.empty()) key = notification.value("chatId", std::string());
  auto contact = chats.contact(key);
  // Thrown before anything is written, so an unknown contact leaves both contact and chat as they
  // were.
  if (!contact) throw RpcFailure(kDomainError, "contact not found: " + key);
  (*contact)["added"] = true;
  (*contact)["hasAddedUs"] = true;
  (*contact)["contactRequestState"] = 1;
  chats.putContact(*contact);
  const std::string display = contact->value("displayName", std::string());
  // A stored chat is kept with its other members; the new one is used only when none is stored.
  // Its name is the display name, or the alias when that is empty. value_or builds its argument
  // either way, so newChat runs even for a stored chat.
  ordered_json chat =
      chats.chat(key).value_or(messaging::newChat(key, display.empty() ? contact->value("alias", std::string()) : display, 1));
  chat["active"] = true;
  chats.putChat(chat);
  // Signalled after both puts. It carries the contact alone, since the chat goes back through the
  // return value.
  c.signal("messages.new", ordered_json{{"contacts", ordered_json::array({*contact})}});
  return chat;
}

const MethodRegistration kActivityCenter{
    {"zephelext_activityCenterNotifications",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& request = param(params, 0);
       // Comes first because it proves the request is an object; value() on the next line throws a
       // JSON type error on anything else.
       const auto types = typesOf(request);
       const std::string cursor = request.value("cursor", std::string());
       // contains() has to come before the index: on a const JSON object, operator[] with an
       // absent key is undefined behaviour.
       std::int64_t limit = request.contains("limit") && request["limit"].is_number_integer()
                                ? request["limit"].get<std::int64_t>()
                                : 20;
       // A limit of 5000 becomes 1000; without a limit the page asks for 20.
       if (limit > kMaxPage) limit = kMaxPage;
       ActivityCenterStore store(c.profile());
       auto page = store.page(types, readTypeOf(request), cursor, limit);
       ordered_json notifications = ordered_json::array();
       for (auto& n : page.notifications) notifications.push_back(std::move(n));
       return ordered_json{{"cursor", page.cursor}, {"notifications", notifications}};
     }},
    // Counts by notification type number, written in decimal.
    {"zephelext_activityCenterNotificationsCount",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& request = param(params, 0);
       ActivityCenterStore store(c.profile());
       // The two arguments may be evaluated in either order. For a non-object, find() gives end(),
       // so readTypeOf just returns 3 and typesOf still throws.
       return store.counts(typesOf(request), readTypeOf(request));
     }},
    {"zephelext_markActivityCenterNotificationsRead",
     [](MethodContext& c, const ordered_json& params) {
       ActivityCenterStore store(c.profile());
       store.setRead(idsOf(params), true);
       return readReply(store);
     }},
    {"zephelext_markActivityCenterNotificationsUnread",
     [](MethodContext& c, const ordered_json& params) {
       ActivityCenterStore store(c.profile());
       store.setRead(idsOf(params), false);
       return readReply(store);
     }},
    {"zephelext_markAllActivityCenterNotificationsRead",
     [](MethodContext& c, const ordered_json&) {
       ActivityCenterStore store(c.profile());
       store.markAllRead();
       return readReply(store);
     }},
    {"zephelext_markAsSeenActivityCenterNotifications",
     [](MethodContext& c, const ordered_json&) {
       ActivityCenterStore store(c.profile());
       store.setSeen(true);
       return ordered_json{{"activityCenterState", stateOf(store)}};
     }},
    {"zephelext_hasUnseenActivityCenterNotifications",
     [](MethodContext& c, const ordered_json&) { return ordered_json(ActivityCenterStore(c.profile()).hasUnseen()); }},
    {"zephelext_acceptActivityCenterNotifications",
     [](MethodContext& c, const ordered_json& params) {
       ActivityCenterStore store(c.profile());
       ordered_json chats = ordered_json::array();
       for (const auto& id : idsOf(params)) {
         const auto notification = store.find(id);
         if (!notification) throw RpcFailure(kDomainError, "notification not found: " + id);
         // A notification without a type counts as 0 and is accepted without a chat, so the chats
         // can be fewer than the ids: types 5 and 3 give one chat.
         if (notification->value("type", std::int64_t{0}) == kContactRequestType)
           chats.push_back(acceptContactRequest(c, *notification));
         // Comes after the contact step, so when that throws for want of a contact, this
         // notification is not accepted.
         store.accept(id);
       }
       return ordered_json{{"chats", chats}, {"activityCenterState", stateOf(store)}};
     }},
    {"zephelext_dismissActivityCenterNotifications",
     [](MethodContext& c, const ordered_json& params) {
       ActivityCenterStore store(c.profile());
       // Stops at the first id the store does not dismiss; later ids are not reached and the
       // caller gets the error instead of the state.
       for (const auto& id : idsOf(params))
         if (!store.dismiss(id)) throw RpcFailure(kDomainError, "notification not found: " + id);
       return ordered_json{{"activityCenterState", stateOf(store)}};
     }},
    {"zephelext_deleteActivityCenterNotifications",
     [](MethodContext& c, const ordered_json& params) {
       ActivityCenterStore store(c.profile());
       // The whole list goes over in one call and no result is checked here, unlike dismissing.
       store.remove(idsOf(params));
       return ordered_json{{"activityCenterState", stateOf(store)}};
     }},
    {"zephelext_enableInstallationAndSync",
     [](MethodContext&, const ordered_json& params) {
       if (!param(params, 0).is_object()) throw RpcFailure(kInvalidParams, "expected [{\"installationId\"}]");
       return ordered_json{{"activityCenterNotifications", ordered_json::array()}};
     }},
    // A received community token's notification is not kept yet: none comes back.
    {"zephelext_registerReceivedCommunityTokenNotification",
     [](MethodContext&, const ordered_json& params) {
       if (!param(params, 0).is_string() || !param(params, 1).is_boolean() || !param(params, 2).is_string())
         throw RpcFailure(kInvalidParams, "expected [communityId, isFirst, tokenData]");
       return ordered_json{{"activityCenterNotifications", ordered_json::array()}};
     }},
};

}  // namespace
}  // namespace local_backend
