/*
 * Serves a market leaderboard from SQLite, one JSON record per coin with its amounts in US
 * dollars. The first start on an empty table fills it from a built-in list, and later starts keep
 * what is stored. Each request reads all records, ranks them in memory and converts only the rows
 * of the page asked for, so a price changed through setPrice shows, and moves the coin, on the
 * next read. The current subscription sits in a temporary table of at most one row and ends with
 * the database connection.
 */
#include "platform/backend/local/market_store.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/backend/local/sqlite_db.h"

namespace local_backend {

namespace {

using nlohmann::ordered_json;

// One coin as built in. Its fields become the JSON record, which is what the rest of the store
// works with.
struct SeedCurrency {
  const char* id;
  const char* symbol;
  const char* name;
  double priceUsd;
  double supply;  // coins in circulation: the market cap is the price times this
  double volumeUsd;
  double change24h;
};

// Ether leads by market cap; the others are the stand-in's own.
constexpr std::array<SeedCurrency, 30> kSeed{{
    {"eth-native", "ETH", "Ether", 2000, 120000000, 15000000000, 1.8},
    {"usdx", "USDX", "USDX Dollar", 1, 90000000000, 40000000000, 0.01},
    {"vlx", "VLX", "Veltrix", 0.85, 60000000000, 900000000, 4.2},
    {"aurora", "AUR", "Aurora", 310, 150000000, 1200000000, -2.4},
    {"basalt", "BSL", "Basalt", 95, 400000000, 2100000000, 3.1},
    {"cinder", "CND", "Cinder", 0.42, 70000000000, 800000000, -0.7},
    {"drift", "DRF", "Drift", 14.5, 1500000000, 500000000, 6.5},
    {"ember", "EMB", "Ember", 7.2, 2500000000, 330000000, -4.1},
    {"fjord", "FJD", "Fjord", 0.075, 200000000000, 410000000, 12.3},
    {"granite", "GRN", "Granite", 22, 600000000, 260000000, 0.9},
    {"harbor", "HBR", "Harbor", 5.6, 1800000000, 190000000, -1.5},
    {"iris", "IRS", "Iris", 1.9, 4500000000, 150000000, 2.2},
    {"juniper", "JNP", "Juniper", 0.33, 22000000000, 120000000, -3.3},
    {"kelp", "KLP", "Kelp", 48, 140000000, 95000000, 7.7},
    {"lumen", "LMN", "Lumen", 0.11, 52000000000, 88000000, -0.2},
    {"meadow", "MDW", "Meadow", 3.4, 1500000000, 77000000, 1.1},
    {"nimbus", "NMB", "Nimbus", 0.9, 5000000000, 66000000, -6.8},
    {"onyx", "ONX", "Onyx", 120, 35000000, 54000000, 0.4},
    {"prism", "PRM", "Prism", 0.021, 180000000000, 47000000, 9.9},
    {"quartz", "QRZ", "Quartz", 2.75, 1200000000, 41000000, -2.9},
    {"reef", "REEF", "Reef", 0.6, 5000000000, 36000000, 3.6},
    {"sable", "SBL", "Sable", 11, 250000000, 30000000, -0.9},
    {"tundra", "TND", "Tundra", 0.048, 50000000000, 25000000, 5.4},
    {"umber", "UMB", "Umber", 1.3, 1600000000, 21000000, -5.2},
    {"vale", "VAL", "Vale", 0.27, 7000000000, 17000000, 0.0},
    {"willow", "WLW", "Willow", 4.1, 400000000, 14000000, 2.8},
    {"xenon", "XEN", "Xenon", 0.0031, 450000000000, 11000000, -8.4},
    {"yarrow", "YRW", "Yarrow", 0.55, 2400000000, 8000000, 1.6},
    {"zephyr", "ZPH", "Zephyr", 0.19, 6000000000, 5000000, -1.2},
    {"alder", "ALD", "Alder", 0.012, 80000000000, 3000000, 0.7},
}};

std::string upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

double number(const ordered_json& record, const char* key) {
  const auto it = record.find(key);
  // A missing key or a value that is not a number counts as 0, so such a record ranks and converts
  // without an exception.
  return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

MarketStore::MarketStore(SqliteDb& db) : m_db(db) {
  m_db.exec(
      "CREATE TABLE IF NOT EXISTS market_leaderboard (id TEXT PRIMARY KEY, position INTEGER NOT NULL, "
      "record TEXT NOT NULL)");
  m_db.exec(
      "CREATE TEMP TABLE IF NOT EXISTS market_subscription (one INTEGER PRIMARY KEY CHECK (one = 1), "
      "page INTEGER NOT NULL, page_size INTEGER NOT NULL, sorting INTEGER NOT NULL, currency TEXT NOT NULL)");
  long long count = 0;
  m_db.run("SELECT count(*) FROM market_leaderboard", {}, [&](const SqliteDb::Row& row) { count = row.integer(0); });
  // Any row at all stops the seeding, so prices set earlier are not put back to the built-in ones.
  if (count != 0) return;
  long long position = 0;
  for (const SeedCurrency& seed : kSeed) {
    const ordered_json record = {{"id", seed.id},         {"symbol", seed.symbol},     {"name", seed.name},
                                 {"image", ""},           {"priceUsd", seed.priceUsd}, {"supply", seed.supply},
                                 {"volumeUsd", seed.volumeUsd}, {"change24h", seed.change24h}};
    m_db.run("INSERT INTO market_leaderboard (id, position, record) VALUES (?, ?, ?)",
             {std::string(seed.id), position++, record.dump()});
  }
}

// Units of the currency for one US dollar, in either letter case: 2000 dollars at 0.9 are 1800
// euros. For a code with no rate it returns nothing, and page() and priceOf() then use 1.0.
std::optional<double> MarketStore::rate(const std::string& currency) {
  const std::string code = upper(currency);
  if (code == "USD") return 1.0;
  if (code == "EUR") return 0.9;
  return std::nullopt;
}

std::vector<ordered_json> MarketStore::records() {
  std::vector<ordered_json> all;
  m_db.run("SELECT record FROM market_leaderboard ORDER BY position", {},
           [&](const SqliteDb::Row& row) { all.push_back(ordered_json::parse(row.text(0))); });
  return all;
}

namespace {

// The records in the order of the sorting, highest first; ties keep the seed order.
void rank(std::vector<ordered_json>& all, std::int64_t sorting) {
  // A sorting of 1 means the 24-hour change, any other value the market cap. By cap Ether (2000 *
  // 120 million = 240 billion) comes before USDX (90 billion); by change Fjord's 12.3 leads. The
  // comparison must stay a strict "greater", as the sort needs equal coins to compare false both
  // ways. It works on dollar amounts, which is enough because one rate scales all coins alike.
  std::stable_sort(all.begin(), all.end(), [sorting](const ordered_json& a, const ordered_json& b) {
    if (sorting == 1) return number(a, "change24h") > number(b, "change24h");
    return number(a, "priceUsd") * number(a, "supply") > number(b, "priceUsd") * number(b, "supply");
  });
}

ordered_json entryOf(const ordered_json& record, double rate) {
  const double price = number(record, "priceUsd") * rate;
  // On a const record [] needs the key to exist, so each stored record must have these four; the
  // seeding writes them.
  return {{"id", record["id"]},
          {"symbol", record["symbol"]},
          {"name", record["name"]},
          {"image", record["image"]},
          {"current_price", price},
          {"market_cap", price * number(record, "supply")},
          {"total_volume", number(record, "volumeUsd") * rate},
          {"price_change_percentage_24h", number(record, "change24h")}};
}

}  // namespace

ordered_json MarketStore::page(const Subscription& request) {
  std::vector<ordered_json> all = records();
  rank(all, request.sorting);
  const double factor = rate(request.currency).value_or(1.0);
  ordered_json entries = ordered_json::array();
  // Pages count from 1: page 2 of size 10 starts at index 10 and ends at 19. With 30 coins page 4
  // would start at 30, past the end, and gives an empty list.
  const auto first = static_cast<std::size_t>((request.page - 1) * request.pageSize);
  for (std::size_t i = first; i < all.size() && i < first + static_cast<std::size_t>(request.pageSize); ++i)
    entries.push_back(entryOf(all[i], factor));
  // Counts the whole leaderboard, not this page, so a caller can work out how many pages there
  // are.
  return {{"all_cryptocurrency_count", static_cast<std::int64_t>(all.size())},
          {"page", request.page},
          {"page_size", request.pageSize},
          {"sorting", request.sorting},
          {"currency", upper(request.currency)},
          {"cryptocurrencies", std::move(entries)}};
}

// Uses the same ranking as page(), so the ids come in the order the pages show for that sorting.
std::vector<std::string> MarketStore::rankedIds(std::int64_t sorting) {
  std::vector<ordered_json> all = records();
  rank(all, sorting);
  std::vector<std::string> ids;
  for (const auto& record : all) ids.push_back(record["id"].get<std::string>());
  return ids;
}

// Reads the record, changes it and writes it back whole, so its other fields survive. Without a
// new change24h the old one stays. An unknown id gives false and writes nothing.
bool MarketStore::setPrice(const std::string& id, double priceUsd, std::optional<double> change24h) {
  std::optional<ordered_json> record;
  m_db.run("SELECT record FROM market_leaderboard WHERE id = ?", {id},
           [&](const SqliteDb::Row& row) { record = ordered_json::parse(row.text(0)); });
  if (!record) return false;
  (*record)["priceUsd"] = priceUsd;
  if (change24h) (*record)["change24h"] = *change24h;
  m_db.run("UPDATE market_leaderboard SET record = ? WHERE id = ?", {record->dump(), id});
  return true;
}

std::optional<ordered_json> MarketStore::record(const std::string& id) {
  std::optional<ordered_json> found;
  m_db.run("SELECT record FROM market_leaderboard WHERE id = ?", {id},
           [&](const SqliteDb::Row& row) { found = ordered_json::parse(row.text(0)); });
  return found;
}

ordered_json MarketStore::priceOf(const std::string& id, const std::string& currency) {
  // Stays JSON null when no coin has this id, because the callback that fills it does not run.
  ordered_json price;
  m_db.run("SELECT record FROM market_leaderboard WHERE id = ?", {id}, [&](const SqliteDb::Row& row) {
    const ordered_json record = ordered_json::parse(row.text(0));
    price = {{"id", id},
             {"current_price", number(record, "priceUsd") * rate(currency).value_or(1.0)},
             {"price_change_percentage_24h", number(record, "change24h")}};
  });
  return price;
}

void MarketStore::subscribe(const Subscription& s) {
  // The key is the constant 1, so a second subscription runs into the first and replaces all of
  // its values. The currency is kept as given; page() puts it in upper case for its reply.
  m_db.run(
      "INSERT INTO market_subscription (one, page, page_size, sorting, currency) VALUES (1, ?, ?, ?, ?) "
      "ON CONFLICT (one) DO UPDATE SET page = excluded.page, page_size = excluded.page_size, "
      "sorting = excluded.sorting, currency = excluded.currency",
      {static_cast<long long>(s.page), static_cast<long long>(s.pageSize), static_cast<long long>(s.sorting),
       s.currency});
}

void MarketStore::unsubscribe() { m_db.run("DELETE FROM market_subscription", {}); }

std::optional<MarketStore::Subscription> MarketStore::subscription() {
  // Empty when nothing is subscribed, either because subscribe() was not called on this connection
  // or because unsubscribe() removed the row.
  std::optional<Subscription> found;
  m_db.run("SELECT page, page_size, sorting, currency FROM market_subscription", {}, [&](const SqliteDb::Row& row) {
    found = Subscription{row.integer(0), row.integer(1), row.integer(2), row.text(3)};
  });
  return found;
}

}  // namespace local_backend
