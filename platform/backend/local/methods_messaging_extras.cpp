// Messaging calls around stored messages: pages of a chat behind a cursor, emoji
// reactions, pins, the first unseen message and the read marks with their counts,
// single messages, edits, deletions and resends, the unfurling plan and previews of
// links, and the group chat calls of the chat section.
#include <algorithm>
#include <optional>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/message_store.h"
#include "platform/backend/local/messaging.h"
#include "platform/backend/local/method_table.h"
#include "platform/common/shared_link.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/shared_link_answers.h"
#include "platform/backend/local/text_links.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;
namespace m = messaging;

// Each method below builds its own store over the caller's profile. The functions here keep no
// state between calls, so whatever has to last must go through this store.
MessageStore storeOf(MethodContext& c) { return MessageStore(c.profile()); }

// Takes JSON integers only: 20 passes, while 20.0 and the text "20" are refused as invalid
// parameters. The range is not checked here.
std::int64_t integerParam(const ordered_json& params, std::size_t index) {
  const auto& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

// Takes the vector by value, so a caller can move its items in and they are moved on, not copied.
// Starting from an explicit array makes an empty vector answer [] and not null.
ordered_json arrayOf(std::vector<ordered_json> items) {
  ordered_json out = ordered_json::array();
  for (auto& item : items) out.push_back(std::move(item));
  return out;
}

// For calls that cannot go on without the message: an unknown id ends the call with a domain
// error. The caller gets its own copy, so edits to it reach the store only when it is put back.
ordered_json knownMessage(ChatStore& store, const std::string& id) {
  auto message = store.message(id);
  if (!message) throw RpcFailure(kDomainError, "message not found");
  return *message;
}

// A message of the user that is still there, for the calls that change one.
ordered_json ownMessage(MethodContext& c, ChatStore& store, const std::string& id) {
  // The checks run from unknown to deleted to foreign, so a deleted message of somebody else is
  // reported as deleted. A message without a "from" compares as empty text.
  ordered_json message = knownMessage(store, id);
  if (message.value("deleted", false)) throw RpcFailure(kDomainError, "message was deleted");
  if (message.value("from", std::string()) != m::ownKey(c)) throw RpcFailure(kDomainError, "not the user's own message");
  return message;
}

// Keeps the chat's last message in step with a changed message: an edited one
// replaces it, a deleted one gives way to the newest message still there (none when
// no other is left), as a chat list shows what the chat says last.
void updateLastMessage(MessageStore& store, const ordered_json& message) {
  // A chat that is not stored, or one without a last message, is left as it is: this function
  // never gives a chat its first last message.
  auto chat = store.chats().chat(message.value("localChatId", std::string()));
  if (!chat || !chat->contains("lastMessage")) return;
  if ((*chat)["lastMessage"].value("id", std::string()) != message.value("id", std::string())) return;
  // The changed message must be stored before this runs. For a deletion the store is asked for the
  // newest message left, and it can pass over the deleted one only if the deletion is already
  // there.
  if (!message.value("deleted", false))
    (*chat)["lastMessage"] = message;
  else if (auto shown = store.lastMessage((*chat)["id"]))
    (*chat)["lastMessage"] = std::move(*shown);
  else
    chat->erase("lastMessage");
  // The changes above were made to a local copy of the chat, so without this write they would be
  // lost.
  store.chats().putChat(*chat);
}

// The counts as the chat keeps them: in a one-to-one chat every message is a mention.
ordered_json countsEntry(MessageStore& store, const std::string& chatId, const MessageStore::Counts& counts, bool seen) {
  // A chat that is not stored goes in as JSON null. With 5 messages and 2 mentions, a chat that
  // addresses the user reports 5 and 5, any other 5 and 2.
  const bool addressed = m::addressesUser(store.chats().chat(chatId).value_or(nullptr));
  return ordered_json{{"chatId", chatId},
                      {"count", counts.messages},
                      {"countWithMentions", addressed ? counts.messages : counts.mentions},
                      {"seen", seen}};
}

// The read calls answer with this empty list, so the member is there for the client even though
// they report no notifications.
ordered_json noNotifications() { return ordered_json::array(); }

// --- link previews --------------------------------------------------------------------

std::string webHost() { return platform::sharedLinkHost(); }

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "/u/abc" matches "/u/", "/x/u/abc" does not.
bool startsWithAny(const std::string& path, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return path.rfind(p, 0) == 0; });
}

