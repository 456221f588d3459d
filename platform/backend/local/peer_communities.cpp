/*
 * Creates communities owned by simulated peers, lists them as a directory and answers requests to
 * join them. The community itself lives in the CommunityStore, while a table here keeps the
 * owner's answer and the featured mark under the same id. The peer action writes both, the
 * directory method goes through the rows and fetches each community, and answerRequest looks up
 * the row to decide how the stored request and community change. Clients learn of a new community
 * or an answer through "messages.new".
 */
#include "platform/backend/local/peer_communities.h"

#include <chrono>
#include <string>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/community_records.h"
#include "platform/backend/local/community_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/curve.h"
#include "platform/keykit/keccak.h"

namespace local_backend {
namespace peer_communities {
namespace {

using nlohmann::ordered_json;
using namespace community_records;

// Only the signal waits this long; the answered request and the community are stored before it is
// queued.
constexpr std::chrono::milliseconds kAnswerDelay{2000};

// Which communities peers own, the owner's way of answering requests and whether the
// directory features it.
void ensureTable(ProfileDb& profile) {
  // The action lets only accept, decline or none into answer and writes featured as 0 or 1.
  // Readers and the writer call this first, so the table exists whichever runs first.
  profile.db().exec(
      "CREATE TABLE IF NOT EXISTS peer_communities (id TEXT PRIMARY KEY, peer TEXT NOT NULL, "
      "answer TEXT NOT NULL, featured INTEGER NOT NULL)");
}

// The part of a row that is read back; the owner's id in the peer column is not loaded.
struct PeerCommunity {
  std::string id;
  std::string answer;
  bool featured = false;
};

// Row order is the order of creation. The action's upsert keeps the rowid, so running it again
// does not move a community to the end.
std::vector<PeerCommunity> peerCommunities(ProfileDb& profile) {
  ensureTable(profile);
  std::vector<PeerCommunity> rows;
  profile.db().run("SELECT id, answer, featured FROM peer_communities ORDER BY rowid", {},
                   [&](const SqliteDb::Row& row) { rows.push_back({row.text(0), row.text(1), row.integer(2) != 0}); });
  return rows;
}

// The community id of a peer's community: "0x" and the compressed public key of a key
// derived from the peer and the name, so that running the action again finds it.
std::string communityIdFor(const std::string& peer, const std::string& name) {
  // The newline keeps the two parts apart: without it, "ab" with "c" would hash like "a" with
  // "bc". Any change to this text gives other ids, and communities already stored would no longer
  // be found by their peer and name.
  const auto secret = keykit::keccak256("vx/peer-community" + peer + "\n" + name);
  const auto point = keykit::publicKeyOf(keykit::Bytes(secret.begin(), secret.end()), true);
  // An empty id means that no public key came of the hash; the action turns it into an error
  // before it stores anything.
  return point ? "0x" + keykit::toHex(*point) : std::string();
}

// The record as the user first sees it: not joined, no request made, and the owner as the one
// member. answerRequest later changes joined, spectated, isMember, members and activeMembersCount,
// so these must stay members of the record under the same names.
ordered_json peerCommunityRecord(const std::string& id, const std::string& owner, const std::string& name,
                                 const std::string& description) {
  // Derived from the community id, and used both as the key in "chats" and as the channel's own
  // "id", which have to agree.
  const std::string channel = uuidFor(id, "general", 0);
  ordered_json c;
  c["id"] = id;
  c["name"] = name;
  c["description"] = description;
  c["introMessage"] = "";
  c["outroMessage"] = "";
  c["color"] = "#26a69a";
  c["memberRole"] = 0;
  c["isControlNode"] = false;
  c["verified"] = false;
  c["joined"] = false;
  c["spectated"] = false;
  c["isMember"] = false;
  c["canManageUsers"] = false;
  c["canJoin"] = true;
  c["canRequestAccess"] = true;
  c["requestedAccessAt"] = 0;
  c["requestedToJoinAt"] = 0;
  c["encrypted"] = false;
  c["muted"] = false;
  c["activeMembersCount"] = 1;
  c["tags"] = ordered_json::array();
  c["images"] = ordered_json::object();
  c["permissions"] = {{"access", 3}, {"ens_only", false}};
  c["adminSettings"] = {{"pinMessageAllMembersEnabled", false}};
  c["tokenPermissions"] = ordered_json::object();
  c["pendingAndBannedMembers"] = ordered_json::object();
  c["communityTokensMetadata"] = ordered_json::array();
  c["categories"] = ordered_json::object();
  // Keyed by the member's id, as answerRequest adds the user; the single entry matches the
  // activeMembersCount of 1 above.
  c["members"] = {{owner, memberOf(owner, {1})}};
  c["chats"] = {{channel,
                 {{"id", channel},
                  {"name", "general"},
                  {"description", ""},
                  {"emoji", ""},
                  {"color", ""},
                  {"categoryId", ""},
                  {"position", 0},
                  {"canPost", true},
                  {"canView", true},
                  {"tokenGated", false},
                  {"viewersCanPostReactions", true},
                  {"hideIfPermissionsNotMet", false},
                  {"permissions", {{"access", 1}}}}}};
  return c;
}

// {peer, name, description, featured, answer}: a community the peer owns, with one
// channel "general". The name alone names the peer too: its first word ("Nova Club"
// is Nova's). Running it again for the same peer and name updates the answer and the
// featured mark and keeps what the community became.
void peerCommunityAction(MethodContext& c, const ordered_json& args) {
  std::string name = textOf(args, "name");
  // With neither name nor peer given, the name is "Nova Club", the peer "Nova" and the description
  // "The community of Nova".
  if (name.empty()) name = "Nova Club";
  std::string peerName = textOf(args, "peer");
  // A name without a space is taken whole: find gives npos, and substr then runs to the end.
  if (peerName.empty()) peerName = name.substr(0, name.find(' '));
  std::string answer = textOf(args, "answer");
  if (answer.empty()) answer = "accept";
  // Checked before anything is stored, so a wrong answer leaves no community behind.
  if (answer != "accept" && answer != "decline" && answer != "none")
    throw RpcFailure(kInvalidParams, "answer must be accept, decline or none");
  // Featured only when asked.
  const auto featuredField = args.find("featured");
  // A boolean counts as it stands, and the text "false" means no, so both {"featured": false} and
  // {"featured": "false"} leave the community unfeatured.
  const bool featured = featuredField != args.end() &&
                        (featuredField->is_boolean() ? featuredField->get<bool>()
                                                     : !(featuredField->is_string() && *featuredField == "false"));
  std::string description = textOf(args, "description");
  if (description.empty()) description = "The community of " + peerName;

  ChatStore chats(c.profile());
  const std::string owner = chats.peer(peerName)["id"];
  const std::string id = communityIdFor(owner, name);
  if (id.empty()) throw RpcFailure(kDomainError, "no community key for " + name);
  CommunityStore store(c.profile());
  // A community that exists is left as it is, with its members and the user's membership; a
  // description given on a later run is not applied to it.
  auto community = store.community(id);
  if (!community) {
    community = peerCommunityRecord(id, owner, name, description);
    store.put(*community);
  }
  ensureTable(c.profile());
  // Running with "accept" and later with "decline" leaves one row that says decline. The peer
  // needs no update, because the id is derived from it.
  c.profile().db().run(
      "INSERT INTO peer_communities (id, peer, answer, featured) VALUES (?, ?, ?, ?) "
      "ON CONFLICT(id) DO UPDATE SET answer = excluded.answer, featured = excluded.featured",
      {id, owner, answer, static_cast<long long>(featured ? 1 : 0)});
  // The client hears of it as of any community that reaches it.
  c.signal("messages.new", ordered_json{{"communities", ordered_json::array({*community})},
                                        {"communitiesSettings", ordered_json::array({store.settings(id)})}});
}

// {"communities":{id:C},"unknownCommunities":[],"contractFeaturedCommunities":[ids]}:
// every community a peer owns, in the order they were made.
ordered_json curatedCommunities(MethodContext& c, const ordered_json&) {
  ordered_json communities = ordered_json::object();
  ordered_json featured = ordered_json::array();
  CommunityStore store(c.profile());
  for (const auto& entry : peerCommunities(c.profile())) {
    const auto community = store.community(entry.id);
    // Skipped before either list is touched, so a featured id always has its community in
    // "communities".
    if (!community) continue;
    // ordered_json keeps members in the order they are added, which carries the row order into the
    // reply.
    communities[entry.id] = *community;
    if (entry.featured) featured.push_back(entry.id);
  }
  return ordered_json{{"communities", std::move(communities)},
                      {"unknownCommunities", ordered_json::array()},
                      {"contractFeaturedCommunities", std::move(featured)}};
}

// Registered by constructing these objects at program start; nothing else here calls the two
// functions.
const MethodRegistration kCurated{{"zephelext_curatedCommunities", curatedCommunities}};
const ActionRegistration kPeerCommunityActions{{"peerCommunity", peerCommunityAction}};

}  // namespace

void answerRequest(MethodContext& c, const ordered_json& community, const ordered_json& request) {
  const std::string id = textOf(community, "id");
  std::string answer;
  // The id is the primary key, so at most one row matches. An answer still empty means that no
  // peer owns this community.
  for (const auto& entry : peerCommunities(c.profile()))
    if (entry.id == id) answer = entry.answer;
  if (answer.empty() || answer == "none") return;
  CommunityStore store(c.profile());
  // Copies are changed and stored; the caller's request and community stay as they were passed.
  ordered_json answered = request;
  ordered_json updated = community;
  if (answer == "accept") {
    // An accepted request gets state 3, a declined one state 2 below.
    answered["state"] = 3;
    const std::string me = ownKey(c);
    updated["joined"] = true;
    updated["spectated"] = false;
    updated["isMember"] = true;
    // Indexing a missing "members" makes it null, so this covers a missing member as well as one
    // of another kind.
    if (!updated["members"].is_object()) updated["members"] = ordered_json::object();
    updated["members"][me] = memberOf(me, ordered_json::array());
    // Counted after the insertion instead of adding one: owner and user give 2, and a user who was
    // already listed is not counted twice.
    updated["activeMembersCount"] = updated["members"].size();
  } else {
    answered["state"] = 2;
  }
  store.putRequest(answered);
  // After a decline this stores the community unchanged; only the request differs.
  store.put(updated);
  ChatStore chats(c.profile());
  ordered_json channels = ordered_json::array();
  // A channel the chat store has no chat for is left out, so "chats" can be shorter than the
  // channel list, or empty.
  for (const auto& chatId : CommunityStore::channelChatIds(updated))
    if (auto chat = chats.chat(chatId)) channels.push_back(*chat);
  c.signal("messages.new",
           ordered_json{{"chats", std::move(channels)},
                        {"communities", ordered_json::array({updated})},
                        {"communitiesSettings", ordered_json::array({store.settings(id)})},
                        {"requestsToJoinCommunity", ordered_json::array({answered})}},
           kAnswerDelay);
}

}  // namespace peer_communities
}  // namespace local_backend
