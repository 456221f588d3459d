#include "platform/backend/local/activity_history.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory_resource>
#include <optional>
#include <utility>
#include <string_view>

#include "platform/backend/local/community_records.h"
#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/wallet_balances.h"
#include "platform/common/hex.h"

namespace local_backend::activity_history {

using nlohmann::ordered_json;
using Value = SqliteDb::Value;

namespace {

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";
constexpr std::int64_t kDay = 24 * 60 * 60;
// A pending seeded transfer is never confirmed.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
// The most accounts whose parties one query merges, one arm each (SQLite merges up to 500).
constexpr std::size_t kMergedAccounts = 100;

// The texts a walk has met, each with its hash, in one table of open addressing, kept by
// the thread from walk to walk: a lookup reads one slot, mostly, an insert allocates
// nothing, and a walk of a page of 2,000 neither allocates nor frees a table of its own
// (whose size the allocator would hand back to the system and fault in again). A walk
// uses as many of the kept slots as its page needs; a table grown past kKeptSlots by a
// long walk is not kept.
class SeenTexts {
 public:
  static SeenTexts& forThisThread(std::size_t expected) {
    thread_local SeenTexts seen;
    seen.start(expected);
    return seen;
  }
  SeenTexts(const SeenTexts&) = delete;
  SeenTexts& operator=(const SeenTexts&) = delete;

  bool contains(std::string_view text, std::size_t hash) const {
    for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
      const Slot& slot = m_slots[i];
      if (!slot.data) return false;
      if (slot.hash == static_cast<std::uint32_t>(hash) && slot.size == text.size() &&
          std::equal(text.begin(), text.end(), slot.data))
        return true;
    }
  }
  // A text not in yet, which stays where it is until the walk ends.
  void insert(std::string_view text, std::size_t hash) {
    if (2 * (m_size + 1) > m_mask + 1) grow(2 * (m_mask + 1));
    place(Slot{text.data() ? text.data() : "", static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(hash)});
    ++m_size;
  }

 private:
  struct Slot {
    const char* data = nullptr;  // none: a free slot
    std::uint32_t size = 0;
    std::uint32_t hash = 0;
  };
  static constexpr std::size_t kKeptSlots = 1 << 13;

  SeenTexts() = default;

  // An empty table with room for `expected` texts at half its slots, in the first slots
  // of those kept.
  void start(std::size_t expected) {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(2 * expected, 16));
    if (m_slots.size() > kKeptSlots) m_slots = std::vector<Slot>();
    use(wanted);
    m_size = 0;
  }
  void use(std::size_t slots) {
    if (m_slots.size() < slots) m_slots.resize(slots);
    std::fill(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(slots), Slot{});
    m_mask = slots - 1;
  }
  void place(const Slot& slot) {
    std::size_t i = slot.hash & m_mask;
    while (m_slots[i].data) i = (i + 1) & m_mask;
    m_slots[i] = slot;
  }
  void grow(std::size_t slots) {
    const std::vector<Slot> old(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_mask + 1));
    use(slots);
    for (const Slot& slot : old)
      if (slot.data) place(slot);
  }

  std::vector<Slot> m_slots;
  std::size_t m_mask = 0;
  std::size_t m_size = 0;
};

struct SeededTransfer {
  std::int64_t daysAgo;
  std::int64_t chainId;
  int activityType;
  const char* counterparty;
  const char* amountHex;
  bool pending;
};

// 0.5, 0.1, 0.25 ETH and so on between the default account and three others.
constexpr SeededTransfer kSeeded[] = {
    {0, 1, kTypeSend, "0x7e57a11ce0000000000000000000000000000001", "0x16345785d8a0000", true},
    {3, 1, kTypeReceive, "0x7e57a11ce0000000000000000000000000000002", "0x6f05b59d3b20000", false},
    {9, 10, kTypeSend, "0x7e57a11ce0000000000000000000000000000003", "0x2c68af0bb140000", false},
    {16, 1, kTypeReceive, "0x7e57a11ce0000000000000000000000000000001", "0x3782dace9d90000", false},
    {24, 10, kTypeReceive, "0x7e57a11ce0000000000000000000000000000002", "0x16345785d8a0000", false},
    {33, 1, kTypeSend, "0x7e57a11ce0000000000000000000000000000003", "0xb1a2bc2ec50000", false},
    {45, 1, kTypeReceive, "0x7e57a11ce0000000000000000000000000000003", "0xde0b6b3a7640000", false},
    {58, 10, kTypeSend, "0x7e57a11ce0000000000000000000000000000001", "0x470de4df820000", false},
    {71, 1, kTypeReceive, "0x7e57a11ce0000000000000000000000000000002", "0x214e8348c4f0000", false},
    {86, 10, kTypeReceive, "0x7e57a11ce0000000000000000000000000000003", "0x2386f26fc10000", false},
    {102, 1, kTypeSend, "0x7e57a11ce0000000000000000000000000000002", "0x8e1bc9bf040000", false},
    {130, 1, kTypeReceive, "0x7e57a11ce0000000000000000000000000000001", "0x1bc16d674ec80000", false},
};