// The path is compared with its closing slash, so "/cc/x" matches by "/cc/" and not by "/c/", and
// "/users/x" is no user link. The same address over http is not a shared link and is treated as an
// ordinary one.
bool isSharedLink(const TextLink& url) {
  return url.scheme == "https" && url.host == webHost() && startsWithAny(url.path, {"/u/", "/c/", "/cc/"});
}

// Unlike isSharedLink this ignores the scheme, so a message link over http counts as one too.
bool isMessageLink(const TextLink& url) { return url.host == webHost() && startsWithAny(url.path, {"/m/"}); }

// Lists each distinct link of the text with its permission. The message link test comes first: a
// message link over http gets 2, another http link gets 1, and an https link, shared ones
// included, gets 0. A text without links gives an empty "urls" array.
ordered_json unfurlPlan(const std::string& text) {
  ordered_json urls = ordered_json::array();
  for (const auto& url : distinctLinksIn(text)) {
    // 0: unfurl, 1: only with the user's consent (plain http), 2: never (message links).
    const int permission = isMessageLink(url) ? 2 : url.scheme == "http" ? 1 : 0;
    urls.push_back({{"url", url.url}, {"permission", permission}, {"isVeltrixSharedURL", isSharedLink(url)}});
  }
  return ordered_json{{"urls", urls}};
}

// A contact link's preview, from the chat key after its "#".
std::optional<ordered_json> contactPreview(ChatStore& store, const std::string& url) {
  // The key is whatever follows the first "#". Without a "#", or when the rest is not a chat key,
  // there is no preview, and unfurl then leaves the link out.
  const auto hash = url.find('#');
  if (hash == std::string::npos) return std::nullopt;
  const auto point = keykit::pointFromChatKey(url.substr(hash + 1));
  if (!point) return std::nullopt;
  const std::string key = keykit::publicKeyText(*point);
  // An unknown key still gets a preview, filled from a fresh contact record. That record is not
  // stored: previewing a link does not add a contact.
  const auto known = store.contact(key);
  const ordered_json contact = known ? *known : ChatStore::contactOf(key, "");
  return ordered_json{{"url", url},
                      {"contact",
                       {{"publicKey", key},
                        {"displayName", contact.value("displayName", std::string())},
                        {"description", contact.value("bio", std::string())},
                        {"icon", {{"width", 0}, {"height", 0}, {"url", ""}, {"dataUri", ""}}}}}};
}

// A community or channel link's preview, from what the link reads to; none when it
// reads to nothing.
std::optional<ordered_json> communityPreview(MethodContext& c, const std::string& url) {
  const auto answer = sharedLinkAnswer(c, url);
  if (!answer || !answer->contains("community")) return std::nullopt;
  const ordered_json noImage{{"width", 0}, {"height", 0}, {"url", ""}, {"dataUri", ""}};
  // The answer is const here, so [] cannot add a missing key. sharedLinkAnswer has to supply the
  // five members read below whenever it supplies "community".
  const ordered_json& part = (*answer)["community"];
  ordered_json community{{"communityId", part["communityId"]},  {"displayName", part["displayName"]},
                         {"description", part["description"]},  {"membersCount", part["membersCount"]},
                         {"activeMembersCount", 0},             {"color", part["color"]},
                         {"icon", noImage},                     {"banner", noImage}};
  // A community link answers with "community" at the top level. For a channel link the community
  // moves inside "channel", so a preview holds one of the two at the top, not both.
  if (!answer->contains("channel")) return ordered_json{{"url", url}, {"community", std::move(community)}};
  ordered_json channel = (*answer)["channel"];
  channel["community"] = std::move(community);
  return ordered_json{{"url", url}, {"channel", std::move(channel)}};
}

