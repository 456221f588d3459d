// The local backend's wallet activity: the default account's seeded history in filter
// sessions (pages newest first, the filter's types, statuses, period, counterparties
// and assets), session ids and unknown sessions, a sent transfer reaching an open
// session on top and then confirmed, a transfer paid in with an activity type, and the
// history's recipients and oldest time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/local/activity_history.h"
#include "platform/backend/local/activity_sessions.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/backend.h"
#include "platform/backend/local/profile_db.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

const std::string kDefault = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";
const std::string kDefaultLower = "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed";
const std::string kFirstPeer = "0x7e57a11ce0000000000000000000000000000001";

class LocalActivity : public MessagingProfile {
 protected:
  LocalActivity() : MessagingProfile("veltrix-activity", "0x" + std::string(64, 'e')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    result("settings_saveSetting", json::array({"address", kDefault}));
  }
  // The next page of that session, as the message of its filtering-done signal.
  json pageOf(std::int64_t session) {
    const json done = waitFor("wallet", [&](const json& e) {
      return e["type"] == "wallet-activity-filtering-done" && e["requestId"] == session;
    });
    EXPECT_TRUE(done.is_object()) << "no page for session " << session;
    return done.is_object() ? json::parse(done["message"].get<std::string>()) : json();
  }
  std::int64_t start(const json& filter = json::object(), const json& chains = json::array({1, 10})) {
    clearSignals();
    return result("wallet_startActivityFilterSessionV2", json::array({json::array({kDefault}), chains, filter, 10}))
        .get<std::int64_t>();
  }
};

TEST_F(LocalActivity, TheSeededHistoryPagesNewestFirst) {
  const std::int64_t session = start();
  EXPECT_EQ(session, 1);
  const json first = pageOf(session);
  ASSERT_EQ(first["activities"].size(), 10u);
  EXPECT_EQ(first["offset"], 0);
  EXPECT_EQ(first["hasMore"], true);
  EXPECT_EQ(first["errorCode"], 1);
  // The newest is the one still pending.
  EXPECT_EQ(first["activities"][0]["activityStatus"], 1);
  EXPECT_EQ(first["activities"][0]["payloadType"], 3);
  EXPECT_EQ(first["activities"][1]["activityStatus"], 2);
  for (std::size_t i = 1; i < first["activities"].size(); ++i)
    EXPECT_GT(first["activities"][i - 1]["timestamp"].get<std::int64_t>(),
              first["activities"][i]["timestamp"].get<std::int64_t>());
  const json& sent = first["activities"][0];
  EXPECT_EQ(sent["activityType"], 0);
  EXPECT_EQ(sent["sender"], kDefaultLower);
  EXPECT_EQ(sent["recipient"], kFirstPeer);
  EXPECT_EQ(sent["amountOut"], "0x16345785d8a0000");
  EXPECT_EQ(sent["transaction"]["chainId"], 1);
  EXPECT_EQ(sent["tokenOut"], (json{{"tokenType", 0}, {"chainId", 1}}));

  clearSignals();
  EXPECT_EQ(result("wallet_getMoreForActivityFilterSession", json::array({session})), json());
  const json second = pageOf(session);
  EXPECT_EQ(second["offset"], 10);
  EXPECT_EQ(second["activities"].size(), 3u);
  EXPECT_EQ(second["hasMore"], false);

  // A reset starts again at the first page; the next session gets the next id.
  clearSignals();
  EXPECT_EQ(result("wallet_resetActivityFilterSession", json::array({session})), json());
  EXPECT_EQ(pageOf(session)["offset"], 0);
  EXPECT_EQ(start(), 2);
}

// A transfer a peer pays in with an activity type is a row of that type on top, read
// from its incoming side: from the peer to the default account.
TEST_F(LocalActivity, AnIncomingTransferWithATypeIsARowOfThatType) {
  runAction("incomingTransfer", json{{"amount", "0.5"}, {"token", "ETH"}, {"chainId", 1}, {"activityType", 6}});
  const json page = pageOf(start());
  ASSERT_FALSE(page["activities"].empty()) << page.dump();
  const json& received = page["activities"][0];
  EXPECT_EQ(received["activityType"], 6);
  EXPECT_EQ(received["activityStatus"], 2);
  EXPECT_EQ(received["sender"], "0x7e57a11ce0000000000000000000000000000005");
  EXPECT_EQ(received["recipient"], kDefaultLower);
  EXPECT_EQ(received["amountIn"], "0x6f05b59d3b20000");
  EXPECT_EQ(received["tokenIn"], (json{{"tokenType", 0}, {"chainId", 1}}));
}