// A collectible received by the default account: the first ape of the collectibles'
// seed, from a fourth address, older than the rest of the history.
constexpr std::int64_t kCollectibleDaysAgo = 150;
constexpr const char* kCollectibleSender = "0x7e57a11ce0000000000000000000000000000004";
constexpr const char* kCollectibleContract = "0xa9e5000000000000000000000000000000000001";
constexpr const char* kCollectibleTokenId = "1";

// The decimal text of a "0x…" token id as the client's filter writes it; empty when it
// is not hexadecimal or does not fit, which then matches no row.
std::string decimalOfHex(const std::string& hex) {
  if (hex.size() < 3 || hex.compare(0, 2, "0x") != 0 || hex.size() > 2 + 32) return {};
  unsigned __int128 value = 0;
  for (std::size_t i = 2; i < hex.size(); ++i) {
    const char c = hex[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return {};
    value = value * 16 + static_cast<unsigned>(digit);
  }
  if (value == 0) return "0";
  std::string digits;
  for (; value; value /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
  return digits;
}

std::string hexOfDecimal(const std::string& decimal) {
  unsigned __int128 value = 0;
  for (const char c : decimal) {
    if (c < '0' || c > '9') return "0x0";
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return platform::hexQuantity(value);
}

using community_records::integerOf;
using community_records::textOf;

// Whether the row's transaction was reverted (column 12 of the rows read).
constexpr const char* kRevertedColumn =
    "EXISTS (SELECT 1 FROM reverted_transactions r WHERE r.hash = activity_transfers.hash)";
const std::string kColumns =
    std::string("id, account, chain_id, timestamp, activity_type, confirmed_at, hash, counterparty, symbol, "
                "token_address, amount, token_id, ") +
    kRevertedColumn;

void ensureReverted(SqliteDb& db) { db.exec("CREATE TABLE IF NOT EXISTS reverted_transactions (hash TEXT PRIMARY KEY)"); }

Transfer transferOf(const SqliteDb::Row& row) {
  return Transfer{row.text(1), row.integer(2), row.integer(3), static_cast<int>(row.integer(4)), row.integer(5),
                  row.text(6), row.text(7), row.text(8), row.text(9), row.text(10), row.text(11)};
}

// Copies the router's sent transfers in: a send for the sender and, when the recipient
// is an account of the profile, a receipt for it.
void copySent(ProfileDb& profile) {
  SqliteDb& db = profile.db();
  db.exec("CREATE TABLE IF NOT EXISTS routes (uuid TEXT PRIMARY KEY, record TEXT NOT NULL)");
  db.exec("CREATE TABLE IF NOT EXISTS transactions (hash TEXT PRIMARY KEY, uuid TEXT NOT NULL, "
          "confirmed_at INTEGER NOT NULL, record TEXT NOT NULL)");
  struct Sent {
    ordered_json record;
    std::int64_t confirmedAt;
    std::string tokenAddress;
  };
  std::vector<Sent> sent;
  db.run("SELECT t.record, t.confirmed_at, r.record FROM transactions t LEFT JOIN routes r ON r.uuid = t.uuid "
         "WHERE NOT EXISTS (SELECT 1 FROM activity_transfers a WHERE a.hash = t.hash) ORDER BY t.rowid",
         {}, [&](const SqliteDb::Row& row) {
           const ordered_json route = ordered_json::parse(row.text(2).empty() ? "{}" : row.text(2), nullptr, false);
           sent.push_back({ordered_json::parse(row.text(0), nullptr, false), row.integer(1),
                           route.is_object() ? textOf(route, "tokenAddress") : std::string()});
         });
  if (sent.empty()) return;
  KeypairStore accounts(db);
  for (const Sent& s : sent) {
    if (!s.record.is_object()) continue;
    const std::string from = lowerCase(textOf(s.record, "from"));
    const std::string to = lowerCase(textOf(s.record, "to"));
    Transfer transfer{from,
                      integerOf(s.record, "networkId"),
                      integerOf(s.record, "timestamp"),
                      kTypeSend,
                      s.confirmedAt,
                      textOf(s.record, "hash"),
                      to,
                      textOf(s.record, "symbol"),
                      s.tokenAddress.empty() ? std::string(kZeroAddress) : lowerCase(s.tokenAddress),
                      hexOfDecimal(textOf(s.record, "value"))};
    insert(profile, transfer);
    if (accounts.account(to)) {
      transfer.account = to;
      transfer.counterparty = from;
      transfer.activityType = kTypeReceive;
      insert(profile, transfer);
    }
  }
}

void appendIn(std::string& sql, std::vector<Value>& binds, const char* column, const std::vector<Value>& values) {
  sql += " AND ";
  sql += column;
  sql += " IN (";
  for (std::size_t i = 0; i < values.size(); ++i) sql += i ? ", ?" : "?";
  sql += ")";
  binds.insert(binds.end(), values.begin(), values.end());
}

std::vector<Value> integersOf(const ordered_json& filter, const char* key) {
  std::vector<Value> out;
  const auto it = filter.find(key);
  if (it == filter.end() || !it->is_array()) return out;
  for (const auto& element : *it)
    if (element.is_number_integer()) out.emplace_back(static_cast<long long>(element.get<std::int64_t>()));
  return out;
}

// The WHERE clause of a filter; every value the client gave is bound, never written
// into the text.
std::string whereOf(const Filter& filter, std::vector<Value>& binds, std::int64_t nowMs) {
  std::string sql = " WHERE 1";
  if (!filter.addresses.empty()) {
    std::vector<Value> accounts;
    for (const auto& address : filter.addresses) accounts.emplace_back(lowerCase(address));
    appendIn(sql, binds, "account", accounts);
  }
  if (!filter.chainIds.empty()) {
    std::vector<Value> chains;
    for (const auto chainId : filter.chainIds) chains.emplace_back(static_cast<long long>(chainId));
    appendIn(sql, binds, "chain_id", chains);
  }
  const ordered_json& f = filter.filter;
  if (!f.is_object()) return sql;
  if (const auto period = f.find("period"); period != f.end() && period->is_object()) {
    if (const std::int64_t start = integerOf(*period, "startTimestamp"); start > 0) {
      sql += " AND timestamp >= ?";
      binds.emplace_back(static_cast<long long>(start));
    }
    if (const std::int64_t end = integerOf(*period, "endTimestamp"); end > 0) {
      sql += " AND timestamp <= ?";
      binds.emplace_back(static_cast<long long>(end));
    }
  }
  if (const auto types = integersOf(f, "types"); !types.empty()) appendIn(sql, binds, "activity_type", types);
  if (const auto statuses = integersOf(f, "statuses"); !statuses.empty()) {
    sql += std::string(" AND (CASE WHEN confirmed_at > ? THEN 1 WHEN ") + kRevertedColumn + " THEN 0 ELSE 2 END) IN (";
    binds.emplace_back(static_cast<long long>(nowMs));
    for (std::size_t i = 0; i < statuses.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    binds.insert(binds.end(), statuses.begin(), statuses.end());
  }
  if (const auto parties = f.find("counterpartyAddresses"); parties != f.end() && parties->is_array() && !parties->empty()) {
    std::vector<Value> counterparties;
    for (const auto& party : *parties)
      if (party.is_string()) counterparties.emplace_back(lowerCase(party.get<std::string>()));
    appendIn(sql, binds, "counterparty", counterparties);
  }
  // A row with a token id moved a collectible; the others an asset.
  if (f.value("filterOutAssets", false) == true) sql += " AND token_id <> ''";
  if (f.value("filterOutCollectibles", false) == true) sql += " AND token_id = ''";
  if (const auto collectibles = f.find("collectibles"); collectibles != f.end() && collectibles->is_array() &&
                                                         !collectibles->empty()) {
    sql += " AND (0";
    for (const auto& collectible : *collectibles) {
      if (!collectible.is_object()) continue;
      sql += " OR (chain_id = ? AND token_address = ? AND token_id = ?)";
      binds.emplace_back(static_cast<long long>(integerOf(collectible, "chainId")));
      binds.emplace_back(lowerCase(textOf(collectible, "address")));
      const std::string tokenId = decimalOfHex(textOf(collectible, "tokenId"));
      binds.emplace_back(tokenId.empty() ? std::string("-") : tokenId);
    }
    sql += ")";
  }
  if (const auto assets = f.find("assets"); assets != f.end() && assets->is_array() && !assets->empty()) {
    sql += " AND (0";
    for (const auto& asset : *assets) {
      if (!asset.is_object()) continue;
      sql += " OR (chain_id = ? AND token_address = ? AND token_id = '')";
      binds.emplace_back(static_cast<long long>(integerOf(asset, "chainId")));
      const std::string address = textOf(asset, "address");
      binds.emplace_back(address.empty() ? std::string(kZeroAddress) : lowerCase(address));
    }
    sql += ")";
  }
  return sql;
}

// The newest entry of each account, chain and counterparty, kept by a trigger as entries
// are stored: the recipients read it newest first. A table made before it was kept gets it
// filled from its entries once, before the trigger takes over (a fill cut short is run
// again, to the same rows, while the trigger is missing).
constexpr const char* kPartyUpsert =
    " ON CONFLICT (account, chain_id, counterparty) DO UPDATE SET timestamp = excluded.timestamp, id = excluded.id "
    "WHERE (excluded.timestamp, excluded.id) > (activity_parties.timestamp, activity_parties.id)";

void ensureParties(SqliteDb& db) {
  bool kept = false;
  db.run("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'activity_parties_kept'", {},
         [&](const SqliteDb::Row&) { kept = true; });
  if (kept) return;
  db.exec("CREATE TABLE IF NOT EXISTS activity_parties (account TEXT NOT NULL, chain_id INTEGER NOT NULL, "
          "counterparty TEXT NOT NULL, timestamp INTEGER NOT NULL, id INTEGER NOT NULL, "
          "PRIMARY KEY (account, chain_id, counterparty)) WITHOUT ROWID");
  db.exec("CREATE INDEX IF NOT EXISTS activity_parties_by_time ON activity_parties (account, timestamp DESC, id DESC)");
  db.exec((std::string("INSERT INTO activity_parties (account, chain_id, counterparty, timestamp, id) "
                       "SELECT account, chain_id, counterparty, timestamp, id FROM activity_transfers WHERE 1") +
           kPartyUpsert)
              .c_str());
  db.exec((std::string("CREATE TRIGGER activity_parties_kept AFTER INSERT ON activity_transfers BEGIN "
                       "INSERT INTO activity_parties (account, chain_id, counterparty, timestamp, id) "
                       "VALUES (NEW.account, NEW.chain_id, NEW.counterparty, NEW.timestamp, NEW.id)") +
           kPartyUpsert + "; END")
              .c_str());
}

void ensureCreation(SqliteDb& db) {
  db.exec("CREATE TABLE IF NOT EXISTS activity_origin (created_at INTEGER NOT NULL)");
}

// When the profile was made here; none for a restored one.
std::optional<std::int64_t> creationOf(SqliteDb& db) {
  ensureCreation(db);
  std::optional<std::int64_t> createdAt;
  db.run("SELECT created_at FROM activity_origin LIMIT 1", {}, [&](const SqliteDb::Row& row) { createdAt = row.integer(0); });
  return createdAt;
}

}  // namespace

void dateFromCreation(ProfileDb& profile, std::int64_t createdAt) {
  SqliteDb& db = profile.db();
  ensureCreation(db);
  db.run("DELETE FROM activity_origin", {});
  db.run("INSERT INTO activity_origin (created_at) VALUES (?)", {static_cast<long long>(createdAt)});
}

void ensure(ProfileDb& profile, std::int64_t nowMs) {
  SqliteDb& db = profile.db();
  ensureReverted(db);
  db.exec("CREATE TABLE IF NOT EXISTS activity_transfers (id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "account TEXT NOT NULL, chain_id INTEGER NOT NULL, timestamp INTEGER NOT NULL, "
          "activity_type INTEGER NOT NULL, confirmed_at INTEGER NOT NULL, hash TEXT NOT NULL, "
          "counterparty TEXT NOT NULL, symbol TEXT NOT NULL, token_address TEXT NOT NULL, amount TEXT NOT NULL, "
          "token_id TEXT NOT NULL DEFAULT '', UNIQUE (hash, account))");
  // A table made before transfers of collectibles were kept gets their column.
  bool hasTokenId = false;
  db.run("SELECT 1 FROM pragma_table_info('activity_transfers') WHERE name = 'token_id'", {},
         [&](const SqliteDb::Row&) { hasTokenId = true; });
  if (!hasTokenId) db.exec("ALTER TABLE activity_transfers ADD COLUMN token_id TEXT NOT NULL DEFAULT ''");
  db.exec("CREATE INDEX IF NOT EXISTS activity_by_time ON activity_transfers (account, timestamp DESC, id DESC)");
  db.exec("CREATE INDEX IF NOT EXISTS activity_by_type ON activity_transfers "
          "(account, activity_type, timestamp DESC, id DESC)");
  // A page of chosen counterparties seeks their entries, and the collectibles read only
  // the entries that moved one.
  db.exec("CREATE INDEX IF NOT EXISTS activity_by_party ON activity_transfers "
          "(account, counterparty, timestamp DESC, id DESC)");
  db.exec("CREATE INDEX IF NOT EXISTS activity_collectibles ON activity_transfers (account, timestamp DESC) "
          "WHERE token_id <> ''");
  ensureParties(db);
  db.exec("CREATE TABLE IF NOT EXISTS activity_seeded (done INTEGER NOT NULL)");
  bool seeded = false;
  db.run("SELECT 1 FROM activity_seeded", {}, [&](const SqliteDb::Row&) { seeded = true; });
  // Seeded once the default account is known: a read before the profile has one
  // leaves the seed for later.
  const std::string account = seeded ? std::string() : wallet_balances::defaultAccount(profile);
  if (!account.empty()) {
    const std::int64_t now = nowMs / 1000;
    const std::optional<std::int64_t> createdAt = creationOf(db);
    // A profile made here: the rows follow its making a second apart, the oldest at
    // it, none later than now (nor before the making) and each confirmed by now. Rows
    // go in oldest first, so that rows of one second still read newest first.
    const std::int64_t latest = createdAt ? std::max(*createdAt, now) : now;
    const auto sinceCreation = [&](std::int64_t rank) { return std::min(*createdAt + rank, latest); };
    const auto confirmed = [&](std::int64_t timestamp) {
      return createdAt ? std::min(timestamp * 1000, nowMs) : timestamp * 1000;
    };
    const std::int64_t received = createdAt ? sinceCreation(0) : now - kCollectibleDaysAgo * kDay;
    insert(profile, Transfer{account, 1, received, kTypeReceive, confirmed(received),
                             "0x5eedc0" + std::string(57, '0') + "1", kCollectibleSender, "", kCollectibleContract,
                             "0x1", kCollectibleTokenId});
    const std::int64_t rows = static_cast<std::int64_t>(std::size(kSeeded));
    for (std::int64_t n = rows; n >= 1; --n) {
      const SeededTransfer& s = kSeeded[n - 1];
      // Else hours apart within a day of the row's age, so that no two rows share a time.
      const std::int64_t timestamp = createdAt ? sinceCreation(rows + 1 - n) : now - s.daysAgo * kDay - 3600 * n;
      const std::int64_t confirmedAt = !createdAt && s.pending ? kNever : confirmed(timestamp);
      const std::string number = std::to_string(n);
      const std::string hash = "0x5eed" + std::string(60 - number.size(), '0') + number;
      insert(profile, Transfer{account, s.chainId, timestamp, s.activityType, confirmedAt, hash, s.counterparty, "ETH",
                               std::string(kZeroAddress), s.amountHex});
    }
    db.run("INSERT INTO activity_seeded (done) VALUES (1)", {});
  }
  copySent(profile);
}

void insert(ProfileDb& profile, const Transfer& t) {
  profile.db().run(
      "INSERT OR IGNORE INTO activity_transfers (account, chain_id, timestamp, activity_type, confirmed_at, hash, "
      "counterparty, symbol, token_address, amount, token_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {lowerCase(t.account), static_cast<long long>(t.chainId), static_cast<long long>(t.timestamp),
       static_cast<long long>(t.activityType), static_cast<long long>(t.confirmedAtMs), t.hash,
       lowerCase(t.counterparty), t.symbol, lowerCase(t.tokenAddress), t.amountHex, t.tokenId});
}

void insertIncoming(ProfileDb& profile, const std::string& account, std::int64_t chainId, int activityType,
                    const std::string& symbol, const std::string& tokenAddress, const std::string& decimalAmount,
                    std::int64_t nowMs) {
  ensure(profile, nowMs);
  // One hash per millisecond: decimal digits are hexadecimal ones too.
  const std::string time = std::to_string(nowMs);
  const std::string hash = "0x1c" + std::string(62 - time.size(), '0') + time;
  insert(profile, Transfer{account, chainId, nowMs / 1000, activityType, nowMs, hash,
                           "0x7e57a11ce0000000000000000000000000000005", symbol,
                           tokenAddress.empty() ? std::string(kZeroAddress) : tokenAddress,
                           hexOfDecimal(decimalAmount)});
}

ordered_json entryJson(std::int64_t id, const Transfer& t, std::int64_t nowMs, bool reverted) {
  const bool pending = t.confirmedAtMs > nowMs;
  const bool native = t.tokenAddress == kZeroAddress;
  const bool collectible = !t.tokenId.empty();
  ordered_json token{{"tokenType", collectible ? 2 : native ? 0 : 1}, {"chainId", t.chainId}};
  if (!native) token["address"] = t.tokenAddress;
  if (collectible) token["tokenId"] = hexOfDecimal(t.tokenId);
  const bool sent = t.activityType == kTypeSend;
  return ordered_json{{"payloadType", pending ? 3 : 2},
                      {"key", std::to_string(t.chainId) + "-" + t.hash + "-" + t.account},
                      {"transaction", {{"chainId", t.chainId}, {"hash", t.hash}, {"address", t.account}}},
                      {"id", id},
                      {"timestamp", t.timestamp},
                      {"activityType", t.activityType},
                      {"activityStatus", pending ? kStatusPending : reverted ? kStatusFailed : kStatusComplete},
                      {"amountOut", t.amountHex},
                      {"amountIn", t.amountHex},
                      {"tokenOut", token},
                      {"tokenIn", token},
                      {"symbolOut", t.symbol},
                      {"symbolIn", t.symbol},
                      {"sender", sent ? t.account : t.counterparty},
                      {"recipient", sent ? t.counterparty : t.account},
                      {"chainIdOut", t.chainId},
                      {"chainIdIn", t.chainId},
                      {"transferType", collectible ? 3 : native ? 1 : 2},
                      {"isNew", false}};
}

Page page(ProfileDb& profile, const Filter& filter, std::int64_t offset, std::int64_t limit, std::int64_t nowMs) {
  std::vector<Value> binds;
  std::string sql = std::string("SELECT ") + kColumns + " FROM activity_transfers" + whereOf(filter, binds, nowMs) +
                    " ORDER BY timestamp DESC, id DESC LIMIT ? OFFSET ?";
  // One more than the page: whether there is more.
  binds.emplace_back(static_cast<long long>(limit + 1));
  binds.emplace_back(static_cast<long long>(offset));
  Page out;
  profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row& row) {
    if (static_cast<std::int64_t>(out.activities.size()) == limit) {
      out.hasMore = true;
      return;
    }
    out.activities.push_back(entryJson(row.integer(0), transferOf(row), nowMs, row.integer(12) != 0));
  });
  return out;
}