// Sorts the links into two lists: previews of the app's own shared links, and plain ones for the
// rest. Values that give no preview are dropped without an error, so the answer can hold fewer
// entries than were asked for and the client has to match them by "url".
ordered_json unfurl(MethodContext& c, ChatStore& store, const ordered_json& urls) {
  ordered_json standard = ordered_json::array();
  ordered_json own = ordered_json::array();
  for (const auto& value : urls) {
    if (!value.is_string()) continue;
    const auto found = distinctLinksIn(value.get<std::string>());
    if (found.size() != 1 || found.front().url != value.get<std::string>()) continue;
    const TextLink& url = found.front();
    // Shared links are settled here in full. One whose preview cannot be made goes on to the next
    // value and does not fall through to the plain preview below.
    if (isSharedLink(url)) {
      if (url.path.rfind("/u/", 0) == 0) {
        if (auto preview = contactPreview(store, url.url)) own.push_back(std::move(*preview));
      } else if (auto preview = communityPreview(c, url.url)) {
        own.push_back(std::move(*preview));
      }
      continue;
    }
    // Matches permission 2 of unfurlPlan: a message link gets no preview even when a client asks
    // for it.
    if (isMessageLink(url)) continue;
    // Built from the link text alone, with no request to the page. That is why the host stands in
    // for the title and the description and thumbnail stay empty.
    standard.push_back({{"type", 0},
                        {"url", url.url},
                        {"hostname", url.host},
                        {"title", url.host},
                        {"description", ""},
                        {"thumbnail", {{"width", 0}, {"height", 0}, {"url", ""}, {"dataUri", ""}}}});
  }
  return ordered_json{{"linkPreviews", standard}, {"veltrixLinkPreviews", own}};
}

// --- group chats ---------------------------------------------------------------------

ordered_json groupChatOf(ChatStore& store, const std::string& id) {
  // The gate for the calls that change a group: chat type 3 is the group chat, and a chat without
  // a type counts as 0 and is refused. The caller edits the returned copy and must put it back.
  ordered_json chat = m::knownChat(store, id);
  if (chat.value("chatType", 0) != 3) throw RpcFailure(kDomainError, "not a group chat: " + id);
  return chat;
}

