// The channels and categories of a community: creating, editing, moving and
// deleting channels, the category calls (with the channel moves each one causes,
// reported as "chatsModified"), collapsing a category for the user, and muting a
// category's channels or the whole community. Channels are numbered 0, 1, … within
// their category, categories 0, 1, … within the community.
#include <algorithm>
#include <limits>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_records.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using namespace community_records;

// Returns a reference into the record itself, so writes through it change the community. A missing
// or non-object table is replaced by an empty object first, which is why even callers that only
// read need a mutable community.
ordered_json& channelsOf(ordered_json& community) {
  if (!community["chats"].is_object()) community["chats"] = ordered_json::object();
  return community["chats"];
}

ordered_json& categoriesOf(ordered_json& community) {
  if (!community["categories"].is_object()) community["categories"] = ordered_json::object();
  return community["categories"];
}

// The key under which the community holds the channel a chat id names: mostly the
// chat id's own part, but a key may hold the community id itself.
std::string channelKeyOf(ordered_json& community, const std::string& chatId) {
  const std::string communityId = community["id"];
  const std::string own = channelIdOf(communityId, chatId);
  auto& channels = channelsOf(community);
  // The direct hit needs no scan. Otherwise each key is expanded to its full chat id and compared
  // with the wanted one, which finds a channel whose key already carries the community id.
  if (channels.contains(own)) return own;
  const std::string wanted = communityId + own;
  for (const auto& [key, channel] : channels.items())
    if (channelChatId(communityId, key) == wanted) return key;
  // Nothing matched: the own id comes back anyway, so a caller must still check that the table
  // contains it before indexing, since operator[] would add an empty channel under it.
  return own;
}

// The own ids of the channels of one category, by position (ties in record order).
std::vector<std::string> channelsIn(ordered_json& community, const std::string& categoryId) {
  std::vector<std::string> ids;
  // Entries that are not objects are skipped. An empty categoryId selects the channels outside any
  // category, which form a numbered list of their own.
  for (const auto& [id, channel] : channelsOf(community).items())
    if (channel.is_object() && textOf(channel, "categoryId") == categoryId) ids.push_back(id);
  auto& channels = channelsOf(community);
  // Stable, because two channels may hold the same position: an unstable sort could swap them from
  // one call to the next, and the renumbering that follows would store that order.
  std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
    return integerOf(channels[a], "position") < integerOf(channels[b], "position");
  });
  return ids;
}

// Writes both the category and the position, so one call moves channels and numbers them: the
// order {b, a} gives b position 0 and a position 1. Channels of the category missing from the
// order keep their old positions, so callers pass the full list or deal with the rest themselves.
// The ids must already be in the table, or operator[] would add them.
void placeChannels(ordered_json& community, const std::string& categoryId, const std::vector<std::string>& order) {
  auto& channels = channelsOf(community);
  for (std::size_t i = 0; i < order.size(); ++i) {
    channels[order[i]]["categoryId"] = categoryId;
    channels[order[i]]["position"] = static_cast<std::int64_t>(i);
  }
}

// The ids are copies, so the result stays usable while the categories are renumbered, erased or
// reinserted. Equal positions keep record order, as for channels.
std::vector<std::string> categoriesInOrder(ordered_json& community) {
  std::vector<std::string> ids;
  auto& categories = categoriesOf(community);
  for (const auto& [id, category] : categories.items()) ids.push_back(id);
  std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
    return integerOf(categories[a], "position") < integerOf(categories[b], "position");
  });
  return ids;
}

// Numbers the categories by their index in the order given. An id left out would keep its old
// position and could tie with a new one, so callers pass every category.
void placeCategories(ordered_json& community, const std::vector<std::string>& order) {
  for (std::size_t i = 0; i < order.size(); ++i) categoriesOf(community)[order[i]]["position"] = static_cast<std::int64_t>(i);
}

// {own id: {"CategoryModified","PositionModified"}} for every channel whose category
// or position differs between the two records.
ordered_json channelChanges(ordered_json before, ordered_json& after) {
  // The older record is taken by value because channelsOf may add a table to it; the caller's
  // snapshot stays const. Only channels in the newer record are visited, so a removed channel is
  // not reported.
  ordered_json changes = ordered_json::object();
  auto& old = channelsOf(before);
  for (const auto& [id, channel] : channelsOf(after).items()) {
    if (!channel.is_object()) continue;
    // The contains check comes first so that operator[] never inserts into the old table. A
    // channel without a usable old entry counts as changed.
    const bool known = old.contains(id) && old[id].is_object();
    if (known && textOf(old[id], "categoryId") == textOf(channel, "categoryId") &&
        integerOf(old[id], "position") == integerOf(channel, "position"))
      continue;
    changes[id] = {{"CategoryModified", textOf(channel, "categoryId")}, {"PositionModified", integerOf(channel, "position")}};
  }
  return changes;
}

