// The wallet activity's filter sessions over the activity history: starting one
// answers its id (1, 2, … for each login) and sends its first page as
// "wallet-activity-filtering-done"; more, an updated filter and a reset send a page;
// stopping ends it. A transfer the router sends while sessions are open reaches each
// session whose filter it passes as "wallet-activity-session-updated" (new on top, at
// its position), and its confirmation as "wallet-activity-filtering-entries-updated".
// The recipients, collectibles and oldest time of the history are answered from the
// same table. Every page and update goes out as a "wallet" signal carrying the
// session's id as its request id, from the signal pump's thread.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/activity_sessions.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/common/standin_speed.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;
namespace history = activity_history;

constexpr int kSuccess = 1;

struct Session {
  history::Filter filter;
  std::int64_t pageSize = 10;
  std::int64_t delivered = 0;  // rows the client holds: the next page's offset
};

// Kept for the login running now; a new login starts again at id 1. Methods run under
// the store lock, which guards these.
struct Sessions {
  std::uint64_t generation = 0;
  std::int32_t next = 1;
  std::map<std::int32_t, Session> open;
};

Sessions& sessions(MethodContext& c) {
  static Sessions all;
  if (all.generation != c.backend().generation()) all = Sessions{c.backend().generation()};
  return all;
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A "wallet" signal's event: its message is JSON written as text.
ordered_json walletEvent(const std::string& type, std::int64_t requestId, std::string message,
                         const ordered_json& accounts = ordered_json::array()) {
  return {{"type", type}, {"accounts", accounts}, {"chainId", 0}, {"blockNumber", 0},
          {"at", nowMs() / 1000}, {"message", std::move(message)}, {"requestId", requestId}};
}

void walletSignal(MethodContext& c, const std::string& type, std::int64_t requestId, const ordered_json& message,
                  const ordered_json& accounts = ordered_json::array(),
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
  c.signal("wallet", walletEvent(type, requestId, message.dump(), accounts), delay);
}

// The recipients' page's addresses, kept from page to page for the login: each page's
// addresses are written over the last one's, and a page no longer than the one before
// allocates nothing for them (a page of 2,000 made and freed 4,000 small blocks, which the
// allocator sorted and merged again on its next large request). A deque, as the walk
// holds each text where it was written until it ends. Methods run under the store lock,
// which guards it.
struct RecipientsPage {
  std::uint64_t generation = 0;
  std::deque<std::string> addresses;  // the page's first, then those a longer page left
};

// Pages longer than the client's (2,000) are not kept.
constexpr std::size_t kKeptAddresses = 2000;

// The recipients' page as its signal's text, as the JSON writer writes the signal around
// the message written as text. When every address quotes as it is (an address read from
// a chain does), the message is written straight into the signal as the quoted text it
// is there, each address between escaped quotes: written as text first and then quoted
// whole, it was written twice, the second time with a backslash to place at each of its
// quotes. A page with any other party is written by the JSON writer.
std::string recipientsSignalText(MethodContext& c, std::int64_t requestId, const history::Filter& filter,
                                 std::int64_t offset, std::int64_t limit, std::int64_t now) {
  static RecipientsPage page;
  if (page.generation != c.backend().generation()) page = RecipientsPage{c.backend().generation()};
  std::size_t count = 0;
  std::size_t length = 0;
  bool plain = true;
  const bool more = history::eachCounterparty(c.profile(), filter, offset, limit, now, [&](std::string_view party) {
    if (count == page.addresses.size()) page.addresses.emplace_back();
    std::string& address = page.addresses[count++];
    address.assign(party.data(), party.size());
    length += party.size();
    plain = plain && Backend::quotesAsItIs(party);
    return std::string_view(address);
  });
  const auto addresses = page.addresses.begin();
  const auto pageEnd = addresses + static_cast<std::ptrdiff_t>(count);
  constexpr const char* kType = "wallet-activity-get-recipients-result";
  std::string out;
  if (plain) {
    const std::string shell = Backend::signalText("wallet", walletEvent(kType, requestId, std::string()));
    constexpr std::string_view kMessage = R"("message":")";
    const std::size_t at = shell.find(std::string(kMessage) + '"');
    if (at != std::string::npos) {
      const std::size_t split = at + kMessage.size();
      const std::string after = "],\\\"offset\\\":" + std::to_string(offset) + ",\\\"hasMore\\\":" +
                                (more ? "true" : "false") + ",\\\"errorCode\\\":" + std::to_string(kSuccess) + "}";
      constexpr std::string_view kBefore = R"({\"addresses\":[)";
      constexpr std::string_view kQuote = R"(\")";
      out.resize(shell.size() + kBefore.size() + length + count * (2 * kQuote.size() + 1) - (count ? 1 : 0) +
                 after.size());
      char* to = out.data();
      const auto put = [&to](std::string_view piece) {
        std::memcpy(to, piece.data(), piece.size());
        to += piece.size();
      };
      put(std::string_view(shell).substr(0, split));
      put(kBefore);
      for (auto address = addresses; address != pageEnd; ++address) {
        if (address != addresses) *to++ = ',';
        put(kQuote);
        put(*address);
        put(kQuote);
      }
      put(after);
      put(std::string_view(shell).substr(split));
    }
  }
  if (out.empty()) {
    ordered_json message = {
        {"addresses", ordered_json::array()}, {"offset", offset}, {"hasMore", more}, {"errorCode", kSuccess}};
    for (auto address = addresses; address != pageEnd; ++address) message["addresses"].push_back(*address);
    out = Backend::signalText("wallet", walletEvent(kType, requestId, message.dump()));
  }
  if (count > kKeptAddresses) page = RecipientsPage{page.generation};
  return out;
}

