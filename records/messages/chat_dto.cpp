/*
 * Reads chats, members, categories and related records from the backend's JSON. A chat passes
 * through its field table and codecs and then completeChat, because rules that link several
 * members can only run once all are read. A channel of a community goes on to
 * makeCommunityChannel, which takes type, id and members from the community. Members arrive in
 * three shapes, each with its own reader. None of the readers here calls takesChat, so a caller
 * that wants its check must ask for it.
 */
#include "records/messages/chat_dto.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/utils/chat_key_checks.h"
#include "platform/keykit/key_texts.h"
#include "records/messages/tree_values.h"

namespace records::messages {

using Json = nlohmann::ordered_json;

namespace {

const vlog::Logger kLog{"chat-service"};

MemberRole roleOfNumber(std::int64_t number) {
  return number >= 0 && number <= 5 ? static_cast<MemberRole>(number) : MemberRole::None;
}

}  // namespace

// 2, 4 and 5 have no named value but are kept, so they are written back unchanged; 7 becomes
// Unknown and is written as 0.
void ChatTypeCodec::read(JsonReader& in, ChatType& value) {
  const std::int64_t number = signal_records::readInteger(in);
  value = number >= 0 && number <= 6 ? static_cast<ChatType>(number) : ChatType::Unknown;
}

void ChatTypeCodec::write(JsonWriter& out, ChatType value) { out.integer(static_cast<std::int64_t>(value)); }

void MemberRoleCodec::read(JsonReader& in, MemberRole& value) { value = roleOfNumber(signal_records::readInteger(in)); }

void MemberRoleCodec::write(JsonWriter& out, MemberRole value) { out.integer(static_cast<std::int64_t>(value)); }

void ChatMembersCodec::read(JsonReader& in, ChatMemberList& list) {
  list.clear();
  const TokenKind kind = in.peek();
  if (kind != TokenKind::Array && kind != TokenKind::Object) {
    // The value must still be consumed, or the reader would not stand at the chat's next member.
    // The list stays empty.
    in.skipValue();
    return;
  }
  Json members;
  in.readRaw(members);
  std::vector<ChatMember> value;
  if (members.is_array()) {
    // An element that is not an object is no member at all.
    for (const auto& element : members)
      if (element.is_object()) value.push_back(toGroupChatMember(element));
  } else {
    // Here the key is the member's id, so an entry counts as a member whatever its value holds,
    // unlike an array element.
    for (const auto& [key, element] : members.items()) value.push_back(toChatMember(key, element));
  }
  list = std::move(value);
}

void ChatMembersCodec::write(JsonWriter& out, const ChatMemberList& value) {
  // Members are written as an object keyed by id, so a member listed twice is written
  // once, as it first appears: a repeated name would make the text unreadable.
  std::unordered_set<std::string_view> written;
  out.beginObject();
  for (const auto& member : value) {
    // Only joined and role are written, so a member's alias, colour, compressed key and emoji hash
    // are lost when the text is read again.
    if (!written.insert(member.id).second) continue;
    out.key(member.id);
    out.beginObject();
    out.key("joined");
    out.boolean(member.joined);
    out.key("role");
    out.integer(static_cast<std::int64_t>(member.role));
    out.endObject();
  }
  out.endObject();
}

// Both keys fill the same string, and the outcome does not depend on their order. With
// "categoryId" as "b" and "categoryID" as "a", "b" either replaces "a" or is already there and
// keeps "a" out. An empty "categoryId" never erases what the other key gave.
template <bool Primary>
void CategoryIdCodec<Primary>::read(JsonReader& in, std::string& value) {
  std::string text = signal_records::readText(in);
  if (Primary ? !text.empty() : value.empty()) value = std::move(text);
}

template <bool Primary>
void CategoryIdCodec<Primary>::write(JsonWriter& out, const std::string& value) {
  out.string(value);
}

// The template bodies live in this source file, so the two variants the field table uses must be
// instantiated here for other sources to link.
template struct CategoryIdCodec<true>;
template struct CategoryIdCodec<false>;

void completeChat(ChatDto& chat) {
  if (chat.chatType != ChatType::PrivateGroupChat) chat.icon.clear();
  // An id that already contains the community id is left alone, so a second run changes nothing:
  // with community "0x1", "abc" becomes "0x1abc" and then stays.
  if (!chat.communityId.empty() && chat.id.find(chat.communityId) == std::string::npos)
    chat.id = chat.communityId + chat.id;
}

ChatDto toChatDto(const Json& node) { return fromTree<ChatDto>(node); }

ChatDto toCommunityChatDto(const Json& node, const std::string& communityId,
                           const ChatMemberList& communityMembers) {
  ChatDto chat = toChatDto(node);
  makeCommunityChannel(chat, communityId, communityMembers);
  return chat;
}

void makeCommunityChannel(ChatDto& chat, const std::string& communityId, const ChatMemberList& communityMembers) {
  chat.chatType = ChatType::CommunityChat;
  chat.communityId = communityId;
  // The guard matters for the loop below: an empty search text is found at every position and
  // erases nothing, so the loop would never end.
  if (!communityId.empty()) {
    std::string bare = chat.id;
    // Removes each occurrence before adding one in front, because the id may already carry the
    // prefix from completeChat. With community "0x1", both "abc" and "0x10x1abc" end as "0x1abc".
    for (auto at = bare.find(communityId); at != std::string::npos; at = bare.find(communityId, at))
      bare.erase(at, communityId.size());
    chat.id = communityId + bare;
  }
  // A token-gated channel keeps the members read from its own JSON.
  if (!chat.tokenGated) chat.members = communityMembers;
}

// Everything else, such as the unread counts and the last message, stays the target's own.
void copyCommunityChannelFields(ChatDto& target, const ChatDto& source) {
  target.position = source.position;
  target.canPostReactions = source.canPostReactions;
  target.viewersCanPostReactions = source.viewersCanPostReactions;
  target.categoryId = source.categoryId;
  target.members = source.members;
}

Category toCategory(const Json& node) {
  Category category;
  const Json* categoryId = tree::memberOf(node, "category_id");
  // A string "category_id" wins even when it is empty; "id" is used only when the former is
  // missing or no string.
  category.id = categoryId && categoryId->is_string() ? categoryId->get<std::string>() : tree::textOf(node, "id");
  category.name = tree::textOf(node, "name");
  category.position = tree::integerOf(node, "position");
  category.collapsed = tree::flagOf(node, "collapsed");
  return category;
}

CommunityImages toCommunityImages(const Json& node) {
  CommunityImages images;
  const auto uriOf = [&](const char* key) {
    const Json* member = tree::memberOf(node, key);
    return member ? tree::textOf(*member, "uri") : std::string();
  };
  images.large = uriOf("large");
  images.thumbnail = uriOf("thumbnail");
  images.banner = uriOf("banner");
  return images;
}

Permission toPermission(const Json& node) { return fromTree<Permission>(node); }
ClearedHistoryDto toClearedHistoryDto(const Json& node) { return fromTree<ClearedHistoryDto>(node); }

ChatMember toGroupChatMember(const Json& node) {
  ChatMember member;
  member.id = tree::textOf(node, "id");
  member.joined = true;
  member.role = tree::flagOf(node, "admin") ? MemberRole::Owner : MemberRole::None;
  return member;
}

ChatMember toChatMember(const std::string& key, const Json& node) {
  ChatMember member;
  member.id = key;
  member.joined = tree::flagOf(node, "joined");
  // Only a missing role is None outright; one that is present goes through the same number rule as
  // the codec.
  member.role = tree::memberOf(node, "role") ? roleOfNumber(tree::integerOf(node, "role")) : MemberRole::None;
  return member;
}

ChatMember toCommunityMember(const std::string& key, const Json& node) {
  ChatMember member;
  member.id = key;
  std::vector<std::int64_t> roles;
  if (const Json* list = tree::memberOf(node, "roles"); list && list->is_array())
    for (const auto& role : *list) roles.push_back(role.is_number_integer() ? role.get<std::int64_t>() : 0);
  // Being listed by the community already means having joined; no flag is read.
  member.joined = true;
  member.alias = tree::textOf(node, "alias");
  member.colorId = tree::integerOf(node, "colorId");
  member.compressedKey = tree::textOf(node, "compressedKey");
  const Json* emojiHash = tree::memberOf(node, "emojiHash");
  // Written without indentation or ASCII escapes, so emoji stay as they are. Invalid UTF-8 is
  // replaced, where the default handling would throw.
  member.emojiHash = emojiHash && emojiHash->is_array() ? emojiHash->dump(-1, ' ', false, Json::error_handler_t::replace) : "[]";
  // A member may hold several roles but keeps one: the first match in this order, whatever the
  // order in the JSON. Admin together with TokenMaster gives Admin; no match leaves None.
  for (const MemberRole candidate : {MemberRole::Owner, MemberRole::Admin, MemberRole::ManageUsers,
                                     MemberRole::ModerateContent, MemberRole::TokenMaster}) {
    if (std::find(roles.begin(), roles.end(), static_cast<std::int64_t>(candidate)) != roles.end()) {
      member.role = candidate;
      break;
    }
  }
  return member;
}

// Keeps order and length. The values are matched to the record's fields by position, so reordering
// its fields would silently mix up the alias, the compressed key and the emoji hash.
std::vector<MemberContactInfo> toMemberContactInfos(const std::vector<ChatMember>& members) {
  std::vector<MemberContactInfo> infos;
  infos.reserve(members.size());
  for (const auto& member : members)
    infos.push_back({member.id, member.alias, member.colorId, member.compressedKey, member.emojiHash});
  return infos;
}

namespace {

// A chat key in either form whose point lies on the curve: one of the form that names no
// point would fail every use of the key (its alias, colour and emoji hash) one by one.
bool namesAPeer(const std::string& id) {
  // The form is tested first, since it also decides which of the two parsers gets the key.
  if (!isChatKey(id)) return false;
  return (isCompressedChatKey(id) ? keykit::pointFromChatKey(id) : keykit::pointFromText(id)).has_value();
}

}  // namespace

// The curve test comes last in the condition, so it runs only for one-to-one chats that have an
// id.
bool takesChat(const ChatDto& chat, std::string_view from) {
  // A chat without an id is never stored or announced: its readers pass it over.
  if (chat.chatType != ChatType::OneToOne || chat.id.empty() || namesAPeer(chat.id)) return true;
  kLog.warn("a one-to-one chat whose id is not a chat key is left out", {{"chatId", chat.id}, {"from", from}});
  return false;
}

}  // namespace records::messages