std::optional<ordered_json> entryOf(ProfileDb& profile, const std::string& hash, const std::string& account,
                                    std::int64_t atMs) {
  std::optional<ordered_json> entry;
  profile.db().run((std::string("SELECT ") + kColumns + " FROM activity_transfers WHERE hash = ? AND account = ?").c_str(),
                   {hash, lowerCase(account)},
                   [&](const SqliteDb::Row& row) {
                     entry = entryJson(row.integer(0), transferOf(row), atMs, row.integer(12) != 0);
                   });
  return entry;
}

std::int64_t newerThan(ProfileDb& profile, const Filter& filter, std::int64_t timestamp, std::int64_t nowMs) {
  std::vector<Value> binds;
  std::string sql = "SELECT COUNT(*) FROM activity_transfers" + whereOf(filter, binds, nowMs) + " AND timestamp > ?";
  binds.emplace_back(static_cast<long long>(timestamp));
  std::int64_t count = 0;
  profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row& row) { count = row.integer(0); });
  return count;
}

bool eachCounterparty(ProfileDb& profile, const Filter& filter, std::int64_t offset, std::int64_t limit,
                      std::int64_t nowMs, const std::function<std::string_view(std::string_view)>& keep) {
  // Every party from `offset` on, and one more than the page: whether there is more. A
  // limit of -1 takes none; a lower one, as SQL reads it, takes all.
  const std::int64_t skip = std::max<std::int64_t>(offset, 0);
  const std::optional<std::int64_t> wanted = limit < -1 || limit == std::numeric_limits<std::int64_t>::max()
                                                 ? std::nullopt
                                                 : std::optional<std::int64_t>(limit + 1);
  if (wanted && *wanted == 0) return false;
  // The parties met so far, those before the page's first included; the first after the
  // page's last ends the walk with more to come.
  std::int64_t met = 0;
  bool more = false;
  const auto beyondPage = [&] { return limit >= 0 && met - skip == limit; };
  std::vector<Value> binds;
  if (filter.filter.is_object() && !filter.filter.empty()) {
    // A filter of types, statuses, periods or assets reads the entries that pass it.
    const std::string sql = "SELECT counterparty FROM activity_transfers" + whereOf(filter, binds, nowMs) +
                            " GROUP BY counterparty ORDER BY MAX(printf('%020d%020d', timestamp, id)) DESC LIMIT ? "
                            "OFFSET ?";
    binds.emplace_back(static_cast<long long>(wanted ? *wanted : -1));
    binds.emplace_back(static_cast<long long>(skip));
    met = skip;
    profile.db().runWhile(sql.c_str(), binds, [&](const SqliteDb::Row& row) {
      if (beyondPage()) {
        more = true;
        return false;
      }
      keep(row.view(0));
      ++met;
      return true;
    });
    return more;
  }
  // The accounts' and chains' newest entry of each party, newest first: one walk of the
  // index by time of each account, merged. A party has at most one such row per account
  // and chain, so the first n parties lie within the first n x accounts x chains rows:
  // the walk stops there, before the rows are told apart by party, and a history of
  // thousands of parties reads the page's parties only. Without chains to count, every
  // row is read.
  std::vector<std::string> accounts;
  for (const auto& address : filter.addresses) accounts.push_back(lowerCase(address));
  std::sort(accounts.begin(), accounts.end());
  accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
  std::string chains;
  std::vector<Value> chainBinds;
  if (!filter.chainIds.empty()) {
    std::vector<Value> ids;
    for (const auto chainId : filter.chainIds) ids.emplace_back(static_cast<long long>(chainId));
    appendIn(chains, chainBinds, "chain_id", ids);
  }
  // Arms merged by time name the time's columns, which their order needs; a query of one
  // arm orders by them without reading them out, so that a row gives its party alone.
  const bool merged = accounts.size() > 1 && accounts.size() <= kMergedAccounts;
  const auto arm = [&](const char* where) {
    return std::string(merged ? "SELECT counterparty, timestamp, id" : "SELECT counterparty") +
           " FROM activity_parties WHERE " + where + chains;
  };
  std::string sql;
  // One arm per account, up to the number of arms a query may merge; more accounts are
  // read in one, sorted.
  if (accounts.empty()) {
    sql = arm("1");
    binds = chainBinds;
  } else if (accounts.size() <= kMergedAccounts) {
    for (const auto& account : accounts) {
      sql += sql.empty() ? arm("account = ?") : " UNION ALL " + arm("account = ?");
      binds.emplace_back(account);
      binds.insert(binds.end(), chainBinds.begin(), chainBinds.end());
    }
  } else {
    std::string in = "account IN (";
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      in += i ? ", ?" : "?";
      binds.emplace_back(accounts[i]);
    }
    sql = arm((in + ")").c_str());
    binds.insert(binds.end(), chainBinds.begin(), chainBinds.end());
  }
  long long rows = -1;
  if (wanted && !filter.chainIds.empty() && !accounts.empty()) {
    const unsigned __int128 bound = (static_cast<unsigned __int128>(skip) + static_cast<unsigned __int128>(*wanted)) *
                                    accounts.size() * filter.chainIds.size();
    if (bound <= static_cast<unsigned __int128>(std::numeric_limits<long long>::max())) rows = static_cast<long long>(bound);
  }
  sql += " ORDER BY timestamp DESC, id DESC LIMIT ?";
  binds.emplace_back(rows);
  // Each party once, in the order the walk meets them; the walk ends at the first party
  // after the page. The parties before the page are copied into one arena for the walk,
  // given back at once at its end rather than one by one; those of the page are the
  // copies `keep` makes.
  std::pmr::monotonic_buffer_resource arena;
  SeenTexts& seen = SeenTexts::forThisThread(wanted ? static_cast<std::size_t>(std::min<std::int64_t>(skip + *wanted, 1 << 12)) : 0);
  profile.db().runWhile(sql.c_str(), binds, [&](const SqliteDb::Row& row) {
    const std::string_view party = row.view(0);
    const std::size_t hash = std::hash<std::string_view>()(party);
    if (seen.contains(party, hash)) return true;
    if (beyondPage()) {
      more = true;
      return false;
    }
    if (met < skip) {
      char* copy = static_cast<char*>(arena.allocate(std::max<std::size_t>(party.size(), 1), 1));
      std::copy(party.begin(), party.end(), copy);
      seen.insert(std::string_view(copy, party.size()), hash);
    } else {
      seen.insert(keep(party), hash);
    }
    ++met;
    return true;
  });
  return more;
}