// The handlers read their parameters by position. They report malformed input as kInvalidParams,
// and a well-formed request that the stored data does not allow as kDomainError. Checks come
// before the first write.
const MethodRegistration kMessagingExtras{
    {"zephelext_chatMessages",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       auto page = store.page(stringParam(params, 0), stringParam(params, 1), integerParam(params, 2));
       // The braces are evaluated from left to right: the cursor is read first, then the items are
       // moved out of the page.
       return ordered_json{{"cursor", page.cursor}, {"messages", arrayOf(std::move(page.items))}};
     }},
    {"zephelext_emojiReactionsByChatID",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       // Takes the same three parameters as zephelext_chatMessages and reads the same kind of
       // page, so equal parameters give the reactions to the messages of that page. The cursor is
       // not repeated in the answer.
       const auto page = store.page(stringParam(params, 0), stringParam(params, 1), integerParam(params, 2));
       return arrayOf(store.reactionsOf(page.items));
     }},
    {"zephelext_emojiReactionsByChatIDMessageID",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string chatId = stringParam(params, 0);
       // The store looks reactions up by message id alone. The loop then keeps those of the named
       // chat, so a message id paired with the wrong chat gives an empty list and not an error.
       std::vector<ordered_json> reactions;
       for (auto& r : store.reactionsOf(stringParam(params, 1)))
         if (r.value("localChatId", std::string()) == chatId) reactions.push_back(std::move(r));
       return arrayOf(std::move(reactions));
     }},
    {"zephelext_sendEmojiReaction",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string chatId = stringParam(params, 0);
       const ordered_json message = knownMessage(store.chats(), stringParam(params, 1));
       const std::string emoji = stringParam(params, 2);
       if (emoji.empty()) throw RpcFailure(kInvalidParams, "empty emoji");
       // The chat id sent has to agree with the message's own, otherwise a reaction could be filed
       // under a chat that does not hold the message.
       if (message.value("localChatId", std::string()) != chatId) throw RpcFailure(kDomainError, "message not in chat " + chatId);
       if (message.value("deleted", false)) throw RpcFailure(kDomainError, "message was deleted");
       const ordered_json reaction = store.addReaction(message, m::ownKey(c), emoji, m::nowMs());
       return ordered_json{{"emojiReactions", ordered_json::array({reaction})}};
     }},
    {"zephelext_sendEmojiReactionRetraction",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string id = stringParam(params, 0);
       const auto reaction = store.reaction(id);
       // A reaction of somebody else gets the same answer as one that does not exist, so only the
       // user's own can be retracted.
       if (!reaction || reaction->value("from", std::string()) != m::ownKey(c))
         throw RpcFailure(kDomainError, "reaction not found");
       store.removeReaction(id);
       return ordered_json::object();
     }},
    {"zephelext_chatPinnedMessages",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       auto page = store.pins(stringParam(params, 0), stringParam(params, 1), integerParam(params, 2));
       return ordered_json{{"cursor", page.cursor}, {"pinnedMessages", arrayOf(std::move(page.items))}};
     }},
    {"zephelext_sendPinMessage",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& request = param(params, 0);
       // Must come before the reads below, since value() throws a JSON type error on anything but
       // an object.
       if (!request.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
       MessageStore store = storeOf(c);
       const ordered_json message = knownMessage(store.chats(), request.value("message_id", std::string()));
       const std::string chatId = request.value("chat_id", std::string());
       if (message.value("localChatId", std::string()) != chatId) throw RpcFailure(kDomainError, "message not in chat " + chatId);
       if (message.value("deleted", false)) throw RpcFailure(kDomainError, "message was deleted");
       // A request without "pinned" is an unpin.
       const bool pinned = request.value("pinned", false);
       const std::string me = m::ownKey(c);
       // Read once, so that the stored pin, the id made from it and the "clock" in the answer all
       // carry the same time.
       const std::int64_t clock = m::nowMs();
       if (pinned)
         store.pin(message, me, clock);
       else
         store.unpin(message);
       ordered_json pin{{"id", m::messageId(chatId, me, clock, message.value("id", std::string()))},
                        {"message_id", message["id"]},
                        {"chat_id", chatId},
                        {"localChatId", chatId},
                        {"from", me},
                        {"clock", clock},
                        {"contentType", message.value("contentType", 1)}};
       // An unpin is told by the missing "pinned".
       if (pinned) pin["pinned"] = true;
       return ordered_json{{"pinMessages", ordered_json::array({pin})}, {"chats", ordered_json::array()},
                           {"messages", ordered_json::array()}};
     }},
    {"zephelext_firstUnseenMessageID",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       return ordered_json(store.firstUnseen(stringParam(params, 0)));
     }},
    {"zephelext_markAllRead",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string chatId = stringParam(params, 0);
       // The marks come first and the counts after them, since the chat's kept counts have to
       // reflect the messages just marked.
       store.markAllSeen(chatId);
       store.refreshCounts(chatId);
       return ordered_json{{"activityCenterNotifications", noNotifications()}};
     }},
    {"zephelext_markMessagesRead",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string chatId = stringParam(params, 0);
       std::vector<std::string> ids;
       const ordered_json& list = param(params, 1);
       if (!list.is_array()) throw RpcFailure(kInvalidParams, "parameter 1 is not an array");
       // Entries that are not texts are skipped, not refused. A list of ["a", 7] marks only "a".
       for (const auto& id : list)
         if (id.is_string()) ids.push_back(id.get<std::string>());
       // The counts answered are those markSeen returns for this call, whereas
       // zephelext_markMessageAsUnread answers with the chat's unread counts.
       const auto counts = store.markSeen(chatId, ids);
       store.refreshCounts(chatId);
       return ordered_json{{"seenAndUnseenMessages", ordered_json::array({countsEntry(store, chatId, counts, true)})},
                           {"activityCenterNotifications", noNotifications()}};
     }},
    {"zephelext_markMessageAsUnread",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string chatId = stringParam(params, 0);
       const ordered_json message = knownMessage(store.chats(), stringParam(params, 1));
       if (message.value("localChatId", std::string()) != chatId) throw RpcFailure(kDomainError, "message not in chat " + chatId);
       store.markUnseenFrom(message, m::ownKey(c));
       store.refreshCounts(chatId);
       // The chat's unread counts after the change.
       return ordered_json{
           {"seenAndUnseenMessages", ordered_json::array({countsEntry(store, chatId, store.unseen(chatId), false)})},
           {"activityCenterNotifications", noNotifications()}};
     }},
    {"zephelext_messageByMessageID",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       auto message = store.chats().message(stringParam(params, 0));
       // An unknown id answers null here and is no error, unlike in the calls that go through
       // knownMessage.
       return message ? *message : ordered_json();
     }},
    {"zephelext_deleteMessageAndSend",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string me = m::ownKey(c);
       ordered_json message = knownMessage(store.chats(), stringParam(params, 0));
       if (message.value("deleted", false)) throw RpcFailure(kDomainError, "message was deleted");
       if (message.value("from", std::string()) != me) {
         // Others' messages only in a group the user administers.
         const auto chat = store.chats().chat(message.value("localChatId", std::string()));
         // Stays false unless the chat is a stored group and the user's own member entry says
         // admin. In any other kind of chat only the sender can delete.
         bool admin = false;
         if (chat && chat->value("chatType", 0) == 3)
           for (const auto& member : chat->value("members", ordered_json::array()))
             if (member.value("id", std::string()) == me) admin = member.value("admin", false);
         if (!admin) throw RpcFailure(kDomainError, "only the sender or an admin can delete this message");
       }
       // Read before the message is moved into markDeleted below, after which the old value can no
       // longer be relied on.
       const std::string chatId = message.value("localChatId", std::string());
       // The chat as it was has to be fetched before the deletion, because announceChangedChat is
       // handed this earlier state. The order after it matters too: mark the message, replace the
       // last message, refresh the counts, then announce.
       const auto before = store.chats().chat(chatId);
       message = store.markDeleted(std::move(message), me);
       updateLastMessage(store, message);
       store.refreshCounts(chatId);
       m::announceChangedChat(c, store.chats(), chatId, before);
       return ordered_json{{"removedMessages",
                            ordered_json::array({{{"chatId", message["localChatId"]},
                                                  {"messageId", message["id"]},
                                                  {"deletedBy", me}}})}};
     }},
    {"zephelext_editMessage",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& request = param(params, 0);
       if (!request.is_object() || !request.contains("text") || !request["text"].is_string())
         throw RpcFailure(kInvalidParams, "parameter 0 needs an id and a text");
       MessageStore store = storeOf(c);
       ordered_json message = ownMessage(c, store.chats(), request.value("id", std::string()));
       const std::string text = request["text"];
       // Refused before anything is changed or stored, so a text that is too long leaves the
       // message as it was.
       m::refuseLongText(text);
       message["text"] = text;
       // Derived from the text, so the two must be replaced together or the message would show its
       // old content in one of them.
       message["parsedText"] = m::parsedTextOf(text);
       // Keeps the edit later than the message even when the clock is behind: with a timestamp of
       // 5000 and a clock at 4800 it becomes 5001, with a clock at 9000 it is 9000.
       message["editedAt"] = std::max<std::int64_t>(m::nowMs(), message.value("timestamp", std::int64_t{0}) + 1);
       const std::string chatId = message.value("localChatId", std::string());
       const auto before = store.chats().chat(chatId);
       // Stored before the chat's last message is touched. The chat as it was has already been
       // taken above for the announcement.
       store.chats().putMessage(message);
       updateLastMessage(store, message);
       m::announceChangedChat(c, store.chats(), chatId, before);
       return ordered_json{{"messages", ordered_json::array({message})}};
     }},
    {"zephelext_reSendChatMessage",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       ordered_json message = ownMessage(c, store.chats(), stringParam(params, 0));
       m::storeOutgoingStatus(store.chats(), message, "delivered");
       // The client hears of the resend in two steps, sent and then delivered. The second is given
       // 300 milliseconds against 50, and that order should be kept.
       c.signal("envelope.sent", ordered_json{{"ids", ordered_json::array({message["id"]})}}, milliseconds(50));
       c.signal("message.delivered", ordered_json{{"chatID", message["localChatId"]}, {"messageID", message["id"]}},
                milliseconds(300));
       return ordered_json();
     }},
    {"zephelext_fillGaps",
     [](MethodContext&, const ordered_json& params) {
       // Called only for its check of the parameter. The text is dropped and the answer is null.
       stringParam(params, 0);
       return ordered_json();
     }},
    {"linkpreview_getTextURLsToUnfurl",
     [](MethodContext&, const ordered_json& params) { return unfurlPlan(stringParam(params, 0)); }},
    {"linkpreview_unfurlURLs",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& urls = param(params, 0);
       if (!urls.is_array()) throw RpcFailure(kInvalidParams, "parameter 0 is not an array");
       MessageStore store = storeOf(c);
       return unfurl(c, store.chats(), urls);
     }},
    {"chat_createGroupChat",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       const std::string name = stringParam(params, 1);
       const ordered_json& keys = param(params, 2);
       if (!keys.is_array()) throw RpcFailure(kInvalidParams, "parameter 2 is not an array");
       const std::string me = m::ownKey(c);
       // The user comes first and is the only admin at the start. As the list already holds the
       // user, the duplicate test below also catches the user's own key.
       ordered_json members = ordered_json::array({{{"id", me}, {"admin", true}}});
       for (const auto& key : keys) {
         // A value that is not a text is judged as empty text, so it meets the same public key
         // check as the others.
         const std::string id = key.is_string() ? key.get<std::string>() : std::string();
         if (!ChatStore::isPublicKey(id)) throw RpcFailure(kDomainError, "not a public key: " + id);
         // Repeated keys are passed over: for the keys A, the user's own and A again, the members
         // are the user and A.
         if (id == me || std::any_of(members.begin(), members.end(), [&](const ordered_json& x) { return x["id"] == id; }))
           continue;
         // Gives each new member a contact record if there is none yet. An existing record is left
         // alone, so its name and other details are kept.
         if (!store.chats().contact(id)) store.chats().putContact(ChatStore::contactOf(id, ""));
         members.push_back({{"id", id}, {"admin", false}});
       }
       return ordered_json{{"chat", m::makeGroupChat(store.chats(), name, std::move(members))}};
     }},
    {"chat_renameChat",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       // The chat id is parameter 1 and the new name parameter 2; parameter 0 is not read. A chat
       // that is not a group is refused before the name is looked at.
       ordered_json chat = groupChatOf(store.chats(), stringParam(params, 1));
       chat["name"] = stringParam(params, 2);
       store.chats().putChat(chat);
       return ordered_json::object();
     }},
    {"chat_editChat",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       ordered_json chat = groupChatOf(store.chats(), stringParam(params, 1));
       chat["name"] = stringParam(params, 2);
       chat["color"] = stringParam(params, 3);
       if (params.size() > 4 && params[4].is_object()) {
         const std::string path = params[4].value("imagePath", std::string());
         if (!path.empty()) chat["image"] = "file://" + path;
       }
       store.chats().putChat(chat);
       // Answers with the whole changed chat, while chat_renameChat answers with an empty object.
       return ordered_json{{"chats", ordered_json::array({chat})}, {"messages", ordered_json::array()}};
     }},
    {"chat_makeAdmin",
     [](MethodContext& c, const ordered_json& params) {
       MessageStore store = storeOf(c);
       ordered_json chat = groupChatOf(store.chats(), stringParam(params, 1));
       const std::string key = stringParam(params, 2);
       // Set at the first match, so only one entry is changed, and it also decides whether the
       // chat is written. Making an admin of someone who already is one stores the same value
       // again.
       bool found = false;
       for (auto& member : chat["members"])
         if (!found && member.value("id", std::string()) == key) {
           member["admin"] = true;
           found = true;
         }
       // A key that is no member changes nothing.
       if (found) store.chats().putChat(chat);
       return ordered_json::object();
     }},
};

}  // namespace
}  // namespace local_backend