TEST_F(LocalActivity, TheFilterNarrowsThePage) {
  const std::int64_t session = start();
  pageOf(session);
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
  struct Case {
    const char* what;
    json filter;
    std::size_t count;
  };
  const Case cases[] = {
      {"everything", json::object(), 13},
      {"received", {{"types", {1}}}, 8},
      {"sent", {{"types", {0}}}, 5},
      {"pending", {{"statuses", {1}}}, 1},
      {"complete", {{"statuses", {2}}}, 12},
      {"the last 30 days", {{"period", {{"startTimestamp", now - 30 * 86400}, {"endTimestamp", 0}}}}, 5},
      {"before the last 30 days", {{"period", {{"startTimestamp", 0}, {"endTimestamp", now - 30 * 86400}}}}, 8},
      {"one counterparty in mixed case", {{"counterpartyAddresses", {"0x7E57A11CE0000000000000000000000000000001"}}}, 4},
      {"ETH on chain 10", {{"assets", {{{"tokenType", 0}, {"chainId", 10}}}}}, 4},
      {"assets left out: the collectible received", {{"filterOutAssets", true}}, 1},
      {"collectibles left out", {{"filterOutCollectibles", true}}, 12},
      {"received and pending", {{"types", {1}}, {"statuses", {1}}}, 0},
  };
  for (const Case& c : cases) {
    clearSignals();
    EXPECT_EQ(result("wallet_updateActivityFilterForSession", json::array({session, c.filter})), json()) << c.what;
    std::size_t total = 0;
    json page = pageOf(session);
    total += page["activities"].size();
    while (page["hasMore"] == true) {
      clearSignals();
      result("wallet_getMoreForActivityFilterSession", json::array({session}));
      page = pageOf(session);
      total += page["activities"].size();
    }
    EXPECT_EQ(total, c.count) << c.what;
  }
  // Chains narrow it as well: the session's own list.
  const std::int64_t onlyOptimism = start(json::object(), json::array({10}));
  EXPECT_EQ(pageOf(onlyOptimism)["activities"].size(), 4u);
}

TEST_F(LocalActivity, AnUnknownSessionIsAnError) {
  const std::int64_t session = start();
  pageOf(session);
  EXPECT_EQ(result("wallet_stopActivityFilterSession", json::array({session})), json());
  for (const char* method : {"wallet_getMoreForActivityFilterSession", "wallet_resetActivityFilterSession",
                             "wallet_stopActivityFilterSession"})
    EXPECT_EQ(call(method, json::array({session}))["error"]["code"], -32000) << method;
  EXPECT_EQ(call("wallet_updateActivityFilterForSession", json::array({99, json::object()}))["error"]["code"], -32000);
  EXPECT_EQ(call("wallet_getMoreForActivityFilterSession", json::array({"1"}))["error"]["code"], -32602);
}