std::int32_t sessionParam(const ordered_json& params) {
  const ordered_json& id = param(params, 0);
  if (!id.is_number_integer()) throw RpcFailure(kInvalidParams, "parameter 0 is not a session id");
  return static_cast<std::int32_t>(id.get<std::int64_t>());
}

Session& sessionOf(MethodContext& c, const ordered_json& params) {
  auto& open = sessions(c).open;
  const auto found = open.find(sessionParam(params));
  if (found == open.end()) throw RpcFailure(kDomainError, "no activity filter session " + param(params, 0).dump());
  return found->second;
}

std::vector<std::string> textsOf(const ordered_json& value) {
  std::vector<std::string> out;
  if (value.is_array())
    for (const auto& element : value)
      if (element.is_string()) out.push_back(element.get<std::string>());
  return out;
}
std::vector<std::int64_t> integersOf(const ordered_json& value) {
  std::vector<std::int64_t> out;
  if (value.is_array())
    for (const auto& element : value)
      if (element.is_number_integer()) out.push_back(element.get<std::int64_t>());
  return out;
}

// Sends the page at the offset (0 starts over) and counts it as delivered.
void sendPage(MethodContext& c, std::int32_t id, Session& session, std::int64_t offset) {
  const std::int64_t now = nowMs();
  history::ensure(c.profile(), now);
  const history::Page page = history::page(c.profile(), session.filter, offset, session.pageSize, now);
  session.delivered = offset + static_cast<std::int64_t>(page.activities.size());
  walletSignal(c, "wallet-activity-filtering-done", id,
               {{"activities", page.activities}, {"offset", offset}, {"hasMore", page.hasMore}, {"errorCode", kSuccess}});
}

ordered_json startSession(MethodContext& c, const ordered_json& params) {
  Session session;
  if (!param(params, 0).is_array() || !param(params, 1).is_array())
    throw RpcFailure(kInvalidParams, "addresses and chain ids expected");
  session.filter.addresses = textsOf(params[0]);
  session.filter.chainIds = integersOf(params[1]);
  session.filter.filter = param(params, 2).is_object() ? params[2] : ordered_json::object();
  if (params.size() > 3 && params[3].is_number_integer() && params[3].get<std::int64_t>() > 0)
    session.pageSize = params[3].get<std::int64_t>();
  Sessions& all = sessions(c);
  const std::int32_t id = all.next++;
  sendPage(c, id, all.open[id] = session, 0);
  return id;
}