// The own ids of the listed chat ids that name channels of the community, each once.
std::vector<std::string> listedChannels(ordered_json& community, const ordered_json& asked) {
  std::vector<std::string> ids;
  const auto listed = asked.find("chatIds");
  if (listed == asked.end() || !listed->is_array()) return ids;
  const std::string communityId = community["id"];
  for (const auto& chatId : *listed) {
    if (!chatId.is_string()) continue;
    // The key is resolved before the duplicate check, so two spellings of one channel count once.
    // A repeat would spoil the numbering: {a, a, b} would leave a at 1, b at 2 and nothing at 0.
    // Ids that name no channel are dropped without an error.
    const std::string id = channelKeyOf(community, chatId.get<std::string>());
    if (channelsOf(community).contains(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// Moves the listed channels into the category in the order given; the categories
// they leave close their gaps.
void gather(ordered_json& community, const std::string& categoryId, const std::vector<std::string>& listed) {
  // The categories being left are collected before anything moves, since placeChannels overwrites
  // the categoryId they are read from. The empty id can be among them, so the channels outside any
  // category are renumbered too.
  std::vector<std::string> left;
  for (const auto& id : listed) {
    const std::string from = textOf(channelsOf(community)[id], "categoryId");
    if (from != categoryId && std::find(left.begin(), left.end(), from) == left.end()) left.push_back(from);
  }
  // Members of the target category that are not listed stay in it with their old positions. A new
  // category has none; editCategory releases them afterwards.
  placeChannels(community, categoryId, listed);
  for (const auto& from : left) placeChannels(community, from, channelsIn(community, from));
}

ordered_json categoryRecord(const std::string& id, const std::string& name, std::int64_t position) {
  return ordered_json{{"id", id}, {"name", name}, {"position", position}, {"collapsed", false}};
}

ordered_json categoryChange(const ordered_json& community, ordered_json chatsModified, ordered_json added,
                            ordered_json modified) {
  // The community is copied into the reply here, so a body must finish its changes before calling
  // this, or the reply would differ from what storing puts afterwards.
  ordered_json change{{"community", community},
                      {"chatsModified", std::move(chatsModified)},
                      {"categoriesAdded", std::move(added)},
                      {"categoriesModified", std::move(modified)}};
  return ordered_json{{"communityChanges", ordered_json::array({change})},
                      {"communities", ordered_json::array({community})}};
}

std::string categoryIdIn(ordered_json& community, const ordered_json& asked) {
  const std::string id = textOf(asked, "categoryId");
  // Throws before the caller has changed anything. Callers rely on the returned id being a key of
  // the table when they index or search with it.
  if (!categoriesOf(community).contains(id)) throw RpcFailure(kDomainError, "category not found: " + id);
  return id;
}

// The channel's fields from the settings object of the create and edit calls.
void applyChannelSettings(ordered_json& channel, const ordered_json& settings) {
  // Every field set below is overwritten, whether or not the settings name it. An edit therefore
  // has to send the full settings: without viewers_can_post_reactions the flag becomes true,
  // whatever was stored. The id, position and permissions are left alone.
  const auto identity = settings.find("identity");
  // A named object rather than a temporary, because names may refer to it for the rest of the
  // function.
  const ordered_json none = ordered_json::object();
  const ordered_json& names = identity != settings.end() && identity->is_object() ? *identity : none;
  channel["name"] = textOf(names, "display_name");
  channel["description"] = textOf(names, "description");
  channel["emoji"] = textOf(names, "emoji");
  channel["color"] = textOf(names, "color");
  channel["categoryId"] = textOf(settings, "category_id");
  channel["viewersCanPostReactions"] = flagOf(settings, "viewers_can_post_reactions", true);
  channel["hideIfPermissionsNotMet"] = flagOf(settings, "hide_if_permissions_not_met", false);
}

ordered_json channelReply(CommunityStore& store, MethodContext& c, const ordered_json& community, const std::string& id) {
  // The community is stored before the chat is looked up, so the lookup runs after the change has
  // been put. If no chat is found, the reply carries an empty object in its place.
  store.put(community);
  ChatStore chats(c.profile());
  const std::string communityId = community["id"];
  return ordered_json{{"chats", ordered_json::array({chats.chat(channelChatId(communityId, id)).value_or(ordered_json::object())})},
                      {"communities", ordered_json::array({community})}};
}

// A call on the community its object param names: runs the body and stores the
// community the body leaves.
Method storing(CommunityCall::Need need, ordered_json (*body)(CommunityCall&)) {
  // The need and the function pointer are captured by value, as the returned method outlives this
  // call.
  return [need, body](MethodContext& c, const ordered_json& params) {
    CommunityCall call(c, params, need);
    ordered_json reply = body(call);
    // Reached only when the body returns. A body that throws skips the put, so its partial changes
    // to the record are not stored; bodies therefore do not put the community themselves.
    call.store.put(call.community);
    return reply;
  };
}

ordered_json createChannel(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  ordered_json community = managed(store, stringParam(params, 0));
  const ordered_json& settings = objectParam(params, 1);
  ordered_json channel{{"id", ""}, {"canPost", true}, {"canView", true}, {"tokenGated", false},
                       {"permissions", {{"access", 1}}}};
  applyChannelSettings(channel, settings);
  const std::string categoryId = channel["categoryId"];
  // An empty category is allowed and means the channel stands outside any category. The check
  // works on the local record, so a refusal stores nothing.
  if (!categoryId.empty() && !categoriesOf(community).contains(categoryId))
    throw RpcFailure(kDomainError, "category not found: " + categoryId);
  const std::string id = uuidFor(community["id"], channel["name"], nowMs());
  channel["id"] = id;
  const auto inCategory = channelsIn(community, categoryId);
  // One past the last position, not the number of channels, so the new channel sorts last even
  // when there are gaps: after 0, 1 and 5 it gets 6. The list was read before the channel is
  // inserted, so it does not contain the channel itself.
  channel["position"] = inCategory.empty() ? 0 : integerOf(channelsOf(community)[inCategory.back()], "position") + 1;
  channelsOf(community)[id] = channel;
  return channelReply(store, c, community, id);
}

ordered_json editChannel(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  ordered_json community = managed(store, stringParam(params, 0));
  const std::string id = channelKeyOf(community, stringParam(params, 1));
  const ordered_json& settings = objectParam(params, 2);
  if (!channelsOf(community).contains(id)) throw RpcFailure(kDomainError, "channel not found: " + id);
  ordered_json& channel = channelsOf(community)[id];
  // Read before applyChannelSettings overwrites categoryId; without it the category left behind
  // could not be renumbered.
  const std::string from = textOf(channel, "categoryId");
  applyChannelSettings(channel, settings);
  const std::string to = textOf(channel, "categoryId");
  if (!to.empty() && !categoriesOf(community).contains(to)) throw RpcFailure(kDomainError, "category not found: " + to);
  if (settings.contains("position") && settings["position"].is_number_integer()) {
    channel["position"] = settings["position"];
  } else if (to != from) {
    // A channel moved without a place asked goes last in its new category.
    channel["position"] = std::numeric_limits<std::int64_t>::max();
  }
  if (to != from) {
    // Both categories are numbered 0, 1, … again: the one left behind closes its gap.
    placeChannels(community, to, channelsIn(community, to));
    placeChannels(community, from, channelsIn(community, from));
  }
  return channelReply(store, c, community, id);
}

ordered_json deleteChannel(MethodContext& c, const ordered_json& params) {
  CommunityStore store(c.profile());
  ordered_json community = managed(store, stringParam(params, 0));
  const std::string id = channelKeyOf(community, stringParam(params, 1));
  if (!channelsOf(community).contains(id)) throw RpcFailure(kDomainError, "channel not found: " + id);
  // Read before the erase, while the entry still exists, so that the right category can close its
  // gap.
  const std::string categoryId = textOf(channelsOf(community)[id], "categoryId");
  channelsOf(community).erase(id);
  placeChannels(community, categoryId, channelsIn(community, categoryId));
  store.put(community);
  return communitiesOf(community);
}

// Moves a channel into a category at a place counted from 1 (0 and below also mean
// the first place, a place past the end the last).
ordered_json reorderChannel(CommunityCall& call) {
  // The names are bound by reference to the call's members, so changes to community reach the
  // record that storing puts when the body returns.
  auto& [asked, store, community] = call;
  const std::string id = channelKeyOf(community, textOf(asked, "chatId"));
  const std::string categoryId = textOf(asked, "categoryId");
  if (!channelsOf(community).contains(id)) throw RpcFailure(kDomainError, "channel not found: " + id);
  if (!categoryId.empty() && !categoriesOf(community).contains(categoryId))
    throw RpcFailure(kDomainError, "category not found: " + categoryId);
  const std::string from = textOf(channelsOf(community)[id], "categoryId");
  // Without this, a move within one category would find the channel in the list already and insert
  // it a second time. placeChannels then writes the real category.
  channelsOf(community)[id]["categoryId"] = "\x01";  // out of both lists while they are renumbered
  std::vector<std::string> order = channelsIn(community, categoryId);
  // The size counted here excludes the moved channel. With a, b, c in order, moving c to place 1
  // gives index 0 in {a, b} and the order c, a, b; place 9 is clamped to index 2, the end.
  const std::int64_t place = std::clamp<std::int64_t>(integerOf(asked, "position") - 1, 0, static_cast<std::int64_t>(order.size()));
  order.insert(order.begin() + place, id);
  placeChannels(community, categoryId, order);
  if (from != categoryId) placeChannels(community, from, channelsIn(community, from));
  return communitiesOf(community);
}

ordered_json createCategory(CommunityCall& call) {
  auto& [asked, store, community] = call;
  // A full copy taken before any change, since channelChanges needs the old categories and
  // positions to compare with.
  const ordered_json before = community;
  const std::string name = textOf(asked, "categoryName");
  const std::string id = uuidFor(community["id"], name, nowMs());
  // The size is taken before the insertion, so with three categories numbered 0 to 2 the new one
  // gets 3 and comes last.
  const ordered_json category = categoryRecord(id, name, static_cast<std::int64_t>(categoriesOf(community).size()));
  categoriesOf(community)[id] = category;
  gather(community, id, listedChannels(community, asked));
  // The changes cover channels that merely shifted, not just those listed. If a, b, c stand
  // outside any category and b is put into the new one, b is reported for its category and c for
  // moving from 2 to 1, while a is not reported.
  return categoryChange(community, channelChanges(before, community), {{id, category}}, ordered_json::object());
}

ordered_json editCategory(CommunityCall& call) {
  auto& [asked, store, community] = call;
  const ordered_json before = community;
  const std::string id = categoryIdIn(community, asked);
  categoriesOf(community)[id]["name"] = textOf(asked, "categoryName");
  // The list is the category's whole new membership in its new order. A request without chatIds
  // gives an empty list, which releases every channel the category had.
  const std::vector<std::string> listed = listedChannels(community, asked);
  std::vector<std::string> released;
  for (const auto& member : channelsIn(community, id))
    if (std::find(listed.begin(), listed.end(), member) == listed.end()) released.push_back(member);
  gather(community, id, listed);
  // Released channels still carry this category's id here, so they are not yet in the free list
  // and are appended once, behind the channels already outside any category.
  std::vector<std::string> free = channelsIn(community, "");
  free.insert(free.end(), released.begin(), released.end());
  placeChannels(community, "", free);
  return categoryChange(community, channelChanges(before, community), ordered_json::object(),
                        {{id, categoriesOf(community)[id]}});
}

ordered_json deleteCategory(CommunityCall& call) {
  auto& [asked, store, community] = call;
  const std::string id = categoryIdIn(community, asked);
  // The category's channels are kept: they go, in their order, behind those already outside any
  // category. The last two of {a, b} and {x, y} thus become 2 and 3.
  std::vector<std::string> free = channelsIn(community, "");
  for (const auto& member : channelsIn(community, id)) free.push_back(member);
  placeChannels(community, "", free);
  categoriesOf(community).erase(id);
  placeCategories(community, categoriesInOrder(community));
  // The collapsed state is also held by the store apart from the record, so erasing the category
  // alone would not reset it.
  store.setCollapsed(community["id"], id, false);
  return communitiesOf(community);
}

ordered_json reorderCategory(CommunityCall& call) {
  auto& [asked, store, community] = call;
  const std::string id = categoryIdIn(community, asked);
  std::vector<std::string> order = categoriesInOrder(community);
  // The find cannot miss, since categoryIdIn has confirmed the id and categoriesInOrder lists
  // every key; erasing the end iterator would be undefined.
  order.erase(std::find(order.begin(), order.end(), id));
  // Counted from 0, unlike the channel call, which counts from 1. With A, B, C, moving C to 1
  // inserts it at index 1 of {A, B} and gives A, C, B; 2 or more means last, negative values
  // first.
  const std::int64_t place = std::clamp<std::int64_t>(integerOf(asked, "position"), 0, static_cast<std::int64_t>(order.size()));
  order.insert(order.begin() + place, id);
  placeCategories(community, order);
  return communitiesOf(community);
}

ordered_json toggleCollapsed(CommunityCall& call) {
  auto& [asked, store, community] = call;
  const std::string id = categoryIdIn(community, asked);
  const bool collapsed = flagOf(asked, "collapsed", false);
  // The state is written in two places: through the store at once, and in the category's record,
  // which storing puts after the return. Both have to agree. A request without the flag expands
  // the category.
  store.setCollapsed(community["id"], id, collapsed);
  categoriesOf(community)[id]["collapsed"] = collapsed;
  return ordered_json::object();
}

// Mutes or unmutes the chats of the category's channels.
ordered_json muteCategory(MethodContext& c, const std::string& communityId, const std::string& categoryId, bool muted) {
  CommunityStore store(c.profile());
  ordered_json community = known(store, communityId);
  ChatStore chats(c.profile());
  // The category is not looked up first: an id that no channel carries mutes nothing and still
  // gets the empty reply. The community is only read here and not put back.
  for (const auto& id : channelsIn(community, categoryId)) {
    // Channels without a chat in the chat store are passed over, so no chat is created just to
    // hold the flag.
    if (auto chat = chats.chat(channelChatId(communityId, id))) {
      (*chat)["muted"] = muted;
      chats.putChat(*chat);
    }
  }
  return ordered_json::object();
}

// The first three methods take positional parameters and put the community themselves. Those
// wrapped in storing take one object and leave the put to the wrapper, so a new body has to follow
// whichever pattern it is registered with.
const MethodRegistration kCommunityChannels{
    {"zephelext_createCommunityChat", createChannel},
    {"zephelext_editCommunityChat", editChannel},
    {"zephelext_deleteCommunityChat", deleteChannel},
    {"zephelext_reorderCommunityChat", storing(CommunityCall::Managed, reorderChannel)},
    {"zephelext_createCommunityCategory", storing(CommunityCall::Managed, createCategory)},
    {"zephelext_editCommunityCategory", storing(CommunityCall::Managed, editCategory)},
    {"zephelext_deleteCommunityCategory", storing(CommunityCall::Managed, deleteCategory)},
    {"zephelext_reorderCommunityCategories", storing(CommunityCall::Managed, reorderCategory)},
    {"zephelext_toggleCollapsedCommunityCategory", storing(CommunityCall::Known, toggleCollapsed)},
    {"zephelext_muteCommunityCategory",
     [](MethodContext& c, const ordered_json& params) {
       // As for a community, mute type 7 stands for unmuted.
       const ordered_json& asked = objectParam(params, 0);
       // A request without a mutedType counts as type 1 and so mutes.
       return muteCategory(c, textOf(asked, "communityId"), textOf(asked, "categoryId"),
                           integerOf(asked, "mutedType", 1) != 7);
     }},
    {"zephelext_unmuteCommunityCategory",
     [](MethodContext& c, const ordered_json& params) {
       return muteCategory(c, stringParam(params, 0), stringParam(params, 1), false);
     }},
    // Mute types 1 to 6 mute, 7 unmutes.
    {"zephelext_setCommunityMuted",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& asked = objectParam(params, 0);
       const std::int64_t type = integerOf(asked, "mutedType");
       // Checked before the store is opened, so a type out of range changes nothing.
       if (type < 1 || type > 7) throw RpcFailure(kInvalidParams, "mutedType must lie in 1 to 7");
       CommunityStore store(c.profile());
       ordered_json community = known(store, textOf(asked, "communityId"));
       // Just a yes or no is kept, not the type itself: 3 and 5 both store true, 7 stores false.
       community["muted"] = type != 7;
       store.put(community);
       return ordered_json();
     }},
};

}  // namespace
}  // namespace local_backend