// A transfer the router stored while a session is open: new on top at position 0,
// then the same entry confirmed; a session whose filter it does not pass hears nothing.
TEST_F(LocalActivity, ASentTransferReachesTheOpenSessionsItPasses) {
  const std::int64_t all = start();
  pageOf(all);
  const std::int64_t receivedOnly = start({{"types", {1}}});
  pageOf(receivedOnly);

  local_backend::MethodContext context(local_backend::Backend::instance());
  const std::string hash = "0x" + std::string(64, 'c');
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
  auto& db = context.profile().db();
  db.run("INSERT INTO transactions (hash, uuid, confirmed_at, record) VALUES (?, ?, ?, ?)",
         {hash, std::string("uuid-1"), static_cast<long long>(now + 3000),
          json{{"type", "WalletTransfer"}, {"hash", hash}, {"from", kDefaultLower}, {"to", kFirstPeer},
               {"value", "100000000000000000"}, {"networkId", 1}, {"timestamp", now / 1000}, {"symbol", "ETH"}}
              .dump()});
  local_backend::announceSentTransfers(context, {hash}, now + 3000, std::chrono::milliseconds(3000));
  ASSERT_EQ(context.outbox().size(), 2u);
  const json updated = json::parse(context.outbox()[0].text)["event"];
  EXPECT_EQ(updated["type"], "wallet-activity-session-updated");
  EXPECT_EQ(updated["requestId"], all);
  const json message = json::parse(updated["message"].get<std::string>());
  EXPECT_EQ(message["hasNewOnTop"], true);
  ASSERT_EQ(message["new"].size(), 1u);
  EXPECT_EQ(message["new"][0]["pos"], 0);
  EXPECT_EQ(message["new"][0]["entry"]["transaction"]["hash"], hash);
  EXPECT_EQ(message["new"][0]["entry"]["activityStatus"], 1);
  EXPECT_EQ(message["new"][0]["entry"]["amountOut"], "0x16345785d8a0000");
  EXPECT_EQ(message["new"][0]["entry"]["isNew"], true);

  const json confirmed = json::parse(context.outbox()[1].text)["event"];
  EXPECT_EQ(confirmed["type"], "wallet-activity-filtering-entries-updated");
  EXPECT_EQ(confirmed["requestId"], all);
  EXPECT_EQ(context.outbox()[1].delay, std::chrono::milliseconds(3000));
  const json entries = json::parse(confirmed["message"].get<std::string>());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["key"], message["new"][0]["entry"]["key"]);
  EXPECT_EQ(entries[0]["activityStatus"], 2);

  // The session counts the row it was given: its next page starts after 11 rows.
  clearSignals();
  result("wallet_getMoreForActivityFilterSession", json::array({all}));
  EXPECT_EQ(pageOf(all)["offset"], 11);
}

// A send whose transaction is reverted reads pending until its confirmation, then failed,
// and a filter of failed entries finds it.
TEST_F(LocalActivity, ARevertedSendReadsFailedOnceConfirmed) {
  const std::int64_t all = start();
  pageOf(all);
  local_backend::MethodContext context(local_backend::Backend::instance());
  const std::string hash = "0x" + std::string(64, 'f');
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
  context.profile().db().run(
      "INSERT INTO transactions (hash, uuid, confirmed_at, record) VALUES (?, ?, ?, ?)",
      {hash, std::string("uuid-2"), static_cast<long long>(now + 3000),
       json{{"type", "WalletTransfer"}, {"hash", hash}, {"from", kDefaultLower}, {"to", kFirstPeer},
            {"value", "1"}, {"networkId", 1}, {"timestamp", now / 1000}, {"symbol", "ETH"}}
           .dump()});
  local_backend::activity_history::markReverted(context.profile(), hash);
  local_backend::announceSentTransfers(context, {hash}, now + 3000, std::chrono::milliseconds(3000));
  ASSERT_EQ(context.outbox().size(), 2u);
  const json added = json::parse(json::parse(context.outbox()[0].text)["event"]["message"].get<std::string>());
  ASSERT_EQ(added["new"].size(), 1u);
  EXPECT_EQ(added["new"][0]["entry"]["activityStatus"], 1);
  const json confirmed = json::parse(json::parse(context.outbox()[1].text)["event"]["message"].get<std::string>());
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed[0]["activityStatus"], 0);

  // Once due, a filter of failed entries holds it and one of complete entries does not.
  const auto passesStatus = [&](int status) {
    local_backend::activity_history::Filter filter;
    filter.addresses = {kDefaultLower};
    filter.chainIds = {1};
    filter.filter = json{{"statuses", json::array({status})}};
    return local_backend::activity_history::passes(context.profile(), filter, hash, kDefault, now + 4000);
  };
  EXPECT_TRUE(passesStatus(0));
  EXPECT_FALSE(passesStatus(2));
}