ordered_json updateFilter(MethodContext& c, const ordered_json& params) {
  Session& session = sessionOf(c, params);
  session.filter.filter = param(params, 1).is_object() ? params[1] : ordered_json::object();
  sendPage(c, sessionParam(params), session, 0);
  return ordered_json();
}

ordered_json resetSession(MethodContext& c, const ordered_json& params) {
  sendPage(c, sessionParam(params), sessionOf(c, params), 0);
  return ordered_json();
}

ordered_json moreOfSession(MethodContext& c, const ordered_json& params) {
  Session& session = sessionOf(c, params);
  sendPage(c, sessionParam(params), session, session.delivered);
  return ordered_json();
}

ordered_json stopSession(MethodContext& c, const ordered_json& params) {
  sessionOf(c, params);
  sessions(c).open.erase(sessionParam(params));
  return ordered_json();
}

// The counterparties of the accounts' history, newest first, each once.
ordered_json recipients(MethodContext& c, const ordered_json& params) {
  const std::int64_t requestId = param(params, 0).is_number_integer() ? params[0].get<std::int64_t>() : -1;
  history::Filter filter{textsOf(param(params, 2)), integersOf(param(params, 1)), ordered_json::object()};
  const std::int64_t offset = params.size() > 3 && params[3].is_number_integer() ? params[3].get<std::int64_t>() : 0;
  const std::int64_t limit = params.size() > 4 && params[4].is_number_integer() ? params[4].get<std::int64_t>() : 2000;
  const std::int64_t now = nowMs();
  history::ensure(c.profile(), now);
  c.outbox().push_back({recipientsSignalText(c, requestId, filter, offset, limit, now), std::chrono::milliseconds(0)});
  return false;
}

// The collectibles that the accounts' transfers moved, newest first, with the name and
// image the collectibles table holds for them (empty when it holds none).
ordered_json collectibles(MethodContext& c, const ordered_json& params) {
  const std::int64_t requestId = param(params, 0).is_number_integer() ? params[0].get<std::int64_t>() : -1;
  const std::int64_t offset = params.size() > 3 && params[3].is_number_integer() ? params[3].get<std::int64_t>() : 0;
  const std::int64_t limit = params.size() > 4 && params[4].is_number_integer() ? params[4].get<std::int64_t>() : 2000;
  history::ensure(c.profile(), nowMs());
  const auto moved = history::collectibles(c.profile(), textsOf(param(params, 2)), integersOf(param(params, 1)));
  SqliteDb& db = c.profile().db();
  bool named = false;
  db.run("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'collectibles'", {},
         [&](const SqliteDb::Row&) { named = true; });
  ordered_json page = ordered_json::array();
  for (std::int64_t i = std::max<std::int64_t>(offset, 0); i < static_cast<std::int64_t>(moved.size()) && i < offset + limit;
       ++i) {
    const history::Collectible& collectible = moved[static_cast<std::size_t>(i)];
    std::string name;
    std::string image;
    if (named)
      db.run("SELECT record FROM collectibles WHERE chain_id = ? AND lower(address) = ? AND token_id = ? LIMIT 1",
             {static_cast<long long>(collectible.chainId), collectible.contract, collectible.tokenId},
             [&](const SqliteDb::Row& row) {
               const ordered_json record = ordered_json::parse(row.text(0), nullptr, false);
               const ordered_json data = record.is_object() ? record.value("collectible_data", ordered_json()) : ordered_json();
               if (!data.is_object()) return;
               if (data.contains("name") && data["name"].is_string()) name = data["name"].get<std::string>();
               if (data.contains("image_url") && data["image_url"].is_string()) image = data["image_url"].get<std::string>();
             });
    page.push_back({{"id",
                     {{"contractID", {{"chainID", collectible.chainId}, {"address", collectible.contract}}},
                      {"tokenID", collectible.tokenId}}},
                    {"name", name},
                    {"image_url", image}});
  }
  walletSignal(c, "wallet-activity-get-collectibles", requestId,
               {{"collectibles", page},
                {"hasMore", offset + limit < static_cast<std::int64_t>(moved.size())},
                {"offset", offset},
                {"errorCode", kSuccess}});
  return ordered_json();
}

