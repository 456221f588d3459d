// Links that share a community, a channel, a user or a message, and their reading.
// A community or user link carries the compressed chat key after "#"; the data form
// also carries what a reader shows before it knows the community or user (names,
// description, colour). Reading fills what the link leaves out from the profile's own
// records when it knows them, so the short form of a known community reads in full.
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/shared_link_answers.h"
#include "platform/common/shared_link.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/key_texts.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

// readLink picks between these two texts by the kind of link the caller expects. A message link
// given to the shared parse gets the first, although it is a link of the host.
constexpr const char* kNotSharedLink = "not a veltrix shared url";
constexpr const char* kNotMessageLink = "not a veltrix message url";

// A missing key and a value that is not a string both give "", so callers cannot tell them from a
// stored empty text.
std::string textOf(const ordered_json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The same rule for whole numbers: a missing, fractional or textual value counts as 0.
std::int64_t integerOf(const ordered_json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// --- making links ------------------------------------------------------------------

ordered_json knownCommunity(MethodContext& c, const std::string& id) {
  // Turns a missing record into a failure for the calls that make links. The reading side asks the
  // store directly, because there an unknown community is allowed.
  auto community = CommunityStore(c.profile()).community(id);
  if (!community) throw RpcFailure(kDomainError, "community not found");
  return *community;
}

// A community's id is itself the text of a public key, so the link's key can be computed from it
// without the record. readCommunity goes the opposite way and rebuilds the id from the key.
std::string communityChatKey(const std::string& communityId) {
  const auto point = keykit::pointFromText(communityId);
  if (!point) throw RpcFailure(kInvalidParams, "invalid community id");
  return keykit::chatKeyOf(*point);
}

// The same conversion for a user's key, with its own failure text. It needs no contact record,
// only a key text that can be read.
std::string userChatKey(const std::string& publicKey) {
  const auto point = keykit::pointFromText(publicKey);
  if (!point) throw RpcFailure(kInvalidParams, "invalid public key");
  return keykit::chatKeyOf(*point);
}

// Serves both as the data of a link and as the known side in readCommunity, so its keys are those
// of the link ("displayName") and not those of the stored record ("name"). A key added here must
// be read there too.
ordered_json communityData(const ordered_json& community) {
  std::int64_t members = 0;
  // Members are stored as an object, so the count is its number of entries: three entries give 3,
  // and an absent or differently typed field gives 0.
  if (const auto it = community.find("members"); it != community.end() && it->is_object())
    members = static_cast<std::int64_t>(it->size());
  return ordered_json{{"displayName", textOf(community, "name")},
                      {"description", textOf(community, "description")},
                      {"membersCount", members},
                      {"color", textOf(community, "color")}};
}

// The channel record of a community by its channel id or its full chat id.
std::optional<std::pair<std::string, ordered_json>> channelOf(const ordered_json& community,
                                                              const std::string& communityId, std::string chatId) {
  // Example: with community "0xab", the chat id "0xabc1" becomes "c1", while "c1" alone stays as
  // it is. The size test keeps an id equal to the community's from shrinking to an empty text. An
  // empty communityId removes nothing, which parseShared relies on.
  if (chatId.starts_with(communityId) && chatId.size() > communityId.size()) chatId = chatId.substr(communityId.size());
  const auto chats = community.find("chats");
  if (chats == community.end() || !chats->is_object()) return std::nullopt;
  const auto channel = chats->find(chatId);
  if (channel == chats->end() || !channel->is_object()) return std::nullopt;
  // The shortened id goes back with the record, so that links carry it whichever of the two forms
  // the caller passed.
  return std::make_pair(chatId, *channel);
}

// Makes both forms of a channel link. The community is looked up first, so an unknown one is
// reported before an unknown channel or an unreadable id.
std::string channelLink(MethodContext& c, const ordered_json& params, bool withData) {
  const std::string communityId = stringParam(params, 0);
  const ordered_json community = knownCommunity(c, communityId);
  const auto channel = channelOf(community, communityId, stringParam(params, 1));
  if (!channel) throw RpcFailure(kDomainError, "channel not found");
  // The key in the link names only the community, so even the short form has to carry the channel
  // id; parseShared refuses a channel link without it.
  ordered_json data{{"channel", {{"channelUuid", channel->first}}}};
  if (withData) {
    data["community"] = communityData(community);
    // This assignment replaces the whole channel object made above, which is why channelUuid is
    // written again.
    data["channel"] = ordered_json{{"displayName", textOf(channel->second, "name")},
                                   {"description", textOf(channel->second, "description")},
                                   {"emoji", textOf(channel->second, "emoji")},
                                   {"color", textOf(channel->second, "color")},
                                   {"channelUuid", channel->first}};
  }
  return platform::sharedLinkText({"cc", data, communityChatKey(communityId)});
}

// The user's own record or a contact's: {"displayName","description","ensName"}.
ordered_json userData(MethodContext& c, const std::string& publicKey) {
  // The profile's own key is compared first, since the user's own details are in the settings
  // under other names ("display-name", "bio") than in a contact's record.
  const ordered_json settings = c.profile().settings();
  if (textOf(settings, "public-key") == publicKey) {
    std::string ens;
    // Only the first entry of usernames is used, and only if it is a string; otherwise the name
    // stays empty.
    if (const auto names = settings.find("usernames"); names != settings.end() && names->is_array() &&
                                                        !names->empty() && names->front().is_string())
      ens = names->front().get<std::string>();
    return ordered_json{{"displayName", textOf(settings, "display-name")},
                        {"description", textOf(settings, "bio")},
                        {"ensName", ens}};
  }
  const auto contact = ChatStore(c.profile()).contact(publicKey);
  // A key that belongs to no contact gives an empty record and so three empty texts, not a
  // failure. A link can therefore be made or read for a stranger.
  const ordered_json record = contact ? *contact : ordered_json::object();
  return ordered_json{{"displayName", textOf(record, "displayName")},
                      {"description", textOf(record, "bio")},
                      {"ensName", textOf(record, "name")}};
}

// --- reading links -----------------------------------------------------------------

platform::SharedLink readLink(const ordered_json& params, bool message) {
  // Checks run from general to specific: the host, then for a message parse the path, then the
  // full decoding, then the kind. The order decides which failure a caller sees: "not such a link"
  // or "invalid".
  const std::string url = stringParam(params, 0);
  if (!platform::looksLikeSharedLink(url)) throw RpcFailure(kDomainError, message ? kNotMessageLink : kNotSharedLink);
  // The message parse is asked first of every link of the host, the program's own paths
  // ("/chats", "/p/<key>") and the other kinds included: only a link of the message kind
  // can be a broken message link, any other is simply not one.
  const std::string prefix = "https://" + platform::sharedLinkHost() + "/";
  if (message && !std::string_view(url).substr(prefix.size()).starts_with("m/"))
    throw RpcFailure(kDomainError, kNotMessageLink);
  std::string why;
  // The reader leaves its reason in why, which becomes the tail of the failure text.
  auto link = platform::readSharedLink(url, &why);
  if (!link) throw RpcFailure(kDomainError, "invalid shared url: " + why);
  // With message false this turns away a well-formed "m" link; with message true it turns away
  // every other kind. parseShared can thus count on never seeing "m".
  if ((link->kind == "m") != message) throw RpcFailure(kDomainError, message ? kNotMessageLink : kNotSharedLink);
  return *link;
}

// Returns a reference, so the empty object is static and outlives the call. Otherwise the result
// points into data, which the caller must keep alive while using it.
const ordered_json& part(const ordered_json& data, const char* key) {
  static const ordered_json kEmpty = ordered_json::object();
  const auto it = data.find(key);
  return it != data.end() && it->is_object() ? *it : kEmpty;
}

// A text the link gives, else the one the profile knows.
std::string either(const ordered_json& given, const char* key, const ordered_json& known, const char* knownKey) {
  // A text present in the link wins even when it is empty: a given description of "" stays ""
  // although the profile knows a longer one. Only a missing or non-string value falls back.
  const auto it = given.find(key);
  return it != given.end() && it->is_string() ? it->get<std::string>() : textOf(known, knownKey);
}

// Merges what the link says with what the profile knows. The id comes from the key alone, so the
// link's data cannot name another community.
ordered_json readCommunity(MethodContext& c, const ordered_json& given, const std::string& key) {
  const auto point = keykit::pointFromChatKey(key);
  if (!point) throw RpcFailure(kDomainError, "invalid shared url: malformed key");
  const std::string id = "0x" + keykit::toHex(*keykit::reserialise(*point, true));
  const auto stored = CommunityStore(c.profile()).community(id);
  // For a community the profile does not know this is an empty object, so whatever the link omits
  // reads as "" or 0.
  const ordered_json known = stored ? communityData(*stored) : ordered_json::object();
  // As with the texts, an integer in the link wins, 0 included; the stored count is used only when
  // the link has none.
  const auto members = given.find("membersCount");
  return ordered_json{
      {"displayName", either(given, "displayName", known, "displayName")},
      {"description", either(given, "description", known, "description")},
      {"membersCount", members != given.end() && members->is_number_integer() ? members->get<std::int64_t>()
                                                                                : integerOf(known, "membersCount")},
      {"color", either(given, "color", known, "color")},
      {"communityId", id}};
}

// Kind "u" gives a contact, the others a community, and "cc" adds a channel to it. The texts come
// from the link first and from the profile's records second.
ordered_json parseShared(MethodContext& c, const platform::SharedLink& link) {
  ordered_json reply = ordered_json::object();
  if (link.kind == "u") {
    const auto point = keykit::pointFromChatKey(link.key);
    if (!point) throw RpcFailure(kDomainError, "invalid shared url: malformed key");
    const std::string publicKey = keykit::publicKeyText(*point);
    // Looked up even when the link carries all its texts, so reading a user link needs a profile.
    const ordered_json known = userData(c, publicKey);
    reply["contact"] = ordered_json{{"displayName", either(link.data, "displayName", known, "displayName")},
                                    {"description", either(link.data, "description", known, "description")},
                                    {"publicKey", publicKey}};
    return reply;
  }
  // A "c" link holds the community's fields at the top of its data, the channel form under
  // "community". The short channel form has no such part, so given is then empty and the stored
  // record fills the reply.
  const ordered_json given = link.kind == "c" ? link.data : part(link.data, "community");
  reply["community"] = readCommunity(c, given, link.key);
  if (link.kind == "cc") {
    const ordered_json& channel = part(link.data, "channel");
    const std::string uuid = textOf(channel, "channelUuid");
    // Without the id there is no channel to look up or to answer with, so the link fails even if
    // its community could be read.
    if (uuid.empty()) throw RpcFailure(kDomainError, "invalid shared url: no channel");
    ordered_json known = ordered_json::object();
    // Reads the id that readCommunity has just put into the reply, so the community must be filled
    // first. An unknown community or channel leaves known empty. A found one is the raw stored
    // record, hence the fallback key "name" for displayName below.
    if (const auto stored = CommunityStore(c.profile()).community(textOf(reply["community"], "communityId")))
      if (const auto found = channelOf(*stored, "", uuid)) known = found->second;
    reply["channel"] = ordered_json{{"displayName", either(channel, "displayName", known, "name")},
                                    {"description", either(channel, "description", known, "description")},
                                    {"emoji", either(channel, "emoji", known, "emoji")},
                                    {"color", either(channel, "color", known, "color")},
                                    {"channelUuid", uuid}};
  }
  return reply;
}

}  // namespace

// Offers the same reading to code outside this file, with nothing in place of a failure. The url
// is wrapped in a one-element array because readLink takes call parameters. Only RpcFailure is
// caught, which covers a foreign link, a broken one and a missing login alike; other exceptions
// pass through.
std::optional<ordered_json> sharedLinkAnswer(MethodContext& c, const std::string& url) {
  try {
    return parseShared(c, readLink(ordered_json::array({url}), false));
  } catch (const RpcFailure&) {
    return std::nullopt;
  }
}

namespace {

const MethodRegistration kSharedUrls{
    {"sharedurls_shareCommunityURLWithData",
     [](MethodContext& c, const ordered_json& params) {
       const std::string id = stringParam(params, 0);
       // The braces evaluate their parts from left to right, so an unknown community is reported
       // before an unreadable id.
       return ordered_json(platform::sharedLinkText({"c", communityData(knownCommunity(c, id)), communityChatKey(id)}));
     }},
    {"sharedurls_shareCommunityURLWithChatKey",
     [](MethodContext& c, const ordered_json& params) {
       const std::string id = stringParam(params, 0);
       // Called only for its failure: the short link needs nothing from the record, but one is not
       // made for a community the profile does not hold.
       knownCommunity(c, id);
       return ordered_json(platform::sharedLinkText({"c", ordered_json::object(), communityChatKey(id)}));
     }},
    {"sharedurls_shareCommunityChannelURLWithData",
     [](MethodContext& c, const ordered_json& params) { return ordered_json(channelLink(c, params, true)); }},
    {"sharedurls_shareCommunityChannelURLWithChatKey",
     [](MethodContext& c, const ordered_json& params) { return ordered_json(channelLink(c, params, false)); }},
    {"sharedurls_shareUserURLWithData",
     [](MethodContext& c, const ordered_json& params) {
       const std::string key = stringParam(params, 0);
       ordered_json data = userData(c, key);
       // userData serves the ENS call as well; the data form carries only the display name and the
       // description.
       data.erase("ensName");
       return ordered_json(platform::sharedLinkText({"u", data, userChatKey(key)}));
     }},
    {"sharedurls_shareUserURLWithChatKey",
     [](MethodContext& c, const ordered_json& params) {
       const std::string key = stringParam(params, 0);
       // The result is unused; the call makes the request fail without a login, as the other user
       // links do through userData.
       c.profile();
       return ordered_json(platform::sharedLinkText({"u", ordered_json::object(), userChatKey(key)}));
     }},
    // The ENS name rides in the data; a user without one gets the short form.
    {"sharedurls_shareUserURLWithENS",
     [](MethodContext& c, const ordered_json& params) {
       const std::string key = stringParam(params, 0);
       const std::string ens = textOf(userData(c, key), "ensName");
       ordered_json data = ens.empty() ? ordered_json::object() : ordered_json{{"ensName", ens}};
       return ordered_json(platform::sharedLinkText({"u", data, userChatKey(key)}));
     }},
    {"sharedurls_shareMessageURL",
     [](MethodContext& c, const ordered_json& params) {
       const std::string chatId = stringParam(params, 0);
       const std::string messageId = stringParam(params, 1);
       // Only the chat is looked up; the message id goes into the link as given. A chat without a
       // community gets an empty communityId, and the link's key stays empty because its data
       // names everything.
       const auto chat = ChatStore(c.profile()).chat(chatId);
       if (!chat) throw RpcFailure(kDomainError, "chat not found");
       const ordered_json data{{"communityId", textOf(*chat, "communityId")}, {"chatId", chatId}, {"messageId", messageId}};
       return ordered_json(platform::sharedLinkText({"m", data, ""}));
     }},
    {"sharedurls_parseSharedURL",
     [](MethodContext& c, const ordered_json& params) { return parseShared(c, readLink(params, false)); }},
    {"sharedurls_parseMessageURL",
     [](MethodContext& c, const ordered_json& params) {
       // The link is read before the login is asked for, so a text that is no message link is
       // reported as such even without a profile.
       const platform::SharedLink link = readLink(params, true);
       c.profile();
       const std::string chatId = textOf(link.data, "chatId");
       const std::string messageId = textOf(link.data, "messageId");
       // A message needs both its chat and its own id, while communityId may be empty. The three
       // ids are answered from the link without looking them up.
       if (chatId.empty() || messageId.empty()) throw RpcFailure(kDomainError, "invalid shared url: no message");
       return ordered_json{{"communityId", textOf(link.data, "communityId")}, {"chatId", chatId}, {"messageId", messageId}};
     }},
};

}  // namespace
}  // namespace local_backend