TEST_F(LocalActivity, RecipientsAndTheOldestTime) {
  clearSignals();
  EXPECT_EQ(result("wallet_getRecipientsAsync", json::array({7, json::array({1, 10}), json::array({kDefault}), 0, 2000})),
            false);
  const json recipients = waitFor("wallet", [](const json& e) { return e["type"] == "wallet-activity-get-recipients-result"; });
  ASSERT_TRUE(recipients.is_object());
  EXPECT_EQ(recipients["requestId"], 7);
  const json message = json::parse(recipients["message"].get<std::string>());
  // The three peers of the transfers and the sender of the collectible.
  EXPECT_EQ(message["addresses"].size(), 4u);
  EXPECT_EQ(message["addresses"][0], kFirstPeer);
  EXPECT_EQ(message["errorCode"], 1);

  EXPECT_EQ(result("wallet_getOldestActivityTimestampAsync", json::array({8, json::array({kDefault})})), json());
  const json oldest =
      waitFor("wallet", [](const json& e) { return e["type"] == "wallet-activity-get-oldest-timestamp-result"; });
  ASSERT_TRUE(oldest.is_object());
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
  const std::int64_t timestamp = json::parse(oldest["message"].get<std::string>())["timestamp"].get<std::int64_t>();
  // The collectible received some five months ago is the oldest.
  EXPECT_LE(timestamp, now - 150 * 86400);
  EXPECT_GT(timestamp, now - 151 * 86400);
}

// The recipients come from one query, not from reading the history page by page: each
// party once, in the order of its newest entry (time, then the later row), paged with
// whether more follow; the oldest time is the least of the accounts' entries, 0 without.
TEST_F(LocalActivity, RecipientsInTheOrderOfTheirNewestEntryPagedAndTheOldestTimeOfAnAccount) {
  namespace history = local_backend::activity_history;
  local_backend::MethodContext context(local_backend::Backend::instance());
  const std::int64_t now = 2'000'000'000'000;
  history::ensure(context.profile(), now);
  const std::string account = "0x00000000000000000000000000000000000000ac";
  struct Row {
    const char* party;
    std::int64_t time;
    int type;
  };
  int n = 0;
  const auto store = [&](const std::string& of, const Row& row, std::int64_t chainId) {
    history::Transfer t;
    t.account = of;
    t.chainId = chainId;
    t.timestamp = row.time;
    t.activityType = row.type;
    t.hash = "0xhash" + std::to_string(++n);
    t.counterparty = row.party;
    t.symbol = "ETH";
    t.tokenAddress = "0x0000000000000000000000000000000000000000";
    t.amountHex = "0x1";
    history::insert(context.profile(), t);
  };
  for (const Row& row : {Row{"0xa", 100, history::kTypeSend}, Row{"0xb", 300, history::kTypeReceive},
                         Row{"0xa", 400, history::kTypeReceive}, Row{"0xc", 300, history::kTypeSend},
                         Row{"0xd", 50, history::kTypeSend}})
    store(account, row, 1);
  history::Filter filter;
  filter.addresses = {account};
  struct Case {
    std::int64_t offset;
    std::int64_t limit;
    std::vector<std::string> addresses;
    bool hasMore;
  };
  for (const Case& c : {Case{0, 2000, {"0xa", "0xc", "0xb", "0xd"}, false}, Case{1, 2, {"0xc", "0xb"}, true},
                        Case{3, 2, {"0xd"}, false}, Case{4, 2, {}, false}}) {
    const history::Counterparties parties = history::counterparties(context.profile(), filter, c.offset, c.limit, now);
    EXPECT_EQ(parties.addresses, c.addresses) << c.offset;
    EXPECT_EQ(parties.hasMore, c.hasMore) << c.offset;
  }
  filter.chainIds = {10};
  EXPECT_TRUE(history::counterparties(context.profile(), filter, 0, 10, now).addresses.empty());

  // Two accounts: a party's place is its newest entry over both, on the chains asked for.
  const std::string second = "0x00000000000000000000000000000000000000ad";
  store(second, Row{"0xd", 500, history::kTypeSend}, 10);
  store(second, Row{"0xe", 200, history::kTypeReceive}, 1);
  filter.addresses = {account, second};
  struct Chains {
    std::vector<std::int64_t> chainIds;
    std::vector<std::string> addresses;
  };
  for (const Chains& c : {Chains{{}, {"0xd", "0xa", "0xc", "0xb", "0xe"}}, Chains{{1}, {"0xa", "0xc", "0xb", "0xe", "0xd"}},
                          Chains{{10}, {"0xd"}}, Chains{{1, 10}, {"0xd", "0xa", "0xc", "0xb", "0xe"}}}) {
    filter.chainIds = c.chainIds;
    EXPECT_EQ(history::counterparties(context.profile(), filter, 0, 2000, now).addresses, c.addresses)
        << c.chainIds.size();
  }
  filter.addresses = {account};
  filter.chainIds = {};
  EXPECT_EQ(history::oldestTimestamp(context.profile(), filter, now), 50);
  filter.addresses = {"0x00000000000000000000000000000000000000ff"};
  EXPECT_EQ(history::oldestTimestamp(context.profile(), filter, now), 0);
}