Counterparties counterparties(ProfileDb& profile, const Filter& filter, std::int64_t offset, std::int64_t limit,
                              std::int64_t nowMs) {
  // A deque keeps each text where it is made, as the walk needs until it ends.
  std::deque<std::string> parties;
  Counterparties out;
  out.hasMore = eachCounterparty(profile, filter, offset, limit, nowMs,
                                 [&](std::string_view party) -> std::string_view { return parties.emplace_back(party); });
  out.addresses.assign(std::make_move_iterator(parties.begin()), std::make_move_iterator(parties.end()));
  return out;
}

std::int64_t oldestTimestamp(ProfileDb& profile, const Filter& filter, std::int64_t nowMs) {
  std::vector<Value> binds;
  const std::string sql = "SELECT COALESCE(MIN(timestamp), 0) FROM activity_transfers" + whereOf(filter, binds, nowMs);
  std::int64_t oldest = 0;
  profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row& row) { oldest = row.integer(0); });
  return oldest;
}

bool passes(ProfileDb& profile, const Filter& filter, const std::string& hash, const std::string& account,
            std::int64_t nowMs) {
  std::vector<Value> binds;
  std::string sql = "SELECT 1 FROM activity_transfers" + whereOf(filter, binds, nowMs) + " AND hash = ? AND account = ?";
  binds.emplace_back(hash);
  binds.emplace_back(lowerCase(account));
  bool found = false;
  profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row&) { found = true; });
  return found;
}