ordered_json oldestTimestamp(MethodContext& c, const ordered_json& params) {
  const std::int64_t requestId = param(params, 0).is_number_integer() ? params[0].get<std::int64_t>() : -1;
  history::Filter filter{textsOf(param(params, 1)), {}, ordered_json::object()};
  const std::int64_t now = nowMs();
  history::ensure(c.profile(), now);
  walletSignal(c, "wallet-activity-get-oldest-timestamp-result", requestId,
               {{"timestamp", history::oldestTimestamp(c.profile(), filter, now)}, {"errorCode", kSuccess}});
  return ordered_json();
}

// The accounts a session follows that a stored hash has rows for; a session over
// every account takes each of them.
std::vector<std::string> accountsOf(MethodContext& c, const Session& session, const std::string& hash) {
  if (!session.filter.addresses.empty()) return session.filter.addresses;
  std::vector<std::string> accounts;
  c.profile().db().run("SELECT account FROM activity_transfers WHERE hash = ?", {hash},
                       [&](const SqliteDb::Row& row) { accounts.push_back(row.text(0)); });
  return accounts;
}

const MethodRegistration kActivity{
    {"wallet_startActivityFilterSessionV2", startSession},
    {"wallet_updateActivityFilterForSession", updateFilter},
    {"wallet_resetActivityFilterSession", resetSession},
    {"wallet_getMoreForActivityFilterSession", moreOfSession},
    {"wallet_stopActivityFilterSession", stopSession},
    {"wallet_getRecipientsAsync", recipients},
    {"wallet_getActivityCollectiblesAsync", collectibles},
    {"wallet_getOldestActivityTimestampAsync", oldestTimestamp},
};

}  // namespace

void announceSentTransfers(MethodContext& c, const std::vector<std::string>& hashes, std::int64_t confirmedAtMs,
                           std::chrono::milliseconds confirmation) {
  Sessions& all = sessions(c);
  if (all.open.empty()) return;
  const std::int64_t now = nowMs();
  history::ensure(c.profile(), now);
  for (auto& [id, session] : all.open) {
    ordered_json added = ordered_json::array();
    ordered_json confirmed = ordered_json::array();
    for (const std::string& hash : hashes)
      for (const std::string& account : accountsOf(c, session, hash)) {
        if (!history::passes(c.profile(), session.filter, hash, account, now)) continue;
        // As it stands until its confirmation, however soon that comes.
        const auto entry = history::entryOf(c.profile(), hash, account, confirmedAtMs - 1);
        const auto later = history::entryOf(c.profile(), hash, account, confirmedAtMs);
        if (!entry || !later) continue;
        ordered_json shown = *entry;
        shown["isNew"] = true;
        added.push_back(
            {{"pos", history::newerThan(c.profile(), session.filter, (*entry)["timestamp"].get<std::int64_t>(), now)},
             {"entry", shown}});
        confirmed.push_back(*later);
      }
    if (added.empty()) continue;
    session.delivered += static_cast<std::int64_t>(added.size());
    walletSignal(c, "wallet-activity-session-updated", id, {{"hasNewOnTop", true}, {"new", added}});
    walletSignal(c, "wallet-activity-filtering-entries-updated", id, confirmed, ordered_json::array(), confirmation);
  }
}

}  // namespace local_backend