// The recipients over a mixed history answer as every stored entry grouped by party
// does: three accounts (one written in capitals, one given twice), parties on one chain
// or several, many sharing a second (the later row first), pages that stop inside a
// party's rows on several chains and accounts, pages without a limit (every party from
// the offset on), and a history stored before the
// recipients had a table of their own, which then answers the same.
TEST_F(LocalActivity, RecipientsAnswerAsEveryEntryGroupedByPartyOnAMixedHistory) {
  namespace history = local_backend::activity_history;
  local_backend::MethodContext context(local_backend::Backend::instance());
  local_backend::ProfileDb& profile = context.profile();
  const std::int64_t now = 2'000'000'000'000;
  history::ensure(profile, now);
  const std::vector<std::string> accounts = {"0x00000000000000000000000000000000000000a1",
                                             "0x00000000000000000000000000000000000000a2",
                                             "0x00000000000000000000000000000000000000a3"};
  const std::int64_t chains[] = {1, 10, 137};
  const auto party = [](int n) {
    char text[43];
    std::snprintf(text, sizeof text, "0x%040d", n);
    return std::string(text);
  };
  // 900 entries: party n % 97 mostly, every seventh a party of its own, times in steps
  // that repeat so that a tenth of the rows share their second with another.
  for (int n = 0; n < 900; ++n) {
    history::Transfer t;
    t.account = accounts[std::size_t(n % 3)];
    t.chainId = chains[(n / 3) % 3];
    t.timestamp = 1'000 + (n * 37) % 811;
    t.activityType = n % 2 ? history::kTypeReceive : history::kTypeSend;
    t.hash = "0xmixed" + std::to_string(n);
    t.counterparty = n % 7 == 0 ? party(1000 + n) : party(n % 97);
    t.symbol = "ETH";
    t.tokenAddress = "0x0000000000000000000000000000000000000000";
    t.amountHex = "0x1";
    history::insert(profile, t);
  }
  struct Entry {
    std::string account, party;
    std::int64_t chainId, timestamp, id;
  };
  std::vector<Entry> entries;
  profile.db().run("SELECT account, counterparty, chain_id, timestamp, id FROM activity_transfers", {},
                   [&](const local_backend::SqliteDb::Row& row) {
                     entries.push_back({row.text(0), row.text(1), row.integer(2), row.integer(3), row.integer(4)});
                   });
  // Each party once, by its newest entry of the accounts and chains (every one when none
  // are given): the later time, then the later row.
  const auto expected = [&](const history::Filter& filter, std::int64_t offset, std::int64_t limit) {
    std::vector<std::string> lowered;
    for (const auto& address : filter.addresses) lowered.push_back(local_backend::lowerCase(address));
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> newest;
    for (const Entry& e : entries) {
      if (!lowered.empty() && std::find(lowered.begin(), lowered.end(), e.account) == lowered.end()) continue;
      if (!filter.chainIds.empty() &&
          std::find(filter.chainIds.begin(), filter.chainIds.end(), e.chainId) == filter.chainIds.end())
        continue;
      auto& kept = newest.try_emplace(e.party, e.timestamp, e.id).first->second;
      kept = std::max(kept, std::make_pair(e.timestamp, e.id));
    }
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::string>> order;
    for (const auto& [name, when] : newest) order.push_back({when, name});
    std::sort(order.rbegin(), order.rend());
    history::Counterparties page;
    for (std::size_t i = std::size_t(offset); i < order.size(); ++i) {
      if (std::int64_t(page.addresses.size()) == limit) {
        page.hasMore = true;
        break;
      }
      page.addresses.push_back(order[i].second);
    }
    return page;
  };
  struct Case {
    std::vector<std::string> addresses;
    std::vector<std::int64_t> chainIds;
  };
  const std::string capitals = "0x00000000000000000000000000000000000000A2";
  const std::vector<Case> filters = {
      {{accounts[0]}, {1}},
      {{accounts[0]}, {1, 10, 137}},
      {{accounts[1], accounts[2]}, {10, 1}},
      {{accounts[0], capitals, accounts[2]}, {1, 10, 137}},
      {{accounts[0], accounts[0]}, {137}},
      {{accounts[2]}, {}},
      {{}, {1, 10}},
      {{}, {}},
      {{"0x00000000000000000000000000000000000000ff"}, {1}},
  };
  const std::pair<std::int64_t, std::int64_t> pages[] = {{0, 2000}, {0, 1}, {0, 5}, {3, 4},   {20, 30},
                                                        {100, 50}, {0, 0}, {7, 0}, {2000, 10}, {-3, 6},
                                                        {0, -2},   {10, -5}};
  const auto compareAll = [&](const char* history) {
    for (const Case& c : filters)
      for (const auto& [offset, limit] : pages) {
        history::Filter filter;
        filter.addresses = c.addresses;
        filter.chainIds = c.chainIds;
        const history::Counterparties got = history::counterparties(profile, filter, offset, limit, now);
        const history::Counterparties want = expected(filter, std::max<std::int64_t>(offset, 0), limit);
        EXPECT_EQ(got.addresses, want.addresses) << history << ": " << c.addresses.size() << " accounts, "
                                                 << c.chainIds.size() << " chains, offset " << offset << ", limit "
                                                 << limit;
        EXPECT_EQ(got.hasMore, want.hasMore) << history << ": offset " << offset << ", limit " << limit;
      }
  };
  compareAll("kept as stored");
  // A history stored before: its recipients' table and trigger are not there yet.
  profile.db().exec("DROP TRIGGER activity_parties_kept");
  profile.db().exec("DROP TABLE activity_parties");
  history::ensure(profile, now);
  compareAll("stored before");
}

