// The wallet's collectibles: a table of collectibles per account, seeded for the
// default account on first use (two collections, one issued by a community, with
// traits and images as file URLs), the owned-collectibles pages, the details and the
// collection socials as wallet events, the ownership status per account and chain,
// the largest asset size and the display preferences, both kept; and the peer action
// "collectible", which gives the default account one more and announces the change.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/peer_actions.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/sqlite_db.h"
#include "platform/backend/local/wallet_balances.h"
#include "platform/common/owner_only.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;

// Every row this code adds is stored under this chain, so an ownership query that lists only other
// chains finds none of them.
constexpr std::int64_t kChain = 1;
// Contract addresses are compared and stored exactly as written here, in lower case; unlike
// accounts they are not folded before a lookup.
constexpr const char* kApes = "0xa9e5000000000000000000000000000000000001";
constexpr const char* kBadges = "0xbad9e00000000000000000000000000000000002";
// The community that issued the badges.
constexpr const char* kCommunityId = "0x03c0110c7ab1e5000000000000000000000000000000000000000000000000c1ab";

// Folds ASCII letters only, independent of the locale. Accounts pass through it both when a row is
// written and when it is queried, so a mixed-case address from the client still finds its rows;
// dropping it on one side would hide them.
std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Can be repeated at no harm, and has to run before any other statement on these two tables. The
// growing pos keeps the order of insertion, which the owned-collectibles pages rely on.
void ensureTables(SqliteDb& db) {
  db.exec(
      "CREATE TABLE IF NOT EXISTS collectibles (pos INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, "
      "chain_id INTEGER NOT NULL, address TEXT NOT NULL, token_id TEXT NOT NULL, record TEXT NOT NULL)");
  // Single values by key: the "seeded" mark, "maxAssetSize" and "preferences".
  db.exec("CREATE TABLE IF NOT EXISTS collectibles_state (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// A key never stored gives an empty text, which callers read as "not set"; a value kept here must
// therefore never be empty itself.
std::string stateOf(SqliteDb& db, const std::string& key) {
  std::string value;
  db.run("SELECT value FROM collectibles_state WHERE key = ?", {key}, [&](const SqliteDb::Row& row) { value = row.text(0); });
  return value;
}

void putState(SqliteDb& db, const std::string& key, const std::string& value) {
  db.run("INSERT OR REPLACE INTO collectibles_state (key, value) VALUES (?, ?)", {key, value});
}

// A small square picture in the collection's colour with a lighter disc, written once
// beside the profile's database; its file URL is the collectible's image. It is a
// binary PPM, which Qt reads without an image plugin (an SVG needs one that a plain
// installation does not have, and then fails to decode).
std::filesystem::path pictureFolder(SqliteDb& db) { return std::filesystem::path(db.path()).parent_path() / "collectibles"; }

// The pictures are the owner's alone, as the database beside them, also where an
// earlier run or the user left the folder open.
void closePictureFolder(SqliteDb& db) {
  // A folder that is already the owner's alone costs only the check. The walk over its contents
  // runs just when the folder had to be closed, and only if closing it succeeded.
  const std::string folder = pictureFolder(db).string();
  if (!isOwnerOnlyFolder(folder) && makeOwnerOnlyFolder(folder)) restrictTreeToOwner(folder);
}

// Returns the picture's file URL, drawing the file only if it is not there yet. The name alone
// decides the file, so a later call with the same name gets the existing picture whatever colour
// it passes.
std::string imageUrl(SqliteDb& db, const std::string& name, const std::string& colour) {
  const auto folder = pictureFolder(db);
  // Has to come before the write below, since nothing else here prepares the folder.
  closePictureFolder(db);
  std::string file;
  // A gift's name is free text from the action, so everything but letters and digits becomes an
  // underscore: "Ape #1" gives Ape__1.ppm, and a slash or dot cannot lead out of the folder. The
  // cast is needed because isalnum is undefined for negative char values.
  for (const char c : name) file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const auto path = folder / (file + ".ppm");
  if (!std::filesystem::exists(path)) {
    // colour is "#rrggbb".
    const auto channel = [&](std::size_t at) {
      // Reads two hex digits from the given position: "#c05621" gives 192 at 1, 86 at 3 and 33 at
      // 5.
      return static_cast<unsigned char>(std::stoi(colour.substr(at, 2), nullptr, 16));
    };
    const unsigned char base[3] = {channel(1), channel(3), channel(5)};
    constexpr int kSide = 128;
    // The PPM header: format, width and height, highest channel value. Raw bytes follow directly,
    // three per pixel, 128 * 128 * 3 = 49152 in all, so nothing may be added between the header
    // and the loop's output.
    std::string picture = "P6\n" + std::to_string(kSide) + ' ' + std::to_string(kSide) + "\n255\n";
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - kSide / 2, dy = y - kSide / 2;
        // The radius is 128 * 9 / 32 = 36 pixels around the centre (64, 64). Comparing squares,
        // here against 1296, avoids a root.
        const bool disc = dx * dx + dy * dy <= (kSide * 9 / 32) * (kSide * 9 / 32);
        // Inside the disc each channel moves three fifths of the way to white, in whole numbers:
        // 192 becomes 192 + 63 * 3 / 5 = 229. The result cannot pass 255.
        for (const unsigned char c : base) picture.push_back(static_cast<char>(disc ? c + (255 - c) * 3 / 5 : c));
      }
    // A picture another call wrote meanwhile is left as it is.
    writeNewOwnerOnlyFile(path.string(), picture);
  }
  return "file://" + path.string();
}

// An address that is neither of the two known contracts gets the "Peer Gifts" data, which the gift
// action starts from and may rename.
ordered_json collectionOf(const std::string& address) {
  if (address == kBadges)
    return {{"name", "Club Badges"}, {"slug", "club-badges"}, {"image_url", ""}, {"socials", nullptr}};
  if (address == kApes)
    return {{"name", "Veltrix Apes"},
            {"slug", "veltrix-apes"},
            {"image_url", ""},
            {"socials", {{"website", "https://apes.veltrix.invalid"}, {"twitter_handle", "veltrixapes"}}}};
  return {{"name", "Peer Gifts"}, {"slug", "peer-gifts"}, {"image_url", ""}, {"socials", nullptr}};
}

// Builds the whole record once and stores it as JSON text; the readers later overwrite data_type
// and add the ownership. Each call adds a row, as the table does not refuse a repeated token, so
// the caller has to choose a token id that is still free. The community flag sets both soulbound
// and the community data.
void addCollectible(SqliteDb& db, const std::string& account, const std::string& contract, const std::string& tokenId,
                    const std::string& name, ordered_json collection, ordered_json traits, bool community) {
  const std::string colour = contract == kApes ? "#c05621" : contract == kBadges ? "#2b6cb0" : "#2f855a";
  ordered_json record = {
      {"data_type", 1},
      {"id", {{"contractID", {{"chainID", kChain}, {"address", contract}}}, {"tokenID", tokenId}}},
      {"collectible_data",
       {{"name", name},
        {"description", name + ", held by the default account."},
        {"image_url", imageUrl(db, name, colour)},
        {"thumbnail_url", ""},
        {"animation_url", ""},
        {"animation_media_type", ""},
        {"traits", std::move(traits)},
        {"background_color", ""},
        {"soulbound", community}}},
      {"collection_data", std::move(collection)},
      {"contract_type", 2}};
  // Without a community the key is absent, not null.
  if (community)
    record["community_data"] = {{"id", kCommunityId}, {"name", "Veltrix Club"}, {"color", "#88B0FF"},
                                {"privileges_level", 2}, {"image_url", ""}};
  // The account, chain, contract and token id are repeated in columns beside the record because
  // the lookups select by them; they must agree with the ids inside the JSON.
  db.run("INSERT INTO collectibles (account, chain_id, address, token_id, record) VALUES (?, ?, ?, ?, ?)",
         {lower(account), static_cast<long long>(kChain), contract, tokenId, record.dump()});
}

ordered_json trait(const std::string& type, const std::string& value) {
  return {{"trait_type", type}, {"value", value}, {"display_type", ""}, {"max_value", ""}};
}

// The default account's first collectibles, once per profile.
void ensureSeeded(ProfileDb& profile) {
  // Called at the start of every read and of the gift action. While the profile has no default
  // account it returns without setting the mark, so a later call can still seed once an account
  // exists.
  SqliteDb& db = profile.db();
  ensureTables(db);
  const std::string account = wallet_balances::defaultAccount(profile);
  if (account.empty()) return;
  // After seeding only the picture folder's access is looked at again, and a folder that is gone
  // is not made anew.
  if (!stateOf(db, "seeded").empty()) {
    if (std::filesystem::exists(pictureFolder(db))) closePictureFolder(db);
    return;
  }
  addCollectible(db, account, kApes, "1", "Ape #1", collectionOf(kApes),
                 ordered_json::array({trait("Fur", "Amber"), trait("Eyes", "Sleepy")}), false);
  addCollectible(db, account, kApes, "2", "Ape #2", collectionOf(kApes),
                 ordered_json::array({trait("Fur", "Silver"), trait("Eyes", "Wide")}), false);
  addCollectible(db, account, kBadges, "7", "Founder Badge", collectionOf(kBadges),
                 ordered_json::array({trait("Rank", "Founder")}), true);
  // From now on the branch above returns early, so the seeds are not added again even if the table
  // is emptied.
  putState(db, "seeded", "1");
}

// The message travels as JSON text inside the event, so the receiver has to parse it separately.
// The event is signalled with a delay of 50 ms.
void walletEvent(MethodContext& c, const char* type, std::int64_t requestId, ordered_json accounts, std::int64_t chainId,
                 const ordered_json& message) {
  ordered_json event = {{"type", type},         {"accounts", std::move(accounts)}, {"chainId", chainId},
                        {"blockNumber", 0},     {"at", nowSeconds()},             {"message", message.dump()}};
  // A negative id means the event answers no numbered request and the field is left out; 0 is a
  // real id and is sent.
  if (requestId >= 0) event["requestId"] = requestId;
  c.signal("wallet", std::move(event), milliseconds(50));
}

// Strict about the type: 5 passes, while 5.0 and "5" are refused as invalid parameters.
std::int64_t integerAt(const ordered_json& params, std::size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

// The reference points into params and is valid only as long as they are.
const ordered_json& arrayAt(const ordered_json& params, std::size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_array()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an array");
  return value;
}

// [requestId, chainIds, addresses, filter, offset, limit, dataType, criteria].
ordered_json ownedCollectibles(MethodContext& c, const ordered_json& params) {
  // The parameters are read and checked before the database is touched, so a call refused here
  // seeds nothing.
  const std::int64_t requestId = integerAt(params, 0);
  const ordered_json& chainIds = arrayAt(params, 1);
  const ordered_json& addresses = arrayAt(params, 2);
  const std::int64_t offset = integerAt(params, 4);
  const std::int64_t limit = integerAt(params, 5);
  const std::int64_t dataType = integerAt(params, 6);
  // A limit of 0 is refused, but an offset past the end is allowed and gives an empty page.
  if (offset < 0 || limit <= 0) throw RpcFailure(kInvalidParams, "offset or limit out of range");
  ProfileDb& profile = c.profile();
  ensureSeeded(profile);
  ordered_json all = ordered_json::array();
  ordered_json status = ordered_json::object();
  // Everything owned is gathered first and cut into a page afterwards. The order is that of the
  // requested addresses, then of the chains, then of insertion, so successive pages fit together
  // as long as the client repeats both lists in the same order. A bad entry throws before any
  // event is sent.
  for (const auto& address : addresses) {
    if (!address.is_string()) throw RpcFailure(kInvalidParams, "an address is not a text");
    const std::string text = address.get<std::string>();
    for (const auto& chain : chainIds) {
      if (!chain.is_number_integer()) throw RpcFailure(kInvalidParams, "a chain id is not an integer");
      // The status is keyed by the address as the client spelled it, while the query below uses
      // the folded form. A pair without collectibles gets its entry too.
      status[text][std::to_string(chain.get<std::int64_t>())] = {{"state", 1}, {"timestamp", nowSeconds()}};
      profile.db().run("SELECT record FROM collectibles WHERE account = ? AND chain_id = ? ORDER BY pos",
                       {lower(text), static_cast<long long>(chain.get<std::int64_t>())},
                       [&](const SqliteDb::Row& row) {
                         // The stored record is left alone: data type and ownership are filled in
                         // on the parsed copy, for this request.
                         ordered_json record = ordered_json::parse(row.text(0));
                         record["data_type"] = dataType;
                         record["ownership"] = ordered_json::array(
                             {{{"address", text}, {"balance", "1"}, {"txTimestamp", nowSeconds()}}});
                         all.push_back(std::move(record));
                       });
    }
  }
  ordered_json page = ordered_json::array();
  // With three records, offset 0 and limit 2 give the first two and hasMore is true, as 2 < 3;
  // offset 2 gives the third alone and hasMore is false, as 4 is not below 3.
  for (std::int64_t i = offset; i < std::int64_t(all.size()) && i < offset + limit; ++i) page.push_back(all[std::size_t(i)]);
  const bool hasMore = offset + limit < std::int64_t(all.size());
  walletEvent(c, "wallet-owned-collectibles-filtering-done", requestId, addresses, 0,
              {{"collectibles", std::move(page)},
               {"ownershipStatus", std::move(status)},
               {"offset", offset},
               {"hasMore", hasMore},
               {"errorCode", 1}});
  // The call itself answers null; the page reaches the client only through the event.
  return ordered_json();
}

// [requestId, [unique ids], dataType]: the stored records of those ids, whoever holds them.
ordered_json collectiblesByUniqueId(MethodContext& c, const ordered_json& params) {
  const std::int64_t requestId = integerAt(params, 0);
  const ordered_json& ids = arrayAt(params, 1);
  const std::int64_t dataType = integerAt(params, 2);
  ProfileDb& profile = c.profile();
  ensureSeeded(profile);
  ordered_json found = ordered_json::array();
  for (const auto& id : ids) {
    // A malformed id fails the whole call, whereas a well-formed one that matches no row is merely
    // left out further down.
    if (!id.is_object() || !id.contains("contractID") || !id["contractID"].is_object())
      throw RpcFailure(kInvalidParams, "not a unique id");
    const auto& contract = id["contractID"];
    const std::string address = contract.value("address", std::string());
    const std::int64_t chainId = contract.value("chainID", std::int64_t{0});
    const std::string tokenId = id.value("tokenID", std::string());
    ordered_json owners = ordered_json::array();
    ordered_json record;
    // One token may have a row per holder: the first row supplies the record, and each row adds an
    // owner, with the account in its stored lower case.
    profile.db().run("SELECT account, record FROM collectibles WHERE chain_id = ? AND address = ? AND token_id = ? "
                     "ORDER BY pos",
                     {static_cast<long long>(chainId), address, tokenId}, [&](const SqliteDb::Row& row) {
                       if (record.is_null()) record = ordered_json::parse(row.text(1));
                       owners.push_back({{"address", row.text(0)}, {"balance", "1"}, {"txTimestamp", nowSeconds()}});
                     });
    // The answer can therefore be shorter than the list of ids; what is found keeps the order of
    // the request.
    if (record.is_null()) continue;
    record["data_type"] = dataType;
    record["ownership"] = std::move(owners);
    found.push_back(std::move(record));
  }
  walletEvent(c, "wallet-get-collectibles-details-done", requestId, ordered_json::array(), 0,
              {{"collectibles", std::move(found)}, {"errorCode", 1}});
  return ordered_json();
}

// [{"chainID","address"}]: the collection's socials, null for a collection without.
ordered_json collectionSocials(MethodContext& c, const ordered_json& params) {
  const ordered_json& contract = param(params, 0);
  if (!contract.is_object()) throw RpcFailure(kInvalidParams, "parameter 0 is not an object");
  const std::string address = contract.value("address", std::string());
  // Only the apes have socials; any other address, known or not, gives null.
  const ordered_json socials = address == kApes ? collectionOf(kApes)["socials"] : ordered_json();
  // No request id is sent, so the contract is handed back as "id" for the client to tell which
  // collection the answer is about.
  walletEvent(c, "wallet-get-collection-socials-done", -1, ordered_json::array(), 0,
              {{"socials", socials}, {"id", contract}});
  return ordered_json();
}

// {peer, name, collection}: a peer's gift reaches the default account, in the named
// collection (a new contract for a name the backend does not know); the client hears
// of it as a finished ownership scan with the collectible added.
void collectibleAction(MethodContext& c, const ordered_json& args) {
  ProfileDb& profile = c.profile();
  // Seeding comes first, so that the gift follows the seeds in order and the count below includes
  // them.
  ensureSeeded(profile);
  const std::string account = wallet_balances::defaultAccount(profile);
  // Thrown before anything is stored. When the action came from a chat text to Echo, this reason
  // is quoted in Echo's answer.
  if (account.empty()) throw RpcFailure(kDomainError, "the profile has no wallet account");
  std::string name = peers::textOf(args, "name");
  if (name.empty()) name = "Gift";
  const std::string collection = peers::textOf(args, "collection");
  const std::string peer = peers::textOf(args, "peer");
  // This one address serves every collection not recognised below. A different name changes only
  // the collection's name; the slug stays "peer-gifts".
  std::string contract = "0x9f75000000000000000000000000000000000003";
  ordered_json collectionData = collectionOf(contract);
  // Names must match exactly, including case. Contract and collection data are switched together,
  // since the contract also decides the picture's colour and whether the gift counts as a
  // community's.
  if (collection == "Veltrix Apes" || collection == "Apes") contract = kApes, collectionData = collectionOf(kApes);
  else if (collection == "Club Badges" || collection == "Badges") contract = kBadges, collectionData = collectionOf(kBadges);
  else if (!collection.empty()) collectionData["name"] = collection;
  // Rows are only ever added here, so the count gives a fresh number each time: after the three
  // seeds the first gift is token 103, the next 104. Starting at 100 keeps clear of the seeded ids
  // 1, 2 and 7.
  std::int64_t next = 0;
  profile.db().run("SELECT COUNT(*) FROM collectibles", {}, [&](const SqliteDb::Row& row) { next = row.integer(0); });
  const std::string tokenId = std::to_string(100 + next);
  addCollectible(profile.db(), account, contract, tokenId, name, std::move(collectionData),
                 ordered_json::array({trait("From", peer.empty() ? "a peer" : peer)}), contract == kBadges);
  const ordered_json id = {{"contractID", {{"chainID", kChain}, {"address", contract}}}, {"tokenID", tokenId}};
  // The row is already stored, so a client that reads again on this event finds the gift. The
  // event carries just the unique id, not the record, and goes out once for each of the two
  // request ids.
  for (const std::int64_t requestId : {1, 2})
    walletEvent(c, "wallet-collectibles-ownership-update-finished", requestId, ordered_json::array({account}), kChain,
                {{"added", ordered_json::array({id})}, {"updated", ordered_json::array()}, {"removed", ordered_json::array()}});
}

// The first three methods answer null and deliver their result as a wallet event; the other three
// answer directly.
const MethodRegistration kCollectibles{
    {"wallet_getOwnedCollectiblesAsync", ownedCollectibles},
    {"wallet_getCollectiblesByUniqueIDAsync", collectiblesByUniqueId},
    {"wallet_fetchCollectionSocialsAsync", collectionSocials},
    {"wallet_setMaxCollectibleAssetSize",
     [](MethodContext& c, const ordered_json& params) {
       const std::int64_t size = integerAt(params, 0);
       SqliteDb& db = c.profile().db();
       // Only the tables are needed here, so settings can be kept before the profile has an
       // account, and without seeding.
       ensureTables(db);
       putState(db, "maxAssetSize", std::to_string(size));
       return ordered_json();
     }},
    {"accounts_updateCollectiblePreferences",
     [](MethodContext& c, const ordered_json& params) {
       const ordered_json& preferences = arrayAt(params, 0);
       SqliteDb& db = c.profile().db();
       ensureTables(db);
       // The new array replaces the stored one as a whole; nothing is merged.
       putState(db, "preferences", preferences.dump());
       return ordered_json();
     }},
    {"accounts_getCollectiblePreferences",
     [](MethodContext& c, const ordered_json&) {
       SqliteDb& db = c.profile().db();
       ensureTables(db);
       const std::string stored = stateOf(db, "preferences");
       // Parsing an empty text would throw, so preferences never stored are answered with an empty
       // array. A stored empty array is the text "[]" and takes the other path.
       return stored.empty() ? ordered_json::array() : ordered_json::parse(stored);
     }},
};

const ActionRegistration kCollectibleActions{{"collectible", collectibleAction}};

}  // namespace
}  // namespace local_backend
