// The wallet activity of the profile's accounts, table activity_transfers: one row per
// transfer and account it concerns (a send from an account, a receipt by one), with
// the counterparty, amount, token and the time it is confirmed at. Rows come from a
// history seeded once for the default account (received and sent transfers on chains
// 1 and 10 over the last months, one still pending, and one collectible received) and from the transfers the router
// sent (table transactions), copied in before every read. A row whose confirmation
// time lies ahead is pending.
//
// Filter sessions page through it newest first; the indexes by account and time (and
// by account, type and time) make the first page of a filter a seek, not a scan. The
// newest entry of each account, chain and counterparty, kept in a table of its own as
// entries are stored, answers the recipients, and an index of the entries that moved a
// collectible the collectibles, without reading the whole history.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class ProfileDb;

namespace activity_history {

// Activity types and statuses as the client's filter sends them.
constexpr int kTypeSend = 0;
constexpr int kTypeReceive = 1;
constexpr int kStatusFailed = 0;
constexpr int kStatusPending = 1;
constexpr int kStatusComplete = 2;

struct Transfer {
  std::string account;       // the profile's account the row belongs to, lower case
  std::int64_t chainId = 0;
  std::int64_t timestamp = 0;  // seconds
  int activityType = kTypeSend;
  std::int64_t confirmedAtMs = 0;
  std::string hash;
  std::string counterparty;  // lower case
  std::string symbol;
  std::string tokenAddress;  // lower case; the zero address for a chain's coin
  std::string amountHex;     // "0x…"
  std::string tokenId;       // decimal, a collectible's; empty for a coin or token
};

// The filter of a session as the client writes it (types, statuses, period,
// counterparties, assets); members of another kind are ignored.
struct Filter {
  std::vector<std::string> addresses;
  std::vector<std::int64_t> chainIds;
  nlohmann::ordered_json filter = nlohmann::ordered_json::object();
};

struct Page {
  nlohmann::ordered_json activities = nlohmann::ordered_json::array();
  bool hasMore = false;
};

// Makes the table and its indexes, seeds the default account's history once and
// copies in the router's transfers not yet there.
void ensure(ProfileDb& profile, std::int64_t nowMs);
// Marks a profile made here (not restored) as made at that time (seconds): its history,
// seeded later, then starts at its making, seconds apart in the same order, with
// nothing pending. A restored profile's history is the chain's and reaches back months.
void dateFromCreation(ProfileDb& profile, std::int64_t createdAt);
// Stores one row (kept once per hash and account).
void insert(ProfileDb& profile, const Transfer& transfer);
// A confirmed receipt of `decimalAmount` base units of a token (the zero address for a
// chain's coin) by the account, of the activity type given (a receipt need not be of
// type kTypeReceive), from a peer's address, at the time given.
void insertIncoming(ProfileDb& profile, const std::string& account, std::int64_t chainId, int activityType,
                    const std::string& symbol, const std::string& tokenAddress, const std::string& decimalAmount,
                    std::int64_t nowMs);
// `limit` entries of the filter from `offset` on, newest first.
Page page(ProfileDb& profile, const Filter& filter, std::int64_t offset, std::int64_t limit, std::int64_t nowMs);
// The entry of a stored hash as one account sees it, with the status it has at `atMs`.
std::optional<nlohmann::ordered_json> entryOf(ProfileDb& profile, const std::string& hash, const std::string& account,
                                              std::int64_t atMs);
// How many entries of the filter are newer than the given time (the position a
// transfer of that time takes).
std::int64_t newerThan(ProfileDb& profile, const Filter& filter, std::int64_t timestamp, std::int64_t nowMs);
// The counterparties of the filter's entries, each once, the one of the newest entry
// first: `limit` of them from `offset` on, and whether there are more. One query, which
// reads at most the page's parties times the accounts and chains asked for rows, however
// long the history and however many parties it has.
struct Counterparties {
  std::vector<std::string> addresses;
  bool hasMore = false;
};
Counterparties counterparties(ProfileDb& profile, const Filter& filter, std::int64_t offset, std::int64_t limit,
                              std::int64_t nowMs);
// The same page handed to `keep` party by party, in order: `keep` copies the text it is
// given (valid only for the call) and gives back a view of its copy, which must stay valid
// until the walk returns. Gives whether there are more.
bool eachCounterparty(ProfileDb& profile, const Filter& filter, std::int64_t offset, std::int64_t limit,
                      std::int64_t nowMs, const std::function<std::string_view(std::string_view)>& keep);
// The time of the filter's oldest entry (seconds); 0 without any. A seek of the index by
// account and time.
std::int64_t oldestTimestamp(ProfileDb& profile, const Filter& filter, std::int64_t nowMs);
// Whether the stored entry of that hash and account passes the filter.
bool passes(ProfileDb& profile, const Filter& filter, const std::string& hash, const std::string& account,
            std::int64_t nowMs);

struct Collectible {
  std::int64_t chainId = 0;
  std::string contract;  // lower case
  std::string tokenId;   // decimal
};
// The collectibles that the accounts' transfers on the chains (all when empty) moved,
// newest first, each once.
std::vector<Collectible> collectibles(ProfileDb& profile, const std::vector<std::string>& accounts,
                                      const std::vector<std::int64_t>& chainIds);

// The entry's JSON as the client reads it, with its status at `nowMs`: pending until
// its confirmation, then failed when its transaction was reverted, else complete.
nlohmann::ordered_json entryJson(std::int64_t id, const Transfer& transfer, std::int64_t nowMs, bool reverted = false);

// A sent transaction that is reverted on chain when it is confirmed.
void markReverted(ProfileDb& profile, const std::string& hash);
bool isReverted(ProfileDb& profile, const std::string& hash);

}  // namespace activity_history
}  // namespace local_backend