// The recipients' page goes out as the very text of the signal written whole by the JSON
// writer (its message written as text, then the signal around it): pages of plain
// addresses, an empty one, one of whether more follow, and parties whose text must be
// escaped (a quote, a backslash, a line break, a letter beyond ASCII).
TEST_F(LocalActivity, TheRecipientsSignalIsTheTextTheJsonWriterWrites) {
  namespace history = local_backend::activity_history;
  local_backend::MethodContext context(local_backend::Backend::instance());
  const std::int64_t now = 2'000'000'000'000;
  history::ensure(context.profile(), now);
  const local_backend::Method* method = local_backend::MethodTable::instance().find("wallet_getRecipientsAsync");
  ASSERT_NE(method, nullptr);
  struct Case {
    const char* what;
    std::vector<std::string> parties;  // stored oldest first
    std::int64_t offset, limit;
  };
  const std::vector<Case> cases = {
      {"plain addresses", {"0x00000000000000000000000000000000000000b1", "0x00000000000000000000000000000000000000b2",
                           "0x00000000000000000000000000000000000000b3"}, 0, 2000},
      {"more to come", {"0xc1", "0xc2", "0xc3", "0xc4"}, 1, 2},
      {"past the end", {"0xd1"}, 4, 10},
      {"a quote and a backslash", {"0xe1", "0x\"e2", "0xe\\3"}, 0, 2000},
      {"a line break and a letter beyond ASCII", {"0xf1\n", "0xf\u00e92"}, 0, 2000},
  };
  int account = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char address[43];
    std::snprintf(address, sizeof address, "0x%040d", ++account);
    int n = 0;
    for (const std::string& party : c.parties) {
      history::Transfer t;
      t.account = address;
      t.chainId = 1;
      t.timestamp = 1'000 + ++n;
      t.activityType = history::kTypeSend;
      t.hash = std::string("0xtext") + address + "-" + std::to_string(n);
      t.counterparty = party;
      t.symbol = "ETH";
      t.tokenAddress = "0x0000000000000000000000000000000000000000";
      t.amountHex = "0x1";
      history::insert(context.profile(), t);
    }
    context.outbox().clear();
    EXPECT_EQ((*method)(context, json::array({9, json::array({1, 10}), json::array({address}), c.offset, c.limit})), false);
    ASSERT_EQ(context.outbox().size(), 1u);
    const std::string& text = context.outbox()[0].text;
    const history::Counterparties page =
        history::counterparties(context.profile(), history::Filter{{address}, {1, 10}, json::object()}, c.offset, c.limit, now);
    EXPECT_FALSE(page.addresses.empty() && c.offset == 0);
    // The signal's second, as it was written.
    const json sent = json::parse(text, nullptr, false);
    ASSERT_TRUE(sent.is_object() && sent["event"].is_object()) << text;
    const json message = {{"addresses", page.addresses}, {"offset", c.offset}, {"hasMore", page.hasMore}, {"errorCode", 1}};
    EXPECT_EQ(text, local_backend::Backend::signalText(
                        "wallet", {{"type", "wallet-activity-get-recipients-result"},
                                   {"accounts", json::array()},
                                   {"chainId", 0},
                                   {"blockNumber", 0},
                                   {"at", sent["event"]["at"]},
                                   {"message", message.dump()},
                                   {"requestId", 9}}));
  }
}