std::vector<Collectible> collectibles(ProfileDb& profile, const std::vector<std::string>& accounts,
                                      const std::vector<std::int64_t>& chainIds) {
  std::vector<Value> binds;
  std::string sql = "SELECT chain_id, token_address, token_id FROM activity_transfers WHERE token_id <> ''";
  if (!accounts.empty()) {
    std::vector<Value> lowered;
    for (const auto& account : accounts) lowered.emplace_back(lowerCase(account));
    appendIn(sql, binds, "account", lowered);
  }
  if (!chainIds.empty()) {
    std::vector<Value> chains;
    for (const auto chainId : chainIds) chains.emplace_back(static_cast<long long>(chainId));
    appendIn(sql, binds, "chain_id", chains);
  }
  sql += " GROUP BY chain_id, token_address, token_id ORDER BY MAX(timestamp) DESC";
  std::vector<Collectible> out;
  profile.db().run(sql.c_str(), binds, [&](const SqliteDb::Row& row) {
    out.push_back(Collectible{row.integer(0), row.text(1), row.text(2)});
  });
  return out;
}

void markReverted(ProfileDb& profile, const std::string& hash) {
  ensureReverted(profile.db());
  profile.db().run("INSERT OR IGNORE INTO reverted_transactions (hash) VALUES (?)", {hash});
}

bool isReverted(ProfileDb& profile, const std::string& hash) {
  ensureReverted(profile.db());
  bool reverted = false;
  profile.db().run("SELECT 1 FROM reverted_transactions WHERE hash = ?", {hash},
                   [&](const SqliteDb::Row&) { reverted = true; });
  return reverted;
}

}  // namespace local_backend::activity_history