TEST_F(LocalActivity, TheReceivedCollectibleIsListedAndFiltered) {
  clearSignals();
  EXPECT_EQ(result("wallet_getActivityCollectiblesAsync",
                   json::array({5, json::array({1, 10}), json::array({kDefault}), 0, 2000})),
            json());
  const json answer = waitFor("wallet", [](const json& e) { return e["type"] == "wallet-activity-get-collectibles"; });
  ASSERT_TRUE(answer.is_object());
  EXPECT_EQ(answer["requestId"], 5);
  const json message = json::parse(answer["message"].get<std::string>());
  ASSERT_EQ(message["collectibles"].size(), 1u) << message.dump();
  const json& ape = message["collectibles"][0];
  EXPECT_EQ(ape["id"]["contractID"]["chainID"], 1);
  EXPECT_EQ(ape["id"]["contractID"]["address"], "0xa9e5000000000000000000000000000000000001");
  EXPECT_EQ(ape["id"]["tokenID"], "1");
  EXPECT_EQ(message["hasMore"], false);
  EXPECT_EQ(message["errorCode"], 1);

  // Only chain 10: none.
  clearSignals();
  result("wallet_getActivityCollectiblesAsync", json::array({6, json::array({10}), json::array({kDefault}), 0, 2000}));
  const json none = waitFor("wallet", [](const json& e) { return e["type"] == "wallet-activity-get-collectibles"; });
  EXPECT_EQ(json::parse(none["message"].get<std::string>())["collectibles"].size(), 0u);

  // The filter of that collectible (its token id in hexadecimal, as the client writes
  // it) leaves its transfer alone; another token id leaves nothing; the assets alone
  // leave it out.
  const auto filtered = [&](const json& collectibles, bool filterOutCollectibles) {
    json filter = {{"period", {{"startTimestamp", 0}, {"endTimestamp", 0}}}, {"types", json::array()},
                   {"statuses", json::array()}, {"counterpartyAddresses", json::array()}, {"assets", json::array()},
                   {"collectibles", collectibles}, {"filterOutAssets", false},
                   {"filterOutCollectibles", filterOutCollectibles}};
    const std::int64_t session = start(filter);
    return pageOf(session);
  };
  const json token = {{"tokenType", 2}, {"chainId", 1}, {"address", "0xa9e5000000000000000000000000000000000001"},
                      {"tokenId", "0x1"}};
  const json only = filtered(json::array({token}), false);
  ASSERT_EQ(only["activities"].size(), 1u) << only.dump();
  EXPECT_EQ(only["activities"][0]["activityType"], 1);
  EXPECT_EQ(only["activities"][0]["tokenIn"], token);
  EXPECT_EQ(only["activities"][0]["transferType"], 3);
  json other = token;
  other["tokenId"] = "0x2";
  EXPECT_EQ(filtered(json::array({other}), false)["activities"].size(), 0u);
  const json assets = filtered(json::array(), true);
  EXPECT_EQ(assets["activities"].size(), 10u);
  for (const auto& entry : assets["activities"]) EXPECT_NE(entry["transferType"], 3);
}

// A session asked before the profile has its default account finds nothing, and the
// history is seeded once the account is known.
class LocalActivityBeforeTheAccount : public MessagingProfile {
 protected:
  LocalActivityBeforeTheAccount() : MessagingProfile("veltrix-activity-early", "0x" + std::string(64, 'f')) {}
};

TEST_F(LocalActivityBeforeTheAccount, TheSeedWaitsForTheDefaultAccount) {
  const auto pageOf = [](std::int64_t session) {
    const json done = waitFor("wallet", [&](const json& e) {
      return e["type"] == "wallet-activity-filtering-done" && e["requestId"] == session;
    });
    return done.is_object() ? json::parse(done["message"].get<std::string>()) : json();
  };
  const json params = json::array({json::array({kDefault}), json::array({1, 10}), json::object(), 10});
  const std::int64_t early = result("wallet_startActivityFilterSessionV2", params).get<std::int64_t>();
  EXPECT_EQ(pageOf(early)["activities"].size(), 0u);
  result("settings_saveSetting", json::array({"address", kDefault}));
  const std::int64_t later = result("wallet_startActivityFilterSessionV2", params).get<std::int64_t>();
  EXPECT_EQ(pageOf(later)["activities"].size(), 10u);
}

}  // namespace

// A profile made here has a standing history that starts when the profile was made:
// every entry at or after its making and none pending. A restored profile's history is
// the chain's: it reaches back months, the newest still pending.
class NewProfileHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    m_dir = fs::temp_directory_path() / ("veltrix-new-profile-history-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    take(Logout());
    clearSignals();
    SetSignalEventCallback(&collectSignal);
    std::string init = json{{"dataDir", (m_dir / "data").string() + "/"}, {"logDir", (m_dir / "logs").string()}}.dump();
    take(InitializeApplication(init.data()));
  }
  void TearDown() override {
    take(Logout());
    SetSignalEventCallback(nullptr);
    std::filesystem::remove_all(m_dir);
  }
  // Makes (or restores from the phrase) a profile and logs it in.
  void makeProfile(const std::string& phrase) {
    json request{{"rootDataDir", (m_dir / "data").string() + "/"},
                 {"kdfIterations", 4000},
                 {"deviceName", ""},
                 {"displayName", "Ann"},
                 {"password", "0x" + std::string(64, '1')},
                 {"customizationColor", "primary"},
                 {"thirdpartyServicesEnabled", false}};
    if (!phrase.empty()) request["mnemonic"] = phrase;
    std::string text = request.dump();
    ASSERT_EQ(take(phrase.empty() ? CreateAccountAndLogin(text.data()) : RestoreAccountAndLogin(text.data())),
              R"({"error":""})");
    const json login = waitFor("node.login", [](const json&) { return true; }, std::chrono::seconds(30));
    ASSERT_EQ(login.value("error", "missing"), "") << login.dump();
  }
  // Every entry of the default account's history, newest first.
  json history() {
    const std::string account = result("settings_getSettings", json::array())["address"];
    clearSignals();
    const std::int64_t session = result("wallet_startActivityFilterSessionV2",
                                        json::array({json::array({account}), json::array({1, 10}), json::object(), 50}))
                                     .get<std::int64_t>();
    const json done = waitFor("wallet", [&](const json& e) {
      return e["type"] == "wallet-activity-filtering-done" && e["requestId"] == session;
    });
    return done.is_object() ? json::parse(done["message"].get<std::string>())["activities"] : json::array();
  }
  static std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }

  std::filesystem::path m_dir;
};

TEST_F(NewProfileHistory, AMadeProfilesHistoryStartsAtItsMakingAndARestoredOneReachesBack) {
  struct Case {
    const char* what;
    std::string phrase;  // empty: a new profile
    bool fromMaking;
  };
  const Case cases[] = {
      {"made", "", true},
      {"restored", "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about",
       false},
  };
  for (const Case& c : cases) {
    const std::int64_t before = nowSeconds();
    makeProfile(c.phrase);
    if (HasFatalFailure()) return;
    const json entries = history();
    ASSERT_EQ(entries.size(), 13u) << c.what;
    std::size_t pending = 0;
    std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
    for (const auto& entry : entries) {
      if (entry["activityStatus"] == 1) ++pending;
      oldest = std::min(oldest, entry["timestamp"].get<std::int64_t>());
    }
    if (c.fromMaking) {
      EXPECT_EQ(pending, 0u) << c.what;
      EXPECT_GE(oldest, before) << c.what;
      EXPECT_LE(entries[0]["timestamp"].get<std::int64_t>(), nowSeconds()) << c.what;
      // Newest first still, as the standing history reads.
      EXPECT_EQ(entries[0]["recipient"], kFirstPeer) << c.what;
    } else {
      EXPECT_EQ(pending, 1u) << c.what;
      EXPECT_LT(oldest, before - 100 * 86400) << c.what;
    }
    take(Logout());
    clearSignals();
  }
}
